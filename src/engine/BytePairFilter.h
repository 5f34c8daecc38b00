#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tersa {

/**
 * Which bytes and pairs of adjacent bytes a text may hold: a superset that
 * grows as the text is edited, so that a search string with a byte or a pair
 * the text lacks is known absent without reading the text. Lets a long
 * replacement list skip its many entries that do not occur.
 */
class BytePairFilter
{
public:
    explicit BytePairFilter(const std::string& text);

    bool mayContain(const std::string& s) const;

    void addByte(unsigned char c) { set(m_bytes.data(), c); }
    void addPair(unsigned char a, unsigned char b) { set(m_pairs.data(), static_cast<std::size_t>(a) << 8 | b); }
    /** Every byte and pair of `s`. */
    void addString(const std::string& s);
    /** Every pair that starts or ends with `c`. */
    void addAnyPairWith(unsigned char c);

private:
    static void set(std::uint64_t* bits, std::size_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); }
    static bool get(const std::uint64_t* bits, std::size_t i) { return (bits[i / 64] >> (i % 64)) & 1; }

    std::array<std::uint64_t, 4> m_bytes{};
    std::array<std::uint64_t, 1024> m_pairs{};
};

} // namespace tersa
