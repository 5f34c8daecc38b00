#include "MassReplace.h"

#include "SubstringFinder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tersa {
namespace {

template <class Ch>
Ch* moveDown(const Ch* from, const Ch* to, Ch* dest)
{
    if (dest != from)
        std::copy(from, to, dest);
    return dest + (to - from);
}

template <class Ch>
void replaceAll(std::basic_string<Ch>& text, const Replacement<Ch>& entry)
{
    const std::size_t n = entry.search.size();
    const std::size_t m = entry.replace.size();
    if (n == 0) {
        // The empty selection at the start counts as one match, and only once.
        text.insert(0, entry.replace);
        return;
    }
    const SubstringFinder<Ch> finder(entry.search);
    Ch* const begin = text.data();
    const Ch* const end = begin + text.size();
    const Ch* hit = finder.find(begin, end);
    if (hit == end)
        return;
    if (m <= n) {
        // Never longer than the original: rewrite in place.
        Ch* write = begin + (hit - begin);
        const Ch* read = hit;
        while (hit != end) {
            write = moveDown(read, hit, write);
            write = std::copy(entry.replace.begin(), entry.replace.end(), write);
            read = hit + n;
            hit = finder.find(read, end);
        }
        write = moveDown(read, end, write);
        text.resize(static_cast<std::size_t>(write - begin));
        return;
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
        out.append(entry.replace);
        read = hit + n;
        hit = finder.find(read, end);
    }
    out.append(read, end);
    text.swap(out);
}

bool isCharToChar(const Replacement<char>& entry)
{
    return entry.search.size() == 1 && entry.replace.size() == 1;
}

// Applies a byte translation table. When every byte it changes has the top bit
// set (the usual case: typographic quotes), eight plain ASCII bytes at a time
// are recognised with one test and skipped.
void translate(std::string& text, const std::array<unsigned char, 256>& table)
{
    bool changes = false;
    bool onlyHighBytes = true;
    for (int i = 0; i < 256; ++i) {
        if (table[i] != i) {
            changes = true;
            onlyHighBytes = onlyHighBytes && i >= 0x80;
        }
    }
    if (!changes)
        return;
    auto* p = reinterpret_cast<unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    if (onlyHighBytes) {
        for (; i + 32 <= size; i += 32) {
            std::uint64_t w[4];
            std::memcpy(w, p + i, 32);
            if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL) == 0)
                continue;
            for (std::size_t j = i; j < i + 32; ++j)
                p[j] = table[p[j]];
        }
    }
    for (; i < size; ++i)
        p[i] = table[p[i]];
}

} // namespace

template <class Ch>
void MassReplace(std::basic_string<Ch>& text, const std::vector<Replacement<Ch>>& list)
{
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
                continue;
            }
        }
        replaceAll(text, list[i]);
        ++i;
    }
}

template void MassReplace(std::string&, const std::vector<Replacement<char>>&);
template void MassReplace(std::u32string&, const std::vector<Replacement<char32_t>>&);

} // namespace tersa
