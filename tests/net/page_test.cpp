// The page as built into the program: every file it links is served by the
// clock itself, and nothing of ours points anywhere else.
#include "net/web_page.h"
#include "test_client.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

const WebAsset* find_asset(const std::vector<WebAsset>& page, const std::string& path)
{
    for (const WebAsset& asset : page)
        if (asset.path == path) return &asset;
    return nullptr;
}

TEST(WebPage, EveryLinkedFileIsServedByTheClock)
{
    const std::vector<WebAsset> page = web_page_assets();
    const WebAsset* html = find_asset(page, "/");
    ASSERT_NE(nullptr, html);
    EXPECT_EQ("text/html; charset=utf-8", html->content_type);

    std::set<std::string> linked;
    const std::regex link(R"re((?:src|href)="([^"]*)")re");
    for (std::sregex_iterator it(html->body.begin(), html->body.end(), link), end; it != end; ++it)
        if ((*it)[1].str().rfind("data:", 0) != 0) linked.insert((*it)[1].str());
    for (const char* expected : {"/tafeltempo.css", "/tafeltempo.js", "/qrcode.js", "/qrcode-LICENSE.txt"})
        EXPECT_EQ(1u, linked.count(expected)) << expected;

    ASSERT_EQ(WebStart::started, web_server_start(0, page));
    for (const std::string& path : linked) {
        SCOPED_TRACE(path);
        ASSERT_NE(nullptr, find_asset(page, path));
        const auto response = fetch("GET", path);
        ASSERT_TRUE(response);
        EXPECT_EQ(200u, response->result_int());
        EXPECT_EQ(find_asset(page, path)->body, response->body());
        EXPECT_EQ(find_asset(page, path)->content_type, (*response)[http::field::content_type]);
    }
    web_server_stop();
}

TEST(WebPage, OwnFilesReachNothingOutsideTheClock)
{
    const std::vector<WebAsset> page = web_page_assets();
    for (const char* path : {"/", "/tafeltempo.css", "/tafeltempo.js"}) {
        const WebAsset* asset = find_asset(page, path);
        ASSERT_NE(nullptr, asset) << path;
        EXPECT_EQ(std::string::npos, asset->body.find("://")) << path;
    }
}

TEST(WebPage, QrLibraryComesWithItsLicence)
{
    const std::vector<WebAsset> page = web_page_assets();
    const WebAsset* library = find_asset(page, "/qrcode.js");
    const WebAsset* licence = find_asset(page, "/qrcode-LICENSE.txt");
    ASSERT_NE(nullptr, library);
    ASSERT_NE(nullptr, licence);
    EXPECT_NE(std::string::npos, library->body.find("var qrcode = function"));
    EXPECT_NE(std::string::npos, licence->body.find("Permission is hereby granted"));
    EXPECT_NE(std::string::npos, licence->body.find("Kazuhiko Arase"));
}

} // namespace
