// A flood of connections from many loopback addresses, kept up on a thread
// of its own: event streams that follow the clock, and slow requests that
// never finish their head, each opened again as soon as the server closes
// or answers it. For the page server's tests and the like.
#pragma once

#include <boost/asio.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct FloodShape {
    int event_addresses = 4;  // 127.0.0.50 and on
    int slow_addresses = 16;  // 127.0.0.100 and on
    int per_address = 16;     // connections from each
};

class Flood {
public:
    Flood(unsigned short port, FloodShape shape = {});
    ~Flood();
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    // Waits until every connection has been opened at least once, and rounds
    // more have gone by; false when that takes beyond a bound.
    bool wait_for_rounds(int rounds);
    int slow_closed() const { return slow_closed_; }     // slow requests closed by the server unanswered
    int slow_answered() const { return slow_answered_; } // slow requests answered (a 503, a 408)
    int events_closed() const { return events_closed_; } // event streams closed by the server
    int failed_connects() const { return failed_connects_; }

private:
    struct Line {
        std::string from;
        bool events = false;
        std::unique_ptr<boost::asio::ip::tcp::socket> socket;
    };

    void run();
    void open(Line& line);
    void look(Line& line);
    void drop(Line& line);

    const unsigned short port_;
    boost::asio::io_context io_;
    std::vector<Line> lines_;
    std::atomic<bool> stop_{false};
    std::atomic<int> rounds_{0};
    std::atomic<int> slow_closed_{0};
    std::atomic<int> slow_answered_{0};
    std::atomic<int> events_closed_{0};
    std::atomic<int> failed_connects_{0};
    std::thread thread_;
};
