/*
 * Builds a line-start rule; the compare string is moved, not copied.
 */
#include "CLineCompareString.h"

#include <utility>

CLineCompareString::CLineCompareString(std::string compare, int caseSensitive, int builtIn)
    : m_strCompare(std::move(compare))
    , m_bCaseSensitive(caseSensitive)
    , m_bDefault(builtIn)
{
}
