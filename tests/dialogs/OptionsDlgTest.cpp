/*
 * Drives COptionsDlg by queuing onNextModal callbacks that read and click named child widgets
 * while COptionsDlg::run blocks, then compares the core settings the dialog leaves behind. The
 * Options fixture copies the nine settings to and from a Settings value, so a whole state can be
 * set and checked in one comparison. A dialog opened from the options dialog is handled by
 * registering the next callback inside the current one, before the click that opens it. Other
 * tests build the dialog directly and show it, to check list buttons, help contexts and tab order
 * without a modal loop.
 */
#include "dialogs/COptionsDlg.h"
#include "DialogTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

struct Options : CoreFixture
{
    struct Settings
    {
        // Every setting is held as an int so the flags and the formatting number fit one defaulted
        // ==, and a failing EXPECT_EQ compares all nine at once. Formatting 0 goes with
        // normalRadio and 1 with eightyColumnsRadio, as the first test shows.
        int character, digit, punctuation, formatting, display, forward, reconstruct, replace, keepStructure;
        bool operator==(const Settings&) const = default;
    };
    // Values are listed in field order, so aggregate initialisation puts each setting into the
    // member at the same position.
    Settings settings() const
    {
        return {core->settings().m_bCharacterCombination,   core->settings().m_bDigitCombination,
                core->settings().m_bPunctuationCombination, core->settings().m_nParagraphFormatting,
                core->settings().m_bDisplayTaskDialog,      core->settings().m_bLastCleanForwardChars,
                core->settings().m_bLastCleanReconstruct,   core->settings().m_bLastCleanMassReplace,
                core->settings().m_bKeepMailStructure};
    }
    // The inverse of settings(), writing each field back to the setting read from the same
    // position.
    void set(const Settings& s)
    {
        core->settings().m_bCharacterCombination = s.character;
        core->settings().m_bDigitCombination = s.digit;
        core->settings().m_bPunctuationCombination = s.punctuation;
        core->settings().m_nParagraphFormatting = s.formatting;
        core->settings().m_bDisplayTaskDialog = s.display;
        core->settings().m_bLastCleanForwardChars = s.forward;
        core->settings().m_bLastCleanReconstruct = s.reconstruct;
        core->settings().m_bLastCleanMassReplace = s.replace;
        core->settings().m_bKeepMailStructure = s.keepStructure;
    }
    // Works for any named check box, radio or push button; the name must exist under the widget,
    // since findChild returns null otherwise.
    static bool checked(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QAbstractButton*>(name)->isChecked();
    }
    // QAbstractButton::click toggles a checkable button and emits its signals, so the dialog
    // reacts as it would to a user's click.
    static void click(QWidget* dialog, const char* name) { dialog->findChild<QAbstractButton*>(name)->click(); }
};

TEST_F(Options, ShowsTheSettingsAndHandsThemBackOnlyOnOk)
{
    // Nine values in field order: character, punctuation, eighty columns, forward and replace on;
    // the rest off.
    const Settings start{1, 0, 1, 1, 0, 1, 0, 1, 0};
    set(start);
    onNextModal([](QDialog* dialog) {
        EXPECT_TRUE(checked(dialog, "characterCheck"));
        EXPECT_FALSE(checked(dialog, "digitCheck"));
        EXPECT_TRUE(checked(dialog, "punctuationCheck"));
        EXPECT_FALSE(checked(dialog, "normalRadio"));
        EXPECT_TRUE(checked(dialog, "eightyColumnsRadio"));
        EXPECT_FALSE(checked(dialog, "displayTaskDialogCheck"));
        EXPECT_TRUE(checked(dialog, "cleanForwardCharsCheck"));
        EXPECT_FALSE(checked(dialog, "reconstructCheck"));
        EXPECT_TRUE(checked(dialog, "massReplaceCheck"));
        EXPECT_FALSE(checked(dialog, "keepStructureCheck"));
        // Five boxes flip and the radio moves, yet Cancel makes run return false and the stored
        // settings stay at start.
        for (const char* box :
             {"characterCheck", "digitCheck", "displayTaskDialogCheck", "reconstructCheck", "keepStructureCheck"})
            click(dialog, box);
        click(dialog, "normalRadio");
        click(dialog, "cancelButton");
    });
    EXPECT_FALSE(COptionsDlg::run(*core, nullptr));
    EXPECT_EQ(settings(), start);

    // Any combination is accepted, all tasks off included.
    onNextModal([](QDialog* dialog) {
        // Traced from start: character 1 to 0, digit 0 to 1, display 0 to 1, forward 1 to 0,
        // replace 1 to 0, keepStructure 0 to 1 and formatting 1 to 0, while punctuation stays 1
        // and reconstruct 0; forward, reconstruct and replace all end off.
        for (const char* box : {"characterCheck", "digitCheck", "displayTaskDialogCheck", "cleanForwardCharsCheck",
                                "massReplaceCheck", "keepStructureCheck"})
            click(dialog, box);
        click(dialog, "normalRadio");
        click(dialog, "okButton");
    });
    EXPECT_TRUE(COptionsDlg::run(*core, nullptr));
    EXPECT_EQ(settings(), (Settings{0, 1, 1, 0, 1, 0, 0, 0, 1}));

    // A setting that is on shows ticked, and unticking it turns it off.
    onNextModal([](QDialog* dialog) {
        // keepStructure was saved on by the previous OK, so this dialog opens with it ticked.
        EXPECT_TRUE(checked(dialog, "keepStructureCheck"));
        click(dialog, "keepStructureCheck");
        click(dialog, "okButton");
    });
    EXPECT_TRUE(COptionsDlg::run(*core, nullptr));
    EXPECT_EQ(settings(), (Settings{0, 1, 1, 0, 1, 0, 0, 0, 0}));
}

