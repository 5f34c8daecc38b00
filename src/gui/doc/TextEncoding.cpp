/*
 * Converts between a document file's bytes and the view's UTF-8 text by handing each request to
 * the tersa engine and wrapping its std::string interface in Qt byte arrays and views. Loading
 * runs detect and then toUtf8, which strips a UTF-8 BOM and reports it; saving runs fromUtf8 with
 * the same encoding and BOM flag. Those two calls must agree for a file's bytes to come back as
 * they were. The remaining functions supply code-point conversion and the names the status bar
 * shows.
 */
#include "doc/TextEncoding.h"

#include "Cp1252.h"
#include "Utf8.h"

namespace TextCodec {
namespace {

// Only Utf8 maps to the engine's Utf8; every other value maps to Cp1252.
tersa::TextEncoding engineEncoding(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? tersa::TextEncoding::Utf8 : tersa::TextEncoding::Cp1252;
}

// A view over the same bytes, with no copy: it stays valid only while the array it came from is
// alive and unchanged.
std::string_view bytesOf(QByteArrayView view)
{
    return {view.data(), static_cast<std::size_t>(view.size())};
}

// The three-byte UTF-8 byte order mark.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One pass, straight into the widget's buffer (large documents: no text of
// four bytes a character on the way).
QByteArray cp1252ToUtf8(std::string_view bytes)
{
    // The exact output length is measured first, so the array is allocated once, left
    // uninitialized, and filled by the converter.
    QByteArray utf8(static_cast<qsizetype>(tersa::cp1252Utf8Length(bytes)), Qt::Uninitialized);
    tersa::cp1252ToUtf8(bytes, utf8.data());
    return utf8;
}

} // namespace

TextEncoding detect(const std::string& bytes)
{
    return tersa::detectEncoding(bytes) == tersa::TextEncoding::Utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QByteArray toUtf8(const std::string& bytes, TextEncoding encoding, bool* bom)
{
    // Only a UTF-8 file can carry a BOM here; a Windows-1252 file starting with those bytes keeps
    // them as three characters.
    const bool hasBom = encoding == TextEncoding::Utf8 && std::string_view(bytes).starts_with(kUtf8Bom);
    if (bom != nullptr)
        *bom = hasBom;
    // bom has already been written by this point, and it is always false for Windows-1252.
    if (encoding == TextEncoding::Windows1252)
        return cp1252ToUtf8(bytes);
    // The view keeps a UTF-8 file's bytes as they are, stray bytes included.
    const std::string_view text = std::string_view(bytes).substr(hasBom ? kUtf8Bom.size() : 0);
    // Example: the bytes EF BB BF 'h' 'i' give "hi", with *bom set to true.
    return {text.data(), static_cast<qsizetype>(text.size())};
}

std::optional<std::string> fromUtf8(QByteArrayView utf8, TextEncoding encoding, bool bom)
{
    std::string bytes;
    // Windows-1252 tries the direct converter first; when it returns false, the text falls through
    // to the general converter with the Cp1252 engine encoding.
    if (encoding == TextEncoding::Windows1252 && tersa::utf8ToCp1252(bytesOf(utf8), bytes))
        return bytes;
    // A false from the general converter means the encoding cannot hold some character, which the
    // caller sees as no value.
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
    return {utf8.data(), static_cast<qsizetype>(utf8.size())};
}

QString name(TextEncoding encoding, bool bom)
{
    if (encoding == TextEncoding::Windows1252)
        return QStringLiteral("Windows-1252");
    // The BOM flag only changes the name for UTF-8.
    return bom ? QStringLiteral("UTF-8 with BOM") : QStringLiteral("UTF-8");
}

QString lineBreakName(QByteArrayView text)
{
    switch (tersa::detectLineBreaks(bytesOf(text))) {
    case tersa::LineBreakStyle::CrLf: return QStringLiteral("CR LF");
    case tersa::LineBreakStyle::Lf: return QStringLiteral("LF");
    case tersa::LineBreakStyle::Cr: return QStringLiteral("CR");
    case tersa::LineBreakStyle::Mixed: return QStringLiteral("Mixed");
    // None, and any value the switch does not list, end at the empty string.
    case tersa::LineBreakStyle::None: break;
    }
    return {};
}

} // namespace TextCodec
