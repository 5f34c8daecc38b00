#pragma once

#include <string>

/** A line start ("From:") that keeps paragraph reconstruction from joining the line. The string is the key. */
class CLineCompareString
{
public:
    CLineCompareString() = default;
    CLineCompareString(std::string compare, int caseSensitive, int builtIn);

    std::string GetCompare() const { return m_strCompare; }

    /** Whether the entry needs a character Windows-1252 lacks: it is then stored apart. */
    bool isUnicode() const { return m_bCompareUtf8; }

    std::string m_strCompare;
    int m_bCaseSensitive = 0;
    int m_bDefault = 0;          // nonzero: a locked built-in entry
    bool m_bCompareUtf8 = false; // the string is UTF-8: Windows-1252 cannot hold it (see StoredText)
};
