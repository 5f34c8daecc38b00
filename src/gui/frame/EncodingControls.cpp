/*
 * Builds two status-bar labels and a "Reopen with Encoding" menu for the main window, and keeps
 * them in step with the document and the view. The constructor connects the document's encoding
 * and title signals to updateEncoding and the view's text changes to updateLineBreaks. It then
 * calls both once, so the panes show text before any signal arrives. Choosing a menu entry asks
 * the document to read its file again in that encoding, then reads the encoding back, so the
 * checked entry follows the document rather than the click.
 */
#include "frame/EncodingControls.h"

#include "doc/CTersaDoc.h"
#include "doc/CTersaView.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

namespace {

// Makes a centred, sunken label at least as wide as the widest expected text plus 10 pixels, so
// the pane keeps its width as its text changes.
QLabel* pane(const char* name, QWidget* window, const QString& widest)
{
    auto* label = new QLabel(window);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 10);
    return label;
}

// Gives the break Enter would type; any mode other than Windows or Mac, Unix included, reads "LF".
QString eolName(QsciScintilla::EolMode mode)
{
    switch (mode) {
    case QsciScintilla::EolWindows: return QStringLiteral("CR LF");
    case QsciScintilla::EolMac: return QStringLiteral("CR");
    case QsciScintilla::EolUnix: break;
    }
    return QStringLiteral("LF");
}

} // namespace

EncodingControls::EncodingControls(CTersaDoc& doc, CTersaView& view, QWidget* window)
    : QObject(window)
    , m_doc(doc)
    , m_view(view)
{
    m_encodingPane = pane("encodingPane", window, QStringLiteral("UTF-8 with BOM"));
    m_encodingPane->setToolTip(QStringLiteral("Encoding of the document's file"));
    m_lineBreakPane = pane("lineBreakPane", window, QStringLiteral("Mixed"));
    m_lineBreakPane->setToolTip(QStringLiteral("Line breaks of the document"));

    m_reopenMenu = new QMenu(QStringLiteral("Reopen with &Encoding"), window);
    m_reopenMenu->setObjectName(QStringLiteral("menuReopenWithEncoding"));
    // The group makes the two checkable entries exclusive, so at most one is checked at a time.
    m_group = new QActionGroup(this);
    m_actCp1252 =
        addReopenAction("actionReopenCp1252", QStringLiteral("&Windows-1252"),
                        QStringLiteral("Read the file again as Windows-1252 text"), TextEncoding::Windows1252);
    m_actUtf8 = addReopenAction("actionReopenUtf8", QStringLiteral("&UTF-8"),
                                QStringLiteral("Read the file again as UTF-8 text"), TextEncoding::Utf8);

    connect(&m_doc, &CTersaDoc::encodingChanged, this, &EncodingControls::updateEncoding);
    // titleChanged refreshes too, because updateEncoding also enables the reopen menu from the
    // document's path.
    connect(&m_doc, &CTersaDoc::titleChanged, this, &EncodingControls::updateEncoding);
    connect(&m_view, &QsciScintilla::textChanged, this, &EncodingControls::updateLineBreaks);
    updateEncoding();
    updateLineBreaks();
}

QAction* EncodingControls::addReopenAction(const char* name, const QString& text, const QString& prompt,
                                           TextEncoding encoding)
{
    auto* action = m_reopenMenu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(prompt);
    action->setCheckable(true);
    m_group->addAction(action);
    // The encoding is captured by value, so each entry reopens with its own encoding.
    connect(action, &QAction::triggered, this, [this, encoding] { reopen(encoding); });
    return action;
}

void EncodingControls::reopen(TextEncoding encoding)
{
    m_doc.ReopenWithEncoding(encoding);
    updateEncoding(); // a cancelled reopen leaves the check where it was
}

void EncodingControls::updateEncoding()
{
    const TextEncoding encoding = m_doc.encoding();
    // The BOM flag goes into the shown name, which is why the pane was sized for "UTF-8 with BOM".
    m_encodingPane->setText(TextCodec::name(encoding, m_doc.hasBom()));
    m_actCp1252->setChecked(encoding == TextEncoding::Windows1252);
    m_actUtf8->setChecked(encoding == TextEncoding::Utf8);
    // Only a file can be read again.
    m_reopenMenu->setEnabled(!m_doc.GetPathName().isEmpty());
    // The line-break pane is refreshed here as well, so both panes change together.
    updateLineBreaks();
}

void EncodingControls::updateLineBreaks()
{
    const QString style = TextCodec::lineBreakName(m_view.utf8View()); // no copy on every change
    // A text without line breaks shows the kind Enter will type.
    m_lineBreakPane->setText(style.isEmpty() ? eolName(m_view.eolMode()) : style);
}
