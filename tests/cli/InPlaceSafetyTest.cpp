#include "CliRunner.h"

#include <QProcess>

#include <string>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <sys/wait.h>
#include <unistd.h>

// What -i must never do: hang, follow a device, overwrite what the caller may
// not write, drop metadata or links, or leave its temporary file behind.
class InPlaceSafety : public CliFixture
{
protected:
    QByteArray native(const QString& name) const { return QFile::encodeName(path(name)); }

    struct stat statOf(const QString& name) const
    {
        struct stat info
        {
        };
        EXPECT_EQ(::stat(native(name).constData(), &info), 0) << name.toStdString();
        return info;
    }

    /** Every name in the folder, hidden ones included. */
    std::string entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
            .join(' ')
            .toStdString();
    }
};

TEST_F(InPlaceSafety, NonRegularFilesAreRefusedBeforeReading)
{
    // A FIFO without a writer used to block the run for good.
    ASSERT_EQ(::mkfifo(native(QStringLiteral("fifo")).constData(), 0600), 0);
    writeFile(path("after.txt"), "> after\n");
    for (const char* file : {"fifo", "/dev/null"}) {
        const CliResult result = run({"--defaults", "-i", file, "after.txt"});
        EXPECT_EQ(result.exitCode, 1) << file;
        EXPECT_NE(result.err.find(std::string(file) + ": not a regular file"), std::string::npos) << result.err;
        EXPECT_EQ(readFile(path("after.txt")), "after\n") << "the next file is still cleaned";
        writeFile(path("after.txt"), "> after\n");
    }
}

TEST_F(InPlaceSafety, AFileTheCallerMayNotWriteIsRefused)
{
    writeFile(path("ro.txt"), "> kept\n");
    CliResult result;
    if (::geteuid() == 0) {
        // Root may write anything: run as nobody, in a folder nobody may write.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777), 0);
        ASSERT_EQ(::chmod(native(QStringLiteral("ro.txt")).constData(), 0644), 0);
        result = runProgram(
            QStringLiteral("setpriv"),
            {"--reuid=65534", "--regid=65534", "--clear-groups", TERSA_CLEAN_EXE, "--defaults", "-i", path("ro.txt")});
        if (result.exitCode == -1 || result.err.find("setpriv") != std::string::npos)
            GTEST_SKIP() << "cannot run as another user: " << result.err;
    } else {
        ASSERT_EQ(::chmod(native(QStringLiteral("ro.txt")).constData(), 0444), 0);
        result = run({"--defaults", "-i", "ro.txt"});
    }
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("ro.txt: Permission denied"), std::string::npos) << result.err;
    EXPECT_EQ(readFile(path("ro.txt")), "> kept\n");
    EXPECT_EQ(statOf(QStringLiteral("ro.txt")).st_uid, ::geteuid());
}

TEST_F(InPlaceSafety, ModeBitsAttributesAndHardLinksAreKept)
{
    const struct
    {
        const char* name;
        mode_t mode;
    } files[] = {{"setuid.txt", 04755}, {"setgid.txt", 02750}};
    for (const auto& file : files) {
        writeFile(path(file.name), "> x\n");
        ASSERT_EQ(::chmod(native(file.name).constData(), file.mode), 0);
    }
    const bool attributes =
        ::setxattr(native(QStringLiteral("setgid.txt")).constData(), "user.origin", "mail", 4, 0) == 0;
    writeFile(path("linked.txt"), "> shared\n");
    ASSERT_EQ(::link(native(QStringLiteral("linked.txt")).constData(), native(QStringLiteral("other.txt")).constData()),
              0);
    const ino_t linkedInode = statOf(QStringLiteral("linked.txt")).st_ino;

    const CliResult result = run({"--defaults", "-i", "setuid.txt", "setgid.txt", "linked.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const auto& file : files) {
        EXPECT_EQ(readFile(path(file.name)), "x\n");
        EXPECT_EQ(statOf(file.name).st_mode & 07777, file.mode) << file.name;
    }
    if (attributes) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(native(QStringLiteral("setgid.txt")).constData(), "user.origin", value, sizeof value), 4);
        EXPECT_STREQ(value, "mail");
    }
    // Both names still share one file, and both show the cleaned text.
    EXPECT_EQ(statOf(QStringLiteral("linked.txt")).st_ino, linkedInode);
    EXPECT_EQ(statOf(QStringLiteral("linked.txt")).st_nlink, 2u);
    EXPECT_EQ(readFile(path("other.txt")), "shared\n");
    EXPECT_EQ(entries(), "linked.txt other.txt setgid.txt setuid.txt");
}

TEST_F(InPlaceSafety, AFailedWriteLeavesTheFileWholeAndNoTemporaryFile)
{
    // Past the file size limit the system used to end the process, leaving the temporary file.
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "> line " + std::to_string(i) + "\n";
    writeFile(path("big.txt"), text);
    writeFile(path("linked.txt"), text);
    ASSERT_EQ(::link(native(QStringLiteral("linked.txt")).constData(), native(QStringLiteral("hard.txt")).constData()),
              0);
    writeFile(path("small.txt"), "> s\n");

    const CliResult result =
        runLimited(QStringLiteral("ulimit -f 2"), {"--defaults", "-i", "big.txt", "linked.txt", "small.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("big.txt: File too large"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("linked.txt: File too large"), std::string::npos) << result.err;
    EXPECT_EQ(readFile(path("big.txt")), text);
    EXPECT_EQ(readFile(path("linked.txt")), text);
    EXPECT_EQ(readFile(path("small.txt")), "s\n");
    EXPECT_EQ(entries(), "big.txt hard.txt linked.txt small.txt");
}

TEST_F(InPlaceSafety, TemporaryFilesOfEndedRunsAreRemoved)
{
    // A process that has ended, standing in for a run killed with SIGKILL.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

    writeFile(path("a.txt"), "> a\n");
    const QString stale = QStringLiteral(".a.txt.tersa-%1-AbC123").arg(ended);
    const QString running = QStringLiteral(".a.txt.tersa-%1-AbC123").arg(::getpid());
    const QString otherFile = QStringLiteral(".b.txt.tersa-%1-AbC123").arg(ended);
    const QString notOurs = QStringLiteral(".a.txt.tersa-%1-notours").arg(ended);
    for (const QString& name : {stale, running, otherFile, notOurs})
        writeFile(path(name), "partial");
    // A user's file of that name form but a folder, not a file.
    QDir().mkpath(path(QStringLiteral(".c.txt.tersa-%1-AbC123").arg(ended)));

    const CliResult result = run({"--defaults", "-i", "a.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(path("a.txt")), "a\n");
    // Stale files of any target in the folder go; a live process's file, a folder
    // and a name of another form stay.
    EXPECT_FALSE(QFileInfo::exists(path(stale)));
    EXPECT_FALSE(QFileInfo::exists(path(otherFile)));
    for (const QString& name : {running, notOurs, QStringLiteral(".c.txt.tersa-%1-AbC123").arg(ended)})
        EXPECT_TRUE(QFileInfo::exists(path(name))) << name.toStdString();
}

TEST_F(InPlaceSafety, RunningOutOfMemoryFailsThatInputOnly)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
    // An endless input under an address space limit: the allocation fails, the next file is cleaned.
    writeFile(path("one.txt"), "> one\n");
    const CliResult result = runLimited(QStringLiteral("ulimit -v 600000"), {"--defaults", "/dev/zero", "one.txt"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.out, "one\n");
    EXPECT_NE(result.err.find("tersa-clean: /dev/zero: not enough memory"), std::string::npos) << result.err;
}
