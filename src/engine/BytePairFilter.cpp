/*
 * Records bits for each byte and each adjacent byte pair of a text. Edits only ever add bits, so
 * mayContain can give a false yes but never a false no.
 */
#include "BytePairFilter.h"

namespace tersa {

BytePairFilter::BytePairFilter(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (n > 0)
        addByte(p[0]);
    for (std::size_t i = 1; i < n; ++i) {
        addByte(p[i]);
        addPair(p[i - 1], p[i]);
    }
}

// An empty string returns true. Example: a filter built from "abc" holds the pairs ab and bc, so
// "ac" fails on its pair even though both bytes are present.
bool BytePairFilter::mayContain(const std::string& s) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!get(m_bytes.data(), p[i]))
            return false;
        if (i > 0 && !get(m_pairs.data(), static_cast<std::size_t>(p[i - 1]) << 8 | p[i]))
            return false;
    }
    return true;
}

void BytePairFilter::addString(const std::string& s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (std::size_t i = 0; i < s.size(); ++i) {
        addByte(p[i]);
        if (i > 0)
            addPair(p[i - 1], p[i]);
    }
}

// Sets 512 pair bits, covering c on either side of any byte, so any neighbour c later gets passes
// the pair check.
void BytePairFilter::addAnyPairWith(unsigned char c)
{
    addByte(c);
    for (int x = 0; x < 256; ++x) {
        addPair(c, static_cast<unsigned char>(x));
        addPair(static_cast<unsigned char>(x), c);
    }
}

} // namespace tersa