TEST_F(Options, KeepQuoteMarkersCanBeTickedOnlyWithTheStructureKept)
{
    core->settings().m_bKeepMailStructure = false;
    core->settings().m_bKeepQuoteMarkers = true; // stored on, but of no use while the structure goes
    onNextModal([](QDialog* dialog) {
        auto* markers = dialog->findChild<QAbstractButton*>("keepQuoteMarkersCheck");
        // The stored tick shows even while the box is disabled.
        EXPECT_TRUE(markers->isChecked());
        EXPECT_FALSE(markers->isEnabled());
        click(dialog, "keepStructureCheck");
        EXPECT_TRUE(markers->isEnabled());
        // While enabled, this click unticks the marker; unticking and reticking the structure
        // afterwards only disables and re-enables it without restoring the tick, so OK saves
        // markers off.
        click(dialog, "keepQuoteMarkersCheck");
        click(dialog, "keepStructureCheck");
        EXPECT_FALSE(markers->isEnabled());
        click(dialog, "keepStructureCheck");
        click(dialog, "okButton");
    });
    EXPECT_TRUE(COptionsDlg::run(*core, nullptr));
    EXPECT_TRUE(core->settings().m_bKeepMailStructure);
    EXPECT_FALSE(core->settings().m_bKeepQuoteMarkers);

    onNextModal([](QDialog* dialog) {
        // With the structure now kept the box opens enabled, and one click ticks it back on.
        EXPECT_TRUE(dialog->findChild<QAbstractButton*>("keepQuoteMarkersCheck")->isEnabled());
        click(dialog, "keepQuoteMarkersCheck");
        click(dialog, "okButton");
    });
    EXPECT_TRUE(COptionsDlg::run(*core, nullptr));
    EXPECT_TRUE(core->settings().m_bKeepQuoteMarkers);
}

TEST_F(Options, AnUnknownFormattingValueShowsNoRadio)
{
    set({1, 1, 1, 7, 1, 1, 1, 1, 0});
    onNextModal([](QDialog* dialog) {
        // Formatting 7 matches neither radio, so both stay unticked; with none ticked, OK writes
        // -1 instead of keeping 7.
        EXPECT_FALSE(checked(dialog, "normalRadio"));
        EXPECT_FALSE(checked(dialog, "eightyColumnsRadio"));
        click(dialog, "okButton");
    });
    ASSERT_TRUE(COptionsDlg::run(*core, nullptr));
    EXPECT_EQ(core->settings().m_nParagraphFormatting, -1);
}

TEST_F(Options, ListEditsStayWhenTheOptionsAreCancelled)
{
    // Each callback registers the next one before clicking the button that opens the next dialog,
    // because the click runs that dialog's modal loop and returns only after it closes.
    onNextModal([](QDialog* options) {
        onNextModal([](QDialog* list) {
            EXPECT_EQ(list->windowTitle(), QStringLiteral("Manage Replacement Strings"));
            onNextModal([](QDialog* item) {
                QTest::keyClicks(item->findChild<QLineEdit*>("searchEdit"), "--");
                typeText(item->findChild<QLineEdit*>("replaceEdit"), QString(QChar(0x2014)));
                item->findChild<QPushButton*>("okButton")->click();
            });
            list->findChild<QPushButton*>("addButton")->click();
            list->findChild<QPushButton*>("closeButton")->click();
        });
        click(options, "replacementStringsButton");
        click(options, "cancelButton");
    });
    // The options dialog is cancelled, yet the string added in the list stays in
    // core->m_mapReplacementStrings, so list edits reach the core without the options OK.
    EXPECT_FALSE(COptionsDlg::run(*core, nullptr));
    const CReplacementString* added = core->m_mapReplacementStrings.Lookup("--");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_strReplace, "\x97") << "an em dash, as Windows-1252 holds it";
}

