/*
 * Prepares a line comparison list for fast prefix tests. The constructor puts each entry into an
 * open-addressing table, keyed by a rolling hash, the entry's length and whether it ignores case,
 * and adds filters on first characters, character pairs and lengths. matches then rolls the hash
 * over the line's first characters once and probes only at lengths where entries of that kind
 * exist. Entries that ignore case are stored upper-cased, and upper applies the same mapping to
 * the line.
 */
#include "LineCompareIndex.h"

#include "Cp1252.h"

#include <algorithm>

namespace tersa {
namespace {

// Multiplier of the rolling hash; the constructor and matches must use the same one, or lookups
// would never find an entry.
constexpr std::uint64_t kMultiplier = 0x100000001b3ULL;

char defaultUpper(char c)
{
    return cp1252ToUpper(c);
}
char32_t defaultUpper(char32_t c)
{
    return cp1252ToUpperU32(c);
}
char16_t defaultUpper(char16_t c)
{
    // Upper case by the Windows-1252 rule stays below U+0180.
    return static_cast<char16_t>(cp1252ToUpperU32(c));
}

} // namespace

template <class Ch>
LineCompareIndex<Ch>::LineCompareIndex(const std::vector<LineCompare<Ch>>& list, Ch (*toUpper)(Ch))
    : m_toUpper(toUpper)
{
    if constexpr (sizeof(Ch) == 1) {
        // For char the upper-case mapping is tabulated once, so upper costs a table read per
        // character instead of a call.
        for (int i = 0; i < 256; ++i) {
            const auto c = static_cast<Ch>(i);
            m_upperTable[i] = m_toUpper ? m_toUpper(c) : defaultUpper(c);
        }
    }
    // One bit for every pair of low bytes: 65,536 bits in 1,024 words, one set for each Kind.
    m_pairs[0].assign(65536 / 64, 0);
    m_pairs[1].assign(65536 / 64, 0);
    std::size_t capacity = 16;
    // A power of two at least twice the entry count and never below 16, so the table is at most
    // half full and probing always reaches an empty slot; 20 entries give 64 slots.
    while (capacity < 2 * list.size())
        capacity *= 2;
    m_table.resize(capacity);
    for (const LineCompare<Ch>& entry : list) {
        const Kind kind = entry.caseSensitive ? Exact : Folded;
        std::basic_string<Ch> k = entry.compare;
        if (kind == Folded)
            std::transform(k.begin(), k.end(), k.begin(), [this](Ch c) { return upper(c); });
        // An empty entry gets no filter bits, since it matches every line through m_matchesAll.
        if (k.empty())
            m_matchesAll = true;
        std::uint64_t hash = 0;
        // The +1 makes leading characters of value 0 still change a hash that starts at zero.
        for (Ch c : k)
            hash = hash * kMultiplier + value(c) + 1;
        if (!k.empty()) {
            m_maxLength = std::max(m_maxLength, k.size());
            if (m_kindsByLength.size() <= k.size())
                m_kindsByLength.resize(k.size() + 1, 0);
            m_kindsByLength[k.size()] |= kind;
            m_firstKinds[value(k[0]) & 0xFF] |= kind;
            if (k.size() == 1) {
                m_singleKinds[value(k[0]) & 0xFF] |= kind;
            } else {
                // Example: 'A' (65) then 'B' (66) give pair 16,706, bit 2 of word 261.
                const std::size_t pair = pairIndex(value(k[0]), value(k[1]));
                m_pairs[kind - 1][pair / 64] |= std::uint64_t{1} << (pair % 64);
            }
        }
        // Duplicate entries are each inserted; lookup stops at the first one that compares equal.
        insert(key(hash, k.size(), kind), static_cast<std::uint32_t>(m_keys.size()));
        m_keys.push_back(std::move(k));
        m_keyKinds.push_back(kind);
    }
}

template <class Ch>
Ch LineCompareIndex<Ch>::upper(Ch c) const
{
    if constexpr (sizeof(Ch) == 1)
        return m_upperTable[static_cast<unsigned char>(c)];
    else
        return m_toUpper ? m_toUpper(c) : defaultUpper(c);
}

template <class Ch>
std::uint32_t LineCompareIndex<Ch>::value(Ch c)
{
    if constexpr (sizeof(Ch) == 1)
        return static_cast<unsigned char>(c);
    else
        return static_cast<std::uint32_t>(c);
}

template <class Ch>
std::uint64_t LineCompareIndex<Ch>::key(std::uint64_t hash, std::size_t length, Kind kind)
{
    // Length and case mode are folded into the key so equal hashes of different lengths or kinds
    // land apart; the shifts and multiply spread the bits chosen by the mask.
    std::uint64_t k = hash ^ (static_cast<std::uint64_t>(length) << 1 | (kind == Folded ? 1 : 0));
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}

template <class Ch>
std::size_t LineCompareIndex<Ch>::pairIndex(std::uint32_t first, std::uint32_t second)
{
    return (first & 0xFF) << 8 | (second & 0xFF);
}

template <class Ch>
void LineCompareIndex<Ch>::insert(std::uint64_t k, std::uint32_t index)
{
    const std::size_t mask = m_table.size() - 1;
    std::size_t i = k & mask;
    while (m_table[i].index != kEmpty)
        i = (i + 1) & mask;
    m_table[i] = {k, index};
}

template <class Ch>
bool LineCompareIndex<Ch>::lookup(std::uint64_t hash, std::size_t length, Kind kind, const Ch* line) const
{
    const std::uint64_t k = key(hash, length, kind);
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = k & mask; m_table[i].index != kEmpty; i = (i + 1) & mask) {
        if (m_table[i].key != k)
            continue;
        const std::basic_string<Ch>& entry = m_keys[m_table[i].index];
        // Equal keys can come from different entries, so kind, length and characters are checked
        // before a match is reported.
        if (m_keyKinds[m_table[i].index] != kind || entry.size() != length)
            continue;
        bool equal = true;
        for (std::size_t j = 0; j < length && equal; ++j)
            equal = (kind == Folded ? upper(line[j]) : line[j]) == entry[j];
        if (equal)
            return true;
    }
    return false;
}

