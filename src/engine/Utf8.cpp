/*
 * Converts between bytes and code points for documents. Decoding is strict UTF-8, and an invalid
 * byte becomes the escape U+DC00 + byte; encoding writes such an escape back as the bare byte.
 * Windows-1252 goes through Cp1252.h. Detection and validation share sequenceLength and a
 * word-at-a-time ASCII skip. The Releasing variants work in 4 MB steps and call releaseConsumed
 * after each one, so the input can shrink while the output grows.
 */
#include "Utf8.h"

#include "Cp1252.h"
#include "LargeBuffer.h"

#include <algorithm>

#include <cstdint>
#include <cstring>

namespace tersa {
namespace {

// Only bytes from 0x80 on are ever escaped, because an ASCII byte is always a valid one-byte
// sequence. Escapes therefore fall in U+DC80..U+DCFF, inside the surrogates that valid UTF-8 never
// decodes to.
constexpr char32_t kEscapeBase = 0xDC00; // invalid byte b decodes to U+DC00 + b (b >= 0x80)

// The default bounds are the ordinary continuation range. The narrower bounds are for the second
// byte after E0, ED, F0 and F4.
bool isContinuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return b >= low && b <= high;
}

// Length of the valid UTF-8 sequence at pos, or 0 when the bytes there are not
// one. The ranges of the second byte exclude overlong forms, surrogates and
// code points above U+10FFFF.
std::size_t sequenceLength(std::string_view bytes, std::size_t pos)
{
    // Reading past the end yields 0, which is never a continuation byte. A sequence cut off by the
    // end of the bytes is therefore judged invalid instead of being read out of range.
    const auto at = [&](std::size_t i) {
        return pos + i < bytes.size() ? static_cast<unsigned char>(bytes[pos + i]) : 0;
    };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 0;
    // C0 and C1 could only start overlong two-byte forms, so two-byte leads start at C2. Leads
    // F5..FF and lone continuation bytes 80..BF fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by 80..9F would be an overlong form, and ED followed by A0..BF would encode
        // a surrogate D800..DFFF.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 followed by 80..8F would be overlong, and F4 followed by 90..BF would go beyond
        // U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (!isContinuation(at(1), low, high))
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(at(i)))
            return 0;
    }
    return length;
}

// The end of the run of ASCII bytes from pos, eight bytes at a time: most mail
// is mostly ASCII, and detection scans the whole text.
std::size_t asciiRunEnd(std::string_view bytes, std::size_t pos)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    // memcpy into a word avoids unaligned reads. Any byte with its high bit set stops the fast
    // loop, and the byte loop then finds the exact end of the run.
    while (pos + 8 <= bytes.size()) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + pos, sizeof word);
        if (word & kHighBits)
            break;
        pos += 8;
    }
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80)
        ++pos;
    return pos;
}

