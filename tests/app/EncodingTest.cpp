/*
 * Opens, edits, cleans and saves files of known bytes, then checks the bytes written back, the
 * encoding and line-break panes, and any questions that were asked. open writes the bytes into the
 * test folder and loads them through the document, so every case starts from a real file. Saves
 * also go through the document and are compared with readFile. The fixture's m_answers and
 * m_messages stand in for the user at message boxes: answers are set first, and the recorded ids,
 * icons and texts are compared afterwards.
 */
#include "GuiFixture.h"

#include <QLabel>
#include <QMenu>

namespace {

// Returns piece repeated count times; a count of zero or less gives an empty array.
QByteArray repeat(const QByteArray& piece, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

const QByteArray kCjk = "\xE4\xB8\xAD"; // U+4E2D, two columns wide

} // namespace

class EncodingTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
    }

    // Returns "(no pane)" when no label has that name, so a missing pane shows up as a mismatch in
    // the assertion message.
    QString pane(const char* name) const
    {
        const auto* label = frame()->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(no pane)");
    }

    // Writes the bytes first, then returns the result of opening them through OnOpenDocument.
    bool open(const QString& name, const QByteArray& bytes)
    {
        writeFile(name, bytes);
        return doc()->OnOpenDocument(path(name));
    }
};

TEST_F(EncodingTest, OpenShowsEncodingAndLineBreaksAndSavesTheSameBytes)
{
    // Each case gives the encoding and line-break style its bytes should show. bad.txt and
    // ascii.txt are both expected as Windows-1252, and ascii.txt mixes CR LF with LF.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* encoding;
        const char* breaks;
    } cases[] = {
        {"bom.txt", "\xEF\xBB\xBF\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\r\n", "UTF-8 with BOM", "CR LF"},
        {"utf8.txt", "caf\xC3\xA9\nna\xC3\xAFve\n", "UTF-8", "LF"},
        {"cp1252.txt",
         "\x93"
         "caf\xE9\x94\r",
         "Windows-1252", "CR"},
        {"ascii.txt", "plain\r\nmixed\n", "Windows-1252", "Mixed"},
        {"bad.txt", "\xCE\x91 then a stray \xE9\r\n", "Windows-1252", "CR LF"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(open(QString::fromLatin1(c.name), c.bytes)) << c.name;
        EXPECT_EQ(pane("encodingPane"), QString::fromLatin1(c.encoding)) << c.name;
        EXPECT_EQ(pane("lineBreakPane"), QString::fromLatin1(c.breaks)) << c.name;
        // Saving to a copy must give back the exact bytes, BOM and line ends included, so loading
        // and saving lose nothing for any case.
        ASSERT_TRUE(doc()->OnSaveDocument(path(QStringLiteral("copy.txt"))));
        EXPECT_EQ(readFile(QStringLiteral("copy.txt")), c.bytes) << c.name;
    }
    // None of the cases raised a question.
    EXPECT_TRUE(m_messages.empty());

    // The line-break pane follows the text as it is edited.
    ASSERT_TRUE(open(QStringLiteral("lf.txt"), "one\ntwo\n"));
    // The insert goes at offset 0, so a CR LF line now sits before the LF lines and the pane turns
    // to Mixed without a save.
    view()->SendScintilla(QsciScintilla::SCI_GOTOPOS, 0UL);
    view()->insert(QStringLiteral("zero\r\n"));
    EXPECT_EQ(pane("lineBreakPane"), QStringLiteral("Mixed"));
}

TEST_F(EncodingTest, CleansAUtf8MailAsCodePointsAndKeepsTheBom)
{
    const QByteArray mail = "\xEF\xBB\xBF"
                            "> > \xE2\x80\x9C\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1 \xCF\x83\xCE\xBF\xCF\x85\xE2\x80\x9D, "
                            "\xCE\x9C\xCE\xB1\xCF\x81\xCE\xAF\xCE\xB1!\r\n"
                            "> > \xD0\x92\xD1\x81\xD1\x82\xD1\x80\xD0\xB5\xD1\x87\xD0\xB0 \xD0\xB2\xD0\xBE\r\n"
                            "> > \xD0\xB2 10 \xD1\x87\xD0\xB0\xD1\x81\xD0\xBE\xD0\xB2.\r\n"
                            "> > "
        + repeat(kCjk, 50) + "\r\n";
    // The expected result: the "> > " prefixes are gone, the two quoted lines of the second
    // paragraph are joined into one, the 50 wide characters are split 40 and 10 over two CR LF
    // lines, and the BOM stays.
    const QByteArray cleaned = "\xEF\xBB\xBF"
                               "\"\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1 \xCF\x83\xCE\xBF\xCF\x85\", "
                               "\xCE\x9C\xCE\xB1\xCF\x81\xCE\xAF\xCE\xB1!\r\n"
                               "\xD0\x92\xD1\x81\xD1\x82\xD1\x80\xD0\xB5\xD1\x87\xD0\xB0 \xD0\xB2\xD0\xBE "
                               "\xD0\xB2 10 \xD1\x87\xD0\xB0\xD1\x81\xD0\xBE\xD0\xB2.\r\n"
        + repeat(kCjk, 40) + "\r\n" + repeat(kCjk, 10) + "\r\n";
    ASSERT_TRUE(open(QStringLiteral("mail.txt"), mail));
    // The task dialog is turned off so the clean runs straight away, and paragraph formatting is
    // turned on, which joins the quoted lines.
    core().settings().m_bDisplayTaskDialog = 0;
    core().settings().m_nParagraphFormatting = 1;
    setTasks(1, 1, 1);
    action("actionCleanEmail")->trigger();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(doc()->IsModified());
    ASSERT_TRUE(doc()->DoFileSave());
    EXPECT_EQ(readFile(QStringLiteral("mail.txt")), cleaned);
    // Cleaning and saving keep the BOM, and the pane still says so.
    EXPECT_EQ(pane("encodingPane"), QStringLiteral("UTF-8 with BOM"));
}

