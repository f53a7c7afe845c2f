// Who holds the page server's places, and whom a newcomer pushes out when
// they run out: decided here apart from the sockets, with the time passed in,
// so that each choice can be checked from a table. A flood of idle, slow or
// event connections gives way to a phone's command and to the state.
#pragma once

#include "net/web_limits.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t ARRIVAL_ADDRESSES = 4096; // addresses whose new connections are counted, at most

enum class PlaceStage {
    waiting,   // for a whole request (its head, a small body), or idle between requests
    answering, // a whole request is being answered: a page file, the state, a signal
    events,    // an event stream
    closing,   // answered, and lingering a moment before the close
};

struct Place {
    std::uint64_t id = 0;
    std::string address;
    PlaceStage stage = PlaceStage::waiting;
    std::int64_t since = 0; // steady ms: when it entered its stage
    bool reserve = false;   // one of the places kept for control requests
};

// How a newcomer comes in: on an ordinary place, on one kept for control
// requests (any other request there is told 503), told 503 at once, or
// closed unanswered when even the refusals are too many.
enum class Entry { place, reserve, refused, dropped };

struct Admission {
    Entry entry = Entry::refused;
    std::uint64_t evict = 0; // the place to free first; 0 for none
};

// How many connections each address opened lately: in this whole second of
// steady time and the one before. A flood's addresses open many, a phone's
// a few. Addresses beyond ARRIVAL_ADDRESSES are not counted.
class Arrivals {
public:
    void note(std::string_view address, std::int64_t now);
    int recent(std::string_view address, std::int64_t now) const;

private:
    struct Count {
        int this_second = 0;
        int last_second = 0;
    };
    void roll(std::int64_t now);

    std::map<std::string, Count, std::less<>> counts_;
    std::int64_t second_ = 0;
};

// The one place of its pool that gives way first: an answered connection
// still lingering, or one whose request has not been whole for
// limits.request_grace; then any still waiting for a request; then an event
// stream; never one being answered. Among these, the one from the address
// with the most connections (those it holds and those it opened lately), and
// of those the one longest in its stage. 0 when none may go.
std::uint64_t place_to_free(const std::vector<Place>& places, const Arrivals& arrivals, bool reserve,
                            const WebLimits& limits, std::int64_t now);

// A newcomer from address at now, with refusing connections being told 503.
// An address at its share is refused; else an ordinary place, freed if need
// be; else one kept for control requests, freed if need be; else refused.
Admission admit_newcomer(const std::vector<Place>& places, const Arrivals& arrivals, std::string_view address,
                         int refusing, const WebLimits& limits, std::int64_t now);

// The places of one server and their stages. Server's thread only.
class Places {
public:
    // May throw (out of memory); then nothing was added.
    std::uint64_t add(std::string address, bool reserve, std::int64_t now);
    // An id already freed is left alone: a connection pushed out may still
    // pass a step before it sees its close.
    void set_stage(std::uint64_t id, PlaceStage stage, std::int64_t now);
    void release(std::uint64_t id);
    int count(PlaceStage stage) const;
    const std::vector<Place>& all() const { return places_; }

    // Every new connection, whether it gets a place or not.
    void note_arrival(std::string_view address, std::int64_t now) { arrivals_.note(address, now); }
    const Arrivals& arrivals() const { return arrivals_; }

private:
    std::vector<Place> places_;
    Arrivals arrivals_;
    std::uint64_t last_id_ = 0;
};
