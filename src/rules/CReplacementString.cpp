/*
 * Builds a mass-replace rule, moving its search and replace strings in.
 */
#include "CReplacementString.h"

#include <utility>

CReplacementString::CReplacementString(std::string search, std::string replace, int builtIn)
    : m_strSearch(std::move(search))
    , m_strReplace(std::move(replace))
    , m_bDefault(builtIn)
{
}
