#pragma once

#include <string>

/** A character removed from the start of every line. Its name is its key in the list. */
class CForwardChar
{
public:
    CForwardChar() = default;
    /** Keeps only the low 8 bits of `character`: the profile stores it widened to 32 bits. */
    CForwardChar(std::string name, int character, int builtIn);

    std::string GetName() const { return m_strName; }

    std::string m_strName;
    char m_chChar = 0;
    int m_bDefault = 0; // nonzero: a locked built-in entry
};
