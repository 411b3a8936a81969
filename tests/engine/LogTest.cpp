// The log: every message is one printable line, whatever text from outside it quotes.

#include "engine/core/Log.h"
#include "engine/platform/Links.h"

#include <gmock/gmock.h>

using namespace eng;

namespace {

// Quotes awkward text in an error message and compares the captured line with its expected form.
// Control bytes and malformed UTF-8 must come out as visible escapes, while well-formed multi-byte
// letters pass unchanged. A separate test expects the same of the message logged for a refused
// link.
struct LineCase {
  const char* name;
  // A text containing NUL needs an explicit length, as in the four-byte case below; a bare literal
  // would end at the NUL.
  std::string text;
  std::string printed;
};

class LogLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LogLineTest, IsOnePrintableLine) {
  LogCapture log;
  Log::Error("quoted: {}", GetParam().text);
  // Stops the test unless one line was captured, so the index below is valid.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "quoted: " + GetParam().printed);
}

// Malformed sequences are escaped byte by byte: the two bytes C0 AF print as two escapes, not as a
// slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogLineTest,
    ::testing::Values(LineCase{"PlainText", "Scenes/Main: Root", "Scenes/Main: Root"},
                      LineCase{"Newline", "a\nforged [error] line", "a\\nforged [error] line"},
                      LineCase{"CarriageReturnAndTab", "a\r\tb", "a\\r\\tb"},
                      LineCase{"TerminalEscape", "\x1B[31mred", "\\x1B[31mred"},
                      LineCase{"NulAndDelete", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
                      LineCase{"WholeLettersKept", "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x8F\xB9",
                               "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x8F\xB9"},
                      LineCase{"StrayContinuationByte", "a\x80z", "a\\x80z"},
                      LineCase{"CutOffLetter", "ab\xC3", "ab\\xC3"},
                      LineCase{"OverlongSlash", "\xC0\xAF", "\\xC0\\xAF"},
                      LineCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                      LineCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(LogTest, ARefusedLinkWithANewlineStaysOnItsLine) {
  LogCapture log;
  EXPECT_FALSE(Links::Open("file:///etc/passwd\n[info] opened https://example.com"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos) << log.Lines()[0].text;
  // Shows that the newline was escaped, not dropped or cut off with the text after it.
  EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("passwd\\n[info]"));
}

} // namespace
