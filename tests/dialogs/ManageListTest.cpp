/*
 * Exercises the four manage-list dialogs over a real TersaCore loaded from its own profile,
 * checking that the list model, the selection, the buttons and the core's rule maps stay in step.
 * Tests change a core map directly before building a dialog, then drive Add, Edit, Delete and
 * Defaults either through the slots or by clicks and keys. An item dialog opened modally by these
 * actions is answered by a callback armed with onNextModal, so each callback must be armed before
 * the action that opens the dialog. Messages go to the fixture's MessageRecorder, which answers
 * Yes unless answers are queued.
 */
#include "widgets/CListCtrlEx.h"
#include "widgets/ZTitleTip.h"
#include "dialogs/CManageForwardCharsDlg.h"
#include "dialogs/CManageLineCompareStringsDlg.h"
#include "dialogs/CManagePunctuationCharsDlg.h"
#include "dialogs/CManageReplacementStringsDlg.h"
#include "dialogs/CForwardCharDlg.h"
#include "DialogTestSupport.h"
#include "dialogs/RuleListModel.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct ManageList : CoreFixture
{
    static QPushButton* button(QWidget* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }
    // Reads a column's display texts in view order, so comparing with keysOf checks that map and
    // list share one order.
    static QStringList column(const ManageListDialog& dialog, int column)
    {
        QStringList texts;
        for (int row = 0; row < dialog.model()->rowCount(); ++row)
            texts << dialog.model()->index(row, column).data().toString();
        return texts;
    }
    // Lists the map's keys by position rather than by lookup.
    static QStringList keysOf(const RuleMap<CPunctuationChar>& map)
    {
        QStringList keys;
        for (int row = 0; row < map.GetCount(); ++row)
            keys << QString::fromStdString(map.keyAt(row));
        return keys;
    }
    static void selectRows(ManageListDialog& dialog, std::initializer_list<int> rows)
    {
        // The first row is selected with false as SelectItem's second argument and each further
        // row with true, so the rows given form one multi-row selection.
        bool first = true;
        for (const int row : rows) {
            dialog.m_listCtrl->SelectItem(row, !first);
            first = false;
        }
    }
    /** A real double click: the first click, then the second that the platform reports as double. */
    static void doubleClick(QWidget* viewport, QPoint at)
    {
        // The single click comes first because a real double click is delivered as a press and
        // release followed by the double-click event.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }
    /** Fills the item dialog that opens next and presses OK. */
    static void answerItemDialog(std::vector<std::pair<const char*, QString>> fields)
    {
        // Each named field is selected and typed over; fields not listed keep their text, so an
        // Edit can change just one value.
        onNextModal([fields](QDialog* dialog) {
            for (const auto& [name, text] : fields) {
                auto* edit = dialog->findChild<QLineEdit*>(name);
                edit->selectAll();
                typeText(edit, text);
            }
            // OK goes through the item dialog's own checks, so a refused entry leaves that dialog
            // open.
            dialog->findChild<QPushButton*>("okButton")->click();
        });
    }
};

TEST_F(ManageList, CaptionsAndColumns)
{
    CManageForwardCharsDlg forward(*core);
    CManageReplacementStringsDlg replacement(*core);
    CManagePunctuationCharsDlg punctuation(*core);
    CManageLineCompareStringsDlg compare(*core);
    struct Case
    {
        ManageListDialog* dialog;
        const char* caption;
        QStringList headers;
    };
    // Each dialog must show its caption, its model's header texts in column order, and row 0
    // selected as it opens.
    for (const Case& c :
         {Case{&forward, "Manage Forwarding Characters", {"Name", "Character", "ASCII Value", "Editable"}},
          Case{&replacement, "Manage Replacement Strings", {"Search String", "Replace String"}},
          Case{&punctuation, "Manage Punctuation Characters", {"Name", "Character", "ASCII Value"}},
          Case{&compare, "Manage Line Comparison Strings", {"Compare String", "Case Sensitive"}}}) {
        EXPECT_EQ(c.dialog->windowTitle(), QString::fromLatin1(c.caption));
        QStringList headers;
        for (int i = 0; i < c.dialog->model()->columnCount(); ++i)
            headers << c.dialog->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(headers, c.headers) << c.caption;
        EXPECT_EQ(c.dialog->m_listCtrl->selectedRowNumbers(), QList<int>{0}) << "row 0 selected";
    }
}

TEST_F(ManageList, CellTexts)
{
    auto& forward = core->m_mapForwardingCharacters;
    forward.RemoveAll();
    // The five entries cover tab, space, a byte above 127, NUL and line feed, each with a third
    // argument that the Editable column shows inverted: 0 shows Yes, 1 shows No.
    forward.SetAt("Tab", std::make_unique<CForwardChar>("Tab", 9, 0));
    forward.SetAt("Blank", std::make_unique<CForwardChar>("Blank", 32, 1));
    forward.SetAt("High", std::make_unique<CForwardChar>("High", 200, 0));
    forward.SetAt("Nul", std::make_unique<CForwardChar>("Nul", 0, 0));
    forward.SetAt("LF", std::make_unique<CForwardChar>("LF", 10, 0));
    CManageForwardCharsDlg dialog(*core);
    // Tab and line feed show as escapes, a space is quoted, and bytes with no printable form show
    // <!>, while the ASCII column gives hex then decimal.
    const std::map<QString, QStringList> expected{
        {"Tab", {"Tab", "'\\t'", "0x09 (9)", "Yes"}},   {"Blank", {"Blank", "' '", "0x20 (32)", "No"}},
        {"High", {"High", "<!>", "0xC8 (200)", "Yes"}}, {"Nul", {"Nul", "<!>", "0x00 (0)", "Yes"}},
        {"LF", {"LF", "'\\n'", "0x0A (10)", "Yes"}},
    };
    ASSERT_EQ(dialog.model()->rowCount(), 5);
    for (int row = 0; row < 5; ++row) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << dialog.model()->index(row, c).data().toString();
        // Rows are matched by their name cell, so the check does not rely on row order.
        EXPECT_EQ(cells, expected.at(cells[0]));
    }

    auto& replacements = core->m_mapReplacementStrings;
    replacements.RemoveAll();
    replacements.SetAt("x", std::make_unique<CReplacementString>("x", "ab", 0));
    // A key byte above 127 is shown as its Windows-1252 character followed by the byte value in
    // decimal, and the empty replacement as an empty cell.
    replacements.SetAt("\x93", std::make_unique<CReplacementString>("\x93", "", 0));
    CManageReplacementStringsDlg strings(*core);
    std::map<QString, QString> shown;
    for (int row = 0; row < 2; ++row)
        shown[strings.model()->index(row, 0).data().toString()] = strings.model()->index(row, 1).data().toString();
    EXPECT_EQ(shown["x [ASCII 120]"], QStringLiteral("ab"));
    EXPECT_EQ(shown[QString::fromUtf8("\u201C [ASCII 147]")], QString()) << "empty replacement";

    // Adds a case-sensitive entry next to the built-in From:, which is not case-sensitive.
    core->m_mapLineCompareStrings.SetAt("Re:", std::make_unique<CLineCompareString>("Re:", 1, 0));
    CManageLineCompareStringsDlg compare(*core);
    const QStringList names = column(compare, 0);
    const QStringList flags = column(compare, 1);
    EXPECT_EQ(flags[names.indexOf("Re:")], QStringLiteral("Yes"));
    EXPECT_EQ(flags[names.indexOf("From:")], QStringLiteral("No"));
}

