#pragma once

#include <string>

/** A line start ("From:") that keeps paragraph reconstruction from joining the line. The string is the key. */
class CLineCompareString
{
public:
    CLineCompareString() = default;
    CLineCompareString(std::string compare, int caseSensitive, int builtIn);

    std::string GetCompare() const { return m_strCompare; }

    std::string m_strCompare;
    int m_bCaseSensitive = 0;
    int m_bDefault = 0; // nonzero: a locked built-in entry
};
