/*
 * Converts between a document's file bytes and the view's UTF-8 by way of Unicode code points,
 * with Windows-1252 as the only encoding the switches accept. fromUtf8 is the one lossy direction:
 * it gives up at the first character the encoding cannot hold.
 */
#include "TextEncoding.h"

#include "Cp1252.h"

#include <QList>
#include <QString>

namespace TextCodec {

QByteArray toUtf8(const std::string& bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        break;
    }
    return fromU32(tersa::cp1252ToU32(bytes));
}

std::optional<std::string> fromUtf8(QByteArrayView utf8, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        break;
    }
    // QString decoding replaces malformed UTF-8 with U+FFFD, which Windows-1252 cannot hold, so
    // bad input also ends in nullopt.
    const std::u32string text = toU32(utf8);
    std::string bytes;
    bytes.reserve(text.size());
    for (char32_t c : text) {
        const int byte = tersa::unicodeToCp1252(c);
        if (byte < 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

std::u32string toU32(QByteArrayView utf8)
{
    const QList<uint> ucs4 = QString::fromUtf8(utf8).toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

QByteArray fromU32(const std::u32string& text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
}

} // namespace TextCodec
