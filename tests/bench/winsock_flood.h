// A flood of connections against the clock's page server, as an attack on it
// was made: event streams from a few loopback addresses and slow requests
// that never finish their head from many more, each opened again as soon as
// the server closes or answers it. Kept up on a thread of its own; Winsock,
// for the benchmarks under Wine. Include after winsock2.h.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

class WinsockFlood {
public:
    // event_addresses from 127.0.0.50 on, slow_addresses from 127.0.0.100 on,
    // per_address connections from each.
    WinsockFlood(int port, int event_addresses, int slow_addresses, int per_address) : port_(port)
    {
        for (int a = 0; a < event_addresses; ++a)
            for (int i = 0; i < per_address; ++i) lines_.push_back({50u + unsigned(a), true, INVALID_SOCKET});
        for (int a = 0; a < slow_addresses; ++a)
            for (int i = 0; i < per_address; ++i) lines_.push_back({100u + unsigned(a), false, INVALID_SOCKET});
        thread_ = std::thread([this] { run(); });
    }

    ~WinsockFlood()
    {
        stop_ = true;
        thread_.join();
        for (Line& line : lines_) drop(line);
    }

    // Until every connection has been opened once and rounds more have gone by.
    bool wait_for_rounds(int rounds)
    {
        const int until = rounds_ + rounds + 1;
        for (int i = 0; i < 3000 && rounds_ < until; ++i) Sleep(10);
        return rounds_ >= until;
    }

    int slow_closed() const { return slow_closed_; }     // slow requests closed by the server unanswered
    int slow_answered() const { return slow_answered_; } // slow requests answered (a 503)
    int events_closed() const { return events_closed_; } // event streams closed by the server
    int connections() const { return connections_; }     // opened, all told

private:
    struct Line {
        unsigned address; // the last byte of 127.0.0.x
        bool events;
        SOCKET socket;
    };

    void run()
    {
        while (!stop_) {
            for (Line& line : lines_) {
                if (stop_) return;
                if (line.socket == INVALID_SOCKET)
                    open(line);
                else
                    look(line);
            }
            ++rounds_;
            Sleep(20);
        }
    }

    // An event stream counts as open once its head has come.
    void open(Line& line)
    {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl((127u << 24) | line.address);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(u_short(port_));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const char* request = line.events ? "GET /events HTTP/1.1\r\nHost: klok\r\n\r\n"
                                          : "GET /state HTTP/1.1\r\nHost: klok\r\nUser-Agent: traag\r\n";
        u_long non_blocking = 1;
        if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
            connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 ||
            send(s, request, int(strlen(request)), 0) != int(strlen(request)) ||
            ioctlsocket(s, FIONBIO, &non_blocking) != 0) {
            if (s != INVALID_SOCKET) closesocket(s);
            return;
        }
        ++connections_;
        line.socket = s;
        if (!line.events) return;
        char head[512];
        for (int waited = 0; waited < 5000; ++waited) {
            const int got = recv(s, head, sizeof head, 0);
            if (got > 0) return;
            if (got == 0 || WSAGetLastError() != WSAEWOULDBLOCK) break;
            Sleep(1);
        }
        ++events_closed_;
        drop(line);
    }

    void look(Line& line)
    {
        char got[4096];
        const int n = recv(line.socket, got, sizeof got, 0);
        if (n < 0 && WSAGetLastError() == WSAEWOULDBLOCK) return;
        if (n > 0 && line.events) return; // the face, a comment
        if (line.events)
            ++events_closed_;
        else if (n > 0)
            ++slow_answered_;
        else
            ++slow_closed_;
        drop(line);
    }

    // With a reset: thousands of closes leave no ports waiting.
    static void drop(Line& line)
    {
        if (line.socket == INVALID_SOCKET) return;
        const linger now{1, 0};
        setsockopt(line.socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&now), sizeof now);
        closesocket(line.socket);
        line.socket = INVALID_SOCKET;
    }

    const int port_;
    std::vector<Line> lines_;
    std::atomic<bool> stop_{false};
    std::atomic<int> rounds_{0};
    std::atomic<int> slow_closed_{0};
    std::atomic<int> slow_answered_{0};
    std::atomic<int> events_closed_{0};
    std::atomic<int> connections_{0};
    std::thread thread_;
};
