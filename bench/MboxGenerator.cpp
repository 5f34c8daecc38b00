/*
 * Produces mbox messages one at a time from its own splitmix64 state. Each message() call numbers
 * the message and takes a body from a CorpusGenerator seeded by the next draw. The message number
 * picks one of five encodings, and every tenth message, counting from the seventh, is also wrapped
 * with a random attachment. The helpers encode the body as quoted-printable, base64 or HTML, and
 * escapeFromLines runs last on the body.
 */
#include "MboxGenerator.h"

#include "CorpusGenerator.h"
#include "Cp1252.h"
#include "Utf8.h"

#include <cstdio>

namespace tersa::bench {

namespace {

// Both lists are drawn with below(5), which matches their five entries each.
const char* const kNames[] = {"=?ISO-8859-1?Q?Ren=E9e_Dupr=E9?=", "Tom Baker",
                              "=?UTF-8?B?SsO8cmdlbiBNw7xsbGVy?=", "\"Doe, Jane\"", "Ana Lopez"};
const char* const kSubjects[] = {"Re: Quarterly figures",
                                 "=?UTF-8?Q?Fwd:_R=C3=A9union_=C3=A0_10_h?=", "Minutes of the meeting",
                                 "=?ISO-8859-1?Q?Re:_Caf=E9_plans?=", "Fw: Fw: travel"};

std::string quotedPrintable(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    size_t column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += '\n';
            column = 0;
            continue;
        }
        const bool lastOnLine = i + 1 == text.size() || text[i + 1] == '\n';
        std::string piece;
        // These are written as =XY: '=', bytes from 0x7F up, control bytes such as tab and CR, and
        // a space just before a line end or the end of the text.
        if (c == '=' || c >= 0x7F || c < 0x20 || (c == ' ' && lastOnLine)) {
            piece = {'=', hex[c >> 4], hex[c & 15]};
        } else {
            piece = std::string(1, static_cast<char>(c));
        }
        // A soft break comes before any piece that would pass 75 columns, so an escape is never
        // split.
        if (column + piece.size() > 75) {
            out += "=\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    }
    return out;
}

std::string base64(const std::string& data)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t column = 0;
    for (size_t i = 0; i < data.size(); i += 3) {
        const unsigned b0 = static_cast<unsigned char>(data[i]);
        const unsigned b1 = i + 1 < data.size() ? static_cast<unsigned char>(data[i + 1]) : 0;
        const unsigned b2 = i + 2 < data.size() ? static_cast<unsigned char>(data[i + 2]) : 0;
        out += table[b0 >> 2];
        out += table[((b0 & 3) << 4) | (b1 >> 4)];
        // A short last group is padded with zero bits and '='. For example, two remaining bytes
        // give three table characters and one '='.
        out += i + 1 < data.size() ? table[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out += i + 2 < data.size() ? table[b2 & 63] : '=';
        // A newline follows every 19 groups, which is 76 characters.
        if ((column += 4) == 76) {
            out += '\n';
            column = 0;
        }
    }
    return out + "\n";
}

std::string html(const std::string& text)
{
    std::string out = "<html><body><p>";
    for (const char c : text) {
        if (c == '\n')
            out += "<br>\n";
        else if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out + "</p></body></html>\n";
}

/** mbox quoting: a body line that starts with "From " gets a '>'. */
std::string escapeFromLines(const std::string& text)
{
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        // compare clips at the end of the text, so a tail shorter than five bytes simply fails to
        // match.
        if (text.compare(start, 5, "From ") == 0)
            out += '>';
        out.append(text, start, end - start);
        start = end;
    }
    return out;
}

} // namespace

MboxGenerator::MboxGenerator(std::uint64_t seed)
    : m_state(seed)
{
}

std::uint64_t MboxGenerator::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string MboxGenerator::headers(const std::string& subject)
{
    char date[64];
    std::snprintf(date, sizeof date, "Date: Mon, %zu Mar 2025 %02zu:%02zu:00 +0100\n", 1 + below(28), below(24),
                  below(60));
    // Message-ID uses m_count, which message() increments before it calls headers.
    return std::string("From: ") + kNames[below(5)] + " <sender" + std::to_string(below(100)) + "@example.org>\n"
        + "To: list@example.org\n" + "Subject: " + subject + "\n" + date + "Message-ID: <" + std::to_string(m_count)
        + "@example.org>\nMIME-Version: 1.0\n";
}

std::string MboxGenerator::bodyText()
{
    CorpusGenerator corpus(next(), CorpusGenerator::LineEnding::Lf);
    std::string text = corpus.generate(1500 + below(6000));
    const size_t lastBreak = text.rfind('\n');
    // generate may cut the last line, so everything after the final '\n' is dropped; text with no
    // newline becomes empty.
    text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    return text;
}

std::string MboxGenerator::message()
{
    ++m_count;
    const std::string text = bodyText(); // Windows-1252
    std::string body;
    std::string type;
    // The first message (count 1) is quoted-printable, count 5 is plain 8bit, and so on in a
    // cycle.
    switch (m_count % 5) {
    case 0:
        type = "Content-Type: text/plain; charset=windows-1252\nContent-Transfer-Encoding: 8bit\n";
        body = text;
        break;
    case 1:
        type = "Content-Type: text/plain; charset=windows-1252\nContent-Transfer-Encoding: quoted-printable\n";
        body = quotedPrintable(text);
        break;
    case 2:
        type = "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n";
        body = base64(encodeUtf8(cp1252ToU32(text)));
        break;
    case 3:
        type = "Content-Type: multipart/alternative; boundary=\"alt-" + std::to_string(m_count) + "\"\n";
        body = "--alt-" + std::to_string(m_count) + "\nContent-Type: text/plain; charset=utf-8\n"
            + "Content-Transfer-Encoding: quoted-printable\n\n" + quotedPrintable(encodeUtf8(cp1252ToU32(text)))
            + "\n--alt-" + std::to_string(m_count) + "\nContent-Type: text/html; charset=utf-8\n"
            + "Content-Transfer-Encoding: quoted-printable\n\n" + quotedPrintable(html(encodeUtf8(cp1252ToU32(text))))
            + "\n--alt-" + std::to_string(m_count) + "--\n";
        break;
    default:
        type = "Content-Type: text/plain; charset=windows-1252; format=flowed; delsp=yes\n"
               "Content-Transfer-Encoding: 8bit\n";
        body = text;
        break;
    }
    // Counts 7, 17 and 27 are all 2 modulo 5, so every attachment wraps a base64 utf-8 text part.
    if (m_count % 10 == 7) {
        std::string attachment(2000 + below(6000), '\0');
        for (char& c : attachment)
            c = static_cast<char>(next());
        const std::string boundary = "mix-" + std::to_string(m_count);
        // The inner part reuses type as its own header, so type is replaced only after this line.
        body = "--" + boundary + "\n" + type + "\n" + body + "\n--" + boundary
            + "\nContent-Type: application/pdf; name=\"scan.pdf\"\nContent-Disposition: attachment; "
              "filename=\"scan.pdf\"\n"
            + "Content-Transfer-Encoding: base64\n\n" + base64(attachment) + "--" + boundary + "--\n";
        type = "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\n";
    }
    return "From sender@example.org Mon Mar  3 10:00:00 2025\n" + headers(kSubjects[below(5)]) + type + "\n"
        + escapeFromLines(body) + "\n";
}

} // namespace tersa::bench
