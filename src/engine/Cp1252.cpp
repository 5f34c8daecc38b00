/*
 * Converts between Windows-1252 bytes, code points and UTF-8. cp1252ToUnicode and unicodeToCp1252
 * are inverse single-character maps, and the case and string helpers are built on them.
 * Byte-to-UTF-8 conversion reads a lazily built table of 256 encoded forms and never makes code
 * points. The reverse path decodes UTF-8 by hand and fails on anything the byte set cannot hold.
 */
#include "Cp1252.h"

#include <array>

namespace tersa {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the bytes are Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char32_t cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// ASCII and U+00A0 to U+00FF map to the byte of the same value. Anything else is found by a linear
// search of the 32 table entries, so a code point from 0x80 to 0x9F maps only if the table lists
// it.
int unicodeToCp1252(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

char cp1252ToUpper(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    // Lower-case letters drop by 0x20, for example 'a' 0x61 to 0x41 and 0xE9 to 0xC9. 0xF7 lies
    // inside the range but stays unchanged. The four pairs below do not follow the 0x20 offset.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return byte;
    }
}

// Goes through the byte and back, so U+00E9 becomes 0xE9, then 0xC9, then U+00C9. A code point
// with no byte is returned unchanged.
char32_t cp1252ToUpperU32(char32_t codePoint)
{
    const int byte = unicodeToCp1252(codePoint);
    if (byte < 0)
        return codePoint;
    return cp1252ToUnicode(static_cast<unsigned char>(cp1252ToUpper(static_cast<char>(byte))));
}

std::u32string cp1252ToU32(std::string_view bytes)
{
    std::u32string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.push_back(cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string u32ToCp1252(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        const int b = unicodeToCp1252(c);
        // Unlike utf8ToCp1252, this never fails: each unmappable character costs one '?'.
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

namespace {

// The UTF-8 bytes of each Windows-1252 byte, for converting without code points.
struct Utf8Form
{
    char bytes[3];
    int length;
};

const std::array<Utf8Form, 256>& utf8Forms()
{
    // The lambda runs once, on first use. The language makes that first initialisation
    // thread-safe.
    static const std::array<Utf8Form, 256> forms = [] {
        std::array<Utf8Form, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t c = cp1252ToUnicode(static_cast<unsigned char>(byte));
            Utf8Form& form = table[static_cast<std::size_t>(byte)];
            if (c < 0x80) {
                form = {{static_cast<char>(c)}, 1};
            } else if (c < 0x800) {
                // Two-byte form carrying 11 bits. Example: byte 0xE9 is U+00E9, giving 0xC0|3 =
                // 0xC3, then 0x80|0x29 = 0xA9.
                form = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
            } else {
                form = {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (c & 0x3F))},
                        3};
            }
        }
        return table;
    }();
    return forms;
}

} // namespace

// Sums the table lengths, so the caller can size a buffer before calling the pointer overload.
std::size_t cp1252Utf8Length(std::string_view bytes)
{
    const auto& forms = utf8Forms();
    std::size_t length = 0;
    for (unsigned char byte : bytes)
        length += static_cast<std::size_t>(forms[byte].length);
    return length;
}

char* cp1252ToUtf8(std::string_view bytes, char* out)
{
    const auto& forms = utf8Forms();
    for (unsigned char byte : bytes) {
        const Utf8Form& form = forms[byte];
        for (int i = 0; i < form.length; ++i)
            *out++ = form.bytes[i];
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    // Allocates once at the exact length and then fills it in place, with no growth while writing.
    std::string utf8(cp1252Utf8Length(bytes), '\0');
    cp1252ToUtf8(bytes, utf8.data());
    return utf8;
}

// out is cleared first and may hold a partial result when false is returned. Only one- to
// three-byte sequences are accepted. Four-byte leads, stray continuation bytes and truncated
// sequences fall to the final else.
bool utf8ToCp1252(std::string_view utf8, std::string& out)
{
    out.clear();
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p++));
            continue;
        }
        char32_t c = 0;
        if ((*p & 0xE0) == 0xC0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            c = (static_cast<char32_t>(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
            // Rejects overlong forms. For example, C1 81 decodes to 0x41 and is refused rather
            // than read as 'A'.
            if (c < 0x80)
                return false;
        } else if ((*p & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            c = (static_cast<char32_t>(p[0] & 0x0F) << 12) | (static_cast<char32_t>(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            p += 3;
            if (c < 0x800)
                return false;
        } else {
            return false;
        }
        const int byte = unicodeToCp1252(c);
        if (byte < 0)
            return false;
        out.push_back(static_cast<char>(byte));
    }
    return true;
}

} // namespace tersa
