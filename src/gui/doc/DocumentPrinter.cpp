#include "doc/DocumentPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

constexpr qreal kSideMarginMm = 20;
constexpr qreal kEndMarginMm = 15;

} // namespace

DocumentPrinter::DocumentPrinter()
{
    setPageMargins(QMarginsF(kSideMarginMm, kEndMarginMm, kSideMarginMm, kEndMarginMm), QPageLayout::Millimeter);
}

void DocumentPrinter::setDocumentTitle(const QString& title)
{
    m_title = title;
    setDocName(title);
}

QString DocumentPrinter::pageText(int pageNumber) const
{
    if (m_pageCount <= 0)
        return QStringLiteral("Page %1").arg(pageNumber);
    return QStringLiteral("Page %1 of %2").arg(pageNumber).arg(m_pageCount);
}

int DocumentPrinter::printRange(QsciScintillaBase* editor, QPainter& painter, int from, int to)
{
    m_pageCount = editor ? countPages(editor, painter, from, to) : 0;
    return QsciPrinter::printRange(editor, painter, from, to);
}

int DocumentPrinter::countPages(QsciScintillaBase* editor, QPainter& painter, int from, int to)
{
    // The same layout the print makes, measured without drawing: the total is
    // needed on the first page already. A page range chosen in the print
    // dialog does not change it, as "Page 3 of 10" still reads right.
    long end = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long position = from > 0 ? editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, from) : 0;
    if (to >= 0)
        end = std::min(end, editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, to + 1));
    editor->SendScintilla(QsciScintillaBase::SCI_SETPRINTMAGNIFICATION, magnification());
    editor->SendScintilla(QsciScintillaBase::SCI_SETPRINTWRAPMODE, static_cast<int>(wrapMode()));
    const int previousCount = m_pageCount;
    m_pageCount = 0; // the header's height must not depend on the count being measured
    int pages = 0;
    while (position < end) {
        ++pages;
        QRect area(0, 0, width(), height());
        formatPage(painter, false, area, pages);
        const long next = editor->SendScintilla(QsciScintillaBase::SCI_FORMATRANGE, 0UL, &painter, area, position, end);
        if (next <= position)
            break; // no progress: a page too small for one line
        position = next;
    }
    m_pageCount = previousCount;
    return pages;
}

void DocumentPrinter::suggestPdfFor(const QString& documentPath, const QString& title)
{
    setDocumentTitle(title);
    // A real printer stays the choice where there is one; the file name is then
    // what the print dialog offers if the user switches to printing to a file.
    if (outputFormat() != QPrinter::PdfFormat && !QPrinterInfo::availablePrinters().isEmpty())
        return;
    const QString current = outputFileName();
    if (!current.isEmpty() && current != m_suggestedPdf)
        return; // the user's own choice stays
    const QDir folder = documentPath.isEmpty() ? QDir::current() : QFileInfo(documentPath).absoluteDir();
    m_suggestedPdf = folder.filePath(QFileInfo(title).completeBaseName() + QStringLiteral(".pdf"));
    setOutputFileName(m_suggestedPdf);
}

void DocumentPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber)
{
    QFont font = painter.font();
    font.setPointSizeF(9);
    const QFontMetrics metrics(font, painter.device());
    const int lineHeight = metrics.height();
    if (drawing) {
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect line(area.left(), area.top(), area.width(), lineHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_title, Qt::ElideMiddle, area.width() * 3 / 4));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, pageText(pageNumber));
        const int ruleY = area.top() + lineHeight + lineHeight / 4;
        painter.drawLine(area.left(), ruleY, area.right(), ruleY);
        painter.restore();
    }
    // The text starts a line's height below the rule.
    area.setTop(area.top() + lineHeight * 2);
}
