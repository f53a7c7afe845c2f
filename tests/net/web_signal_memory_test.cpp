// Sixty phones fetch a large signal slowly while a sync tool keeps touching
// it: the server holds at most its named bound of signal bytes, and a phone
// that reads on gets the file whole.
#include "server_fixture.h"
#include "temp_folder.h"
#include "test_client.h"
#include "tone_wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST_F(PageServer, SlowReadersOfAChangingSignalStayWithinTheMemoryBound)
{
    WebLimits limits = quick_limits();
    limits.max_connections = 64;
    limits.max_per_address = 64;
    limits.request_timeout = 30s;
    limits.write_timeout = 60s;
    start(limits);

    TempFolder folder;
    std::string wave = silent_wav(31 * 1024 * 1024 - WAV_HEADER_SIZE);
    for (std::size_t i = WAV_HEADER_SIZE; i < wave.size(); i += 4096) wave[i] = static_cast<char>(i / 4096);
    auto face = running_face(1, "20:00");
    face->slot_files[0] = folder.file("big.wav", wave);
    web_server_publish(face);
    const std::filesystem::path path(face->slot_files[0]);
    const auto first_stamp = std::filesystem::last_write_time(path);

    std::vector<std::unique_ptr<TestClient>> readers;
    for (int i = 0; i < 60; ++i) {
        // Another time stamp before every request: each finds a new version.
        std::filesystem::last_write_time(path, first_stamp + std::chrono::seconds(i + 1));
        readers.push_back(std::make_unique<TestClient>(60s));
        TestClient& reader = *readers.back();
        ASSERT_TRUE(reader.connect()) << i;
        ASSERT_TRUE(reader.send(request_text("GET", "/signal/start"))) << i;
        const auto head = reader.read_stream_head();
        ASSERT_TRUE(head) << i;
        ASSERT_EQ(200u, head->result_int()) << i;
        // A little, now and then: the server keeps sending into its buffers.
        ASSERT_TRUE(reader.receive_at_least(256 * 1024)) << i;
    }
    const std::size_t bound = web_signal_memory_bound(limits);
    EXPECT_LE(web_server_signal_memory().peak, bound);

    // The first reads to the end from the version it opened, the others
    // still waiting: the whole file, within the bound.
    ASSERT_TRUE(readers.front()->receive_at_least(wave.size()));
    EXPECT_TRUE(readers.front()->received() == wave);
    EXPECT_LE(web_server_signal_memory().peak, bound);
    RecordProperty("signal_bytes_peak", std::to_string(web_server_signal_memory().peak));
    RecordProperty("signal_bytes_bound", std::to_string(bound));
    readers.clear();
}

} // namespace
