// The HTTP details browsers rely on, over real sockets: byte ranges of a
// signal, a Date on every answer, absolute-form targets for this server, and
// Transfer-Encoding on a request refused at once.
#include "server_fixture.h"
#include "temp_folder.h"
#include "test_client.h"
#include "tone_wav.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// A request with the given lines between the request line and the blank line.
std::string request_with(const std::string& method, const std::string& target, const std::string& lines)
{
    // Each line passed in has to end in its own CRLF, because the CRLF added last is the blank
    // line that closes the head. With no lines given, that blank line follows Connection: close
    // directly.
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + lines + "\r\n";
}

TEST_F(PageServer, AnswersRangesDatesTargetsAndTransferEncodings)
{
    TempFolder folder;
    // The ranges below count on a file of exactly 1000 bytes, header included, so the header's
    // size is taken off what is asked for.
    std::string wave = silent_wav(1000 - WAV_HEADER_SIZE);
    // Letters in place of silence make neighbouring bytes differ, so a part that starts one byte
    // off cannot pass. Byte 995 is 'a' + 995 % 26 = 'h', which makes the last five bytes "hijkl".
    for (std::size_t i = WAV_HEADER_SIZE; i < wave.size(); ++i) wave[i] = static_cast<char>('a' + i % 26);
    auto face = running_face(5, "12:00");
    // Slot 0 is what /signal/start serves. The break slot gets no file here, and the 404 case for
    // /signal/break depends on that.
    face->slot_files[0] = folder.file("start.wav", wave);
    web_server_publish(face);
    start();
    // Taken from the same face that was published, so /state has to match it byte for byte.
    const std::string json = snapshot_json(*face);
    // Read after start(), since the absolute targets must name the port this server really listens
    // on. The case with port 1 shows that any other is refused.
    const std::string port = std::to_string(web_server_port());
    const std::string here = "http://127.0.0.1:" + port;

    // For a HEAD, body still holds what a GET would bring, as its size is checked against
    // Content-Length. For 400, 404, 405 and 416 it is left empty and not compared. Content-Range
    // names the bytes really sent: 998-5000 of 1000 bytes becomes 998-999, two bytes, and -5
    // becomes 995-999.
    struct Case {
        const char* what;
        std::string request;
        unsigned status;
        std::string body;          // of a 200 or 206; a HEAD gets none
        const char* content_range; // nullptr: none sent
        bool byte_ranges;          // Accept-Ranges: bytes
    } const cases[] = {
        {"a whole signal", request_with("GET", "/signal/start", ""), 200, wave, nullptr, true},
        {"its first ten bytes", request_with("GET", "/signal/start", "Range: bytes=0-9\r\n"), 206,
         wave.substr(0, 10), "bytes 0-9/1000", true},
        {"from byte 990 on", request_with("GET", "/signal/start", "Range: bytes=990-\r\n"), 206, wave.substr(990),
         "bytes 990-999/1000", true},
        {"its last five bytes", request_with("GET", "/signal/start", "Range: bytes=-5\r\n"), 206, wave.substr(995),
         "bytes 995-999/1000", true},
        {"a range past the end, cut to it", request_with("GET", "/signal/start", "Range: bytes=998-5000\r\n"), 206,
         wave.substr(998), "bytes 998-999/1000", true},
        {"the head of a part", request_with("HEAD", "/signal/start", "Range: bytes=0-9\r\n"), 206,
         wave.substr(0, 10), "bytes 0-9/1000", true},
        {"a range from the end", request_with("GET", "/signal/start", "Range: bytes=1000-\r\n"), 416, "",
         "bytes */1000", true},
        {"a range backwards", request_with("GET", "/signal/start", "Range: bytes=9-0\r\n"), 416, "", "bytes */1000",
         true},
        {"two ranges: the whole", request_with("GET", "/signal/start", "Range: bytes=0-1,5-6\r\n"), 200, wave,
         nullptr, true},
        {"an If-Range: the whole", request_with("GET", "/signal/start", "Range: bytes=0-9\r\nIf-Range: \"x\"\r\n"),
         200, wave, nullptr, true},
        {"a range of the state: ignored", request_with("GET", "/state", "Range: bytes=0-1\r\n"), 200, json, nullptr,
         false},
        {"a range of an empty slot", request_with("GET", "/signal/break", "Range: bytes=0-1\r\n"), 404, "", nullptr,
         false},
        {"absolute form, our address", request_with("GET", here + "/state", ""), 200, json, nullptr, false},
        {"absolute form, a name and a query", request_with("GET", "http://klok:" + port + "/state?t=1", ""), 200,
         json, nullptr, false},
        {"absolute form, no path", request_with("GET", "HTTP://127.0.0.1:" + port, ""), 200, PAGE_HTML, nullptr,
         false},
        {"absolute form of a signal part", request_with("GET", here + "/signal/start", "Range: bytes=2-3\r\n"), 206,
         wave.substr(2, 2), "bytes 2-3/1000", true},
        {"absolute form, another port", request_with("GET", "http://127.0.0.1:1/state", ""), 400, "", nullptr,
         false},
        {"absolute form, another machine", request_with("GET", "http://10.0.0.1:" + port + "/state", ""), 400, "",
         nullptr, false},
        {"absolute form, https", request_with("GET", "https://127.0.0.1:" + port + "/state", ""), 400, "", nullptr,
         false},
        {"absolute form with a user", request_with("GET", "http://a@127.0.0.1:" + port + "/", ""), 400, "", nullptr,
         false},
        {"chunked and no body", request_with("GET", "/state", "Transfer-Encoding: chunked\r\n"), 400, "", nullptr,
         false},
        {"chunked and an empty body", request_with("GET", "/state", "Transfer-Encoding: chunked\r\n") + "0\r\n\r\n",
         400, "", nullptr, false},
        {"chunked on a HEAD", request_with("HEAD", "/", "Transfer-Encoding: chunked\r\n"), 400, "", nullptr, false},
        {"another coding", request_with("GET", "/state", "Transfer-Encoding: gzip, chunked\r\n"), 400, "", nullptr,
         false},
        {"chunked and a length", request_with("GET", "/state", "Transfer-Encoding: chunked\r\nContent-Length: 0\r\n"),
         400, "", nullptr, false},
        {"a path that is not there", request_with("GET", "/nothing", ""), 404, "", nullptr, false},
        {"a method we do not take", request_with("PUT", "/state", "Content-Length: 0\r\n"), 405, "", nullptr, false},
    };
    // The two literals join into one pattern, and the space that ends the first separates month
    // from year. Only the form is checked, not whether the time is right.
    const std::regex date_form(R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
                               R"(20\d\d \d\d:\d\d:\d\d GMT)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A HEAD's answer announces a length but brings no body, so the reader must be told not to
        // wait for one.
        const bool head = c.request.starts_with("HEAD");
        const auto response = fetch_raw(c.request, head);
        // An ASSERT, because the lines below dereference the response. The EXPECTs after it let
        // the remaining cases run when one fails.
        ASSERT_TRUE(response) << "no answer";
        EXPECT_EQ(c.status, response->result_int());
        // A field that was not sent reads as empty text, which the pattern refuses, so this also
        // catches a missing Date.
        EXPECT_TRUE(std::regex_match(std::string((*response)[http::field::date]), date_form))
            << (*response)[http::field::date];
        // Absence is checked by counting, since reading the field gives empty text both when it is
        // missing and when it is empty.
        if (c.content_range)
            EXPECT_EQ(c.content_range, (*response)[http::field::content_range]);
        else
            EXPECT_EQ(0u, response->count(http::field::content_range));
        EXPECT_EQ(c.byte_ranges ? "bytes" : "", (*response)[http::field::accept_ranges]);
        if (c.status == 200 || c.status == 206) {
            // The length is that of the part, not of the file: 10 for bytes 0-9, 1000 for the
            // whole.
            EXPECT_EQ(std::to_string(c.body.size()), (*response)[http::field::content_length]);
            // Compared inside EXPECT_TRUE, so a failure prints the short message and not up to
            // 1000 bytes of signal.
            EXPECT_TRUE(response->body() == (head ? "" : c.body)) << "the body is not what was asked";
        }
    }
    expect_still_answering();
}

} // namespace