char32_t decodeSequence(std::string_view bytes, std::size_t pos, std::size_t length)
{
    // Callers pass only lengths that sequenceLength accepted, so the masks just strip the marker
    // bits. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[pos + i])); };
    switch (length) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

void appendUtf8(std::string& out, char32_t c)
{
    // An escape goes back out as the single byte it stands for, which carries undecodable input
    // through a round trip byte for byte.
    if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
        out.push_back(static_cast<char>(c - kEscapeBase));
        return;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD; // no decoder of ours produces these
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

template <class Ch>
LineBreakStyle lineBreaksOf(std::basic_string_view<Ch> text)
{
    bool crlf = false;
    bool lf = false;
    bool cr = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR followed by LF counts once, as CR LF, and the LF is skipped so it is never also
        // counted as a lone LF.
        if (text[i] == Ch('\r')) {
            if (i + 1 < text.size() && text[i + 1] == Ch('\n')) {
                crlf = true;
                ++i;
            } else {
                cr = true;
            }
        } else if (text[i] == Ch('\n')) {
            lf = true;
        }
    }
    // This counts the kinds of break seen, not the breaks themselves, so a text whose breaks are
    // all CR LF is CrLf however many it has.
    const int kinds = int(crlf) + int(lf) + int(cr);
    if (kinds == 0)
        return LineBreakStyle::None;
    if (kinds > 1)
        return LineBreakStyle::Mixed;
    return crlf ? LineBreakStyle::CrLf : lf ? LineBreakStyle::Lf : LineBreakStyle::Cr;
}

// Decodes bytes[pos, end) (a sequence may run past end) onto out; returns where it stopped.
template <class Ch>
std::size_t decodeRange(std::string_view bytes, std::size_t pos, std::size_t end, std::basic_string<Ch>& out)
{
    // A sequence that starts before end is decoded whole, so the returned position can pass end.
    // decodeReleasing carries on from that position.
    while (pos < end) {
        const std::size_t length = sequenceLength(bytes, pos);
        if (length == 0) {
            out.push_back(static_cast<Ch>(kEscapeBase + static_cast<unsigned char>(bytes[pos])));
            ++pos;
        } else {
            out.push_back(static_cast<Ch>(decodeSequence(bytes, pos, length)));
            pos += length;
        }
    }
    return pos;
}

constexpr std::size_t kReleaseStep = std::size_t{4} * 1024 * 1024;

template <class Ch>
std::basic_string<Ch> decodeReleasing(std::string& bytes, std::size_t from)
{
    const std::string_view view = bytes;
    std::basic_string<Ch> out;
    // Reserves once for the worst case of one character per remaining byte, so the output never
    // reallocates while the input is being released.
    reserveLarge(out, view.size() - std::min(from, view.size()));
    for (std::size_t pos = from; pos < view.size();) {
        // Each step decodes at most 4 MB of bytes. A sequence that straddles the step boundary is
        // finished within the step.
        pos = decodeRange(view, pos, std::min(view.size(), pos + kReleaseStep), out);
        // Called after every step with the position reached; the loop never reads a byte before
        // that position again.
        releaseConsumed(bytes, pos);
    }
    return out;
}

std::size_t utf8Length(char32_t c)
{
    // Must agree with appendUtf8 case for case, because encodeReleasing sizes its output from it.
    // An escape takes one byte, and a value that cannot be encoded takes three for U+FFFD.
    if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF)
        return 1;
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 3; // U+FFFD
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

template <class Ch>
std::string encodeReleasing(std::basic_string<Ch>& text, bool bom)
{
    // Counts the exact output size first, so the reservation is made once and never grows while
    // the text is released.
    std::size_t length = bom ? kUtf8Bom.size() : 0;
    for (const Ch c : text)
        length += utf8Length(c);
    std::string out;
    reserveLarge(out, length);
    if (bom)
        out.append(kUtf8Bom);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.size(), pos + kReleaseStep);
        for (; pos < end; ++pos)
            appendUtf8(out, text[pos]);
        releaseConsumed(text, pos);
    }
    return out;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    // Skips each ASCII run, then checks one non-ASCII sequence at a time; the first invalid
    // sequence ends the check.
    for (std::size_t pos = asciiRunEnd(bytes, 0); pos < bytes.size(); pos = asciiRunEnd(bytes, pos)) {
        const std::size_t length = sequenceLength(bytes, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

bool startsWithUtf8Bom(std::string_view bytes)
{
    // substr clamps to the bytes available, so input shorter than three bytes compares unequal
    // instead of throwing.
    return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
}

TextEncoding detectEncoding(std::string_view bytes)
{
    if (startsWithUtf8Bom(bytes))
        return TextEncoding::Utf8;
    bool nonAscii = false;
    for (std::size_t pos = asciiRunEnd(bytes, 0); pos < bytes.size(); pos = asciiRunEnd(bytes, pos)) {
        const std::size_t length = sequenceLength(bytes, pos);
        // One invalid sequence anywhere decides Windows-1252. Pure ASCII also goes to
        // Windows-1252, which reads ASCII bytes the same way.
        if (length == 0)
            return TextEncoding::Cp1252;
        nonAscii = true;
        pos += length;
    }
    return nonAscii ? TextEncoding::Utf8 : TextEncoding::Cp1252;
}

std::u32string decodeUtf8(std::string_view bytes)
{
    std::u32string out;
    // Each byte yields at most one code point, so reserving bytes.size() is enough.
    out.reserve(bytes.size());
    decodeRange(bytes, 0, bytes.size(), out);
    return out;
}

std::u32string decodeUtf8Releasing(std::string& bytes, std::size_t from)
{
    return decodeReleasing<char32_t>(bytes, from);
}

bool decodesWithinBmp(std::string_view bytes)
{
    // A byte F5..FF would only become an escape that fits in 16 bits, so this answer leans toward
    // false rather than toward a unit too narrow.
    return std::none_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0xF0; });
}

