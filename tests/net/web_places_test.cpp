// Whom a newcomer pushes out when the places run out, as a table: lingering
// and slow requests first, then idle ones, then event streams, from the
// address that holds the most; never a request being answered; the places
// kept for control requests last; refused when nothing can give way.
#include "net/web_places.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using S = PlaceStage;

constexpr std::int64_t NOW = 100000;
constexpr std::int64_t FRESH = NOW - 500; // within the grace
constexpr std::int64_t STALE = NOW - 2000; // the grace, exactly

WebLimits small_limits()
{
    WebLimits limits;
    limits.max_connections = 4;
    limits.max_per_address = 3;
    limits.reserved_for_commands = 1;
    limits.request_grace = std::chrono::milliseconds(2000);
    return limits;
}

Place at(std::uint64_t id, const char* address, S stage, std::int64_t since = FRESH, bool reserve = false)
{
    return {id, address, stage, since, reserve};
}

Place kept(std::uint64_t id, const char* address, S stage, std::int64_t since = FRESH)
{
    return at(id, address, stage, since, true);
}

TEST(WebPlaces, ChoosesWhoGivesWayForANewcomer)
{
    struct Case {
        const char* what;
        std::vector<Place> places;
        const char* from;
        int refusing;
        Entry entry;
        std::uint64_t evict;
        std::vector<std::pair<const char*, int>> opened = {}; // connections opened lately, by address
    } const cases[] = {
        // Room, or an address at its share.
        {"an empty server", {}, "n", 0, Entry::place, 0},
        {"a free place", {at(1, "a", S::waiting), at(2, "b", S::events), at(3, "c", S::answering)}, "n", 0,
         Entry::place, 0},
        {"an address at its share, though there is room",
         {at(1, "a", S::events), at(2, "a", S::answering), at(3, "a", S::waiting)}, "a", 0, Entry::refused, 0},
        {"its share counts a kept place",
         {at(1, "a", S::events), at(2, "a", S::answering), kept(3, "a", S::answering)}, "a", 0, Entry::refused, 0},
        {"refusals full as well", {at(1, "a", S::events), at(2, "a", S::events), at(3, "a", S::events)}, "a", 4,
         Entry::dropped, 0},

        // All ordinary places taken: who gives way.
        {"the one waiting for its request",
         {at(1, "a", S::answering), at(2, "b", S::answering), at(3, "c", S::waiting), at(4, "d", S::answering)}, "n",
         0, Entry::place, 3},
        {"a slow request before a fresh one from a fuller address",
         {at(1, "a", S::waiting), at(2, "a", S::waiting), at(3, "b", S::waiting, STALE), at(4, "c", S::answering)},
         "n", 0, Entry::place, 3},
        {"one lingering after its answer before a fresh one",
         {at(1, "a", S::waiting), at(2, "a", S::waiting), at(3, "b", S::closing), at(4, "c", S::answering)}, "n", 0,
         Entry::place, 3},
        {"of fresh ones, from the address that holds the most",
         {at(1, "a", S::waiting, FRESH - 100), at(2, "b", S::waiting), at(3, "b", S::events), at(4, "c", S::answering)},
         "n", 0, Entry::place, 2},
        {"of slow ones, from the address that holds the most",
         {at(1, "a", S::waiting, STALE - 100), at(2, "b", S::waiting, STALE), at(3, "b", S::events),
          at(4, "c", S::answering)},
         "n", 0, Entry::place, 2},
        {"from the address that opened the most lately, though it holds no more",
         {at(1, "a", S::waiting, FRESH - 100), at(2, "b", S::waiting), at(3, "c", S::answering),
          at(4, "d", S::answering)},
         "n", 0, Entry::place, 2, {{"a", 2}, {"b", 30}}},
        {"what an address opened lately counts with what it holds",
         {at(1, "a", S::waiting, FRESH - 100), at(2, "a", S::events), at(3, "b", S::waiting),
          at(4, "c", S::answering)},
         "n", 0, Entry::place, 3, {{"a", 1}, {"b", 3}}},
        {"from one address, the one waiting longest",
         {at(1, "a", S::waiting, FRESH), at(2, "a", S::waiting, FRESH - 10), at(3, "a", S::answering),
          at(4, "c", S::answering)},
         "n", 0, Entry::place, 2},
        {"a waiting one before an event stream from a fuller address",
         {at(1, "a", S::events), at(2, "a", S::events), at(3, "a", S::events), at(4, "b", S::waiting)}, "n", 0,
         Entry::place, 4},
        {"an event stream when none waits, from the fullest address, the oldest",
         {at(1, "b", S::events, FRESH - 300), at(2, "a", S::events, FRESH), at(3, "a", S::events, FRESH - 200),
          at(4, "c", S::answering)},
         "n", 0, Entry::place, 3},
        {"a newcomer from the fullest address may push out its own",
         {at(1, "a", S::waiting), at(2, "a", S::waiting, FRESH - 10), at(3, "b", S::answering),
          at(4, "c", S::answering)},
         "a", 0, Entry::place, 2},

        // Nothing ordinary can give way: the places kept for control requests.
        {"every ordinary place answering: a kept place",
         {at(1, "a", S::answering), at(2, "b", S::answering), at(3, "c", S::answering), at(4, "d", S::answering)},
         "n", 0, Entry::reserve, 0},
        {"an ordinary place given up before a kept one is taken",
         {at(1, "a", S::answering), at(2, "b", S::answering), at(3, "c", S::answering), at(4, "d", S::events)}, "n",
         0, Entry::place, 4},
        {"the kept place waiting for its request gives way",
         {at(1, "a", S::answering), at(2, "b", S::answering), at(3, "c", S::answering), at(4, "d", S::answering),
          kept(5, "e", S::waiting)},
         "n", 0, Entry::reserve, 5},
        {"the kept place answered and lingering gives way",
         {at(1, "a", S::answering), at(2, "b", S::answering), at(3, "c", S::answering), at(4, "d", S::answering),
          kept(5, "e", S::closing)},
         "n", 0, Entry::reserve, 5},
        {"the kept place answering a command: refused",
         {at(1, "a", S::answering), at(2, "b", S::answering), at(3, "c", S::answering), at(4, "d", S::answering),
          kept(5, "e", S::answering)},
         "n", 0, Entry::refused, 0},
        {"and closed unanswered when the refusals are full",
         {at(1, "a", S::answering), at(2, "b", S::answering), at(3, "c", S::answering), at(4, "d", S::answering),
          kept(5, "e", S::answering)},
         "n", 4, Entry::dropped, 0},
        {"a kept place is never freed for an ordinary one",
         {at(1, "a", S::answering), at(2, "b", S::waiting), at(3, "c", S::answering), at(4, "d", S::answering),
          kept(5, "e", S::waiting, STALE)},
         "n", 0, Entry::place, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrivals arrivals;
        for (const auto& [address, count] : c.opened)
            for (int i = 0; i < count; ++i) arrivals.note(address, NOW);
        const Admission admission = admit_newcomer(c.places, arrivals, c.from, c.refusing, small_limits(), NOW);
        EXPECT_EQ(static_cast<int>(c.entry), static_cast<int>(admission.entry));
        EXPECT_EQ(c.evict, admission.evict);
    }
}

// What an address opened lately: this whole second and the one before.
TEST(WebPlaces, CountsTheConnectionsEachAddressOpenedLately)
{
    constexpr std::int64_t SECOND = 500000; // a whole second, in ms
    struct Note {
        const char* address;
        std::int64_t at;
    };
    struct Case {
        const char* what;
        std::vector<Note> notes;
        std::int64_t asked_at;
        int recent; // of "a"
    } const cases[] = {
        {"none", {{"b", SECOND}}, SECOND, 0},
        {"two this second", {{"a", SECOND}, {"b", SECOND + 10}, {"a", SECOND + 999}}, SECOND + 999, 2},
        {"the second before counts", {{"a", SECOND - 1}, {"a", SECOND}}, SECOND + 5, 2},
        {"asked a second later", {{"a", SECOND}, {"a", SECOND + 1}}, SECOND + 1000, 2},
        {"asked two seconds later", {{"a", SECOND}, {"a", SECOND + 1}}, SECOND + 2000, 0},
        {"another address's note a second later keeps it", {{"a", SECOND}, {"b", SECOND + 1500}}, SECOND + 1500, 1},
        {"another address's note two seconds later forgets it",
         {{"a", SECOND}, {"a", SECOND + 1}, {"b", SECOND + 2000}},
         SECOND + 2000, 0},
        {"then it counts afresh", {{"a", SECOND}, {"b", SECOND + 2000}, {"a", SECOND + 2001}}, SECOND + 2001, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrivals arrivals;
        for (const Note& note : c.notes) arrivals.note(note.address, note.at);
        EXPECT_EQ(c.recent, arrivals.recent("a", c.asked_at));
    }
}

// A spray of new addresses cannot grow the count without end: beyond the
// bound a new address counts nothing, and those known count on.
TEST(WebPlaces, CountsArrivalsOfABoundedNumberOfAddresses)
{
    Arrivals arrivals;
    for (std::size_t i = 0; i < ARRIVAL_ADDRESSES; ++i) arrivals.note("10.0." + std::to_string(i), NOW);
    arrivals.note("a", NOW);
    arrivals.note("10.0.0", NOW);
    EXPECT_EQ(0, arrivals.recent("a", NOW));
    EXPECT_EQ(2, arrivals.recent("10.0.0", NOW));
    // Two seconds on the old ones are gone, and there is room again.
    arrivals.note("a", NOW + 2000);
    EXPECT_EQ(1, arrivals.recent("a", NOW + 2000));
}

// A connection pushed out may still pass a step before it sees its close: its
// freed place must not come back, nor count.
TEST(WebPlaces, AFreedPlaceStaysFree)
{
    Places places;
    const std::uint64_t first = places.add("a", false, 10);
    const std::uint64_t second = places.add("b", true, 20);
    EXPECT_NE(first, second);
    places.set_stage(first, PlaceStage::events, 30);
    EXPECT_EQ(1, places.count(PlaceStage::events));
    EXPECT_EQ(1, places.count(PlaceStage::waiting));
    places.release(first);
    places.set_stage(first, PlaceStage::events, 40);
    places.release(first);
    ASSERT_EQ(1u, places.all().size());
    EXPECT_EQ(second, places.all()[0].id);
    EXPECT_EQ(0, places.count(PlaceStage::events));
    // An id is never given again, so a late step can never touch a newcomer's place.
    EXPECT_NE(first, places.add("a", false, 50));
    EXPECT_EQ(PlaceStage::waiting, places.all()[1].stage);
    EXPECT_EQ(50, places.all()[1].since);
}

} // namespace
