#pragma once

#include <string>

/** A character that ends a line which paragraph reconstruction must not join to the next. Its name is its key in the
 * list. */
class CPunctuationChar
{
public:
    CPunctuationChar() = default;
    /** Keeps only the low 8 bits of `character`: the profile stores it widened to 32 bits. */
    CPunctuationChar(std::string name, int character, int builtIn);

    std::string GetName() const { return m_strName; }

    std::string m_strName;
    char m_chChar = 0;
    int m_bDefault = 0; // nonzero: a locked built-in entry
};