TEST_F(Options, EachListButtonOpensItsList)
{
    const std::pair<const char*, const char*> buttons[] = {
        {"forwardCharsButton", "Manage Forwarding Characters"},
        {"replacementStringsButton", "Manage Replacement Strings"},
        {"punctuationButton", "Manage Punctuation Characters"},
        {"lineCompareButton", "Manage Line Comparison Strings"},
    };
    // Shown rather than run, so the loop can click one button after another on the same open
    // dialog; each click runs a list's modal loop, which the callback ends with reject.
    COptionsDlg dialog(*core);
    dialog.show();
    for (const auto& [name, caption] : buttons) {
        QString seen;
        // Registered again on each pass, as each callback serves one dialog.
        onNextModal([&seen](QDialog* list) {
            seen = list->windowTitle();
            list->reject();
        });
        click(&dialog, name);
        EXPECT_EQ(seen, QString::fromLatin1(caption));
    }
}

TEST_F(Options, PopupHelpByF1AndRightClick)
{
    // Collects the context of each help page opened; only the help button opens one here.
    HelpRecorder pages;
    COptionsDlg dialog(*core);
    QSignalSpy popups(&dialog, &COptionsDlg::popupHelpShown);
    dialog.show();
    // Making the dialog active lets the F1 key event reach the focused check box.
    QApplication::setActiveWindow(&dialog);
    auto* digit = dialog.findChild<QCheckBox*>("digitCheck");
    digit->setFocus();
    QTest::keyClick(digit, Qt::Key_F1);
    QMenu* menu = dialog.contextHelpMenu(digit);
    menu->findChild<QAction*>("whatsThisAction")->trigger();
    click(&dialog, "helpButton");
    // F1 and the What's This action each pop up help for digitCheck, so both signals carry the
    // same context, while the help button opens a page instead of a popup.
    ASSERT_EQ(popups.count(), 2);
    EXPECT_EQ(popups.at(0).at(0).toInt(), 0x2148F);
    EXPECT_EQ(popups.at(1).at(0).toInt(), 0x2148F);
    EXPECT_EQ(pages.contexts, std::vector<int>{0x20088});
    EXPECT_FALSE(digit->whatsThis().isEmpty());

    struct Case
    {
        const char* name;
        int context;
    };
    // helpContextOf maps each widget to its context number; the case name is printed on a
    // mismatch.
    for (const Case c : {Case{"displayTaskDialogCheck", 0x214B4}, Case{"lineCompareButton", 0x21491},
                         Case{"punctuationButton", 0x2148E}, Case{"okButton", 0x21089}, Case{"cancelButton", 0x2108A},
                         Case{"eightyColumnsRadio", 0x2148A}, Case{"keepStructureCheck", 0x214B8},
                         Case{"keepQuoteMarkersCheck", 0x214BA}})
        EXPECT_EQ(COptionsDlg::helpContextOf(dialog.findChild<QWidget*>(c.name)), c.context) << c.name;
}

TEST_F(Options, TabFollowsTheLayoutFromTheTasksToTheButtons)
{
    COptionsDlg dialog(*core, nullptr);
    dialog.show();
    QStringList names;
    QWidget* w = dialog.findChild<QWidget*>("displayTaskDialogCheck");
    // Nineteen steps visit the eighteen tab stops and come back to the first, showing that the
    // chain closes into a loop.
    for (int i = 0; i < 19; ++i) {
        names << w->objectName();
        // The do-while moves at least once, so w does not stay on the widget just recorded, and it
        // passes over widgets without tab focus or hidden ones.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible());
    }
    EXPECT_EQ(names.join(' ').toStdString(),
              "displayTaskDialogCheck cleanForwardCharsCheck reconstructCheck massReplaceCheck normalRadio "
              "eightyColumnsRadio digitCheck characterCheck lineCompareButton punctuationCheck punctuationButton "
              "keepStructureCheck keepQuoteMarkersCheck forwardCharsButton replacementStringsButton okButton "
              "cancelButton helpButton "
              "displayTaskDialogCheck");
}

} // namespace
