/*
 * Drives the four rule-item dialogs and their numeric filter edit with simulated keystrokes and
 * clicks, then checks the text, enabled state, stored bytes and message ids that result. Each test
 * gets a fresh ItemDialogs fixture whose MessageRecorder logs every message id and answers Yes, so
 * refused input shows up as recorded ids rather than as a blocking box. typeInto clears a named
 * QLineEdit and retypes it with real key events, so the dialogs update their OK buttons and mode
 * radios as they would for a user. The keys vector is handed to each dialog as the existing keys
 * it checks new entries against.
 */
#include "dialogs/CFilterEdit.h"
#include "dialogs/CForwardCharDlg.h"
#include "dialogs/CLineCompareStringDlg.h"
#include "dialogs/CPunctuationCharDlg.h"
#include "dialogs/CReplacementStringDlg.h"
#include "DialogTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

struct ItemDialogs : ::testing::Test
{
    // Lives for the whole test, so a message shown during a dialog's construction or any click is
    // recorded too, and answered Yes unless answers has been filled.
    MessageRecorder messages;
    // Existing keys given to most dialogs here; the duplicate tests build their own lists instead.
    std::vector<std::string> keys{"Spaces", "Tabs", "Arrows"};

    static void typeInto(QWidget* dialog, const char* edit, const QString& text)
    {
        // Found by object name, so renaming an edit in a dialog breaks every test that types into
        // it.
        auto* line = dialog->findChild<QLineEdit*>(edit);
        ASSERT_NE(line, nullptr) << edit;
        // Select-all then Backspace empties the field through key events, so the edit's own
        // filtering sees an empty field and the new text replaces the old rather than appending.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        typeText(line, text);
    }
    // Returns null when the dialog has no child named okButton.
    static QPushButton* ok(QWidget* dialog) { return dialog->findChild<QPushButton*>("okButton"); }
};

TEST_F(ItemDialogs, FilterEditRefusesKeysInAsciiModeWithABeep)
{
    struct Case
    {
        QString typed;
        QString expected;
        int beeps;
    };
    // Each case builds a fresh edit set up as the ASCII-value field (digits only, no minus, no
    // decimal point, at most 255) and counts keystrokeRefused signals. A refused key leaves the
    // text as it was: "256" stops at "25" with one refusal, "1a2" drops the letter to give "12",
    // and "2555" keeps "255" after refusing the last 5.
    const Case cases[] = {
        {"255", "255", 0},  {"256", "25", 1},                 // 256 > 255
        {"0", "0", 0},      {"1a2", "12", 1}, {"-5", "5", 1}, // no minus for a character code
        {"6.5", "65", 1},                                     // the value is an integer; a decimal point would mislead
        {"2555", "255", 1},
    };
    for (const Case& c : cases) {
        CFilterEdit edit;
        edit.m_bNumbersOnly = true;
        edit.m_bAllowMinus = false;
        edit.m_bAllowDecimal = false;
        edit.m_nMaxValue = 255;
        QSignalSpy refused(&edit, &CFilterEdit::keystrokeRefused);
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.expected) << c.typed.toStdString();
        EXPECT_EQ(refused.count(), c.beeps) << c.typed.toStdString();
    }
    // A default CFilterEdit filters nothing: letter, minus, point, digit and space all pass and no
    // signal fires.
    CFilterEdit free;
    QSignalSpy refused(&free, &CFilterEdit::keystrokeRefused);
    QTest::keyClicks(&free, QStringLiteral("a-.9 "));
    EXPECT_EQ(free.text(), QStringLiteral("a-.9 "));
    EXPECT_EQ(refused.count(), 0);
}

// The limit is checked against the text as it would be once the key replaces the selection.
TEST_F(ItemDialogs, FilterEditChecksTheValueWithTheDigitInPlaceOfTheSelection)
{
    CFilterEdit edit;
    edit.m_bNumbersOnly = true;
    edit.m_nMaxValue = 255;
    edit.setText(QStringLiteral("299"));
    edit.setSelection(0, 1); // "2" selected: "199" is fine
    QTest::keyClick(&edit, Qt::Key_1);
    EXPECT_EQ(edit.text(), QStringLiteral("199"));
    // With no selection and the cursor at 0, typing 3 would make 3199, which is over 255, so it is
    // refused.
    edit.setCursorPosition(0); // "3199" is not
    QSignalSpy refused(&edit, &CFilterEdit::keystrokeRefused);
    QTest::keyClick(&edit, Qt::Key_3);
    EXPECT_EQ(refused.count(), 1);
}

