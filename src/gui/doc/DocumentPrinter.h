#pragma once

#include <Qsci/qsciprinter.h>

#include <QString>

/**
 * The printer of the document: margins that suit paper, and on every page a
 * header with the document's name and the page number above a rule.
 */
class DocumentPrinter : public QsciPrinter
{
public:
    DocumentPrinter();

    /** The name printed in the header ("Untitled" for a new document). */
    void setDocumentTitle(const QString& title);
    QString documentTitle() const { return m_title; }
    static QString pageText(int pageNumber);

    /**
     * Names the PDF a print to file suggests after the document, in its folder
     * (path empty: the current folder), unless the user chose a file of another name.
     */
    void suggestPdfFor(const QString& documentPath, const QString& title);

    void formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) override;

private:
    QString m_title;
    QString m_suggestedPdf; // the last name this printer suggested
};
