/*
 * Tests the tool's mail mode by writing single messages or mbox archives into the fixture's
 * directory, running the tool through run, and checking its exit code, standard output and
 * standard error. The fixture builds plain-text messages with fixed senders and joins them into an
 * mbox, each behind its own envelope line. The tests cover per-message and per-file errors that
 * leave the other messages printed, identical output for one and four jobs, file naming under
 * --output-dir, the form feed line between messages, rejected option combinations, and
 * format=flowed handling chosen from each message's headers.
 */
#include "CliRunner.h"

#include <QDir>

#include <string>

namespace {

class MailCli : public CliFixture
{
protected:
    // Every message gets the same From and To and a UTF-8 text/plain Content-Type; the default
    // date is the one that appears as 2025-03-04_0915 in the output-dir file names.
    std::string message(const std::string& subject, const std::string& body,
                        const std::string& date = "Tue, 4 Mar 2025 09:15:00 +0100")
    {
        return "From: a@example.org\nTo: b@example.org\nSubject: " + subject + "\nDate: " + date
            + "\nContent-Type: text/plain; charset=utf-8\n\n" + body;
    }
    // Each message is preceded by the same envelope line and followed by a newline, so a body
    // ending in a newline leaves a blank line before the next envelope.
    static std::string mboxOf(const std::vector<std::string>& messages)
    {
        std::string mbox;
        for (const std::string& m : messages)
            mbox += "From a@example.org Tue Mar  4 09:15:00 2025\n" + m + "\n";
        return mbox;
    }
};

} // namespace

TEST_F(MailCli, MboxMessagesAreCleanedInOrderAndABrokenOneIsNamedByNumber)
{
    writeFile(path("box.mbox"),
              mboxOf({message("one", "> quoted\n> line\n"), "not a header line\n", message("three", "> last\n")}));
    // missing.eml is never written, so it fails to open after box.mbox has been handled.
    const CliResult result = run({"--defaults", "--mail", "box.mbox", "missing.eml"});
    // Exit code 1 still comes with the good messages printed: a failing message or file does not
    // stop the others.
    EXPECT_EQ(result.exitCode, 1);
    // Headers come out as From, Date, Subject, To whatever their input order, Content-Type is not
    // printed, the quote markers go and the two quoted lines join; a line holding only a form feed
    // separates messages, and the broken message adds nothing.
    EXPECT_EQ(result.out,
              "From: a@example.org\nDate: Tue, 4 Mar 2025 09:15:00 +0100\nSubject: one\nTo: b@example.org\n\n"
              "quoted line\n"
              "\f\n"
              "From: a@example.org\nDate: Tue, 4 Mar 2025 09:15:00 +0100\nSubject: three\nTo: b@example.org\n\n"
              "last\n");
    // Each error starts with the program name and the input file; messages inside an mbox are
    // counted from 1.
    EXPECT_EQ(result.err,
              "tersa-clean: box.mbox: message 2: not a MIME message\n"
              "tersa-clean: missing.eml: No such file or directory\n");
}

