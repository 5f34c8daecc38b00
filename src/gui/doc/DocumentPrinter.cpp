#include "doc/DocumentPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinterInfo>

namespace {

constexpr qreal kSideMarginMm = 20;
constexpr qreal kEndMarginMm = 15;

} // namespace

DocumentPrinter::DocumentPrinter()
    : QsciPrinter()
{
    setPageMargins(QMarginsF(kSideMarginMm, kEndMarginMm, kSideMarginMm, kEndMarginMm), QPageLayout::Millimeter);
}

void DocumentPrinter::setDocumentTitle(const QString& title)
{
    m_title = title;
    setDocName(title);
}

QString DocumentPrinter::pageText(int pageNumber)
{
    return QStringLiteral("Page %1").arg(pageNumber);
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
