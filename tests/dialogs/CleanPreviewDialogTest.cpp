#include "dialogs/CleanPreviewDialog.h"
#include "dialogs/DiffPane.h"
#include "support/Indicators.h"
#include "support/ModalDialog.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using tersa::diff::TextDiff;

namespace {

std::shared_ptr<const TextDiff> diffOf(const std::string& before, const std::string& after)
{
    return std::make_shared<const TextDiff>(before, after);
}

QByteArray textOf(const DiffPane* pane, const std::pair<long, long>& range)
{
    return pane->content().mid(range.first, range.second - range.first);
}

bool lineMarked(const DiffPane* pane, long line)
{
    return pane->SendScintilla(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(line)) != 0;
}

} // namespace

TEST(CleanPreviewDialog, ShowsBothTextsWithRemovedInsertedAndJoinedBreaksMarked)
{
    // UTF-8 on both sides: the marks must land on byte offsets, not characters.
    const std::string before = "> Gr\xC3\xBC\xC3\x9F"
                               "e Anna,\r\n> the meeting moves\r\n> to K\xC3\xB6ln.\r\nBye\r\n";
    const std::string after = "Gr\xC3\xBC\xC3\x9F"
                              "e Anna, the meeting moves to K\xC3\xB6ln.\r\nBye\r\n";
    CleanPreviewDialog dialog(diffOf(before, after));
    const DiffPane* left = dialog.originalPane();
    const DiffPane* right = dialog.cleanedPane();

    EXPECT_EQ(right->content(), QByteArray::fromStdString(after));
    EXPECT_EQ(dialog.keptText(), QByteArray::fromStdString(after));
    const QByteArray mark = CleanPreviewDialog::kJoinMark.toUtf8();
    EXPECT_EQ(QByteArray(left->content()).replace(mark, ""), QByteArray::fromStdString(before));

    const auto marks = indicatorRanges(*left, DiffPane::JoinMark);
    ASSERT_EQ(marks.size(), 2u) << "two of the three line breaks were joined";
    for (const auto& range : marks) {
        EXPECT_EQ(textOf(left, range), mark);
        EXPECT_EQ(left->content().mid(range.second, 2), "\r\n") << "the mark stands before the joined break";
    }

    // On the right, a point where each joined line goes on: before "the" and "to".
    QByteArrayList joinedAt;
    for (const auto& range : indicatorRanges(*right, DiffPane::JoinPoint))
        joinedAt << right->content().mid(range.first - 1, 4);
    EXPECT_EQ(joinedAt, (QByteArrayList{", th", "s to"}));

    // Only quote markers and line breaks went.
    QByteArray removed;
    for (const auto& range : indicatorRanges(*left, DiffPane::Removed))
        removed += textOf(left, range);
    EXPECT_EQ(removed.count('>'), 3);
    EXPECT_EQ(removed.count('\n'), 2);
    for (const char c : QByteArray(removed).replace(mark, ""))
        EXPECT_TRUE(c == '>' || c == ' ' || c == '\r' || c == '\n') << removed.toStdString();

    EXPECT_TRUE(lineMarked(left, 0) && lineMarked(left, 1) && lineMarked(left, 2));
    EXPECT_FALSE(lineMarked(left, 3)) << "Bye did not change";
    EXPECT_TRUE(lineMarked(right, 0));
    EXPECT_FALSE(lineMarked(right, 1));
}

TEST(CleanPreviewDialog, ReplacedTextIsMarkedOnBothSides)
{
    // Typographic quotes replaced by plain ones: removed on the left, inserted on the right.
    CleanPreviewDialog dialog(diffOf("say \xE2\x80\x9Chi\xE2\x80\x9D now\n", "say \"hi\" now\n"));
    QByteArrayList removed, inserted;
    for (const auto& range : indicatorRanges(*dialog.originalPane(), DiffPane::Removed))
        removed << textOf(dialog.originalPane(), range);
    for (const auto& range : indicatorRanges(*dialog.cleanedPane(), DiffPane::Inserted))
        inserted << textOf(dialog.cleanedPane(), range);
    // Letters beyond ASCII belong to words, so the quoted word changes whole.
    EXPECT_EQ(removed, (QByteArrayList{"\xE2\x80\x9Chi\xE2\x80\x9D"}));
    EXPECT_EQ(inserted, (QByteArrayList{"\"hi\""}));
    EXPECT_TRUE(indicatorRanges(*dialog.originalPane(), DiffPane::JoinMark).empty());
}

TEST(CleanPreviewDialog, KeepAcceptsAndCancelOrEscapeReject)
{
    const auto diff = diffOf("> a\n", "a\n");
    const struct
    {
        const char* name;
        std::function<void(QDialog*)> act;
        int result;
    } cases[] = {
        {"Keep", [](QDialog* d) { d->findChild<QPushButton*>("keepButton")->click(); }, QDialog::Accepted},
        {"Enter", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, QDialog::Accepted},
        {"Cancel", [](QDialog* d) { d->findChild<QPushButton*>("cancelButton")->click(); }, QDialog::Rejected},
        {"Escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        CleanPreviewDialog dialog(diff);
        onNextModal(c.act);
        EXPECT_EQ(dialog.exec(), c.result) << c.name;
    }
}

TEST(CleanPreviewDialog, ThePanesScrollTogetherAcrossJoinedParagraphs)
{
    // 300 paragraphs of four quoted lines and a blank one, each joined into one line.
    std::string before, after;
    for (int i = 0; i < 300; ++i) {
        before += "> one\n> two\n> three\n> four\n\n";
        after += "one two three four\n\n";
    }
    CleanPreviewDialog dialog(diffOf(before, after));
    dialog.resize(900, 500);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    DiffPane* left = dialog.originalPane();
    DiffPane* right = dialog.cleanedPane();

    const auto follows = [](DiffPane* scrolled, long line, DiffPane* other, long beside) {
        scrolled->scrollToLine(line);
        // The expectation below reports a wait that ran out, with the line it was for.
        static_cast<void>(QTest::qWaitFor([&] { return other->topLine() == beside; }, 2000));
        EXPECT_EQ(scrolled->topLine(), line);
        EXPECT_EQ(other->topLine(), beside) << "beside line " << line;
    };
    follows(left, 500, right, 200); // paragraph 100
    follows(left, 503, right, 200); // its fourth line: still beside the joined line
    follows(right, 301, left, 754); // the blank after paragraph 150
}
