/*
 * Maps help context numbers to the HTML page that documents them, falling back to the contents
 * page for any number the table lacks.
 */
#include "HelpTopics.h"

#include "Help.h"

#include <QHash>

namespace {

// One row per help context number.
const QHash<int, QString>& topics()
{
    static const QHash<int, QString> table{
        {Help::MainWindow, QStringLiteral("index.html")},
        {Help::TaskSelection, QStringLiteral("task-selection.html")},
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
    return topics().value(context, contentsPage());
}
