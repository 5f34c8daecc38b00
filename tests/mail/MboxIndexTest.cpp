/*
 * Tests MboxIndex, which lists header entries for an mbox file and can later decode one chosen
 * entry's message back from the file. Each test gets an empty temporary file, and write overwrites
 * it with a whole mbox. TearDown removes the file and sets the message limit back to 0, because
 * one test sets that limit directly.
 */
#include "MboxIndex.h"
#include "MessageLimit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using tersa::mail::MboxIndex;
using tersa::mail::MessageLimit;

namespace {

// Builds a quoted-printable UTF-8 text/plain message, so bodies can exercise soft line breaks and
// =XX bytes.
std::string message(const std::string& from, const std::string& date, const std::string& subject,
                    const std::string& body)
{
    return "From: " + from + "\nDate: " + date + "\nSubject: " + subject
        + "\nContent-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: quoted-printable\n\n" + body;
}

class MboxIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tersa-index-XXXXXX";
        // mkstemp both creates and opens the file. Only the name is needed, so the descriptor is
        // closed at once.
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        ::close(fd);
        m_path = pattern;
    }
    void TearDown() override
    {
        std::remove(m_path.c_str());
        MessageLimit::setBytes(0);
    }
    void write(const std::string& bytes) const { std::ofstream(m_path, std::ios::binary) << bytes; }

    std::string m_path;
};

} // namespace

TEST_F(MboxIndexTest, ListsHeadersAndReadsTheChosenMessageBack)
{
    write("From x\n" + message("Ann <ann@example.org>", "Tue, 4 Mar 2025 09:15:00 +0100", "First", "one\n")
          + "\nFrom y\n"
          + message("=?UTF-8?Q?Ren=C3=A9e?= <r@example.fr>", "junk",
                    "=?ISO-8859-1?Q?R=E9union?=", "caf=C3=A9 =\nsoft break\n>From quoted\n")
          + "\nFrom z\n" + message("Bob <b@example.org>", "Wed, 5 Mar 2025 10:00:00 +0000", "Third", "three\n"));
    MboxIndex index;
    ASSERT_TRUE(index.build(m_path));
    EXPECT_TRUE(index.problems().empty());
    ASSERT_EQ(index.entries().size(), 3u);
    const auto& second = index.entries()[1];
    EXPECT_EQ(second.number, 2u);
    EXPECT_EQ(second.from, "Renée <r@example.fr>");
    EXPECT_EQ(second.subject, "Réunion");
    EXPECT_EQ(second.date, "junk");
    EXPECT_EQ(second.sortDate, "");
    // The sort date keeps the wall time as written, so 09:15 at +0100 stays 09:15. The unparsable
    // date junk is shown as given and gets an empty sort date.
    EXPECT_EQ(index.entries()[0].sortDate, "2025-03-04 09:15");

    std::string error;
    const auto decoded = MboxIndex::read(m_path, second, error);
    ASSERT_TRUE(decoded) << error;
    // The = that ends a line is a soft break that joins the two lines, =C3=A9 becomes é, and the
    // >From line is kept as it is.
    EXPECT_EQ(decoded->body, "café soft break\n>From quoted\n");
    EXPECT_EQ(MboxIndex::read(m_path, index.entries()[2], error)->body, "three\n");
}

TEST_F(MboxIndexTest, OversizedMessagesAreProblemsNamingTheirNumber)
{
    MessageLimit::setBytes(200);
    write("From x\n" + message("a@x", "", "small", "ok\n") + "\nFrom y\n"
          + message("b@x", "", "big", std::string(300, 'b') + "\n") + "\nFrom z\n"
          + message("c@x", "", "last", "ok\n"));
    MboxIndex index;
    ASSERT_TRUE(index.build(m_path));
    ASSERT_EQ(index.entries().size(), 2u);
    // Message 2 is over 200 bytes and left out, yet the last message keeps number 3, so numbers
    // follow the file rather than the list.
    EXPECT_EQ(index.entries()[1].number, 3u);
    ASSERT_EQ(index.problems().size(), 1u);
    EXPECT_EQ(index.problems()[0],
              m_path + ": message 2: the message is larger than 200 bytes, the limit for one message; it was skipped");
}

TEST_F(MboxIndexTest, StopsWhenProgressSaysSoAndNamesUnreadableFiles)
{
    write("From x\n" + message("a@x", "", "1", "a\n") + "\nFrom y\n" + message("b@x", "", "2", "b\n"));
    MboxIndex index;
    uint64_t lastDone = 0;
    uint64_t total = 0;
    // A progress callback that returns false cancels the build, which then returns false with
    // cancelled() set, after reporting at least one nonzero progress value.
    EXPECT_FALSE(index.build(m_path, [&](uint64_t done, uint64_t size) {
        lastDone = done;
        total = size;
        return false;
    }));
    EXPECT_TRUE(index.cancelled());
    EXPECT_GT(lastDone, 0u);
    EXPECT_GT(total, 0u);

    // A missing file also fails, but cancelled() is cleared and error() holds the system's error
    // text.
    EXPECT_FALSE(index.build("/nonexistent/box.mbox"));
    EXPECT_FALSE(index.cancelled());
    EXPECT_EQ(index.error(), "No such file or directory");

    // The file changed after it was listed: an error, not a crash or junk.
    ASSERT_TRUE(index.build(m_path));
    const auto entry = index.entries()[1];
    // Overwriting the file with just 7 bytes puts the stored position of message 2 past the end of
    // the file.
    write("From x\n");
    std::string error;
    EXPECT_FALSE(MboxIndex::read(m_path, entry, error));
    EXPECT_EQ(error, m_path + ": message 2: the file became shorter since it was listed");
}