std::u16string decodeUtf8Bmp(std::string_view bytes)
{
    std::u16string out;
    reserveLarge(out, bytes.size());
    decodeRange(bytes, 0, bytes.size(), out);
    return out;
}

std::u16string decodeUtf8BmpReleasing(std::string& bytes, std::size_t from)
{
    return decodeReleasing<char16_t>(bytes, from);
}

std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::string encodeUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        appendUtf8(out, c);
    return out;
}

std::string encodeUtf8Releasing(std::u32string& text, bool bom)
{
    return encodeReleasing(text, bom);
}

std::string encodeUtf8Releasing(std::u16string& text, bool bom)
{
    return encodeReleasing(text, bom);
}

DecodedText decodeText(std::string_view bytes, TextEncoding encoding)
{
    DecodedText result;
    result.encoding = encoding;
    // Windows-1252 text has no BOM, so bom stays false on this path.
    if (encoding == TextEncoding::Cp1252) {
        result.text = cp1252ToU32(bytes);
        return result;
    }
    result.bom = startsWithUtf8Bom(bytes);
    // The BOM is removed from the text and remembered in bom, so encodeText can put it back.
    if (result.bom)
        bytes.remove_prefix(kUtf8Bom.size());
    result.text = decodeUtf8(bytes);
    return result;
}

std::string encodeText(std::u32string_view text, TextEncoding encoding, bool bom)
{
    // For Windows-1252 the bom flag is ignored.
    if (encoding == TextEncoding::Cp1252)
        return u32ToCp1252(text);
    std::string out = bom ? std::string(kUtf8Bom) : std::string();
    out += encodeUtf8(text);
    return out;
}

bool fitsCp1252(std::u32string_view text)
{
    for (char32_t c : text) {
        if (unicodeToCp1252(c) < 0)
            return false;
    }
    return true;
}

std::string fileBytesToUtf8(std::string_view file, TextEncoding encoding, bool* bom)
{
    // Only a UTF-8 file is checked for a BOM. In a Windows-1252 file the bytes EF BB BF stay three
    // ordinary characters.
    const bool hasBom = encoding == TextEncoding::Utf8 && startsWithUtf8Bom(file);
    if (bom != nullptr)
        *bom = hasBom;
    if (encoding == TextEncoding::Cp1252)
        return encodeUtf8(cp1252ToU32(file));
    // Decoding and encoding again would give the same bytes, escapes included.
    return std::string(hasBom ? file.substr(kUtf8Bom.size()) : file);
}

bool utf8ToFileBytes(std::string_view utf8, TextEncoding encoding, bool bom, std::string& out)
{
    if (encoding == TextEncoding::Utf8) {
        // The editor's bytes pass through unchanged, invalid ones included, with the BOM added in
        // front when asked for.
        out = bom ? std::string(kUtf8Bom) : std::string();
        out += utf8;
        return true;
    }
    // Decoding first lets fitsCp1252 check every character before anything is written, so out
    // stays untouched on failure.
    const std::u32string text = decodeUtf8(utf8);
    if (!fitsCp1252(text))
        return false;
    out = u32ToCp1252(text);
    return true;
}

LineBreakStyle detectLineBreaks(std::string_view text)
{
    return lineBreaksOf(text);
}

LineBreakStyle detectLineBreaks(std::u32string_view text)
{
    return lineBreaksOf(text);
}

} // namespace tersa