// Whether an entry of this kind could start the line, judged by its first two characters.
template <class Ch>
bool LineCompareIndex<Ch>::mayMatch(const Ch* line, std::size_t rawLength, Kind kind) const
{
    const Ch first = kind == Folded ? upper(line[0]) : line[0];
    // Only the low 8 bits index the filters, so wide characters sharing them pass on to hashing,
    // which settles the match.
    if (!(m_firstKinds[value(first) & 0xFF] & kind))
        return false;
    if (m_singleKinds[value(first) & 0xFF] & kind)
        return true;
    if (rawLength < 2)
        return false;
    const Ch second = kind == Folded ? upper(line[1]) : line[1];
    const std::size_t pair = pairIndex(value(first), value(second));
    return (m_pairs[kind - 1][pair / 64] >> (pair % 64)) & 1;
}

template <class Ch>
bool LineCompareIndex<Ch>::matches(const Ch* line, std::size_t rawLength) const
{
    if (m_matchesAll)
        return true;
    if (rawLength == 0 || m_maxLength == 0)
        return false;
    // Most lines start with characters no entry starts with.
    const bool exact = mayMatch(line, rawLength, Exact);
    const bool folded = mayMatch(line, rawLength, Folded);
    if (!exact && !folded)
        return false;
    const std::size_t limit = std::min(m_maxLength, rawLength);
    std::uint64_t exactHash = 0;
    std::uint64_t foldedHash = 0;
    for (std::size_t i = 0; i < limit; ++i) {
        exactHash = exactHash * kMultiplier + value(line[i]) + 1;
        foldedHash = foldedHash * kMultiplier + value(upper(line[i])) + 1;
        // At length i+1 an exact and a folded hash are both ready; each is looked up only if
        // entries of that kind have that length.
        const unsigned char kinds = m_kindsByLength[i + 1];
        if (exact && (kinds & Exact) && lookup(exactHash, i + 1, Exact, line))
            return true;
        if (folded && (kinds & Folded) && lookup(foldedHash, i + 1, Folded, line))
            return true;
    }
    return false;
}

template class LineCompareIndex<char>;
template class LineCompareIndex<char32_t>;
template class LineCompareIndex<char16_t>;

} // namespace tersa
