#include "IniSnapshot.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Line
{
    qsizetype start = 0;
    qsizetype size = 0;
    qsizetype equals = -1; // offset in the data of the first '=' outside quotes, -1 when none
};

/**
 * The next logical line from `pos`, as QSettings splits them: leading white
 * space and blank lines skipped, quotes and backslashes carrying a line over
 * its line break, a ';' at the start making a comment and one elsewhere
 * outside quotes ending the line. False at the end of the data.
 */
bool nextLine(QByteArrayView data, qsizetype& pos, Line& line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    while (line.start < size && isSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    while (i < size) {
        const char c = data[i];
        ++i;
        if (!isSpecial(c))
            continue;
        if (c == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == line.start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isSpace(data[i]))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line.size = i - line.start;
    return line.size > 0;
}

/**
 * A section or key name with its %XX and %UXXXX escapes decoded; false when
 * the name nests groups ('/' or '\\') or holds an escape whose reading by
 * QSettings is not certain.
 */
bool unescapeName(QByteArrayView bytes, QString& name)
{
    const QString decoded = QString::fromUtf8(bytes);
    const qsizetype size = decoded.size();
    name.clear();
    name.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const QChar c = decoded.at(i);
        if (c == u'\\' || c == u'/')
            return false;
        if (c != u'%' || i == size - 1) {
            name += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded.at(first) == u'U') {
            ++first;
            digits = 4;
        }
        if (first + digits > size) {
            name += u'%';
            ++i;
            continue;
        }
        int value = 0;
        bool hex = true;
        bool plain = true; // no character a number parser might take as a sign, space or prefix
        for (qsizetype k = first; k < first + digits; ++k) {
            const QChar d = decoded.at(k);
            const int digit = d.unicode() < 128 ? hexValue(char(d.unicode())) : -1;
            hex = hex && digit >= 0;
            plain = plain && (digit >= 0 || !(d.isSpace() || d == u'+' || d == u'-' || d == u'x' || d == u'X'));
            value = value * 16 + std::max(digit, 0);
        }
        if (!plain)
            return false;
        if (!hex) {
            name += u'%';
            ++i;
            continue;
        }
        if (value == '/' || value == '\\')
            return false;
        name += QChar(char16_t(value));
        i = first + digits;
    }
    return true;
}

void chopTrailingBlanks(QString& text, qsizetype limit)
{
    qsizetype n = text.size();
    while (n > limit && (text.at(n - 1) == u' ' || text.at(n - 1) == u'\t'))
        --n;
    text.truncate(n);
}

/** Decodes a value's bytes: escapes, quotes, and commas outside quotes making a list. */
QVariant decodeValue(QByteArrayView bytes)
{
    QString text;
    QStringList list;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;     // the current item had quotes: its trailing blanks stay
    bool chopAtEnd = true;   // an escape cut off by the end of the value keeps the blanks before it
    qsizetype chopLimit = 0; // blanks before this point came from escapes or quotes and stay
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < size && (bytes[i] == ' ' || bytes[i] == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < size) {
        const char c = bytes[i];
        if (c == '\\') {
            if (++i >= size) {
                chopAtEnd = false;
                break;
            }
            const char e = bytes[i++];
            static constexpr char kFrom[] = "abfnrtv\"?'\\";
            static constexpr char kTo[] = "\a\b\f\n\r\t\v\"?'\\";
            if (const char* hit = std::char_traits<char>::find(kFrom, sizeof kFrom - 1, e)) {
                text += QLatin1Char(kTo[hit - kFrom]);
            } else if (e == 'x' && i >= size) {
                chopAtEnd = false;
                break;
            } else if (e == 'x' && hexValue(bytes[i]) >= 0) {
                char16_t value = 0;
                while (i < size && hexValue(bytes[i]) >= 0)
                    value = char16_t((value << 4) + hexValue(bytes[i++]));
                text += QChar(value);
                chopAtEnd = i < size;
            } else if (e >= '0' && e <= '7') {
                auto value = char16_t(e - '0');
                while (i < size && bytes[i] >= '0' && bytes[i] <= '7')
                    value = char16_t((value << 3) + (bytes[i++] - '0'));
                text += QChar(value);
                chopAtEnd = i < size;
            } else if (e == '\n' || e == '\r') {
                if (i < size && (bytes[i] == '\n' || bytes[i] == '\r') && bytes[i] != e)
                    ++i; // an escaped line break, "\r\n" or "\n\r" included, is dropped
            }            // any other escaped character is dropped
            if (!chopAtEnd)
                break;
            chopLimit = text.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
            continue;
        }
        if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingBlanks(text, chopLimit);
            isList = true;
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
            continue;
        }
        qsizetype j = i + 1;
        while (j < size && bytes[j] != '\\' && bytes[j] != '"' && bytes[j] != ',')
            ++j;
        text += fromUtf8(bytes.sliced(i, j - i));
        i = j;
    }
    if (chopAtEnd && !quoted)
        chopTrailingBlanks(text, chopLimit);
    if (!isList)
        return text;
    list.append(text);
    return list;
}

bool isTyped(const QVariant& value)
{
    if (value.typeId() != QMetaType::QStringList)
        return value.toString().startsWith(u'@');
    const QStringList items = value.toStringList();
    return std::any_of(items.begin(), items.end(), [](const QString& item) { return item.startsWith(u'@'); });
}

bool isPlainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > ' ' && c < 127 && c != '%'; });
}

} // namespace

std::optional<std::vector<IniSnapshot::Value>> IniSnapshot::readSection(const QString& fileName, const QString& section)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseSection(file.readAll(), section);
}

std::optional<std::vector<IniSnapshot::Value>> IniSnapshot::parseSection(QByteArray data, const QString& wanted)
{
    if (data.startsWith("\xef\xbb\xbf"))
        data.remove(0, 3);
    const QByteArrayView text(data);
    std::vector<Value> values;
    QString section; // the current section's name; empty for the root section
    bool inWanted = wanted.isEmpty();
    QString key;
    qsizetype pos = 0;
    Line line;
    while (nextLine(text, pos, line)) {
        const QByteArrayView bytes = text.sliced(line.start, line.size);
        if (bytes.startsWith('[')) {
            qsizetype close = bytes.indexOf(']');
            if (close < 0)
                close = bytes.size();
            const QByteArrayView name = bytes.first(close).sliced(1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1));
            else if (name.isEmpty() || !unescapeName(name, section))
                return std::nullopt;
            inWanted = section == wanted;
            continue;
        }
        if (line.equals < 0)
            continue; // a comment, or a line QSettings skips as malformed
        const qsizetype equals = line.equals - line.start;
        const QByteArrayView keyBytes = bytes.first(equals).trimmed();
        // Every key is checked, for one that nests groups changes what QSettings reads elsewhere.
        if (isPlainAscii(keyBytes)) {
            if (keyBytes.contains('/') || keyBytes.contains('\\'))
                return std::nullopt;
            if (!inWanted)
                continue;
            key = QString::fromLatin1(keyBytes);
        } else if (!unescapeName(keyBytes, key)) {
            return std::nullopt;
        } else if (!inWanted) {
            continue;
        }
        QVariant value = decodeValue(bytes.sliced(equals + 1));
        if (isTyped(value))
            return std::nullopt;
        values.push_back({key, std::move(value)});
    }
    return values;
}
