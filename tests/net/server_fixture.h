// The page server as the tests start it: a two-file page, short limits, faces
// to publish, the face events an event client read, and the check that the
// server still answers after whatever a test did to it.
#pragma once

#include "net/web_server.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

extern const char* const PAGE_HTML;
extern const char* const PAGE_JS;

std::vector<WebAsset> test_page();

// Short times, so that the tests wait little; each test states what it needs.
WebLimits quick_limits();

std::shared_ptr<WebSnapshot> running_face(std::uint64_t seq, const std::string& face);

// The event a client receives for snapshot.
std::string event_of(const WebSnapshot& snapshot);

// The "seq" of every face event in an event stream's bytes, in order.
std::vector<std::uint64_t> event_sequences(const std::string& stream);

// Retries a GET until it is answered 200: the server frees a connection's
// place only once it has seen the close, a moment after the client's.
bool answers_again(const std::string& target = "/state");

void expect_still_answering(std::source_location where = std::source_location::current());

class PageServer : public ::testing::Test {
protected:
    void start(WebLimits limits = quick_limits(), std::source_location where = std::source_location::current());
    void TearDown() override;
};
