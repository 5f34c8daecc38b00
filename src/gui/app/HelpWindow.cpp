/*
 * A separate top-level window that shows the help pages stored as qrc resources in a text browser,
 * with Contents, Back and Forward buttons above it. The browser keeps its own page history, and
 * its backwardAvailable and forwardAvailable signals turn the Back and Forward buttons on and off.
 * showContext asks HelpTopics for the page of a context number, loads it and brings the window to
 * the front. Escape with no modifier closes the window.
 */
#include "app/HelpWindow.h"

#include "common/HelpTopics.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QUrl pageUrl(const QString& page)
{
    // A page name such as "index.html" becomes "qrc:/help/index.html", which the browser reads
    // from the compiled-in resources.
    return {QStringLiteral("qrc:/help/") + page};
}

} // namespace

// Qt::Window makes this a window of its own even when it has a parent, rather than a child drawn
// inside the parent.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Tersa Help"));
    resize(640, 560);

    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);

    auto* contents = new QPushButton(QStringLiteral("&Contents"));
    contents->setObjectName(QStringLiteral("helpContents"));
    auto* back = new QPushButton(QStringLiteral("&Back"));
    back->setObjectName(QStringLiteral("helpBack"));
    auto* forward = new QPushButton(QStringLiteral("&Forward"));
    forward->setObjectName(QStringLiteral("helpForward"));
    // Both buttons start disabled because a new browser has no history; the signals connected
    // below turn them on once history exists.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this,
            [this] { m_browser->setSource(pageUrl(HelpTopics::contentsPage())); });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();

    // The layout takes over the browser and buttons as children of this window, so they are
    // deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the help, as it does a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::showContext(int context)
{
    // The page is loaded before show, so the window never appears with the previous page on it.
    m_browser->setSource(pageUrl(HelpTopics::pageFor(context)));
    show();
    // raise and activateWindow bring a window that is already open but hidden behind others to the
    // front.
    raise();
    activateWindow();
}

QString HelpWindow::currentPage() const
{
    // Only the file name of the loaded URL is returned, for example "index.html" for
    // qrc:/help/index.html.
    return m_browser->source().fileName();
}
