/*
 * Tests the mail readers. MboxSplitter cuts an mbox file descriptor into messages. MailSource
 * opens a single message, an mbox or a Maildir and hands out numbered RawMessage records.
 * MessageLimit makes oversized messages come back empty with an error. ScratchDir gives each test
 * a throwaway directory, and the split helpers write a string there and read it back through a
 * splitter.
 */
#include "MailSource.h"
#include "MboxSplitter.h"
#include "MessageLimit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using tersa::mail::MailSource;
using tersa::mail::MboxSplitter;
using tersa::mail::MessageLimit;
using tersa::mail::RawMessage;

namespace {

// Owns a fresh directory made by mkdtemp and deletes it with all its contents when it goes out of
// scope, so files written by one test never reach another.
class ScratchDir
{
public:
    ScratchDir()
    {
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a local char array.
        char pattern[] = "/tmp/tersa-mail-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~ScratchDir() { std::filesystem::remove_all(m_path); }

    std::string write(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path path = m_path / name;
        // Creating the parent folders lets one call write nested Maildir paths such as md/cur/1.
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps CRLF and high bytes exactly as given. The stream is a temporary, so
        // the file is flushed and closed before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

std::vector<std::string> splitFile(const std::string& path, std::string* error = nullptr)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    // This uses EXPECT rather than ASSERT because GoogleTest's ASSERT macros return from the
    // function, which only compiles in functions returning void.
    EXPECT_GE(fd, 0);
    MboxSplitter splitter(fd);
    std::vector<std::string> messages;
    std::string message;
    while (splitter.next(message))
        messages.push_back(message);
    if (error)
        *error = splitter.error();
    ::close(fd);
    return messages;
}

std::vector<std::string> split(const std::string& mbox)
{
    ScratchDir dir;
    return splitFile(dir.write("box", mbox));
}

} // namespace

TEST(MboxSplitter, CutsAtFromLinesOnly)
{
    using List = std::vector<std::string>;
    struct Case
    {
        const char* name;
        std::string mbox;
        List expected;
    };
    // In the first row, the empty line that ends each message before the next From line is
    // dropped, so body followed by two newlines keeps only one. A From line with nothing after it
    // yields no message, and text before the first From line counts as a message.
    const Case cases[] = {
        {"two messages, the closing empty lines dropped", "From a\nS: 1\n\nbody\n\nFrom b\nS: 2\n\nx\n\n",
         List{"S: 1\n\nbody\n", "S: 2\n\nx\n"}},
        {"quoted and mid-line From stay in the text", "From a\nS: 1\n\n>From me\nsaid From x\nFromage\n",
         List{"S: 1\n\n>From me\nsaid From x\nFromage\n"}},
        {"CRLF", "From a\r\nS: 1\r\n\r\nb\r\n\r\nFrom b\r\nS: 2\r\n", List{"S: 1\r\n\r\nb\r\n", "S: 2\r\n"}},
        {"no final line break", "From a\nS: 1\n\nlast", List{"S: 1\n\nlast"}},
        {"empty messages are skipped", "From a\nFrom b\n\nFrom c\nS: 3\n", List{"S: 3\n"}},
        {"text before the first From line is a message", "S: 0\n\nFrom a\nS: 1\n", List{"S: 0\n", "S: 1\n"}},
        {"nothing", "", List{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split(c.mbox), c.expected) << c.name;
}

TEST(MboxSplitter, FindsFromLinesAcrossReadBoundaries)
{
    // Reads are 1 MiB: put the "\nFrom " of the second message on every
    // position around the first boundary.
    constexpr size_t kRead = 1 << 20;
    for (size_t shift = 0; shift < 8; ++shift) {
        const std::string header = "From a\nS: 1\n\n";
        // header is 13 bytes, so first is kRead - 7 + shift bytes long and its final newline sits
        // at kRead - 8 + shift. As shift goes from 0 to 7, the newline-From sequence starts 8 down
        // to 1 bytes before the first 1 MiB boundary.
        std::string first = header + std::string(kRead - header.size() - 8 + shift, 'x') + "\n";
        const std::string mbox = first + "From b\nS: 2\n";
        const std::vector<std::string> messages = split(mbox);
        ASSERT_EQ(messages.size(), 2u) << shift;
        // Only the 7-byte From a line is removed from the first message. Its last newline stays
        // because no blank line precedes the next From line.
        EXPECT_EQ(messages[0].size(), first.size() - 7) << shift;
        EXPECT_EQ(messages[1], "S: 2\n") << shift;
    }
}

TEST(MailSource, TellsTheKindsApartAndNumbersMessages)
{
    ScratchDir dir;
    MailSource eml;
    // A line starting with "From " in a single message does not split it.
    ASSERT_TRUE(eml.open(dir.write("one.eml", "Subject: a\n\nFrom here on\n")));
    EXPECT_EQ(eml.kind(), MailSource::Kind::Message);
    RawMessage raw;
    ASSERT_TRUE(eml.next(raw));
    EXPECT_EQ(raw.bytes, "Subject: a\n\nFrom here on\n");
    EXPECT_EQ(raw.number, 1u);
    EXPECT_FALSE(eml.next(raw));

    MailSource mbox;
    ASSERT_TRUE(mbox.open(dir.write("box.mbox", "From a\nS: 1\n\nFrom b\nS: 2\n")));
    EXPECT_EQ(mbox.kind(), MailSource::Kind::Mbox);
    ASSERT_TRUE(mbox.next(raw));
    ASSERT_TRUE(mbox.next(raw));
    EXPECT_EQ(raw.number, 2u);
    EXPECT_EQ(raw.bytes, "S: 2\n");
    EXPECT_FALSE(mbox.next(raw));
    EXPECT_TRUE(mbox.error().empty());

    MailSource empty;
    ASSERT_TRUE(empty.open(dir.write("empty", "")));
    EXPECT_FALSE(empty.next(raw));
    EXPECT_TRUE(empty.error().empty());
}

TEST(MailSource, MaildirReadsCurThenNewInNameOrderAndSkipsTmpAndDotFiles)
{
    ScratchDir dir;
    // The files are written out of order, 200 before 100, so the expected order must come from
    // sorting names, with cur/ read before new/. The tmp/ file and the dot file must never appear.
    dir.write("md/new/300.c", "S: new 300\n");
    dir.write("md/cur/200.b:2,S", "S: cur 200\n");
    dir.write("md/cur/100.a:2,S", "S: cur 100\n");
    dir.write("md/cur/.hidden", "S: hidden\n");
    dir.write("md/tmp/050.x", "S: tmp\n");
    MailSource source;
    ASSERT_TRUE(source.open(dir.path() + "/md"));
    EXPECT_EQ(source.kind(), MailSource::Kind::Maildir);
    std::vector<std::string> seen;
    RawMessage raw;
    while (source.next(raw)) {
        EXPECT_TRUE(raw.error.empty());
        EXPECT_TRUE(raw.file.starts_with(dir.path() + "/md/"));
        seen.push_back(raw.bytes);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"S: cur 100\n", "S: cur 200\n", "S: new 300\n"}));
}

TEST(MailSource, RefusesFoldersThatAreNotMaildirs)
{
    ScratchDir dir;
    MailSource source;
    // The bare scratch directory has neither cur/ nor new/, so open fails and error() gives the
    // reason.
    EXPECT_FALSE(source.open(dir.path()));
    EXPECT_EQ(source.error(), "a folder that is not a Maildir (no cur/ or new/)");
}

namespace {

/** A small message size limit for one test. */
struct SmallLimit
{
    // Sets the process-wide limit for one test. The destructor puts it back to 0 so the small
    // limit cannot reach later tests, and copying is deleted so the reset runs once.
    explicit SmallLimit(size_t bytes) { MessageLimit::setBytes(bytes); }
    ~SmallLimit() { MessageLimit::setBytes(0); }
    SmallLimit(const SmallLimit&) = delete;
    SmallLimit& operator=(const SmallLimit&) = delete;
};

} // namespace

TEST(MboxSplitter, SpansLocateEachMessageInTheFile)
{
    const std::string mboxes[] = {
        "From a\nS: 1\n\nbody\n\nFrom b\nS: 2\n\nx\n\n",
        "\n\nFrom a\r\nS: 1\r\n\r\nb\r\n\r\nFrom b\r\nS: 2\r\n",
        "S: 0\n\nFrom a\nFrom b\nS: 2\n\nlast",
    };
    for (const std::string& mbox : mboxes) {
        ScratchDir dir;
        const int fd = ::open(dir.write("box", mbox).c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        MboxSplitter splitter(fd);
        std::string message;
        size_t count = 0;
        while (splitter.next(message)) {
            ++count;
            // span() gives the file offset and size of the message just returned, so cutting the
            // original string there must give the same bytes.
            EXPECT_EQ(mbox.substr(splitter.span().offset, splitter.span().size), message) << mbox;
        }
        EXPECT_EQ(splitter.position(), mbox.size());
        // Each box yields two messages. The blank lines before the first From line in the second
        // box make no message. In the third box, the bare From a line is empty and skipped, while
        // the text before it counts as a message.
        EXPECT_EQ(count, 2u) << mbox;
        ::close(fd);
    }
}

TEST(MessageLimit, MessagesOverTheLimitAreSkippedWithAProblemAndTheOthersRead)
{
    const SmallLimit limit(100);
    // big is 8 + 150 + 1 = 159 bytes, which is over the 100-byte limit. The fits.eml text is 6 +
    // 93 = 99 bytes, just under it.
    const std::string big = "S: big\n\n" + std::string(150, 'x') + "\n";
    ScratchDir dir;
    struct Case
    {
        std::string path;
        std::vector<bool> tooLarge; // per message, in order
    };
    // In the Maildir row, the comma operator first writes both files and then yields the Maildir
    // path as the value of the field.
    const Case cases[] = {
        {dir.write("box.mbox", "From a\nS: 1\n\nok\n\nFrom b\n" + big + "\nFrom c\nS: 3\n\nok\n"),
         {false, true, false}},
        // One long line without a break is counted too, not buffered whole.
        {dir.write("line.mbox", "From a\nS: 1\n\n" + std::string(3 << 20, 'y')), {true}},
        {dir.write("big.eml", big), {true}},
        {dir.write("fits.eml", "S: 1\n\n" + std::string(93, 'z')), {false}},
        {(dir.write("md/cur/1", "S: 1\n\nok\n"), dir.write("md/cur/2", big), dir.path() + "/md"), {false, true}},
    };
    for (const Case& c : cases) {
        MailSource source;
        ASSERT_TRUE(source.open(c.path)) << c.path;
        std::vector<bool> tooLarge;
        RawMessage raw;
        while (source.next(raw)) {
            tooLarge.push_back(!raw.error.empty());
            if (!raw.error.empty()) {
                EXPECT_EQ(raw.error, "the message is larger than 100 bytes, the limit for one message; it was skipped");
                // A skipped message still comes back from next, with its error set and no bytes,
                // so reading goes on with the messages after it.
                EXPECT_TRUE(raw.bytes.empty());
            } else {
                EXPECT_LE(raw.bytes.size(), 100u);
            }
        }
        // Oversized messages are errors of single messages only; the source as a whole reports
        // none.
        EXPECT_TRUE(source.error().empty()) << c.path;
        EXPECT_EQ(tooLarge, c.tooLarge) << c.path;
    }
}
