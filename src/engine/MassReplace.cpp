#include "MassReplace.h"

#include "BytePairFilter.h"
#include "MoveDown.h"
#include "SubstringFinder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tersa {
namespace {

// Reports nothing; for texts without a byte pair filter.
struct NoSeams
{
    template <class Ch>
    void operator()(const Ch* /*before*/, const Ch* /*first*/, const Ch* /*after*/) const
    {
    }
};

// Replaces every occurrence of one entry. `seam(before, first, after)` hears of
// each replacement: the character written before it (or null), the first
// character of the replacement and the one after the occurrence (or null).
template <class Ch, class Seam = NoSeams>
bool replaceAll(std::basic_string<Ch>& text, const Replacement<Ch>& entry, Seam&& seam = {})
{
    const std::size_t n = entry.search.size();
    const std::size_t m = entry.replace.size();
    if (n == 0) {
        // The empty selection at the start counts as one match, and only once.
        text.insert(0, entry.replace);
        return true;
    }
    const SubstringFinder<Ch> finder(entry.search);
    Ch* const begin = text.data();
    const Ch* const end = begin + text.size();
    const Ch* hit = finder.find(begin, end);
    if (hit == end)
        return false;
    if (m <= n) {
        // Never longer than the original: rewrite in place.
        Ch* write = begin + (hit - begin);
        const Ch* read = hit;
        while (hit != end) {
            write = moveDown(read, hit, write);
            seam(write == begin ? nullptr : write - 1, m ? entry.replace.data() : nullptr,
                 hit + n == end ? nullptr : hit + n);
            write = std::copy(entry.replace.begin(), entry.replace.end(), write);
            read = hit + n;
            hit = finder.find(read, end);
        }
        write = moveDown(read, end, write);
        text.resize(static_cast<std::size_t>(write - begin));
        return true;
    }
    // Longer: count first so the result is allocated once, at its exact size.
    std::size_t count = 0;
    for (const Ch* h = hit; h != end; h = finder.find(h + n, end))
        ++count;
    std::basic_string<Ch> out;
    out.reserve(text.size() + count * (m - n));
    const Ch* read = begin;
    while (hit != end) {
        out.append(read, hit);
        seam(out.empty() ? nullptr : &out.back(), entry.replace.data(), hit + n == end ? nullptr : hit + n);
        out.append(entry.replace);
        read = hit + n;
        hit = finder.find(read, end);
    }
    out.append(read, end);
    text.swap(out);
    return true;
}

// A long list of byte strings: entries whose bytes or byte pairs the text
// lacks are skipped without a pass over the text. The filter learns every
// pair a replacement can create: inside the replacement, at both its seams,
// and between two replacements side by side.
void replaceFiltered(std::string& text, const Replacement<char>& entry, BytePairFilter& filter)
{
    if (!entry.search.empty() && !filter.mayContain(entry.search))
        return;
    const auto u = [](const char* c) { return static_cast<unsigned char>(*c); };
    const bool changed = replaceAll(text, entry, [&](const char* before, const char* first, const char* after) {
        const char* last = first ? entry.replace.data() + entry.replace.size() - 1 : before;
        if (before && first)
            filter.addPair(u(before), u(first));
        const char* next = first ? last : before;
        if (next && after)
            filter.addPair(u(next), u(after));
    });
    if (changed) {
        filter.addString(entry.replace);
        if (!entry.replace.empty())
            filter.addPair(static_cast<unsigned char>(entry.replace.back()),
                           static_cast<unsigned char>(entry.replace.front()));
        if (entry.search.empty() && !entry.replace.empty() && text.size() > entry.replace.size())
            filter.addPair(static_cast<unsigned char>(entry.replace.back()),
                           static_cast<unsigned char>(text[entry.replace.size()]));
    }
}

bool isCharToChar(const Replacement<char>& entry)
{
    return entry.search.size() == 1 && entry.replace.size() == 1;
}

// Applies a byte translation table. A few changed bytes (the usual case: the
// four typographic quotes) are replaced sixteen at a time by compare and blend;
// when they all have the top bit set, blocks of plain ASCII are skipped at once.
void translate(std::string& text, const std::array<unsigned char, 256>& table)
{
    std::vector<std::pair<unsigned char, unsigned char>> changes;
    bool onlyHighBytes = true;
    for (int i = 0; i < 256; ++i) {
        if (table[i] != i) {
            changes.emplace_back(static_cast<unsigned char>(i), table[i]);
            onlyHighBytes = onlyHighBytes && i >= 0x80;
        }
    }
    if (changes.empty())
        return;
    auto* p = reinterpret_cast<unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    if (changes.size() <= 8) {
        for (; i + 16 <= size; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            if (onlyHighBytes && _mm_movemask_epi8(x) == 0)
                continue;
            __m128i r = x;
            for (const auto& [from, to] : changes) {
                const __m128i hit = _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(from)));
                r = _mm_or_si128(_mm_andnot_si128(hit, r), _mm_and_si128(hit, _mm_set1_epi8(static_cast<char>(to))));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), r);
        }
    }
#endif
    for (; i < size; ++i)
        p[i] = table[p[i]];
}

} // namespace

template <class Ch>
void MassReplace(std::basic_string<Ch>& text, const std::vector<Replacement<Ch>>& list)
{
    // Worth its one pass over the text only when many entries need passes of their own.
    std::unique_ptr<BytePairFilter> filter;
    if constexpr (sizeof(Ch) == 1) {
        const auto passes =
            std::count_if(list.begin(), list.end(), [](const Replacement<char>& e) { return !isCharToChar(e); });
        if (passes >= 8)
            filter = std::make_unique<BytePairFilter>(text);
    }
    std::size_t i = 0;
    while (i < list.size()) {
        if constexpr (sizeof(Ch) == 1) {
            // Consecutive one-byte-for-one-byte entries compose into one table:
            // a byte goes through the entries in order, as it would one by one.
            if (isCharToChar(list[i])) {
                std::array<unsigned char, 256> table;
                for (int b = 0; b < 256; ++b)
                    table[b] = static_cast<unsigned char>(b);
                for (; i < list.size() && isCharToChar(list[i]); ++i) {
                    const auto from = static_cast<unsigned char>(list[i].search[0]);
                    const auto to = static_cast<unsigned char>(list[i].replace[0]);
                    std::replace(table.begin(), table.end(), from, to);
                }
                translate(text, table);
                if (filter) {
                    for (int b = 0; b < 256; ++b) {
                        if (table[b] != b)
                            filter->addAnyPairWith(table[b]);
                    }
                }
                continue;
            }
            if (filter) {
                replaceFiltered(text, list[i], *filter);
                ++i;
                continue;
            }
        }
        replaceAll(text, list[i]);
        ++i;
    }
}

template void MassReplace(std::string&, const std::vector<Replacement<char>>&);
template void MassReplace(std::u32string&, const std::vector<Replacement<char32_t>>&);
template void MassReplace(std::u16string&, const std::vector<Replacement<char16_t>>&);

} // namespace tersa