TEST_F(ItemDialogs, ForwardCharModeSwitchConvertsBothWays)
{
    // Selecting ASCII value converts 'A' to 65 and makes the edit numbers-only with a three-digit
    // limit; switching back restores the character and a one-character limit, and neither valid
    // conversion shows a message.
    CForwardCharDlg dialog(&keys);
    dialog.show();
    typeInto(&dialog, "nameEdit", "Pipe");
    typeInto(&dialog, "characterEdit", "A");
    dialog.m_btnAsciiValue->click();
    EXPECT_EQ(dialog.m_editCharacter->text(), QStringLiteral("65"));
    EXPECT_EQ(dialog.m_editCharacter->GetLimitText(), 3);
    EXPECT_TRUE(dialog.m_editCharacter->m_bNumbersOnly);
    dialog.m_btnKeyboardChar->click();
    EXPECT_EQ(dialog.m_editCharacter->text(), QStringLiteral("A"));
    EXPECT_EQ(dialog.m_editCharacter->GetLimitText(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ItemDialogs, RefusedConversionsKeepTheTextAndFollowTheRadio)
{
    CForwardCharDlg dialog(&keys);
    dialog.show();
    dialog.m_btnAsciiValue->click();
    typeInto(&dialog, "characterEdit", "20");
    // The keyboard radio is disabled because 20 maps to no keyboard character; the next line
    // enables it to reach the refusal path.
    EXPECT_FALSE(dialog.m_btnKeyboardChar->isEnabled()) << "20 has no keyboard character";
    dialog.m_btnKeyboardChar->setEnabled(true); // as a pasted value might leave it
    dialog.m_btnKeyboardChar->click();
    EXPECT_EQ(messages.ids(), std::vector<int>{Messages::IdsConversionTooSmall});
    EXPECT_EQ(dialog.m_editCharacter->text(), QStringLiteral("20"));
    // Although the conversion was refused, the mode follows the clicked keyboard radio, so the
    // next click on ASCII value treats "20" as keyboard text.
    EXPECT_EQ(dialog.m_nCharMode, 0);

    // As keyboard text "20" is two characters, which have no single code, so IdsConversionFailed
    // is added while the text stays and the mode moves to 1 with the radio.
    dialog.m_btnAsciiValue->click(); // two characters cannot convert
    EXPECT_EQ(messages.ids(), (std::vector<int>{Messages::IdsConversionTooSmall, Messages::IdsConversionFailed}));
    EXPECT_EQ(dialog.m_editCharacter->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog.m_nCharMode, 1);
}

TEST_F(ItemDialogs, EditFormOfATabOpensInAsciiMode)
{
    // The edit-form constructor takes a name and a stored character; a tab has no visible form, so
    // the dialog opens in ASCII mode showing 9 with the keyboard radio disabled until a printable
    // code such as 62 is typed.
    CForwardCharDlg dialog(QStringLiteral("Mine"), '\t', &keys);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Forwarding Character"));
    EXPECT_TRUE(dialog.m_btnAsciiValue->isChecked());
    EXPECT_EQ(dialog.m_editCharacter->text(), QStringLiteral("9"));
    EXPECT_FALSE(dialog.m_btnKeyboardChar->isEnabled());
    typeInto(&dialog, "characterEdit", "62");
    EXPECT_TRUE(dialog.m_btnKeyboardChar->isEnabled());
    dialog.m_btnKeyboardChar->click();
    EXPECT_EQ(dialog.m_editCharacter->text(), QStringLiteral(">"));

    // A byte above 127 also opens in ASCII mode, while a printable ASCII character opens in
    // keyboard mode showing itself.
    CForwardCharDlg high(QStringLiteral("High"), char(200), &keys);
    EXPECT_EQ(high.m_editCharacter->text(), QStringLiteral("200"));
    CForwardCharDlg arrow(QStringLiteral("Arrow"), '>', &keys);
    EXPECT_TRUE(arrow.m_btnKeyboardChar->isChecked());
    EXPECT_EQ(arrow.m_editCharacter->text(), QStringLiteral(">"));
}

TEST_F(ItemDialogs, ForwardCharResults)
{
    struct Case
    {
        bool ascii;
        QString character;
        char expected;
    };
    // Each case fills a fresh Add dialog and checks the stored byte: keyboard space gives 32,
    // ASCII "0" gives the NUL byte, ASCII 200 gives that byte, and U+20AC, which Windows-1252
    // holds, is stored as its single byte 0x80.
    for (const Case& c : {Case{false, " ", ' '}, Case{true, "0", '\0'}, Case{true, "200", char(200)},
                          Case{false, QString(QChar(0x20AC)), char(0x80)}}) {
        CForwardCharDlg dialog(&keys);
        dialog.show();
        if (c.ascii)
            dialog.m_btnAsciiValue->click();
        typeInto(&dialog, "nameEdit", "Mine");
        typeInto(&dialog, "characterEdit", c.character);
        ASSERT_TRUE(ok(&dialog)->isEnabled());
        ok(&dialog)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_chCharacter, c.expected) << c.character.toStdString();
        // The name is stored as bytes too, here plain ASCII.
        EXPECT_EQ(dialog.m_strNameBytes, "Mine");
    }
}

TEST_F(ItemDialogs, OkNeedsTheRequiredFields)
{
    CForwardCharDlg forward(&keys);
    CPunctuationCharDlg punctuation(&keys);
    CReplacementStringDlg replacement(&keys);
    CLineCompareStringDlg compare(&keys);
    // All four dialogs open with OK disabled until their required fields are filled.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&forward, &punctuation, &replacement, &compare}) {
        dialog->show();
        EXPECT_FALSE(ok(dialog)->isEnabled()) << dialog->objectName().toStdString();
    }
    // The forwarding dialog needs both name and character; a name alone leaves OK disabled.
    typeInto(&forward, "nameEdit", "N");
    EXPECT_FALSE(ok(&forward)->isEnabled());
    typeInto(&forward, "characterEdit", "c");
    EXPECT_TRUE(ok(&forward)->isEnabled());
    typeInto(&punctuation, "characterEdit", ";");
    EXPECT_FALSE(ok(&punctuation)->isEnabled());
    typeInto(&punctuation, "nameEdit", "Semicolon");
    EXPECT_TRUE(ok(&punctuation)->isEnabled());
    // The replacement dialog needs only its search string; the line-comparison dialog needs only
    // its compare string and starts with case sensitivity off.
    typeInto(&replacement, "replaceEdit", "x");
    EXPECT_FALSE(ok(&replacement)->isEnabled()) << "the search string is required";
    typeInto(&replacement, "searchEdit", "y");
    EXPECT_TRUE(ok(&replacement)->isEnabled());
    typeInto(&compare, "compareEdit", "Date:");
    EXPECT_TRUE(ok(&compare)->isEnabled());
    EXPECT_FALSE(compare.findChild<QCheckBox*>("caseSensitiveCheck")->isChecked());
    EXPECT_EQ(compare.windowTitle(), QStringLiteral("New Line Comparison String"));
}

