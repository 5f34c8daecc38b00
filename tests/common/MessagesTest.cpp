/*
 * Checks Messages in two ways: each Id keeps a fixed number and has non-empty text, and a question
 * box shown through Messages::show answers the Enter key with the expected default button. The
 * second test queues a key press with onNextModal before calling show, which blocks until the box
 * closes and returns the button pressed.
 */
#include "common/Messages.h"
#include "support/ModalDialog.h"

#include <QTest>

#include <gtest/gtest.h>

// The ids are the numbers the program has always used; tests and code name
// them, so this table is the one place that says which number each name has.
TEST(Messages, IdsKeepTheirNumbersAndEachHasItsText)
{
    const struct
    {
        Messages::Id id;
        int number;
    } table[] = {
        {Messages::IdsAppTitle, 57344},
        {Messages::IdsIdleMessage, 57345},
        {Messages::IdsCharSetFailed, 57348},
        {Messages::IdsNameExists, 57349},
        {Messages::IdsConversionFailed, 57350},
        {Messages::IdsConversionTooSmall, 57351},
        {Messages::IdsRenameCharFailed, 57352},
        {Messages::IdsSaveCharFailed, 57353},
        {Messages::IdsSaveReplacementFailed, 57354},
        {Messages::IdsFindStringExists, 57355},
        {Messages::IdsCompareStringExists, 57356},
        {Messages::IdsSaveCompareFailed, 57357},
        {Messages::IdsConfirmDelete, 57358},
        {Messages::IdsConfirmDefaults, 57359},
        {Messages::IdsUnknownError, 57361},
        {Messages::IdsMemoryError, 57362},
        {Messages::IdsLargeFile, 57363},
        {Messages::IdsFailedToOpen, 61697},
        {Messages::IdsFailedToSave, 61698},
        {Messages::IdsAskToSave, 61699},
        {Messages::IdsFileTooLarge, 61701},
        {Messages::IdsNotCp1252, 0x7F01},
        {Messages::IdsSendFailed, 0x7F02},
        {Messages::IdsReopenDiscards, 0x7F04},
        {Messages::IdsFileNotFound, 0x7F05},
        {Messages::IdsFileAccessDenied, 0x7F06},
        {Messages::IdsCannotSave, 0x7F07},
        {Messages::IdsProfileSetAside, 0x7F08},
        {Messages::IdsProfileKept, 0x7F09},
        {Messages::IdsProfileNotSaved, 0x7F0A},
        {Messages::IdsCannotOpen, 0x7F40},
        {Messages::IdsChangedOnDisk, 0x7F41},
        {Messages::IdsRemovedFromDisk, 0x7F42},
        {Messages::IdsOverwriteChanged, 0x7F43},
        {Messages::IdsNoMailProgram, 0x7F44},
        {Messages::IdsMailProgramFailed, 0x7F45},
        {Messages::IdsSavedBesideOnly, 0x7F46},
    };
    for (const auto& row : table) {
        // A failing row is reported with its number.
        SCOPED_TRACE(row.number);
        EXPECT_EQ(static_cast<int>(row.id), row.number);
        EXPECT_FALSE(Messages::text(row.id).isEmpty());
    }
    // 57360 lies between two used ids, so text for an unused number is empty rather than some
    // neighbouring message.
    EXPECT_TRUE(Messages::text(57360).isEmpty()); // a number no message uses
}

// Enter answers a question with its default button: a question whose Yes
// throws work away defaults to No; the others keep their first button.
TEST(Messages, QuestionsThatDiscardWorkDefaultToNo)
{
    const struct
    {
        Messages::Id id;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton pressed;
    } table[] = {
        {Messages::IdsReopenDiscards, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {Messages::IdsConfirmDelete, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {Messages::IdsConfirmDefaults, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {Messages::IdsChangedOnDisk, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {Messages::IdsOverwriteChanged, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {Messages::IdsLargeFile, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
        {Messages::IdsAskToSave, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        // The key press is queued before show, because show does not return until the box is
        // closed.
        onNextModal([](QDialog* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(Messages::show(nullptr, row.id, QMessageBox::Question, row.buttons, {QStringLiteral("x")}),
                  row.pressed);
    }
}
