// Faces reach the event clients whatever else the server is doing: every
// publish while other clients poll the state, and while signals download and
// the disk thread is held up.
#include "server_fixture.h"
#include "temp_folder.h"
#include "test_client.h"
#include "tone_wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Strictly rising: the search looks for a neighbouring pair where the second is not greater, so 3,
// 4, 4 fails on the repeat as 4, 3 would. Gaps such as 3, 6 pass, and so does an empty list.
bool rising(const std::vector<std::uint64_t>& sequences)
{
    return std::adjacent_find(sequences.begin(), sequences.end(),
                              [](std::uint64_t a, std::uint64_t b) { return b <= a; }) == sequences.end();
}

// A client on /events that has had its first face.
bool follow(TestClient& client, const WebSnapshot& first, const char* from = nullptr)
{
    // The snapshot must already be published. The head has to be read first, since the search for
    // the face covers body bytes only. Waiting for that face means the stream is running before
    // the test publishes more.
    return client.connect(0, from) && client.send(request_text("GET", "/events", true)) &&
           client.read_stream_head() && client.receive_until(event_of(first));
}

// Clients asking /state over and over, on threads of their own, until stopped.
class Pollers {
public:
    explicit Pollers(int count)
    {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                TestClient client;
                if (!client.connect()) return;
                // Each poller reuses one connection and gives up at its first failure, so only
                // whole answers are counted. The round limit ends the loop even if nobody calls
                // stop().
                for (int n = 0; n < 100000 && !stop_; ++n) {
                    if (!client.send(request_text("GET", "/state", true)) || !client.read_response()) return;
                    ++answered_;
                }
            });
    }
    // A failed ASSERT leaves the test early, and destroying a std::thread that is still joinable
    // would terminate the program.
    ~Pollers() { stop(); }

    // The count is read after the joins, so it is final. A second call finds nothing left to join
    // and returns the same number.
    int stop()
    {
        stop_ = true;
        for (std::thread& thread : threads_)
            if (thread.joinable()) thread.join();
        return answered_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::vector<std::thread> threads_;
};

TEST_F(PageServer, EveryPublishReachesTheEventClientWhileOthersPoll)
{
    WebLimits limits = quick_limits();
    limits.request_timeout = 10s;
    start(limits);
    std::uint64_t seq = 1;
    web_server_publish(running_face(seq, "20:00"));
    TestClient listener;
    ASSERT_TRUE(follow(listener, *running_face(seq, "20:00")));

    Pollers pollers(4);
    // Bursts of one to three publishes; the last face of each must arrive
    // before the next burst, however the polls fall between them.
    int missed_burst = -1;
    for (int burst = 0; burst < 300 && missed_burst < 0; ++burst) {
        std::shared_ptr<WebSnapshot> last;
        // burst % 3 is 0, 1 or 2 and the bound is inclusive, giving one, two or three publishes:
        // 600 over all 300 bursts, so seq ends at 601.
        for (int i = 0; i <= burst % 3; ++i) {
            ++seq;
            last = running_face(seq, std::to_string(seq % 60) + ":00");
            web_server_publish(last);
        }
        if (!listener.receive_until(event_of(*last))) missed_burst = burst;
    }
    EXPECT_GT(pollers.stop(), 0);
    EXPECT_EQ(-1, missed_burst) << "the last face of a burst never came";
    const std::vector<std::uint64_t> sequences = event_sequences(listener.received());
    ASSERT_FALSE(sequences.empty());
    EXPECT_TRUE(rising(sequences));
    EXPECT_EQ(seq, sequences.back());
}

// Holds the disk thread on the test's word, within a bound, and counts its jobs.
struct DiskGate {
    // Guards the three fields below. hold is what the test asks for; holding is true while the
    // disk thread is actually waiting.
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false;
    bool holding = false;
    int jobs = 0;

    void on_step(const char* step)
    {
        if (std::string(step) != "disk") return;
        std::unique_lock<std::mutex> lock(mutex);
        // Counted on arrival, before any wait, so a held job is included.
        ++jobs;
        if (!hold) return;
        holding = true;
        changed.notify_all();
        // Waiting releases the mutex, so the test can still call set_hold(). After 20 seconds the
        // job goes on even if never released.
        changed.wait_for(lock, 20s, [this] { return !hold; });
        holding = false;
    }