TEST_F(ItemDialogs, DuplicateKeysAreRefusedCaseSensitively)
{
    struct Case
    {
        std::function<QDialog*()> make;
        const char* keyEdit;
        const char* otherEdit;
        int message;
    };
    // Tabs is the key that three of the dialogs check; From: is checked only by the
    // line-comparison dialog.
    const std::vector<std::string> existing{"Tabs", "From:"};
    // The two character dialogs expect one shared message id, the string dialogs each their own.
    const Case cases[] = {
        {[&] { return new CForwardCharDlg(&existing); }, "nameEdit", "characterEdit", 57349},
        {[&] { return new CPunctuationCharDlg(&existing); }, "nameEdit", "characterEdit", 57349},
        {[&] { return new CReplacementStringDlg(&existing); }, "searchEdit", "replaceEdit",
         Messages::IdsFindStringExists},
        {[&] { return new CLineCompareStringDlg(&existing); }, "compareEdit", nullptr,
         Messages::IdsCompareStringExists},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> dialog(c.make());
        dialog->show();
        // Cleared per case so ids() holds only this dialog's messages.
        messages.shown.clear();
        // The message id tells which dialog the case is, and so which existing key to retype.
        const QString key = QString::fromLatin1(c.message == Messages::IdsCompareStringExists ? "From:" : "Tabs");
        typeInto(dialog.get(), c.keyEdit, key);
        // The line-comparison dialog has no second field, so its otherEdit is null.
        if (c.otherEdit)
            typeInto(dialog.get(), c.otherEdit, "x");
        ok(dialog.get())->click();
        ASSERT_EQ(messages.ids(), std::vector<int>{c.message});
        // The duplicate message quotes the offending key in square brackets.
        EXPECT_TRUE(messages.shown[0].text.contains("[" + key + "]"));
        EXPECT_TRUE(dialog->isVisible()) << "stays open";

        // The lower-case form differs from every existing key byte for byte, so the same dialog
        // now accepts and closes.
        typeInto(dialog.get(), c.keyEdit, key.toLower());
        ok(dialog.get())->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << "keys compare case-sensitively";
    }
}

