/*
 * Checks the help pages stored as Qt resources under ":/help/": each dialog context maps to its
 * own page rather than the contents page, and that page holds the context's title and a <pre>
 * example. The second test follows every href in the listed pages and requires each target to
 * exist as a resource.
 */
#include "common/Help.h"
#include "common/HelpTopics.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString pageText(const QString& page)
{
    QFile file(QStringLiteral(":/help/") + page);
    // A page that cannot be opened gives an empty string, so the checks fail instead of stopping
    // the test.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpPages, EveryDialogContextHasItsOwnPage)
{
    const std::pair<int, const char*> contexts[] = {
        {Help::ProgramOptions, "Program Options"},
        {Help::ForwardCharItem, "Forwarding Character"},
        {Help::ReplacementStringItem, "Replacement String"},
        {Help::PunctuationCharItem, "Punctuation Character"},
        {Help::LineCompareStringItem, "Line Comparison String"},
        {Help::ManageForwardChars, "Manage Forwarding Characters"},
        {Help::ManageReplacementStrings, "Manage Replacement Strings"},
        {Help::ManagePunctuationChars, "Manage Punctuation Characters"},
        {Help::ManageLineCompareStrings, "Manage Line Comparison Strings"},
    };
    for (const auto& [context, title] : contexts) {
        const QString page = HelpTopics::pageFor(context);
        // std::hex prints the context number in hexadecimal when this check fails.
        EXPECT_NE(page, HelpTopics::contentsPage()) << std::hex << context;
        const QString text = pageText(page);
        EXPECT_TRUE(text.contains(QLatin1String(title))) << page.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("<pre>"))) << "an example: " << page.toStdString();
    }
}

TEST(HelpPages, EveryLinkBetweenPagesLeadsToAPage)
{
    // The capture stops at a quote or '#', so an anchor after a file name is dropped and a link
    // starting with '#' does not match at all.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
    const QStringList pages = {"index.html",
                               "program-options.html",
                               "forward-char.html",
                               "replacement-string.html",
                               "punctuation-char.html",
                               "line-compare-string.html",
                               "manage-forward-chars.html",
                               "manage-replacement-strings.html",
                               "manage-punctuation-chars.html",
                               "manage-line-compare-strings.html",
                               "task-selection.html"};
    for (const QString& page : pages) {
        const QString text = pageText(page);
        // An empty text means the listed page itself is missing.
        ASSERT_FALSE(text.isEmpty()) << page.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target))
                << page.toStdString() << " -> " << target.toStdString();
        }
    }
}

} // namespace
