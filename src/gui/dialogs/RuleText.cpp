/*
 * Converts between the bytes rule lists store and the text Qt shows, and spells out text that
 * would otherwise show as nothing. Bytes without the UTF-8 flag go through the Windows-1252
 * mapping in Cp1252.h; flagged bytes are read as UTF-8.
 */
#include "dialogs/RuleText.h"

#include "Cp1252.h"

#include <algorithm>

namespace RuleText {

QString toQString(const std::string& bytes)
{
    const std::u32string codePoints = tersa::cp1252ToU32(bytes);
    return QString::fromUcs4(codePoints.data(), qsizetype(codePoints.size()));
}

QString toQString(const std::string& bytes, bool utf8)
{
    return utf8 ? QString::fromStdString(bytes) : toQString(bytes);
}

int byteOf(QChar ch)
{
    // A surrogate is half of a character outside the BMP, which no single byte can hold, so it
    // gives -1 without a lookup.
    return ch.isSurrogate() ? -1 : tersa::unicodeToCp1252(char32_t(ch.unicode()));
}

QString fromByte(unsigned char byte)
{
    return QString(QChar(char16_t(tersa::cp1252ToUnicode(byte))));
}

QString visible(const QString& text)
{
    // Text is rewritten only when it is non-empty and every character is a space or non-printing:
    // "a b" stays as it is, while " \t" becomes "␣\t".
    const bool blank =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace() || !c.isPrint(); });
    if (!blank)
        return text;
    QString shown;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u' ': shown += QChar(0x2423); break; // OPEN BOX, the usual sign for a space
        case u'\t': shown += QStringLiteral("\\t"); break;
        case u'\n': shown += QStringLiteral("\\n"); break;
        case u'\r': shown += QStringLiteral("\\r"); break;
        default: shown += QStringLiteral("[U+%1]").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper(); break;
        }
    }
    return shown;
}

} // namespace RuleText