TEST_F(ItemDialogs, EditingWithoutChangingTheKeyIsAccepted)
{
    // Since the key x is unchanged and absent from others, OK raises no duplicate message.
    const std::vector<std::string> others{"Tabs"}; // the entry's own key is not among them
    CReplacementStringDlg dialog(QStringLiteral("x"), QStringLiteral("y"), &others);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Replacement String"));
    // Typing an empty string leaves only the select-all and Backspace, so the replacement field
    // ends up empty.
    typeInto(&dialog, "replaceEdit", "");
    ok(&dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strSearchBytes, "x");
    EXPECT_EQ(dialog.m_strReplaceBytes, "") << "an empty replacement is fine";
}

/** Types one character as a keyboard or an input method gives it: one event, two UTF-16 units when it needs them. */
void typeCharacter(QWidget* edit, char32_t character)
{
    // fromUcs4 yields one or two UTF-16 units; sending them as one key event's text delivers a
    // supplementary character whole, where typeText would send each surrogate unit as its own
    // event.
    const QString text = QString::fromUcs4(&character, 1);
    QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, text, Qt::NoModifier);
}

TEST_F(ItemDialogs, AnyUnicodeCharacterIsAccepted)
{
    // Text Windows-1252 cannot hold is stored as UTF-8 in both the byte field and entry().key.
    CLineCompareStringDlg compare(&keys);
    compare.show();
    typeInto(&compare, "compareEdit", QString::fromUtf8("件名:"));
    ok(&compare)->click();
    EXPECT_TRUE(messages.ids().empty());
    EXPECT_EQ(compare.result(), QDialog::Accepted);
    EXPECT_EQ(compare.m_strCompareBytes, "\xE4\xBB\xB6\xE5\x90\x8D:") << "stored as UTF-8";
    EXPECT_EQ(compare.entry().key, "\xE4\xBB\xB6\xE5\x90\x8D:");

    // Every character here fits Windows-1252, so the stored bytes stay single-byte rather than
    // UTF-8; the dialog is never shown, which typeInto does not need.
    CLineCompareStringDlg german(&keys);
    typeInto(&german, "compareEdit", QString::fromUtf8("Betreff für:"));
    ok(&german)->click();
    EXPECT_EQ(german.m_strCompareBytes, "Betreff f\xFCr:") << "what Windows-1252 holds stays its bytes";

    CReplacementStringDlg replacement(&keys);
    typeInto(&replacement, "searchEdit", "->");
    // The replacement field follows the same rule as the key: a character outside Windows-1252 is
    // stored as UTF-8.
    typeInto(&replacement, "replaceEdit", QString::fromUtf8("→"));
    ok(&replacement)->click();
    EXPECT_EQ(replacement.result(), QDialog::Accepted);
    EXPECT_EQ(replacement.m_strSearchBytes, "->");
    EXPECT_EQ(replacement.m_strReplaceBytes, "\xE2\x86\x92");

    // One character in the character boxes, though it may take two UTF-16 units.
    for (const char32_t character : {U'\uFF1E', U'\U0001F600'}) {
        CForwardCharDlg forward(&keys);
        CPunctuationCharDlg punctuation(&keys);
        // Both character dialogs share RuleItemDialog as base, so one loop drives them alike.
        for (RuleItemDialog* dialog : std::initializer_list<RuleItemDialog*>{&forward, &punctuation}) {
            dialog->show();
            typeInto(dialog, "nameEdit", "Wide");
            auto* edit = dialog->findChild<QLineEdit*>("characterEdit");
            // The first character fills the one-character limit even when it takes two UTF-16
            // units, so the following x is refused.
            typeCharacter(edit, character);
            typeCharacter(edit, U'x');
            EXPECT_EQ(edit->text().toStdU32String(), std::u32string(1, character)) << "a second one is refused";
            ok(dialog)->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        }
        // The wide character lands in m_chCodePoint, and entry() carries the code point as its int
        // value with no second text.
        EXPECT_EQ(forward.m_chCodePoint, character);
        EXPECT_EQ(forward.m_chCharacter, '\0') << "no Windows-1252 byte";
        EXPECT_EQ(forward.entry(), (RuleEntryText{"Wide", {}, int(character)}));
        EXPECT_EQ(punctuation.entry(), (RuleEntryText{"Wide", {}, int(character)}));
    }
    EXPECT_TRUE(messages.ids().empty());
}

