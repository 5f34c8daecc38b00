/*
 * Maps help context numbers to page names under qrc:/help/, with the contents page as the fallback
 * for any number that is not in the table.
 */
#include "common/HelpTopics.h"

#include "common/Help.h"

#include <QHash>

namespace {

// One row per help context number.
const QHash<int, QString>& topics()
{
    // The table is built once, on the first call.
    static const QHash<int, QString> table{
        {Help::MainWindow, QStringLiteral("index.html")},
        {Help::TaskSelection, QStringLiteral("task-selection.html")},
        {Help::ProgramOptions, QStringLiteral("program-options.html")},
        {Help::ForwardCharItem, QStringLiteral("forward-char.html")},
        {Help::ReplacementStringItem, QStringLiteral("replacement-string.html")},
        {Help::PunctuationCharItem, QStringLiteral("punctuation-char.html")},
        {Help::LineCompareStringItem, QStringLiteral("line-compare-string.html")},
        {Help::ManageForwardChars, QStringLiteral("manage-forward-chars.html")},
        {Help::ManageReplacementStrings, QStringLiteral("manage-replacement-strings.html")},
        {Help::ManagePunctuationChars, QStringLiteral("manage-punctuation-chars.html")},
        {Help::ManageLineCompareStrings, QStringLiteral("manage-line-compare-strings.html")},
    };
    return table;
}

} // namespace

QString HelpTopics::contentsPage()
{
    return QStringLiteral("index.html");
}

QString HelpTopics::pageFor(int context)
{
    // A number with no row in the table, for example one that Help::Context does not list, gets
    // "index.html", the contents page.
    return topics().value(context, contentsPage());
}
