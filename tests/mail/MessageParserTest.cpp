/*
 * Tests MessageParser::parse, which turns raw message bytes into a MailMessage with a decoded
 * body, format flags, attachment names and dates. It also tests MailFile::read, which reads a
 * message file and reports problems by path. Most cases load sample messages from the fixtures
 * folder under TERSA_SOURCE_DIR, and some give the bytes inline.
 */
#include "MailFile.h"
#include "MessageParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using tersa::mail::MailMessage;
using tersa::mail::MessageParser;

namespace {

std::string fixture(const std::string& name)
{
    // A missing fixture reads as an empty string, which parse rejects, as the last test shows.
    std::ifstream in(std::string(TERSA_SOURCE_DIR) + "/tests/mail/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

MailMessage parseFixture(const std::string& name)
{
    const std::optional<MailMessage> message = MessageParser::parse(fixture(name));
    EXPECT_TRUE(message) << name;
    // On failure the check is recorded, but a default MailMessage is returned so the calling test
    // can still run its own checks.
    return message.value_or(MailMessage());
}

} // namespace

// Body and header decoding against Python is checked by compare_with_python.py;
// here: what Python does not report (flowed flags, HTML, attachments, dates).
TEST(MessageParser, ReportsFlowedAndDelSp)
{
    const MailMessage flowed = parseFixture("flowed.eml");
    EXPECT_TRUE(flowed.flowed);
    EXPECT_TRUE(flowed.delSp);
    const MailMessage fixed = parseFixture("qp-latin1.eml");
    EXPECT_FALSE(fixed.flowed);
    EXPECT_FALSE(fixed.delSp);
    // format=Flowed is matched regardless of case, and with no delsp parameter delSp stays false.
    const std::optional<MailMessage> noDelSp =
        MessageParser::parse("Subject: x\nContent-Type: text/plain; format=Flowed\n\nline \nmore\n");
    ASSERT_TRUE(noDelSp);
    EXPECT_TRUE(noDelSp->flowed);
    EXPECT_FALSE(noDelSp->delSp);
}

TEST(MessageParser, HtmlOnlyBodyIsParsedTextWithoutScriptsOrStyles)
{
    const MailMessage message = parseFixture("html-only.eml");
    EXPECT_TRUE(message.bodyFromHtml);
    // Expected: the non-breaking space is kept as U+00A0, list items begin with a dash, and blocks
    // are separated by blank lines.
    EXPECT_EQ(message.body,
              "March\u00a0news\n\n"
              "Caf\u00e9 prices are up & rising <again>.\n\n"
              "- First point\n- Second point\n\n"
              "Line one\nLine two\n\n"
              "Smart \u201cquotes\u201d\n");
}

TEST(MessageParser, HtmlKeepsPreformattedLinesAndSurvivesUnclosedTags)
{
    const std::optional<MailMessage> message = MessageParser::parse(
        "Content-Type: text/html\n\n<div><pre>a  b\n\nc</pre><p>x<p>y<table><tr><td>1<td>2</table>");
    ASSERT_TRUE(message);
    // Text inside pre keeps its double space and blank line. Unclosed p and td tags still end
    // their blocks, and table cells are joined by one space.
    EXPECT_EQ(message->body, "a  b\n\nc\n\nx\n\ny\n\n1 2\n");
}

TEST(MessageParser, PlainPartWinsOverHtmlAndOtherPartsAreListedByName)
{
    const MailMessage message = parseFixture("alternative.eml");
    EXPECT_FALSE(message.bodyFromHtml);
    EXPECT_EQ(message.body.substr(0, 10), "Hi Alice,\n");
    // Parts other than the chosen body are listed by file name, decoded to UTF-8.
    EXPECT_EQ(message.attachments, (std::vector<std::string>{"R\u00e9sum\u00e9 2025.pdf", "notes.txt"}));
    EXPECT_EQ(message.sortDate, "2025-03-10 16:45");
}

TEST(MessageParser, HeaderBlockNamesTheFieldsInOrder)
{
    const MailMessage message = parseFixture("utf8-8bit.eml");
    // Only From, Date, Subject, To and Cc appear, in this order, with non-ASCII text decoded.
    EXPECT_EQ(message.headerBlock(),
              "From: \"Doe, Jane\" <jane@example.com>\n"
              "Date: Fri, 7 Mar 2025 12:00:00 +0900\n"
              "Subject: \u65e5\u672c\u8a9e\u306e\u4ef6\u540d\n"
              "To: Bj\u00f6rk <bjork@example.is>, bob@example.com\n"
              "Cc: carol@example.com\n");
}

TEST(MessageParser, CharsetProblemsNeverGiveInvalidUtf8)
{
    struct Case
    {
        const char* contentType;
        std::string body;
        std::string expected;
    };
    // The second row is not valid UTF-8, so it is read as Windows-1252, turning 0xE9 into é and
    // 0x93 and 0x94 into curly quotes. An unknown declared charset falls back in the same way.
    const Case cases[] = {
        // Undeclared eight-bit text: UTF-8 when it is UTF-8, else Windows-1252.
        {"text/plain", "caf\xc3\xa9\n", "caf\u00e9\n"},
        {"text/plain", "caf\xe9 \x93q\x94\n", "caf\u00e9 \u201cq\u201d\n"},
        {"text/plain; charset=x-unknown-charset", "caf\xe9\n", "caf\u00e9\n"},
        // A declared charset with a bad sequence: one mark per bad byte, the rest kept.
        {"text/plain; charset=utf-8",
         "a\xff"
         "b\xc3\n",
         "a\ufffdb\ufffd\n"},
        {"text/plain; charset=shift_jis", "\x82\xa0\n", "\u3042\n"},
    };
    for (const Case& c : cases) {
        const std::optional<MailMessage> message =
            MessageParser::parse(std::string("Content-Type: ") + c.contentType + "\n\n" + c.body);
        ASSERT_TRUE(message) << c.contentType;
        EXPECT_EQ(message->body, c.expected) << c.contentType;
    }
}

TEST(MessageParser, BytesWithoutHeadersAreNoMessage)
{
    // Empty input, and lines with no header field, give no message at all.
    EXPECT_FALSE(MessageParser::parse(""));
    EXPECT_FALSE(MessageParser::parse("just text\nno headers\n"));
}

TEST(MailFile, ReadsAMessageAndNamesAnUnreadableFile)
{
    const tersa::mail::MailFile good =
        tersa::mail::MailFile::read(std::string(TERSA_SOURCE_DIR) + "/tests/mail/fixtures/crlf.eml");
    ASSERT_EQ(good.messages.size(), 1u);
    EXPECT_TRUE(good.problems.empty());
    EXPECT_EQ(good.messages[0].body, "Windows line breaks and \u20ac signs.\n\nSecond paragraph.\n");

    const tersa::mail::MailFile missing = tersa::mail::MailFile::read("/nonexistent/x.eml");
    EXPECT_TRUE(missing.messages.empty());
    ASSERT_EQ(missing.problems.size(), 1u);
    // An unreadable file gives no messages and one problem: the path followed by the system's
    // error text.
    EXPECT_EQ(missing.problems[0], "/nonexistent/x.eml: No such file or directory");
}