TEST_F(ItemDialogs, UnicodeEntriesMeetTheDuplicateAndAsciiRules)
{
    // The existing keys are the bytes each typed text is stored as, UTF-8 for the first and
    // single-byte for the second, so both are caught as duplicates and each dialog stays open.
    const std::vector<std::string> existing{"\xE4\xBB\xB6\xE5\x90\x8D:", "Betreff f\xFCr:"};
    for (const char* typed : {"件名:", "Betreff für:"}) {
        CLineCompareStringDlg dialog(&existing);
        dialog.show();
        typeInto(&dialog, "compareEdit", QString::fromUtf8(typed));
        ok(&dialog)->click();
        EXPECT_TRUE(dialog.isVisible()) << typed;
    }
    EXPECT_EQ(messages.ids(), (std::vector<int>{Messages::IdsCompareStringExists, Messages::IdsCompareStringExists}));

    // The Edit form shows such a character as itself; it has no ASCII value to convert to.
    CForwardCharDlg edit(QString::fromUtf8("Fullwidth"), U'\uFF1E', &keys);
    // An edit form given a code point outside Windows-1252 opens in keyboard mode showing the
    // character, and asking for its ASCII value fails with IdsConversionFailed while the text
    // stays.
    edit.show();
    EXPECT_TRUE(edit.m_btnKeyboardChar->isChecked());
    EXPECT_EQ(edit.m_editCharacter->text(), QString::fromUtf8("＞"));
    edit.m_btnAsciiValue->click();
    EXPECT_EQ(messages.ids().back(), Messages::IdsConversionFailed);
    EXPECT_EQ(edit.m_editCharacter->text(), QString::fromUtf8("＞"));
    // The punctuation dialog shows such a code point the same way, checked here without showing
    // the dialog.
    CPunctuationCharDlg punctuation(QStringLiteral("Stop"), U'\u3002', &keys);
    EXPECT_EQ(punctuation.m_editCharacter->text(), QString::fromUtf8("。"));
}

TEST_F(ItemDialogs, HelpAsksForTheTemplateContext)
{
    // Each help button asks the handler for one fixed context; the recorder keeps them in click
    // order.
    HelpRecorder help;
    CForwardCharDlg forward(&keys);
    CReplacementStringDlg replacement(&keys);
    CPunctuationCharDlg punctuation(&keys);
    CLineCompareStringDlg compare(&keys);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&forward, &replacement, &punctuation, &compare})
        dialog->findChild<QPushButton*>("helpButton")->click();
    EXPECT_EQ(help.contexts, (std::vector<int>{0x20089, 0x2008A, 0x2008B, 0x2008C}));
}

} // namespace

namespace {

// Returns the object names of steps widgets, starting with first itself, stepping by
// nextInFocusChain and skipping widgets that take no Tab focus or are hidden, as pressing Tab
// would.
QStringList tabChain(QWidget* first, int steps)
{
    QStringList names;
    QWidget* w = first;
    for (int i = 0; i < steps; ++i) {
        names << w->objectName();
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible());
    }
    return names;
}

TEST_F(ItemDialogs, TabGoesThroughTheFieldsThenTheButtons)
{
    CForwardCharDlg forward(&keys);
    CReplacementStringDlg replacement(&keys);
    CLineCompareStringDlg compare(&keys);
    // The dialogs must be shown, since tabChain skips every widget that is not visible.
    for (QDialog* d : std::initializer_list<QDialog*>{&forward, &replacement, &compare})
        d->show();
    EXPECT_EQ(tabChain(forward.m_editName, 7).join(' ').toStdString(),
              "nameEdit characterEdit keyboardCharRadio asciiValueRadio okButton cancelButton helpButton");
    EXPECT_EQ(tabChain(replacement.m_editSearch, 5).join(' ').toStdString(),
              "searchEdit replaceEdit okButton cancelButton helpButton");
    EXPECT_EQ(tabChain(compare.m_editCompare, 5).join(' ').toStdString(),
              "compareEdit caseSensitiveCheck okButton cancelButton helpButton");
}

} // namespace
