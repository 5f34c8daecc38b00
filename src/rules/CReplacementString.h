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

    /** Whether the entry needs a character Windows-1252 lacks: it is then stored apart. */
    bool isUnicode() const { return m_bSearchUtf8 || m_bReplaceUtf8; }

    std::string m_strSearch;
    std::string m_strReplace;
    int m_bDefault = 0;          // nonzero: a locked built-in entry
    bool m_bSearchUtf8 = false;  // the search string is UTF-8: Windows-1252 cannot hold it (see StoredText)
    bool m_bReplaceUtf8 = false; // the same for the replace string
};
