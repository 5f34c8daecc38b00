#include "doc/TextEncoding.h"

#include "Cp1252.h"
#include "Utf8.h"

#include <array>

namespace TextCodec {
namespace {

tersa::TextEncoding engineEncoding(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? tersa::TextEncoding::Utf8 : tersa::TextEncoding::Cp1252;
}

std::string_view bytesOf(QByteArrayView view)
{
    return {view.data(), static_cast<std::size_t>(view.size())};
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The UTF-8 form of every Windows-1252 byte, for a conversion in one pass
// (large documents: no text of four bytes a character on the way).
struct Utf8Form
{
    char bytes[3];
    int length;
};

const std::array<Utf8Form, 256>& utf8Forms()
{
    static const std::array<Utf8Form, 256> forms = [] {
        std::array<Utf8Form, 256> table{};
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t c = tersa::cp1252ToUnicode(static_cast<unsigned char>(byte));
            Utf8Form& form = table[static_cast<std::size_t>(byte)];
            if (c < 0x80) {
                form = {{static_cast<char>(c)}, 1};
            } else if (c < 0x800) {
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

QByteArray cp1252ToUtf8(std::string_view bytes)
{
    const auto& forms = utf8Forms();
    qsizetype length = 0;
    for (unsigned char byte : bytes)
        length += forms[byte].length;
    QByteArray utf8(length, Qt::Uninitialized);
    char* out = utf8.data();
    for (unsigned char byte : bytes) {
        const Utf8Form& form = forms[byte];
        for (int i = 0; i < form.length; ++i)
            *out++ = form.bytes[i];
    }
    return utf8;
}

// Windows-1252 bytes of well-formed UTF-8; false for anything else (a character
// Windows-1252 lacks, or bytes that are no UTF-8), which the general path decides.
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
        const int byte = tersa::unicodeToCp1252(c);
        if (byte < 0)
            return false;
        out.push_back(static_cast<char>(byte));
    }
    return true;
}

} // namespace

TextEncoding detect(const std::string& bytes)
{
    return tersa::detectEncoding(bytes) == tersa::TextEncoding::Utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QByteArray toUtf8(const std::string& bytes, TextEncoding encoding, bool* bom)
{
    const bool hasBom = encoding == TextEncoding::Utf8 && std::string_view(bytes).starts_with(kUtf8Bom);
    if (bom != nullptr)
        *bom = hasBom;
    if (encoding == TextEncoding::Windows1252)
        return cp1252ToUtf8(bytes);
    // The view keeps a UTF-8 file's bytes as they are, stray bytes included.
    const std::string_view text = std::string_view(bytes).substr(hasBom ? kUtf8Bom.size() : 0);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<std::string> fromUtf8(QByteArrayView utf8, TextEncoding encoding, bool bom)
{
    std::string bytes;
    if (encoding == TextEncoding::Windows1252 && utf8ToCp1252(bytesOf(utf8), bytes))
        return bytes;
    if (!tersa::utf8ToFileBytes(bytesOf(utf8), engineEncoding(encoding), bom, bytes))
        return std::nullopt;
    return bytes;
}

std::u32string toU32(QByteArrayView utf8)
{
    return tersa::decodeUtf8(bytesOf(utf8));
}

QByteArray fromU32(const std::u32string& text)
{
    const std::string utf8 = tersa::encodeUtf8(text);
    return QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString name(TextEncoding encoding, bool bom)
{
    if (encoding == TextEncoding::Windows1252)
        return QStringLiteral("Windows-1252");
    return bom ? QStringLiteral("UTF-8 with BOM") : QStringLiteral("UTF-8");
}

QString lineBreakName(QByteArrayView text)
{
    switch (tersa::detectLineBreaks(bytesOf(text))) {
    case tersa::LineBreakStyle::CrLf: return QStringLiteral("CR LF");
    case tersa::LineBreakStyle::Lf: return QStringLiteral("LF");
    case tersa::LineBreakStyle::Cr: return QStringLiteral("CR");
    case tersa::LineBreakStyle::Mixed: return QStringLiteral("Mixed");
    case tersa::LineBreakStyle::None: break;
    }
    return {};
}

} // namespace TextCodec