    bool wait_until_holding()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [this] { return holding; });
    }

    int jobs_done()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return jobs;
    }

    void set_hold(bool on)
    {
        std::lock_guard<std::mutex> lock(mutex);
        hold = on;
        changed.notify_all();
    }
};

TEST_F(PageServer, EventsGoOnWhileSignalsDownload)
{
    auto gate = std::make_shared<DiskGate>();
    WebLimits limits = quick_limits();
    limits.max_connections = 24;
    // All clients here share one address: the listener, the stuck client and eight downloads make
    // ten connections.
    limits.max_per_address = 24;
    limits.write_timeout = 30s;
    limits.request_timeout = 10s;
    // The lambda holds its own shared_ptr, so the gate lives as long as the server can call it.
    limits.test_fault = [gate](const char* step) { gate->on_step(step); };
    start(limits);

    TempFolder folder;
    std::string wave = silent_wav(8 * 1024 * 1024);
    // Silence would hide misplaced data. This pattern repeats every 1792 bytes (7 * 256), so
    // neighbouring blocks of a power-of-two size differ.
    for (std::size_t i = WAV_HEADER_SIZE; i < wave.size(); ++i) wave[i] = static_cast<char>(i * 31 / 7);
    std::uint64_t seq = 1;
    auto face = running_face(seq, "20:00");
    face->slot_files[0] = folder.file("start.wav", wave);
    web_server_publish(face);
    TestClient listener;
    ASSERT_TRUE(follow(listener, *face));

    // The disk thread is stuck (a slow network share): faces still go out.
    gate->set_hold(true);
    // Waits longer than the gate's 20 second bound.
    TestClient stuck(30s);
    ASSERT_TRUE(stuck.connect());
    ASSERT_TRUE(stuck.send(request_text("GET", "/signal/start")));
    // Without this the faces could go out before the disk thread is held, proving nothing.
    ASSERT_TRUE(gate->wait_until_holding());
    for (int i = 0; i < 5; ++i) {
        // A fresh copy for each publish leaves the published snapshot untouched and keeps its
        // signal file.
        auto next = std::make_shared<WebSnapshot>(*face);
        next->sequence = ++seq;
        next->face = "19:5" + std::to_string(i);
        web_server_publish(next);
        EXPECT_TRUE(listener.receive_until(event_of(*next))) << next->face;
    }
    gate->set_hold(false);
    const auto late = stuck.read_response();
    ASSERT_TRUE(late);
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of audio.
    EXPECT_TRUE(late->body() == wave) << "the held download came out wrong";

    // Many downloads at full speed while the clock ticks: every face arrives, in order.
    constexpr int DOWNLOADS = 8;
    const int jobs_before = gate->jobs_done();
    std::vector<std::thread> downloads;
    std::atomic<int> whole{0};
    for (int i = 0; i < DOWNLOADS; ++i)
        downloads.emplace_back([&wave, &whole] {
            TestClient client(60s);
            if (!client.connect() || !client.send(request_text("GET", "/signal/start"))) return;
            const auto response = client.read_response();
            if (response && response->result_int() == 200 && response->body() == wave) ++whole;
        });
    std::shared_ptr<WebSnapshot> last;
    for (int i = 0; i < 40; ++i) {
        last = std::make_shared<WebSnapshot>(*face);
        last->sequence = ++seq;
        last->face = std::to_string(i) + ":00";
        web_server_publish(last);
        std::this_thread::sleep_for(5ms);
    }
    // EXPECT, not ASSERT: the joins below must be reached, as the threads use wave and whole by
    // reference.
    EXPECT_TRUE(listener.receive_until(event_of(*last)));
    for (std::thread& download : downloads) download.join();
    EXPECT_EQ(DOWNLOADS, whole.load());
    // More than eight new jobs means that at least one download needed more than one.
    EXPECT_GT(gate->jobs_done(), jobs_before + DOWNLOADS) << "the downloads did not go through the disk thread";
    const std::vector<std::uint64_t> sequences = event_sequences(listener.received());
    EXPECT_TRUE(rising(sequences));
    EXPECT_EQ(seq, sequences.back());
}

} // namespace
