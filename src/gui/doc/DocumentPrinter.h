#pragma once

#include <Qsci/qsciprinter.h>

#include <QString>

/**
 * The printer of the document: margins that suit paper, and on every page a
 * header with the document's name and "Page N of M" above a rule.
 */
class DocumentPrinter : public QsciPrinter
{
public:
    DocumentPrinter();

    /** The name printed in the header ("Untitled" for a new document). */
    void setDocumentTitle(const QString& title);
    QString documentTitle() const { return m_title; }
    /** "Page N of M" while a print runs; "Page N" when the number of pages is not known. */
    QString pageText(int pageNumber) const;
    /** The pages of the print that runs or ran last; 0 before the first. */
    int pageCount() const { return m_pageCount; }

    /**
     * Names the PDF a print to file suggests after the document, in its folder
     * (path empty: the current folder), unless the user chose a file of another name.
     */
    void suggestPdfFor(const QString& documentPath, const QString& title);

    void formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) override;
    /** Lays the range out once to count its pages, then prints it. */
    int printRange(QsciScintillaBase* editor, QPainter& painter, int from = -1, int to = -1) override;
    using QsciPrinter::printRange;

private:
    int countPages(QsciScintillaBase* editor, QPainter& painter, int from, int to);

    QString m_title;
    int m_pageCount = 0;
    QString m_suggestedPdf; // the last name this printer suggested
};
