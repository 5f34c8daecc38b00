/*
 * Decides whether a line is joined to the one before it: the answer is true unless an enabled rule
 * keeps the break. The rules run in the order digit, punctuation, compare, and the first that
 * applies returns false. The comparison index is built from the entries only when the compare rule
 * is on, and otherwise from an empty list.
 */
#include "LineJoinPolicy.h"

namespace tersa {

template <class Ch>
LineJoinPolicy<Ch>::LineJoinPolicy(const ReconstructRules<Ch>& rules)
    : m_digitRule(rules.digitRule)
    , m_punctuationRule(rules.punctuationRule)
    , m_compareRule(rules.compareRule)
    , m_punctuation(rules.punctuation)
    , m_compares(rules.compareRule ? rules.compares : std::vector<LineCompare<Ch>>{}, rules.toUpper)
{
}

template <class Ch>
bool LineJoinPolicy<Ch>::shouldCombine(const Ch* buffer, const Ch* previousBreak, const Ch* line,
                                       std::size_t rawLength) const
{
    // Missing pointers or an empty line keep the break.
    if (!buffer || !previousBreak || !line || rawLength == 0)
        return false;
    std::size_t i = 0;
    while (i < rawLength && (line[i] == Ch(' ') || line[i] == Ch('\t')))
        ++i;
    return shouldCombine(line, rawLength, line + i, *lastNonWhitespace(buffer, previousBreak));
}

template <class Ch>
bool LineJoinPolicy<Ch>::shouldCombine(const Ch* line, std::size_t rawLength, const Ch* content,
                                       Ch lastBeforeBreak) const
{
    // The digit rule looks past the indentation; a list item keeps its line.
    if (m_digitRule && content != line + rawLength && *content >= Ch('0') && *content <= Ch('9'))
        return false;
    // Example: with '.' in the set, a previous line ending in '.' keeps its break.
    if (m_punctuationRule && m_punctuation.contains(lastBeforeBreak))
        return false;
    // The comparison starts at the raw line start, indentation included.
    if (m_compareRule && !m_compares.empty() && m_compares.matches(line, rawLength))
        return false;
    return true;
}

template class LineJoinPolicy<char>;
template class LineJoinPolicy<char32_t>;
template class LineJoinPolicy<char16_t>;

} // namespace tersa