TEST_F(ManageList, EntriesWindows1252LacksAreAddedShownAndCleanedWith)
{
    CManageForwardCharsDlg dialog(*core);
    dialog.show();
    // The name and character are both outside Windows-1252, so the ASCII column shows the code
    // point instead of a byte, and the core's clean rules include that code point.
    answerItemDialog({{"nameEdit", QString::fromUtf8("Fullwidth ＞")}, {"characterEdit", QString::fromUtf8("＞")}});
    button(&dialog, "addButton")->click();
    const int row = int(column(dialog, 0).indexOf(QString::fromUtf8("Fullwidth ＞")));
    ASSERT_GE(row, 0);
    QStringList cells;
    for (int c = 0; c < 4; ++c)
        cells << dialog.model()->index(row, c).data().toString();
    EXPECT_EQ(cells, (QStringList{QString::fromUtf8("Fullwidth ＞"), QString::fromUtf8("'＞'"), "U+FF1E", "Yes"}));
    EXPECT_TRUE(core->cleanRulesU32().forwarding.contains(U'\uFF1E'));

    // Edit keeps it what it is; a Windows-1252 character makes it an ordinary entry again.
    selectRows(dialog, {row});
    // Only the character changes; the wide code point is cleared and the byte stored, yet the
    // entry stays Unicode because its stored name is UTF-8.
    answerItemDialog({{"characterEdit", "|"}});
    dialog.OnEdit();
    // Looked up by the UTF-8 bytes of its name, the form in which the map keys it.
    const CForwardChar* item = core->m_mapForwardingCharacters.Lookup("Fullwidth \xEF\xBC\x9E");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_chWide, U'\0');
    EXPECT_EQ(item->m_chChar, '|');
    EXPECT_TRUE(item->isUnicode()) << "its name still needs UTF-8";

    core->m_mapReplacementStrings.RemoveAll();
    // fromText takes a UTF-8 replacement; the list shows it as the character with its code point.
    core->m_mapReplacementStrings.SetAt("->",
                                        RuleItemTraits<CReplacementString>::fromText({"->", "\xE2\x86\x92", 0}, 0));
    CManageReplacementStringsDlg strings(*core);
    EXPECT_EQ(column(strings, 1), QStringList{QString::fromUtf8("→ [U+2192]")});
}

