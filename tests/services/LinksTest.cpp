/*
 * Checks the text rules for links and what a Links backend does with them. PercentEncode,
 * PercentDecode, AddQuery and IsHttpsUrl are called as plain functions on good and bad input. The
 * RecordingLinks tests go through OpenURL and Share instead, and compare the opened and shared
 * lists with what was asked for, so they show which links are passed on and which are refused with
 * a line on standard error.
 */
#include "backends/headless/RecordingLinks.h"

#include <gmock/gmock.h>

namespace ty {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PercentEncodeTest, KeepsUnreservedAndRoundTripsEverythingElse) {
    struct Case {
        std::string text, encoded;
    };
    // Each pair is used in both directions: text must encode to encoded, and encoded must decode
    // back to text. Reserved characters such as & and ? are escaped as well, so an encoded text
    // can stand inside a query value.
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"fish&chips?yes=1", "fish%26chips%3Fyes%3D1"},
        {"Joust/é", "Joust%2F%C3%A9"}, // UTF-8 bytes, one %XX each
        {"🐎 run", "%F0%9F%90%8E%20run"},
        {"100%+#", "100%25%2B%23"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PercentEncode(c.text), c.encoded);
        EXPECT_EQ(PercentDecode(c.encoded), c.text);
    }
}

TEST(PercentEncodeTest, BrokenEscapesDoNotDecode) {
    // An escape needs two hex digits after the percent sign. One bad escape voids the whole
    // result, so "abc%2" gives nullopt and not "abc".
    for (const char* bad : {"%", "%4", "%G1", "abc%2"})
        EXPECT_EQ(PercentDecode(bad), std::nullopt) << bad;
}

TEST(PercentEncodeTest, AddQueryEncodesBothParts) {
    // This URL has no query yet, so the parameter is joined with a question mark.
    EXPECT_EQ(AddQuery("https://shop.example/store/apps/details", "id", "com.maker.joust game"),
              "https://shop.example/store/apps/details?id=com.maker.joust%20game");
    // A query is already there, so the new parameter follows an ampersand. The ampersand inside
    // the value becomes %26 and cannot start another parameter.
    EXPECT_EQ(AddQuery("https://x.example/?hl=en", "q", "a&b"), "https://x.example/?hl=en&q=a%26b");
    // A fragment stays last; a '?' inside it starts no query.
    EXPECT_EQ(AddQuery("https://a.com/p#frag", "id", "7"), "https://a.com/p?id=7#frag");
    EXPECT_EQ(AddQuery("https://a.com/p?x=1#f?g", "id", "7"), "https://a.com/p?x=1&id=7#f?g");
}

TEST(IsHttpsUrlTest, AcceptsWellFormedHttpsOnly) {
    // The scheme may be in upper case, a port may go up to 65535, and the host may be a bracketed
    // IPv6 address or end in a dot.
    for (const char* good :
         {"https://example.com", "https://example.com/", "HTTPS://Example.com/a",
          "https://www.example.com/watch/maker/", "https://example.com/maker/?hl=en",
          "https://example.com:8443/p?id=a%20b#top", "https://[::1]/x",
          "https://[2001:db8::1]:65535/", "https://example.com./",
          "https://a-b.example.co/x_y~z(1)!$'*+,;=:@"})
        EXPECT_TRUE(IsHttpsUrl(good)) << good;

    // Ports 0 and 99999 lie outside 1 to 65535. The leading space of the last entry is not trimmed
    // away but makes the URL invalid.
    for (const char* bad : {"http://example.com", // not secure
                            "javascript:alert(1)",
                            "file:///etc/passwd",
                            "ftp://example.com",
                            "example.com",
                            "https://",
                            "https:///path", // no host
                            "https://exa mple.com",
                            "https://example.com/a b", // spaces
                            "https://example.com/\n",
                            "https://example.com/\x7f",
                            "https://example.com/é",     // raw non-ASCII
                            "https://user@example.com/", // user info
                            "https://example.com:/",
                            "https://example.com:99999x/",
                            "https://example.com:99999/",
                            "https://example.com:0/",
                            "https://[:]/",
                            "https://[::1/",
                            "https://[fe80::1%25eth0]/",
                            "https://-example.com/",
                            "https://example..com/",
                            "https://exa_mple.com/",
                            "https://example.com/%zz",
                            "https://example.com/%4",
                            "https://example.com/\"quote\"",
                            "https://example.com/<b>",
                            "https://example.com/a`b",
                            " https://example.com"})
        EXPECT_FALSE(IsHttpsUrl(bad)) << bad;
}

TEST(IsHttpsUrlTest, HostNamesKeepTheirLengthLimits) {
    // A host label may have 63 characters, so 64 is the first length to be refused.
    const std::string label63(63, 'a'), label64(64, 'a');
    EXPECT_TRUE(IsHttpsUrl("https://" + label63 + ".example/"));
    EXPECT_FALSE(IsHttpsUrl("https://" + label64 + ".example/"));
    std::string name253;
    // Four times 62 letters and a dot make 252 characters, and the final letter makes 253. Labels
    // of 62 stay under the label limit, so the total length alone is tested.
    for (int i = 0; i < 4; ++i)
        name253 += label63.substr(0, 62) + ".";
    name253 += "a";
    ASSERT_EQ(name253.size(), 253u);
    EXPECT_TRUE(IsHttpsUrl("https://" + name253 + "/"));
    // One more letter gives 254 characters, while the last label is still just two letters long.
    EXPECT_FALSE(IsHttpsUrl("https://" + name253 + "d/"));
    EXPECT_FALSE(IsHttpsUrl("https://" + std::string(100000, 'a') + "/"));
}

TEST(LinksTest, OpensHttpsAndRefusesTheRest) {
    RecordingLinks links;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(links.OpenURL("https://example.com/store/apps/details?id=com.maker.joust"));
    EXPECT_FALSE(links.OpenURL("http://example.com/"));
    // The space is what makes this URL invalid: the list of good URLs above has $, ( and ) in a
    // path.
    EXPECT_FALSE(links.OpenURL("https://example.com/$(reboot) now"));
    std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_THAT(links.opened,
                ElementsAre("https://example.com/store/apps/details?id=com.maker.joust"));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2); // one line per refusal
    EXPECT_NE(err.find("http://example.com/"), std::string::npos);
}

TEST(LinksTest, ShareSendsTheTextAndAValidLinkOnly) {
    RecordingLinks links;
    links.Share("Download Now", "https://example.com/store/apps/details?id=a.b");
    ::testing::internal::CaptureStderr();
    // The refused link takes its text with it: the list below holds the first share and no entry
    // with the text alone.
    links.Share("Download Now", "intent://evil");
    ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(links.shared,
                ElementsAre(RecordingLinks::Shared{
                    "Download Now", "https://example.com/store/apps/details?id=a.b"}));
    // Sharing a link must not open it as well.
    EXPECT_THAT(links.opened, IsEmpty());
}

} // namespace
} // namespace ty
