/*
 * Tests how e-mail files are opened through the real main frame: a single message, an mbox archive
 * through the picker dialog, and messages refused for exceeding the per-message size limit. It
 * also checks that saving such a document proposes a .txt name and refuses to overwrite the
 * message. Further tests check which names and contents are sent to the mail reader. Each test
 * starts the program in SetUp, writes its input into the fixture's temporary directory, and
 * answers file dialogs with queued paths. TearDown resets the process-wide size limit before the
 * fixture shuts down.
 */
#include "GuiFixture.h"

#include "doc/MailOpener.h"
#include "dialogs/MailPickerDlg.h"
#include "widgets/CListCtrlEx.h"
#include "MessageLimit.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>

namespace {

// Quoted-printable Latin-1 with an encoded subject and an attachment.
const QByteArray kEml = "From: =?ISO-8859-1?Q?Ren=E9e?= <renee@example.fr>\r\n"
                        "To: Tom <tom@example.org>\r\n"
                        "Subject: =?ISO-8859-1?Q?R=E9union?=\r\n"
                        "Date: Tue, 4 Mar 2025 09:15:00 +0100\r\n"
                        "MIME-Version: 1.0\r\n"
                        "Content-Type: multipart/mixed; boundary=b\r\n"
                        "\r\n"
                        "--b\r\n"
                        "Content-Type: text/plain; charset=ISO-8859-1\r\n"
                        "Content-Transfer-Encoding: quoted-printable\r\n"
                        "\r\n"
                        "> La r=E9union est d=E9plac=E9e =E0 l'h=F4tel, salle =AB Ba=\r\n"
                        "lzac =BB.\r\n"
                        "--b\r\n"
                        "Content-Type: application/pdf; name=agenda.pdf\r\n"
                        "Content-Disposition: attachment; filename=agenda.pdf\r\n"
                        "Content-Transfer-Encoding: base64\r\n"
                        "\r\n"
                        "JVBERi0=\r\n"
                        "--b--\r\n";

// This is the editor text expected for kEml. The headers come in a fixed order, From, Date,
// Subject, To, then an Attachments line listing the attachment's file name. A blank line follows,
// then the quoted-printable body decoded with its soft line break joined, in UTF-8 with LF line
// ends.
const QByteArray kEmlText = "From: Renée <renee@example.fr>\n"
                            "Date: Tue, 4 Mar 2025 09:15:00 +0100\n"
                            "Subject: Réunion\n"
                            "To: Tom <tom@example.org>\n"
                            "Attachments: agenda.pdf\n"
                            "\n"
                            "> La réunion est déplacée à l'hôtel, salle « Balzac ».\n";

// Builds one mbox entry: an envelope line starting "From ", three headers, a blank line and the
// body. No To: header is written, which is why an opened entry shows an empty To: line.
QByteArray mboxMessage(const char* envelope, const char* from, const char* date, const char* subject, const char* body)
{
    return QByteArray("From ") + envelope + "\nFrom: " + from + "\nDate: " + date + "\nSubject: " + subject + "\n\n"
        + body + "\n";
}

// The three entries are stored in the order a, b, c, but their dates are in a different order, so
// sorting the picker by date moves them to other rows. The third body holds a non-ASCII character.
const QByteArray kMbox = mboxMessage("a", "Ann <a@example.org>", "Wed, 5 Mar 2025 10:00:00 +0000", "Minutes", "one")
    + mboxMessage("b", "Bob <b@example.org>", "Mon, 3 Mar 2025 08:00:00 +0000", "Zebra crossing", "two")
    + mboxMessage("c", "Carol <c@example.org>", "Tue, 4 Mar 2025 09:00:00 +0000", "Agenda", "three ™");

} // namespace

class MailDocumentTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
    }
    void TearDown() override
    {
        // The limit is global, so it is set back to 0 here; otherwise a test that lowered it would
        // affect the next one.
        tersa::mail::MessageLimit::setBytes(0);
        GuiFixture::TearDown();
    }

    /** Opens name through File > Open; pick handles the mailbox picker when one opens. */
    void openThroughDialog(const QString& name, const std::function<void(MailPickerDlg*)>& pick = {})
    {
        // Exactly one path is queued: the Open dialog takes it, and any later file dialog gets
        // Cancel.
        m_fileAnswers = {path(name)};
        std::shared_ptr<bool> stop;
        // The modal handler is armed only when a picker is expected, and its stop flag is set once
        // trigger has returned.
        if (pick)
            stop = onNextModal([&](QDialog* dialog) {
                auto* picker = qobject_cast<MailPickerDlg*>(dialog);
                // An ASSERT inside the lambda leaves only the handler, so a dialog of the wrong
                // type is recorded as a failure and is not driven further.
                ASSERT_NE(picker, nullptr);
                pick(picker);
            });
        action("actionFileOpen")->trigger();
        if (stop)
            *stop = true;
    }
};

