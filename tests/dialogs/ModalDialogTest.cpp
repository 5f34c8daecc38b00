/*
 * Checks onNextModal: its callback gets the dialog that exec() opens and can close it, a wait that
 * sees no dialog within its limit adds a nonfatal failure, and setting the returned flag ends a
 * wait quietly.
 */
#include "support/ModalDialog.h"

#include <QTest>

#include <gtest/gtest-spi.h>

TEST(ModalDialog, ADialogThatNeverOpensFailsTheTestAfterTheTimeLimit)
{
    EXPECT_NONFATAL_FAILURE(
        {
            onNextModal([](QDialog*) {}, 20);
            QTest::qWait(200);
        },
        "no modal dialog opened within 20 ms");
}

TEST(ModalDialog, ActsOnTheDialogThatOpensAndAStoppedWaitStaysQuiet)
{
    QDialog dialog;
    QDialog* seen = nullptr;
    onNextModal([&seen](QDialog* d) {
        seen = d;
        d->reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(seen, &dialog);

    const auto stop = onNextModal([](QDialog*) {}, 20);
    *stop = true;
    QTest::qWait(100); // a failure here would be reported against this test
}
