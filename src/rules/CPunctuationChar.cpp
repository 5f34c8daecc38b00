#include "CPunctuationChar.h"

#include <utility>

CPunctuationChar::CPunctuationChar(std::string name, int character, int builtIn)
    : m_strName(std::move(name))
    , m_chChar(static_cast<char>(character & 0xFF))
    , m_bDefault(builtIn)
{
}