TEST_F(ManageList, EmptyListThenAdd)
{
    core->m_mapLineCompareStrings.RemoveAll();
    CManageLineCompareStringsDlg dialog(*core);
    // QAbstractItemModelTester stops the test at any inconsistent model signal, here during the
    // first insert into an empty model.
    QAbstractItemModelTester tester(dialog.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dialog.show();
    EXPECT_EQ(dialog.model()->rowCount(), 0);
    EXPECT_TRUE(dialog.m_listCtrl->selectedRowNumbers().isEmpty());
    EXPECT_FALSE(button(&dialog, "editButton")->isEnabled());
    EXPECT_FALSE(button(&dialog, "deleteButton")->isEnabled());

    // A new entry is user-made, so m_bDefault is 0; it becomes row 0 and is selected, which
    // enables Edit.
    answerItemDialog({{"compareEdit", "Date:"}});
    button(&dialog, "addButton")->click();
    ASSERT_NE(core->m_mapLineCompareStrings.Lookup("Date:"), nullptr);
    EXPECT_EQ(core->m_mapLineCompareStrings.Lookup("Date:")->m_bDefault, 0);
    EXPECT_EQ(column(dialog, 0), QStringList{"Date:"});
    EXPECT_EQ(dialog.m_listCtrl->selectedRowNumbers(), QList<int>{0});
    EXPECT_TRUE(button(&dialog, "editButton")->isEnabled());
}

TEST_F(ManageList, BuiltInEntriesCannotBeEditedOrDeleted)
{
    auto& forward = core->m_mapForwardingCharacters;
    forward.SetAt("Pipe", std::make_unique<CForwardChar>("Pipe", '|', 0));
    forward.SetAt("Colon", std::make_unique<CForwardChar>("Colon", ':', 0));
    CManageForwardCharsDlg dialog(*core);
    dialog.show();
    const QStringList names = column(dialog, 0);
    const int spaces = int(names.indexOf("Spaces"));
    const int pipe = int(names.indexOf("Pipe"));
    const int colon = int(names.indexOf("Colon"));
    QPushButton* edit = button(&dialog, "editButton");
    QPushButton* remove = button(&dialog, "deleteButton");
    struct Case
    {
        std::initializer_list<int> rows;
        bool edit;
        bool remove;
    };
    // Spaces is built in. Edit is enabled only for a single editable row, and Delete only when
    // every selected row is editable.
    for (const Case& c : {Case{{spaces}, false, false}, Case{{pipe, spaces}, false, false}, Case{{pipe}, true, true},
                          Case{{pipe, colon}, false, true}}) {
        selectRows(dialog, c.rows);
        EXPECT_EQ(edit->isEnabled(), c.edit);
        EXPECT_EQ(remove->isEnabled(), c.remove);
    }

    // Double-clicking a built-in entry opens nothing.
    selectRows(dialog, {spaces});
    const QPoint at = dialog.m_listCtrl->visualRect(dialog.model()->index(spaces, 0)).center();
    bool opened = false;
    // Should an item dialog open after all, the callback records it and rejects it so the test
    // does not hang.
    const auto stop = onNextModal([&opened](QDialog* d) {
        opened = true;
        d->reject();
    });
    doubleClick(dialog.m_listCtrl->viewport(), at);
    *stop = true;
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialog.m_listCtrl->selectedRowNumbers(), QList<int>{spaces});

    // Deleting a mixed selection removes only the editable entry.
    selectRows(dialog, {spaces, pipe});
    // Calling OnDelete directly bypasses the disabled Delete button, so this checks that the slot
    // itself skips the built-in row.
    dialog.OnDelete();
    EXPECT_NE(forward.Lookup("Spaces"), nullptr);
    EXPECT_EQ(forward.Lookup("Pipe"), nullptr);
}

