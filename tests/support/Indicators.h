/*
 * Collects the ranges where an indicator has a nonzero value, walking run by run. SCI_INDICATOREND
 * gives the end of the run at each position, and runs with value zero are skipped.
 */
#pragma once

#include <Qsci/qsciscintilla.h>

#include <utility>
#include <vector>

/** The [start, end) byte ranges that carry an indicator, in order. */
inline std::vector<std::pair<long, long>> indicatorRanges(const QsciScintilla& editor, int indicator)
{
    std::vector<std::pair<long, long>> ranges;
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto id = static_cast<unsigned long>(indicator);
    for (long at = 0; at < length;) {
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_INDICATOREND, id, at);
        /* An end not past at ends the walk, so the loop cannot repeat a position. */
        if (end <= at)
            break;
        if (editor.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, id, at) != 0)
            ranges.emplace_back(at, end);
        at = end;
    }
    return ranges;
}
