#pragma once

#include "ReconstructRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tersa {

/**
 * The line comparison list prepared for many lookups: whether any entry equals
 * the first characters of a line (after upper-casing both for entries that
 * ignore case). Entries are hashed by length, so a line costs one pass over at
 * most as many characters as the longest entry, however long the list is; a
 * filter on the first two characters rejects most lines before any hashing.
 */
template <class Ch>
class LineCompareIndex
{
public:
    LineCompareIndex(const std::vector<LineCompare<Ch>>& list, Ch (*toUpper)(Ch));

    bool empty() const { return m_keys.empty(); }

    /** True when an entry no longer than `rawLength` matches the start of `line`. */
    bool matches(const Ch* line, std::size_t rawLength) const;

private:
    enum Kind : unsigned char { Exact = 1, Folded = 2 };

    Ch upper(Ch c) const;
    static std::uint32_t value(Ch c);
    static std::uint64_t key(std::uint64_t hash, std::size_t length, Kind kind);
    static std::size_t pairIndex(std::uint32_t first, std::uint32_t second);
    bool mayMatch(const Ch* line, std::size_t rawLength, Kind kind) const;
    bool lookup(std::uint64_t hash, std::size_t length, Kind kind, const Ch* line) const;
    void insert(std::uint64_t key, std::uint32_t index);

    struct Slot
    {
        std::uint64_t key = 0;
        std::uint32_t index = kEmpty;
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

    Ch (*m_toUpper)(Ch) = nullptr;
    std::array<Ch, 256> m_upperTable{}; // used for `char`
    bool m_matchesAll = false;          // an empty entry matches every line
    std::size_t m_maxLength = 0;
    std::vector<unsigned char> m_kindsByLength;     // Kind bits of the entries of each length
    std::array<unsigned char, 256> m_firstKinds{};  // Kind bits of entries by first character (low 8 bits)
    std::array<unsigned char, 256> m_singleKinds{}; // Kind bits of the entries of length 1, by character
    std::vector<std::uint64_t> m_pairs[2];          // bits: first two characters (low 8 bits each), by Kind - 1
    std::vector<std::basic_string<Ch>> m_keys;      // upper-cased for Folded entries
    std::vector<Kind> m_keyKinds;
    std::vector<Slot> m_table; // open addressing, a power of two in size
};

} // namespace tersa