TEST_F(MailDocumentTest, AnEmlOpensAsItsHeaderBlockAndDecodedBodyInUtf8)
{
    writeFile(QStringLiteral("note.eml"), kEml);
    openThroughDialog(QStringLiteral("note.eml"));

    // A single request shows the open went through the File > Open dialog, and its filters show
    // which file types were offered.
    ASSERT_EQ(m_fileRequests.size(), 1U);
    EXPECT_EQ(m_fileRequests[0].nameFilters,
              (QStringList{"Text Files (*.txt)", "E-Mail Messages (*.eml *.mbox)", "All Files (*)"}));
    EXPECT_EQ(view()->utf8Text(), kEmlText);
    EXPECT_EQ(doc()->encoding(), TextEncoding::Utf8);
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("note.eml"));
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("note.eml[*] - Tersa"));
    // The title names the message but the path name is empty, so the document is not tied to the
    // .eml file; the next test shows Save then asks for a name.
    EXPECT_TRUE(doc()->GetPathName().isEmpty());
    EXPECT_FALSE(doc()->IsModified());
    // Loading a message counts as no edit: it leaves no undo step and no modified flag.
    EXPECT_FALSE(view()->isUndoAvailable());
    EXPECT_TRUE(m_messages.empty());
    ASSERT_NE(action("actionRecentFile1"), nullptr);
    // The message enters the recent-file list even though the document has no path name.
    EXPECT_TRUE(action("actionRecentFile1")->text().endsWith(QStringLiteral("note.eml")));
}

TEST_F(MailDocumentTest, SaveProposesATxtBesideTheMessageAndNeverWritesOverIt)
{
    writeFile(QStringLiteral("note.eml"), kEml);
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("note.eml"))));
    QTest::keyClicks(view(), QStringLiteral("Hi. "));
    EXPECT_TRUE(doc()->IsModified());

    // The user picks the message file itself: refused, the message stays.
    m_fileAnswers = {path(QStringLiteral("note.eml"))};
    // Choosing the message's own path makes DoFileSave return false with one IdsCannotSave box.
    // The message file and the modified flag stay as they were.
    EXPECT_FALSE(doc()->DoFileSave());
    ASSERT_EQ(m_fileRequests.size(), 1U);
    EXPECT_EQ(m_fileRequests[0].mode, FileDialog::Mode::Save);
    // The proposed file is the message's base name with .txt, in the same folder, as an absolute
    // path.
    EXPECT_EQ(m_fileRequests[0].selectedFile, QFileInfo(path(QStringLiteral("note.txt"))).absoluteFilePath());
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsCannotSave});
    EXPECT_EQ(readFile(QStringLiteral("note.eml")), kEml);
    EXPECT_TRUE(doc()->IsModified());

    m_fileAnswers = {path(QStringLiteral("note.txt"))};
    ASSERT_TRUE(doc()->DoFileSave());
    // The typed text comes first because the caret was at the start after opening. The .eml file
    // is left byte for byte.
    EXPECT_EQ(readFile(QStringLiteral("note.txt")), "Hi. " + kEmlText);
    EXPECT_EQ(readFile(QStringLiteral("note.eml")), kEml);
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("note.txt"));
    EXPECT_FALSE(doc()->IsModified());

    // From here on it is an ordinary text file: Save writes it without asking.
    QTest::keyClicks(view(), QStringLiteral("x"));
    // The request count stays at 2 because the document now has note.txt as its path, so no new
    // dialog opens.
    ASSERT_TRUE(doc()->DoFileSave());
    EXPECT_EQ(m_fileRequests.size(), 2U);
    EXPECT_EQ(readFile(QStringLiteral("note.txt")), "Hi. x" + kEmlText);
}

TEST_F(MailDocumentTest, TheMboxPickerOpensTheChosenMessageOnly)
{
    writeFile(QStringLiteral("box.mbox"), kMbox);
    openThroughDialog(QStringLiteral("box.mbox"), [](MailPickerDlg* picker) {
        EXPECT_EQ(picker->list()->model()->rowCount(), 3);
        // Sorted by date, the third message of the archive is the second row.
        picker->list()->sortByColumn(MailPickerDlg::DateColumn, Qt::AscendingOrder);
        // Ascending by date, entry b comes first, c second and a third, so row 1 holds entry c.
        // Pressing Return accepts it.
        picker->list()->setCurrentIndex(picker->list()->model()->index(1, 0));
        QTest::keyClick(picker->list(), Qt::Key_Return);
    });
    // Entry c has no To: header, so an empty To: line is shown, and its non-ASCII body character
    // comes through in UTF-8.
    EXPECT_EQ(view()->utf8Text(),
              QByteArray("From: Carol <c@example.org>\nDate: Tue, 4 Mar 2025 09:00:00 +0000\n"
                         "Subject: Agenda\nTo:\n\nthree ™\n"));
    // The title stays the mailbox's name even though only one of its messages was opened.
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("box.mbox"));
    EXPECT_TRUE(m_messages.empty());

    // Save proposes a name that tells the messages of one mailbox apart.
    doc()->DoSaveAs();
    ASSERT_EQ(m_fileRequests.size(), 2U);
    // The proposed name is the mailbox's base name plus the message's 1-based position in the
    // archive. Entry c is the third, which gives box-3.txt, beside the mailbox.
    EXPECT_EQ(m_fileRequests[1].selectedFile, QFileInfo(path(QStringLiteral("box-3.txt"))).absoluteFilePath());
    EXPECT_EQ(readFile(QStringLiteral("box.mbox")), kMbox);
}

