/*
 * A read-only QScintilla view for one side of a diff. The constructor turns off the margins, undo
 * history and horizontal scroll bar, and defines one background marker for changed lines and four
 * indicators. setContent loads UTF-8 text, and mark and markLines paint ranges on it. topLine and
 * scrollToLine give and take a scroll position as a document line plus a count of its wrapped
 * rows.
 */
#include "dialogs/DiffPane.h"

#include <QFontDatabase>

#include <algorithm>

namespace {

constexpr int kChangedLineMarker = 0;

} // namespace

DiffPane::DiffPane(const QColor& changedLine, QWidget* parent)
    : QsciScintilla(parent)
{
    setUtf8(true);
    setWrapMode(WrapWord);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    setCaretLineVisible(false);

    markerDefine(Background, kChangedLineMarker);
    setMarkerBackgroundColor(changedLine, kChangedLineMarker);
    setUpIndicator(Removed, INDIC_STRAIGHTBOX, QColor(0xe0, 0x30, 0x30));
    setUpIndicator(Inserted, INDIC_STRAIGHTBOX, QColor(0x20, 0xa0, 0x20));
    setUpIndicator(JoinMark, INDIC_TEXTFORE, QColor(0x10, 0x40, 0xd0));
    setUpIndicator(JoinPoint, INDIC_COMPOSITIONTHICK, QColor(0x10, 0x40, 0xd0));
}

void DiffPane::setUpIndicator(Indicator indicator, int style, const QColor& colour)
{
    const auto id = static_cast<unsigned long>(indicator);
    SendScintilla(SCI_INDICSETSTYLE, id, static_cast<long>(style));
    SendScintilla(SCI_INDICSETFORE, id, colour);
    // Fill alpha 90 and outline alpha 160 out of 255, drawn under the text so it stays readable.
    SendScintilla(SCI_INDICSETALPHA, id, 90L);
    SendScintilla(SCI_INDICSETOUTLINEALPHA, id, 160L);
    SendScintilla(SCI_INDICSETUNDER, id, 1L);
}

void DiffPane::setContent(const QByteArray& utf8)
{
    // Wrapping is off while the text goes in: the shown lines wrap at the first
    // paint and the rest in the background, as in the editor.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    // Read-only is lifted only for the load, because Scintilla refuses edits to a read-only
    // document.
    SendScintilla(SCI_SETREADONLY, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    SendScintilla(SCI_SETREADONLY, 1UL);
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
    SendScintilla(SCI_GOTOPOS, 0UL);
}

QByteArray DiffPane::content() const
{
    const auto length = static_cast<qsizetype>(SendScintilla(SCI_GETLENGTH));
    // The character pointer gives the text as one contiguous buffer; the QByteArray built from it
    // holds its own copy.
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return {data, length};
}

void DiffPane::mark(Indicator indicator, qsizetype start, qsizetype length)
{
    if (length <= 0)
        return;
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), static_cast<long>(length));
}

void DiffPane::markLines(qsizetype start, qsizetype end)
{
    if (end <= start)
        return;
    const long first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const long last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1));
    for (long line = first; line <= last; ++line)
        SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(kChangedLineMarker));
}

long DiffPane::topLine(long* wrappedPast) const
{
    const long visible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible));
    if (wrappedPast)
        *wrappedPast = visible - SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line));
    return line;
}

void DiffPane::scrollToLine(long line, long wrappedPast)
{
    const long wraps = SendScintilla(SCI_WRAPCOUNT, static_cast<unsigned long>(line));
    const long visible = SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(line));
    // The target line may wrap into fewer rows: with wrappedPast 3 and a two-row target, the
    // offset becomes 1, the target's last row.
    const long past = std::clamp(wrappedPast, 0L, std::max(0L, wraps - 1));
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(visible + past));
}
