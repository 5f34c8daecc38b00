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

    /** The character as a code point, whether Windows-1252 holds it or not. */
    char32_t codePoint() const;
    /** Whether the entry needs a character Windows-1252 lacks: it is then stored apart. */
    bool isUnicode() const { return m_bNameUtf8 || m_chWide != 0; }

    std::string m_strName;
    char m_chChar = 0;
    int m_bDefault = 0;       // nonzero: a locked built-in entry
    bool m_bNameUtf8 = false; // the name is UTF-8: Windows-1252 cannot hold it (see StoredText)
    char32_t m_chWide = 0;    // nonzero: the character, one Windows-1252 lacks (m_chChar is then 0)
};
