/*
 * Builds punctuation entries and turns each one's character into a code point.
 */
#include "CPunctuationChar.h"

#include "Cp1252.h"

#include <utility>

CPunctuationChar::CPunctuationChar(std::string name, int character, int builtIn)
    : m_strName(std::move(name))
    , m_chChar(static_cast<char>(character & 0xFF))
    , m_bDefault(builtIn)
{
}

// A nonzero wide character wins over the byte.
char32_t CPunctuationChar::codePoint() const
{
    return m_chWide != 0 ? m_chWide : tersa::cp1252ToUnicode(static_cast<unsigned char>(m_chChar));
}
