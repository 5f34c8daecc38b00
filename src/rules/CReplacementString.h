#pragma once

#include <string>

/** A search string and the string that mass replace puts in its place. The search string is the key. */
class CReplacementString
{
public:
    CReplacementString() = default;
    CReplacementString(std::string search, std::string replace, int builtIn);

    std::string GetSearch() const { return m_strSearch; }
    std::string GetReplace() const { return m_strReplace; }

    std::string m_strSearch;
    std::string m_strReplace;
    int m_bDefault = 0; // nonzero: a locked built-in entry
};
