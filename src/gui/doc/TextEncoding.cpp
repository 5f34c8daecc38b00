#include "doc/TextEncoding.h"

#include "Utf8.h"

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

} // namespace

TextEncoding detect(const std::string& bytes)
{
    return tersa::detectEncoding(bytes) == tersa::TextEncoding::Utf8 ? TextEncoding::Utf8
                                                                      : TextEncoding::Windows1252;
}

QByteArray toUtf8(const std::string& bytes, TextEncoding encoding, bool* bom)
{
    const std::string utf8 = tersa::fileBytesToUtf8(bytes, engineEncoding(encoding), bom);
    return QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::optional<std::string> fromUtf8(QByteArrayView utf8, TextEncoding encoding, bool bom)
{
    std::string bytes;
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
