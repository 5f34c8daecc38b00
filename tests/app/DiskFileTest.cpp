#include "GuiFixture.h"

#include "doc/SafeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat statOf(const QString& path)
{
    struct stat info
    {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

} // namespace

/** The document's file on disk: saves that lose nothing, and changes made by other programs. */
class DiskFileTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
    }
    void TearDown() override
    {
        SafeFileWriter::setInPlaceFault({});
        GuiFixture::TearDown();
    }

    // What another program does: write a new file and rename it over the old one.
    void replaceOnDisk(const QString& name, const QByteArray& bytes)
    {
        writeFile(name + QStringLiteral(".other"), bytes);
        ASSERT_TRUE(::rename(QFile::encodeName(path(name + QStringLiteral(".other"))).constData(),
                             QFile::encodeName(path(name)).constData())
                    == 0);
    }
    bool waitForMessage()
    {
        return QTest::qWaitFor([this] { return !m_messages.empty(); }, 5000);
    }
    QStringList filesInFolder() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(DiskFileTest, AnOrdinaryFileIsReplacedWholeAndAHardLinkedOneKeepsAllItsNames)
{
    writeFile(QStringLiteral("plain.txt"), "old");
    writeFile(QStringLiteral("linked.txt"), "old");
    ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("linked.txt"))).constData(),
                     QFile::encodeName(path(QStringLiteral("other name.txt"))).constData()),
              0);
    const struct
    {
        QString name;
        bool sameFile; // written in place (the inode stays) or replaced by a rename
    } cases[] = {{QStringLiteral("plain.txt"), false}, {QStringLiteral("linked.txt"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ino_t before = statOf(path(c.name)).st_ino;
        ASSERT_TRUE(doc()->OnOpenDocument(path(c.name)));
        view()->insert(QStringLiteral("new and longer than the "));
        ASSERT_TRUE(doc()->DoFileSave());
        EXPECT_EQ(readFile(c.name), QByteArray("new and longer than the old"));
        EXPECT_EQ(statOf(path(c.name)).st_ino == before, c.sameFile);
    }
    EXPECT_EQ(readFile(QStringLiteral("other name.txt")), QByteArray("new and longer than the old"));
    EXPECT_EQ(statOf(path(QStringLiteral("linked.txt"))).st_nlink, 2u);
    // Shorter text: the rest of the old is cut off.
    setText("tiny");
    ASSERT_TRUE(doc()->OnSaveDocument(path(QStringLiteral("linked.txt"))));
    EXPECT_EQ(readFile(QStringLiteral("other name.txt")), QByteArray("tiny"));
    EXPECT_TRUE(filesInFolder().filter(QStringLiteral(".tersa-")).isEmpty()) << filesInFolder().join(' ').toStdString();
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DiskFileTest, AnInPlaceSaveThatFailsHalfwayLeavesTheWholeTextBesideTheFile)
{
    writeFile(QStringLiteral("linked.txt"), "old");
    ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("linked.txt"))).constData(),
                     QFile::encodeName(path(QStringLiteral("second.txt"))).constData()),
              0);
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("linked.txt"))));
    const QByteArray text = QByteArray("a new line\n").repeated(900 * 1024); // 9 MiB: the second piece fails
    setText(text);
    doc()->SetModifiedFlag(true);
    SafeFileWriter::setInPlaceFault([](qint64 written) { return written == 0; });

    EXPECT_FALSE(doc()->DoFileSave());
    ASSERT_EQ(m_messages, std::vector<int>{Messages::IdsSavedBesideOnly});
    EXPECT_TRUE(doc()->IsModified());
    const QStringList copies = filesInFolder().filter(QStringLiteral(".tersa-"));
    ASSERT_EQ(copies.size(), 1) << filesInFolder().join(' ').toStdString();
    EXPECT_TRUE(m_texts[0].contains(copies[0])) << m_texts[0].toStdString();
    EXPECT_EQ(readFile(copies[0]), text);

    // The damage is the program's own: no question about a change by another program.
    QTest::qWait(300);
    EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(DiskFileTest, AChangeOnDiskIsToldAtOnceAndReloadedOrKept)
{
    writeFile(QStringLiteral("mail.txt"), "first");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("mail.txt"))));

    m_answers = {QMessageBox::Yes}; // reload
    writeFile(QStringLiteral("mail.txt"), "second, written in place");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsChangedOnDisk});
    EXPECT_TRUE(m_texts[0].startsWith(QStringLiteral("mail.txt has been changed on disk")));
    EXPECT_EQ(view()->utf8Text(), QByteArray("second, written in place"));
    EXPECT_FALSE(doc()->IsModified());

    // Replaced by a rename (a new file under the same name), and the user keeps the text.
    m_messages.clear();
    m_answers = {QMessageBox::No};
    replaceOnDisk(QStringLiteral("mail.txt"), "third, renamed over it");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsChangedOnDisk});
    EXPECT_EQ(view()->utf8Text(), QByteArray("second, written in place"));

    // Saving over the other program's change asks; No keeps its file.
    m_messages.clear();
    m_answers = {QMessageBox::No};
    EXPECT_FALSE(doc()->DoFileSave());
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsOverwriteChanged});
    EXPECT_EQ(readFile(QStringLiteral("mail.txt")), QByteArray("third, renamed over it"));
    m_answers = {QMessageBox::Yes};
    EXPECT_TRUE(doc()->DoFileSave());
    EXPECT_EQ(readFile(QStringLiteral("mail.txt")), QByteArray("second, written in place"));

    // The program's own save is no change on disk, and the watch goes on after it.
    m_messages.clear();
    QTest::qWait(300);
    EXPECT_TRUE(m_messages.empty());
    m_answers = {QMessageBox::Yes};
    writeFile(QStringLiteral("mail.txt"), "fourth");
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(view()->utf8Text(), QByteArray("fourth"));
}

TEST_F(DiskFileTest, ADeletedFileIsToldAndTheTextCountsAsUnsaved)
{
    writeFile(QStringLiteral("gone.txt"), "text");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("gone.txt"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("gone.txt"))));
    ASSERT_TRUE(waitForMessage());
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsRemovedFromDisk});
    EXPECT_TRUE(doc()->IsModified());

    // Saving writes it again without asking.
    EXPECT_TRUE(doc()->DoFileSave());
    EXPECT_EQ(readFile(QStringLiteral("gone.txt")), QByteArray("text"));
    EXPECT_EQ(m_messages.size(), 1u);
}
