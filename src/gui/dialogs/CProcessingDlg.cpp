#include "dialogs/CProcessingDlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

CProcessingDlg::CProcessingDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("processingDialog"));

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("processingIcon"));
    picture->setPixmap(QIcon(QStringLiteral(":/icons/clean.svg")).pixmap(16, 16));

    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("statusText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_text->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("Processing Document:  Finalizing Paragraph Formatting..."))
        + 24);

    // A frameless window still needs an edge to stand out from the editor.
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(9, 5, 6, 5);
    row->setSpacing(10);
    row->addWidget(picture);
    row->addWidget(m_text, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

void CProcessingDlg::setStatus(const QString& text, bool paintNow)
{
    m_strStatus = text;
    m_text->setText(text);
    if (!paintNow)
        return;
    // The run does not return to the event loop, so the window is mapped and
    // painted here; user input stays queued until the run ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void CProcessingDlg::destroyWindow()
{
    hide();
    deleteLater();
}
