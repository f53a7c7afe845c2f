// The choices of admission. An address's count takes in all its places, kept
// or ordinary, and the connections it opened lately, so that a flood that
// opens a connection as soon as one is closed gives way before a phone with
// its one or two, even when it holds no more places than the phone.
#include "net/web_places.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Has to stay above every rank a place may give way at, because place_to_free skips a place by
// testing for exactly this value.
constexpr int NEVER = 3;
constexpr std::int64_t SECOND_MS = 1000;

// Lower gives way sooner.
int rank(const Place& place, const WebLimits& limits, std::int64_t now)
{
    switch (place.stage) {
    case PlaceStage::closing: return 0;
    // With a request_grace of 2000, a place waiting since 10000 ranks 1 at 11999 and 0 at 12000,
    // level with a closing one.
    case PlaceStage::waiting: return now - place.since >= limits.request_grace.count() ? 0 : 1;
    case PlaceStage::events: return 2;
    case PlaceStage::answering: return NEVER;
    }
    return NEVER;
}

int places_of(const std::vector<Place>& places, std::string_view address)
{
    return static_cast<int>(
        std::count_if(places.begin(), places.end(), [address](const Place& p) { return p.address == address; }));
}

Admission refusal(int refusing, const WebLimits& limits)
{
    // With max_connections at 80, the newcomer that finds 79 refusals under way is told 503, and
    // one that finds 80 is dropped.
    return {refusing >= limits.max_connections ? Entry::dropped : Entry::refused, 0};
}

} // namespace

void Arrivals::roll(std::int64_t now)
{
    const std::int64_t second = now / SECOND_MS;
    if (second == second_) return;
    // Going from second 7 to 8, the counts of 7 become last_second. Entries with nothing in 7
    // would be zero in both fields, so they go first and make room under ARRIVAL_ADDRESSES. Any
    // other jump leaves no count that is still recent.
    if (second == second_ + 1) {
        std::erase_if(counts_, [](const auto& entry) { return entry.second.this_second == 0; });
        for (auto& [address, count] : counts_) {
            count.last_second = count.this_second;
            count.this_second = 0;
        }
    } else {
        counts_.clear();
    }
    second_ = second;
}

void Arrivals::note(std::string_view address, std::int64_t now)
{
    // Before the lookup, since rolling may erase the entry found and the arrival must count in its
    // own second.
    roll(now);
    const auto known = counts_.find(address);
    // When the table is full, addresses already in it still count up; a new one is passed over.
    if (known != counts_.end())
        ++known->second.this_second;
    else if (counts_.size() < ARRIVAL_ADDRESSES)
        counts_.emplace(std::string(address), Count{1, 0});
}

int Arrivals::recent(std::string_view address, std::int64_t now) const
{
    const auto known = counts_.find(address);
    if (known == counts_.end()) return 0;
    // Being const, this cannot roll, so it works out what a roll would leave: one second on,
    // this_second is the previous second and last_second is too old.
    const std::int64_t second = now / SECOND_MS;
    if (second == second_) return known->second.this_second + known->second.last_second;
    if (second == second_ + 1) return known->second.this_second;
    return 0;
}

std::uint64_t place_to_free(const std::vector<Place>& places, const Arrivals& arrivals, bool reserve,
                            const WebLimits& limits, std::int64_t now)
{
    std::map<std::string_view, int> per_address;
    for (const Place& place : places) ++per_address[place.address];
    // An address with 1 place and 30 recent arrivals weighs 31, against 4 for one with 2 places
    // and 2 arrivals.
    for (auto& [address, count] : per_address) count += arrivals.recent(address, now);
    const Place* chosen = nullptr;
    // The smallest tuple gives way. The count is negated so that the busiest address sorts first:
    // at equal rank, -31 comes before -4. The unique id settles full ties.
    auto key = [&](const Place& p) { return std::tuple(rank(p, limits, now), -per_address[p.address], p.since, p.id); };
    for (const Place& place : places) {
        if (place.reserve != reserve || rank(place, limits, now) == NEVER) continue;
        if (!chosen || key(place) < key(*chosen)) chosen = &place;
    }
    // Ids start at 1, so 0 cannot be mistaken for a place.
    return chosen ? chosen->id : 0;
}

Admission admit_newcomer(const std::vector<Place>& places, const Arrivals& arrivals, std::string_view address,
                         int refusing, const WebLimits& limits, std::int64_t now)
{
    // Checked before anything is freed, so an address at its share pushes nobody out. Its reserve
    // places count too.
    if (places_of(places, address) >= limits.max_per_address) return refusal(refusing, limits);
    const int kept =
        static_cast<int>(std::count_if(places.begin(), places.end(), [](const Place& p) { return p.reserve; }));
    const int ordinary = static_cast<int>(places.size()) - kept;
    if (ordinary < limits.max_connections) return {Entry::place, 0};
    // A result of 0 means that no ordinary place may go, and the choice falls through to the
    // reserve.
    if (const std::uint64_t freed = place_to_free(places, arrivals, false, limits, now)) return {Entry::place, freed};
    if (kept < limits.reserved_for_commands) return {Entry::reserve, 0};
    if (const std::uint64_t freed = place_to_free(places, arrivals, true, limits, now)) return {Entry::reserve, freed};
    return refusal(refusing, limits);
}

std::uint64_t Places::add(std::string address, bool reserve, std::int64_t now)
{
    Place place;
    place.id = last_id_ + 1;
    place.address = std::move(address);
    place.since = now;
    place.reserve = reserve;
    places_.push_back(std::move(place));
    // Raised after push_back has succeeded, so a throw there uses up no id.
    return ++last_id_;
}

void Places::set_stage(std::uint64_t id, PlaceStage stage, std::int64_t now)
{
    for (Place& place : places_)
        if (place.id == id) {
            place.stage = stage;
            // Restarts even when the stage is unchanged, which also renews the grace of a waiting
            // place.
            place.since = now;
        }
}

void Places::release(std::uint64_t id)
{
    std::erase_if(places_, [id](const Place& p) { return p.id == id; });
}

int Places::count(PlaceStage stage) const
{
    return static_cast<int>(
        std::count_if(places_.begin(), places_.end(), [stage](const Place& p) { return p.stage == stage; }));
}
