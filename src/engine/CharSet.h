#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tersa {

/**
 * A set of characters tested by value. The value 0 is never a member, so a rule
 * character of 0 matches nothing. Values below 256 live in a bit table (the only
 * part a `char` set needs); larger code points in a sorted vector.
 */
template <class Ch>
class CharSet
{
public:
    void add(Ch c)
    {
        const auto v = value(c);
        if (v == 0)
            return;
        if (v < 256) {
            m_low[v >> 6] |= std::uint64_t{1} << (v & 63);
        } else {
            const auto it = std::lower_bound(m_high.begin(), m_high.end(), v);
            if (it == m_high.end() || *it != v)
                m_high.insert(it, v);
        }
    }

    bool contains(Ch c) const
    {
        const auto v = value(c);
        if (v < 256)
            return (m_low[v >> 6] >> (v & 63)) & 1;
        return std::binary_search(m_high.begin(), m_high.end(), v);
    }

    bool empty() const
    {
        return m_high.empty() && std::all_of(m_low.begin(), m_low.end(), [](std::uint64_t w) { return w == 0; });
    }

private:
    static std::uint32_t value(Ch c)
    {
        if constexpr (sizeof(Ch) == 1)
            return static_cast<unsigned char>(c);
        else
            return static_cast<std::uint32_t>(c);
    }

    std::array<std::uint64_t, 4> m_low{};
    std::vector<std::uint32_t> m_high;
};

} // namespace tersa