TEST_F(MailDocumentTest, EscapeInThePickerOpensNothing)
{
    setText("kept text");
    writeFile(QStringLiteral("box.mbox"), kMbox);
    openThroughDialog(QStringLiteral("box.mbox"),
                      [](MailPickerDlg* picker) { QTest::keyClick(picker->list(), Qt::Key_Escape); });
    // After Escape, the earlier text and the Untitled title remain, and no message box is raised.
    EXPECT_EQ(view()->utf8Text(), QByteArray("kept text"));
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("Untitled"));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(MailDocumentTest, MessagesOverTheSizeLimitAreNamedAndTheOthersStillOpen)
{
    // kEml alone is longer than 120 bytes, so the single message is refused.
    tersa::mail::MessageLimit::setBytes(120);
    writeFile(QStringLiteral("big.eml"), kEml);
    setText("kept text");
    // The refused open returns false, raises one IdsCannotOpen box that names the limit, and keeps
    // the current text.
    EXPECT_FALSE(doc()->OnOpenDocument(path(QStringLiteral("big.eml"))));
    ASSERT_EQ(m_messages, std::vector<int>{Messages::IdsCannotOpen});
    EXPECT_TRUE(m_texts[0].contains(QStringLiteral("The message is larger than 120 bytes, the limit for one message")))
        << m_texts[0].toStdString();
    EXPECT_EQ(view()->utf8Text(), QByteArray("kept text"));

    const QByteArray big = mboxMessage("b", "Bob <b@x>", "Mon, 3 Mar 2025 08:00:00 +0000", "Big", QByteArray(200, 'x'));
    // The archive keeps entry a and replaces b and c with one entry whose 200-byte body exceeds
    // 120. The picker should list only entry a and report the other one as message 2.
    writeFile(QStringLiteral("box.mbox"), kMbox.left(kMbox.indexOf("From b")) + big);
    QString problems;
    // The handler is armed around the OnOpenDocument call, which opens no file dialog. Its stop
    // flag is set once that call has returned.
    const auto stop = onNextModal([&](QDialog* dialog) {
        auto* picker = qobject_cast<MailPickerDlg*>(dialog);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->list()->model()->rowCount(), 1);
        problems = picker->findChild<QLabel*>(QStringLiteral("problems"))->text();
        QTest::keyClick(picker->list(), Qt::Key_Return);
    });
    EXPECT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("box.mbox"))));
    *stop = true;
    EXPECT_TRUE(problems.contains(QStringLiteral("box.mbox: message 2: the message is larger than 120 bytes")))
        << problems.toStdString();
    // Entry a opened: its body "one" follows the blank line after its headers.
    EXPECT_TRUE(view()->utf8Text().endsWith("\n\none\n"));
}

TEST_F(MailDocumentTest, OnlyMailNamesOrMailWithoutAnExtensionUseTheMailReader)
{
    const QByteArray delivered = "Return-Path: <a@x>\nFrom: a@x\nSubject: s\n\nbody\n";
    const QByteArray pasted = "From: a@x\nSubject: s\n\nbody\n";
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool mail;
    };
    // In these cases the extension decides, in any letter case, whenever a name has one. For a
    // name without an extension, the decision comes from the leading content.
    const Case cases[] = {
        {"raw.txt", kEml, false},       // a .txt is text, whatever it holds
        {"Saved.EML", kEml, true},      // the extension in any case
        {"Inbox", kMbox, true},         // a mail program's mailbox has no extension
        {"delivered", delivered, true}, // as a mail server stores it
        {"pasted", pasted, false},      // From: and Subject: alone are text somebody saved
        {"notes", "From the start\nof the text\n", false},
        {"odd.mbox", "not mail at all\n", true}, // read as mail, and reported as such
    };
    for (const Case& c : cases) {
        writeFile(QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(MailOpener::isMailFile(path(QString::fromLatin1(c.name))), c.mail) << c.name;
    }
    // A name with the mail extension that does not exist on disk is not treated as mail.
    EXPECT_FALSE(MailOpener::isMailFile(path(QStringLiteral("missing.eml"))));
}