TEST_F(MailCli, ThreadsKeepArchiveOrderAcrossBatches)
{
    std::vector<std::string> messages;
    // 1200 messages give the run enough work to be split into several batches when jobs are used.
    for (int i = 1; i <= 1200; ++i)
        messages.push_back(message("number " + std::to_string(i), "> body of " + std::to_string(i) + "\n"));
    writeFile(path("big.mbox"), mboxOf(messages));
    const CliResult one = run({"--defaults", "--mail", "-j", "1", "big.mbox"});
    const CliResult four = run({"--defaults", "--mail", "--jobs=4", "big.mbox"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_EQ(four.exitCode, 0);
    // Four jobs must give byte-identical output to one, so the batches have to be written back in
    // archive order.
    EXPECT_EQ(four.out, one.out);
    size_t at = 0;
    for (int i = 1; i <= 1200; ++i) {
        // Searching from the previous match makes the positions rise, so an out-of-order subject
        // is not found; the trailing newline stops "number 1" from matching inside "number 12".
        at = one.out.find("Subject: number " + std::to_string(i) + "\n", at);
        ASSERT_NE(at, std::string::npos) << i;
    }
}

TEST_F(MailCli, OutputDirNamesFilesFromDateAndSubjectAndNeverOverwrites)
{
    // Two messages share subject and date and so want the same file name; the third has an empty
    // subject and a date that does not parse.
    writeFile(path("box.mbox"),
              mboxOf({message("Re: Caf\xc3\xa9 / plans?", "one\n"), message("Re: Caf\xc3\xa9 / plans?", "two\n"),
                      message("", "three\n", "not a date")}));
    // This file already holds the first name the tool would pick, so the first message must move
    // on to a suffixed name.
    writeFile(path("out/2025-03-04_0915_Re_Caf\xc3\xa9_plans.txt"), "kept\n");
    const CliResult result = run({"--defaults", "--mail", "--tasks", "none", "--output-dir", "out", "box.mbox"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The subject turns into Re_Café_plans: the colon and question mark are dropped, spaces and "
    // / " become a single underscore, and the non-ASCII letters stay.
    EXPECT_EQ(readFile(path("out/2025-03-04_0915_Re_Caf\xc3\xa9_plans.txt")), "kept\n");
    EXPECT_NE(readFile(path("out/2025-03-04_0915_Re_Caf\xc3\xa9_plans-2.txt")).find("\n\none\n"), std::string::npos);
    EXPECT_NE(readFile(path("out/2025-03-04_0915_Re_Caf\xc3\xa9_plans-3.txt")).find("\n\ntwo\n"), std::string::npos);
    // Without a usable date or a subject, both parts of the name fall back to fixed words.
    EXPECT_NE(readFile(path("out/undated_no-subject.txt")).find("\n\nthree\n"), std::string::npos);
    // Four files: the one kept from before plus one per message, so nothing else was written.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files).size(), 4);
    // With --output-dir every message goes to a file and nothing reaches standard output.
    EXPECT_TRUE(result.out.empty());
}

TEST_F(MailCli, ALineOfOnlyAFormFeedCannotPassForTheSeparator)
{
    // The body has two lines that hold only a form feed, the second with no newline after it, and
    // one form feed inside a line.
    writeFile(path("a.eml"), message("ff", "page one\n\f\npage\ftwo\n\f"));
    // The same file is given twice, so the output is two identical messages around one separator.
    const CliResult result = run({"--defaults", "--mail", "--tasks", "none", "a.eml", "a.eml"});
    EXPECT_EQ(result.exitCode, 0);
    // Each line holding only a form feed becomes the three-byte sequence shown, with a newline
    // added after the last one, while the form feed inside "page\ftwo" stays as it is.
    const std::string body = "\n\npage one\n\xe2\x90\x8c\npage\ftwo\n\xe2\x90\x8c\n";
    // This first match can only be the real separator if the body's lone form feed lines were
    // rewritten; otherwise it would land inside the first message and the ends_with check would
    // fail.
    const size_t separator = result.out.find("\f\n");
    ASSERT_NE(separator, std::string::npos);
    EXPECT_TRUE(result.out.substr(0, separator).ends_with(body));
    EXPECT_TRUE(result.out.ends_with(body));
    // No second separator line may follow the real one.
    EXPECT_EQ(result.out.find("\n\f\n", separator + 2), std::string::npos);
}

TEST_F(MailCli, MailOptionsAreCheckedTogether)
{
    // Rows are padded to four with nullptr, which the loop below drops; the rows are --output-dir
    // and -j without --mail, zero jobs, a non-numeric job count, and -i together with --mail.
    const char* wrong[][4] = {
        {"--output-dir", "out", "x.eml", nullptr},  {"-j", "2", "x.eml", nullptr},      {"--mail", "-j", "0", "x.eml"},
        {"--mail", "--jobs=two", "x.eml", nullptr}, {"--mail", "-i", "x.eml", nullptr},
    };
    for (const auto& arguments : wrong) {
        QStringList list;
        for (const char* argument : arguments) {
            if (argument)
                list << argument;
        }
        const CliResult result = run(list);
        // Exit code 2 marks a usage problem for every row.
        EXPECT_EQ(result.exitCode, 2) << list.join(' ').toStdString();
    }
}

TEST_F(MailCli, FlowedAutoFollowsEachMessagesHeaders)
{
    const std::string head = "From: a@example.org\nSubject: f\nDate: Tue, 4 Mar 2025 09:15:00 +0100\n";
    const std::string body = "soft \nbreak\nhard\nbreak\n";
    // Only this file and delsp.eml declare format=flowed; fixed.eml has the same body without it.
    writeFile(path("flowed.eml"), head + "Content-Type: text/plain; charset=utf-8; format=flowed\n\n" + body);
    // With delsp=yes the space before a soft break is deleted too, so "wo \nrd" joins into "word".
    writeFile(path("delsp.eml"), head + "Content-Type: text/plain; format=flowed; delsp=yes\n\nlong wo \nrd\nend\n");
    writeFile(path("fixed.eml"), head + "Content-Type: text/plain; charset=utf-8\n\n" + body);
    const struct
    {
        const char* name;
        QStringList options;
        std::string body;
    } cases[] = {
        {"flowed.eml", {}, "soft break\nhard\nbreak\n"},
        {"delsp.eml", {}, "long word\nend\n"},
        {"fixed.eml", {}, "soft break hard break\n"},
        {"flowed.eml", {"--flowed", "off"}, "soft break hard break\n"},
        {"fixed.eml", {"--flowed", "on"}, "soft break\nhard\nbreak\n"},
    };
    for (const auto& c : cases) {
        const CliResult result =
            run(QStringList{"--defaults", "--mail", "--tasks", "forward,reconstruct", "--structure", "on"} + c.options
                + QStringList{c.name});
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        // The first blank line ends the printed headers; only what follows it is compared.
        const size_t bodyAt = result.out.find("\n\n");
        ASSERT_NE(bodyAt, std::string::npos) << c.name;
        EXPECT_EQ(result.out.substr(bodyAt + 2), c.body) << c.name << " " << c.options.join(' ').toStdString();
    }
}