TEST_F(EncodingTest, SavingACharacterWindows1252LacksAsksToSaveAsUtf8)
{
    ASSERT_TRUE(open(QStringLiteral("plain.txt"), "caf\xE9"));
    // Inserted at the start. It holds a character Windows-1252 cannot store, which brings up the
    // question on save.
    view()->insert(QStringLiteral("\u0416 "));

    // Cancel writes nothing and leaves the document modified and still Windows-1252.
    m_answers = {QMessageBox::Cancel};
    EXPECT_FALSE(doc()->DoFileSave());
    ASSERT_EQ(m_messages, std::vector<int>{Messages::IdsNotCp1252});
    EXPECT_EQ(m_icons[0], QMessageBox::Question);
    EXPECT_EQ(m_texts[0],
              QStringLiteral("plain.txt holds characters that a Windows-1252 text file cannot hold.\n\n"
                             "Save it as UTF-8 instead?"));
    EXPECT_EQ(readFile(QStringLiteral("plain.txt")), QByteArray("caf\xE9"));
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_EQ(pane("encodingPane"), QStringLiteral("Windows-1252"));

    // Yes writes the whole text as UTF-8, the older part included, and switches the document's
    // encoding.
    m_answers = {QMessageBox::Yes};
    EXPECT_TRUE(doc()->DoFileSave());
    EXPECT_EQ(readFile(QStringLiteral("plain.txt")), QByteArray("\xD0\x96 caf\xC3\xA9"));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(doc()->encoding(), TextEncoding::Utf8);
    EXPECT_EQ(pane("encodingPane"), QStringLiteral("UTF-8"));

    // From now on it is a UTF-8 file: no more questions.
    view()->insert(QStringLiteral("\u03B1"));
    EXPECT_TRUE(doc()->DoFileSave());
    // m_messages keeps growing: one message from the Cancel round, one from Yes, and none from
    // this third save.
    EXPECT_EQ(m_messages.size(), 2u);
}

TEST_F(EncodingTest, ReopenWithEncodingAsksBeforeDroppingChanges)
{
    QAction* asCp1252 = action("actionReopenCp1252");
    QAction* asUtf8 = action("actionReopenUtf8");
    ASSERT_NE(asCp1252, nullptr);
    ASSERT_NE(asUtf8, nullptr);
    const auto* menu = frame()->findChild<QMenu*>(QStringLiteral("menuReopenWithEncoding"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isEnabled()) << "an untitled document has no file to read again";

    ASSERT_TRUE(open(QStringLiteral("cafe.txt"), "caf\xC3\xA9\n"));
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(asUtf8->isChecked());
    // Reading UTF-8 bytes as Windows-1252 makes each byte its own character, so the two-byte
    // sequence becomes four bytes of UTF-8 in the view. A plain reopen leaves the document
    // unmodified.
    asCp1252->trigger();
    EXPECT_EQ(view()->utf8Text(), QByteArray("caf\xC3\x83\xC2\xA9\n"));
    EXPECT_EQ(pane("encodingPane"), QStringLiteral("Windows-1252"));
    EXPECT_TRUE(asCp1252->isChecked());
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_TRUE(m_messages.empty());

    view()->insert(QStringLiteral("x"));
    // With an edit pending, reopening asks IdsReopenDiscards. No keeps the text, and the check
    // mark stays on Windows-1252.
    m_answers = {QMessageBox::No};
    asUtf8->trigger();
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsReopenDiscards});
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_EQ(view()->utf8Text(), QByteArray("xcaf\xC3\x83\xC2\xA9\n"));
    EXPECT_TRUE(asCp1252->isChecked()) << "the cancelled choice is not shown as made";

    // Yes reads the file again as UTF-8 and drops the typed x.
    m_answers = {QMessageBox::Yes};
    asUtf8->trigger();
    EXPECT_EQ(view()->utf8Text(), QByteArray("caf\xC3\xA9\n"));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(pane("encodingPane"), QStringLiteral("UTF-8"));
}

TEST_F(EncodingTest, AFileForcedToUtf8KeepsItsStrayBytes)
{
    const QByteArray bytes = "\xCE\x91 then a stray \xE9 and \x93quotes\x94\r\n";
    ASSERT_TRUE(open(QStringLiteral("forced.txt"), bytes));
    // Forcing UTF-8 on a file that isn't valid UTF-8 still saves every original byte unchanged.
    ASSERT_TRUE(doc()->ReopenWithEncoding(TextEncoding::Utf8));
    ASSERT_TRUE(doc()->DoFileSave());
    EXPECT_EQ(readFile(QStringLiteral("forced.txt")), bytes);

    // Cleaning leaves them too; only the rules change the text.
    core().settings().m_bDisplayTaskDialog = 0;
    setTasks(1, 0, 1);
    action("actionCleanEmail")->trigger();
    ASSERT_TRUE(doc()->DoFileSave());
    EXPECT_EQ(readFile(QStringLiteral("forced.txt")), bytes);
    EXPECT_TRUE(m_messages.empty());
}