TEST_F(ManageList, DeletingSelectsTheRowThatTookThePlace)
{
    CManagePunctuationCharsDlg dialog(*core);
    QAbstractItemModelTester tester(dialog.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dialog.show();
    // The built-in punctuation list has six rows.
    ASSERT_EQ(dialog.model()->rowCount(), 6);
    const QStringList before = column(dialog, 0);

    // A queued No cancels the confirmation, so nothing is removed.
    messages.answers = {QMessageBox::No};
    selectRows(dialog, {3, 4});
    dialog.OnDelete();
    EXPECT_EQ(dialog.model()->rowCount(), 6) << "No changes nothing";

    // The second try gets the default Yes, removes rows 3 and 4 from model and map alike, and
    // selects row 3, which the former row 5 now holds.
    selectRows(dialog, {3, 4});
    dialog.OnDelete();
    EXPECT_EQ(messages.ids(), (std::vector<int>{Messages::IdsConfirmDelete, Messages::IdsConfirmDelete}));
    EXPECT_EQ(column(dialog, 0), (QStringList{before[0], before[1], before[2], before[5]}));
    EXPECT_EQ(keysOf(core->m_mapPunctuationStrings), column(dialog, 0));
    EXPECT_EQ(dialog.m_listCtrl->selectedRowNumbers(), QList<int>{3});

    // Deleting the last row selects the new last row.
    selectRows(dialog, {3});
    dialog.OnDelete();
    EXPECT_EQ(dialog.m_listCtrl->selectedRowNumbers(), QList<int>{2}) << "the new last row";

    // Emptying the list leaves nothing selected and Delete disabled.
    selectRows(dialog, {0, 1, 2});
    dialog.OnDelete();
    EXPECT_EQ(dialog.model()->rowCount(), 0);
    EXPECT_TRUE(dialog.m_listCtrl->selectedRowNumbers().isEmpty());
    EXPECT_FALSE(button(&dialog, "deleteButton")->isEnabled());
}

TEST_F(ManageList, DefaultsComeBackInEnumerationOrder)
{
    CManagePunctuationCharsDlg dialog(*core);
    QAbstractItemModelTester tester(dialog.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dialog.show();
    const QStringList defaults = keysOf(core->m_mapPunctuationStrings);
    selectRows(dialog, {0, 1});
    // Two defaults are deleted, leaving four rows.
    dialog.OnDelete();
    // Added to the map directly, so the model still shows four rows and the later reset must drop
    // it.
    core->m_mapPunctuationStrings.SetAt("Semicolon", std::make_unique<CPunctuationChar>("Semicolon", ';', 0));

    messages.answers = {QMessageBox::No};
    dialog.OnDefaults();
    EXPECT_EQ(dialog.model()->rowCount(), 4) << "No changes nothing";

    // Row 2 is selected so that the reset's selection of row 0 is visible.
    dialog.m_listCtrl->SelectItem(2, false);
    // After confirmation Defaults restores exactly the built-in keys in their original order, in
    // map and model alike, dropping the user entry.
    dialog.OnDefaults();
    EXPECT_EQ(
        messages.ids(),
        (std::vector<int>{Messages::IdsConfirmDelete, Messages::IdsConfirmDefaults, Messages::IdsConfirmDefaults}));
    EXPECT_EQ(column(dialog, 0), defaults);
    EXPECT_EQ(keysOf(core->m_mapPunctuationStrings), defaults);
    EXPECT_EQ(dialog.m_listCtrl->selectedRowNumbers(), QList<int>{0});
}

TEST_F(ManageList, EditUpdatesTheValueOrRenamesTheEntry)
{
    CManagePunctuationCharsDlg dialog(*core);
    QAbstractItemModelTester tester(dialog.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dialog.show();
    const int period = int(column(dialog, 0).indexOf("Period"));
    auto& map = core->m_mapPunctuationStrings;
    CPunctuationChar* item = map.Lookup("Period");

    // Only the character changes, so the same object stays under the same key and just that cell
    // is refreshed.
    selectRows(dialog, {period});
    answerItemDialog({{"characterEdit", ","}});
    dialog.OnEdit();
    EXPECT_EQ(map.Lookup("Period"), item) << "same key: the item is changed in place";
    EXPECT_EQ(item->m_chChar, ',');
    EXPECT_EQ(dialog.model()->index(period, 1).data().toString(), QStringLiteral("','"));

    // Only the name's case changes, yet the same object moves to the new key, its m_strName
    // follows, and its row position and the entry count stay.
    answerItemDialog({{"nameEdit", "period"}});
    dialog.OnEdit();
    EXPECT_EQ(map.Lookup("Period"), nullptr);
    EXPECT_EQ(map.Lookup("period"), item) << "a case change renames";
    EXPECT_EQ(item->m_strName, "period");
    EXPECT_EQ(dialog.model()->index(period, 0).data().toString(), QStringLiteral("period"));
    EXPECT_EQ(map.GetCount(), 6);

    // A double click edits too; Cancel changes nothing.
    QString opened;
    // A double click on an editable row opens the Edit form; rejecting it leaves the map
    // unchanged.
    onNextModal([&opened](QDialog* d) {
        opened = d->windowTitle();
        d->reject();
    });
    const QPoint at = dialog.m_listCtrl->visualRect(dialog.model()->index(period, 0)).center();
    doubleClick(dialog.m_listCtrl->viewport(), at);
    EXPECT_EQ(opened, QStringLiteral("Edit Punctuation Character"));
    EXPECT_EQ(map.Lookup("period"), item);
}

TEST_F(ManageList, HelpContexts)
{
    HelpRecorder help;
    CManageForwardCharsDlg forward(*core);
    CManageReplacementStringsDlg replacement(*core);
    CManagePunctuationCharsDlg punctuation(*core);
    CManageLineCompareStringsDlg compare(*core);
    // Each manage dialog's help button asks for its own fixed context, recorded in click order.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&forward, &replacement, &punctuation, &compare})
        button(dialog, "helpButton")->click();
    EXPECT_EQ(help.contexts, (std::vector<int>{0x2008E, 0x2008F, 0x20090, 0x20091}));
}

} // namespace

namespace {

TEST_F(ManageList, TheTitleTipWorksWhileTheDialogIsModal)
{
    // A long compare string, so hovering its cell brings up the list's title tip.
    core->m_mapLineCompareStrings.SetAt(
        "-----Original Message----- as one mail program writes it",
        std::make_unique<CLineCompareString>("-----Original Message----- as one mail program writes it", 0, 0));
    CManageLineCompareStringsDlg dialog(*core);
    bool shown = false;
    bool hidden = false;
    // Runs while exec() holds the dialog modal, so the hover and leave events reach the tip during
    // the modal loop.
    onNextModal([&](QDialog* modal) {
        QApplication::setActiveWindow(modal);
        auto* list = modal->findChild<CListCtrlEx*>("listCtrl");
        const int row = int(column(dialog, 0).indexOf("-----Original Message----- as one mail program writes it"));
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        // A button-less MouseMove sent straight to the viewport, as a hover arrives.
        QMouseEvent hover(QEvent::MouseMove, QPointF(at), QPointF(list->viewport()->mapToGlobal(at)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &hover);
        ZTitleTip& tip = list->titleTip();
        shown = tip.isVisible();
        // Leaving the cell, as the window system reports it to the tip.
        QTest::mouseMove(&tip, tip.titleRect().bottomLeft() + QPoint(0, 20));
        hidden = !tip.isVisible();
        // Rejecting ends exec(), so the test continues with the recorded results.
        modal->reject();
    });
    dialog.exec();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hidden) << "the tip must not be blocked by the dialog it belongs to";
}

} // namespace

TEST_F(ManageList, TitleClicksSortAndDeleteAndF2ActOnTheSelectedRow)
{
    auto& strings = core->m_mapLineCompareStrings;
    strings.RemoveAll();
    // Inserted in neither order, with one upper-case key.
    for (const char* text : {"b", "C", "a"})
        strings.SetAt(text, std::make_unique<CLineCompareString>(text, 0, 0));
    CManageLineCompareStringsDlg dialog(*core);
    dialog.show();
    QHeaderView* header = dialog.m_listCtrl->header();
    auto clickTitle = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    };
    auto selectedText = [&] {
        const QList<int> rows = dialog.m_listCtrl->selectedRowNumbers();
        return rows.size() == 1 ? column(dialog, 0).at(rows.front()) : QString();
    };
    dialog.m_listCtrl->SelectItem(int(column(dialog, 0).indexOf("b")), false);

    // Ascending puts b before C, so the sort ignores case; the selected entry keeps its selection
    // as its row moves.
    clickTitle(0);
    EXPECT_EQ(column(dialog, 0), (QStringList{"a", "b", "C"}));
    EXPECT_EQ(selectedText(), QStringLiteral("b")) << "the selection stays with its entry";
    clickTitle(0);
    EXPECT_EQ(column(dialog, 0), (QStringList{"C", "b", "a"}));

    // Row 0 holds C after the descending sort.
    dialog.m_listCtrl->SelectItem(0, false);
    QString edited;
    onNextModal([&](QDialog* item) {
        edited = item->findChild<QLineEdit*>()->text();
        item->reject();
    });
    // F2 opens the Edit form for the selected row.
    QTest::keyClick(dialog.m_listCtrl, Qt::Key_F2);
    EXPECT_EQ(edited, QStringLiteral("C"));

    // Delete asks for confirmation, answered Yes, and removes that entry from list and map.
    QTest::keyClick(dialog.m_listCtrl, Qt::Key_Delete);
    EXPECT_EQ(messages.ids(), std::vector<int>{Messages::IdsConfirmDelete});
    EXPECT_EQ(column(dialog, 0), (QStringList{"b", "a"}));
    EXPECT_EQ(strings.Lookup("C"), nullptr);
}

TEST_F(ManageList, EntriesThatWouldShowAsNothingAreSpelledOut)
{
    // A lone space, a tab with a no-break space, and a space between letters.
    core->m_mapLineCompareStrings.RemoveAll();
    core->m_mapLineCompareStrings.SetAt(" ", std::make_unique<CLineCompareString>(" ", 0, 0));
    core->m_mapLineCompareStrings.SetAt("\t\xA0", std::make_unique<CLineCompareString>("\t\xA0", 0, 0));
    core->m_mapLineCompareStrings.SetAt("a b", std::make_unique<CLineCompareString>("a b", 0, 0));
    CManageLineCompareStringsDlg compare(*core);
    QStringList shown = column(compare, 0);
    shown.sort();
    // A lone space shows as the U+2423 sign, a tab as \t and a no-break space as its code, while
    // the inner space of a b stays; the list is sorted first so row order does not matter.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("\\t[U+00A0]"), QStringLiteral("a b"), QString(QChar(0x2423))}));

    // Editing such an entry keeps its text: the spelled-out form is for the list only.
    compare.show();
    selectRows(compare, {int(column(compare, 0).indexOf(QString(QChar(0x2423))))});
    // The item dialog gets the stored text, a real space, not the list's spelled-out form;
    // toggling case sensitivity and pressing OK updates that entry without adding another.
    onNextModal([](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>("compareEdit");
        EXPECT_EQ(edit->text(), QStringLiteral(" "));
        d->findChild<QCheckBox*>("caseSensitiveCheck")->click();
        d->findChild<QPushButton*>("okButton")->click();
    });
    compare.OnEdit();
    ASSERT_NE(core->m_mapLineCompareStrings.Lookup(" "), nullptr);
    EXPECT_EQ(core->m_mapLineCompareStrings.Lookup(" ")->m_bCaseSensitive, 1);
    EXPECT_EQ(core->m_mapLineCompareStrings.GetCount(), 3);

    core->m_mapReplacementStrings.RemoveAll();
    // In the replacement list the search key also gets its code, and each space of the replacement
    // is spelled out.
    core->m_mapReplacementStrings.SetAt(" ", std::make_unique<CReplacementString>(" ", "  ", 0));
    CManageReplacementStringsDlg replacement(*core);
    EXPECT_EQ(column(replacement, 0), QStringList{QString(QChar(0x2423)) + QStringLiteral(" [ASCII 32]")});
    EXPECT_EQ(column(replacement, 1), QStringList{QString(2, QChar(0x2423))});
}
