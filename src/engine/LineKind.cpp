#include "LineKind.h"

#include "QuotePrefix.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace tersa {
namespace {

template <class Ch>
bool startsWith(const Ch* p, const Ch* end, std::string_view prefix)
{
    if (static_cast<std::size_t>(end - p) < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (p[i] != Ch(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

template <class Ch>
bool endsWith(const Ch* p, const Ch* end, std::string_view suffix)
{
    return static_cast<std::size_t>(end - p) >= suffix.size() && startsWith(end - suffix.size(), end, suffix);
}

template <class Ch>
Ch toLowerAscii(Ch c)
{
    return (c >= Ch('A') && c <= Ch('Z')) ? Ch(c - Ch('A') + Ch('a')) : c;
}

template <class Ch>
bool startsWithNoCase(const Ch* p, const Ch* end, std::string_view prefix)
{
    if (static_cast<std::size_t>(end - p) < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (toLowerAscii(p[i]) != Ch(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

template <class Ch>
bool isDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

template <class Ch>
bool isSpace(Ch c)
{
    return c == Ch(' ') || c == Ch('\t');
}

// The bullet "•": U+2022, byte 0x95 in Windows-1252.
template <class Ch>
bool isBullet(Ch c)
{
    if constexpr (sizeof(Ch) == 1)
        return static_cast<unsigned char>(c) == 0x95;
    else
        return c == Ch(0x2022);
}

template <class Ch>
bool isAttribution(const Ch* p, const Ch* end)
{
    if (end[-1] != Ch(':') && *p != Ch('-'))
        return false;
    if (startsWith(p, end, "-----Original Message-----") || startsWith(p, end, "----- Original Message -----"))
        return true;
    // "a écrit :" with é as one character in either encoding.
    const Ch eAcute = sizeof(Ch) == 1 ? Ch(static_cast<unsigned char>(0xE9)) : Ch(0xE9);
    const Ch* q = end;
    if (q - p >= 1 && q[-1] == Ch(':')) {
        const Ch* r = q - 1;
        while (r != p && isSpace(r[-1]))
            --r;
        if (r - p >= 7 && r[-7] == Ch('a') && r[-6] == Ch(' ') && r[-5] == eAcute && r[-4] == Ch('c')
            && r[-3] == Ch('r') && r[-2] == Ch('i') && r[-1] == Ch('t'))
            return true;
    }
    static constexpr std::string_view kVerbs[] = {" wrote:", " writes:", " schrieb:", " wrote :", " a dit :"};
    for (std::string_view verb : kVerbs) {
        if (endsWith(p, end, verb))
            return true;
    }
    return false;
}

// "Thanks,", "Best regards," "Cheers!": a short line that ends a letter or opens one.
template <class Ch>
bool isClosing(const Ch* p, const Ch* end)
{
    if (end - p > 30 || (end[-1] != Ch(',') && end[-1] != Ch('!')))
        return false;
    static constexpr std::string_view kWords[] = {
        "thanks", "thank you", "regards", "best",     "kind regards", "cheers",       "sincerely",   "greetings",
        "hi",     "hello",     "dear",    "hey",      "yours",        "all the best", "many thanks", "warm regards",
        "bye",    "ciao",      "gruss",   "viele gr", "cordialement", "merci"};
    for (std::string_view word : kWords) {
        if (startsWithNoCase(p, end, word))
            return true;
    }
    return false;
}

template <class Ch>
bool isUnderline(const Ch* p, const Ch* end)
{
    if (end - p < 3)
        return false;
    const Ch c = *p;
    if (c != Ch('=') && c != Ch('-') && c != Ch('~') && c != Ch('*') && c != Ch('_') && c != Ch('#'))
        return false;
    return std::all_of(p, end, [c](Ch x) { return x == c; });
}

template <class Ch>
bool isListItem(const Ch* p, const Ch* end)
{
    const auto spaceAt = [end](const Ch* q) { return q != end && isSpace(*q); };
    if ((*p == Ch('-') || *p == Ch('*') || *p == Ch('+') || *p == Ch('o') || isBullet(*p)) && spaceAt(p + 1))
        return true;
    const Ch* q = p;
    while (q != end && isDigit(*q))
        ++q;
    if (q != p && q - p <= 3 && q != end && (*q == Ch('.') || *q == Ch(')')) && spaceAt(q + 1))
        return true;
    // "(a)", "(1)", "[1]"
    if (*p == Ch('(') || *p == Ch('[')) {
        const Ch close = *p == Ch('(') ? Ch(')') : Ch(']');
        q = p + 1;
        while (q != end && q - p <= 4 && (isDigit(*q) || isAsciiLetter(*q)))
            ++q;
        return q != p + 1 && q != end && *q == close;
    }
    return false;
}

template <class Ch>
bool isUrlOnly(const Ch* p, const Ch* end)
{
    const Ch* q = p;
    if (*q == Ch('<'))
        ++q;
    if (*q != Ch('h') && *q != Ch('f') && *q != Ch('w'))
        return false;
    if (!startsWith(q, end, "http://") && !startsWith(q, end, "https://") && !startsWith(q, end, "ftp://")
        && !startsWith(q, end, "www."))
        return false;
    return std::none_of(p, end, isSpace<Ch>);
}

// "Name: value": a name of one to three capitalised words before ": ".
template <class Ch>
bool isField(const Ch* p, const Ch* end)
{
    if (!(*p >= Ch('A') && *p <= Ch('Z')))
        return false;
    int spaces = 0;
    for (const Ch* q = p; q != end && q - p <= 30; ++q) {
        if (*q == Ch(':'))
            return q + 1 == end || isSpace(q[1]);
        if (*q == Ch(' ')) {
            if (++spaces > 2)
                return false;
        } else if (!isAsciiLetter(*q) && *q != Ch('-') && !isDigit(*q)) {
            return false;
        }
    }
    return false;
}

template <class Ch>
bool isCodeLike(const Ch* p, const Ch* end)
{
    const Ch last = end[-1];
    if (last == Ch(';') || last == Ch('{') || last == Ch('}'))
        return true;
    if (*p != Ch('#') && *p != Ch('$') && *p != Ch('%'))
        return false;
    static constexpr std::string_view kStarts[] = {"#include", "#define", "#if", "#endif", "#else",
                                                   "#!",       "$ ",      "# ",  "% "};
    for (std::string_view start : kStarts) {
        if (startsWith(p, end, start))
            return true;
    }
    return false;
}

// What one pass over the line learns for the tests that look at all of it.
struct LineShape
{
    bool columns = false;  // a run of three spaces or a tab inside the line
    bool diagram = false;  // mostly drawing characters
    bool pipeCell = false; // " | " somewhere
};

enum CharClass : std::uint8_t { kOther = 0, kSpace = 1, kTab = 2, kDrawing = 4, kLetter = 8 };

constexpr std::uint8_t classOfAscii(unsigned c)
{
    if (c == ' ')
        return kSpace;
    if (c == '\t')
        return kTab;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80)
        return kLetter;
    switch (c) {
    case '|':
    case '+':
    case '-':
    case '/':
    case '\\':
    case '_':
    case '=':
    case '<':
    case '>':
    case '^':
    case '*': return kDrawing;
    default: return kOther;
    }
}

struct CharClassTable
{
    std::uint8_t entries[256];
    constexpr CharClassTable()
        : entries()
    {
        for (unsigned c = 0; c < 256; ++c)
            entries[c] = classOfAscii(c);
    }
};

constexpr CharClassTable kCharClasses;

template <class Ch>
std::uint8_t charClass(Ch c)
{
    const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Ch>>(c));
    return code < 256 ? kCharClasses.entries[code] : static_cast<std::uint8_t>(kLetter);
}

template <class Ch>
LineShape shapeOf(const Ch* p, const Ch* end)
{
    LineShape shape;
    std::size_t drawing = 0;
    std::size_t letters = 0;
    int run = 0;
    for (const Ch* q = p; q != end; ++q) {
        const std::uint8_t cls = charClass(*q);
        if (cls == kLetter) {
            ++letters;
            run = 0;
            continue;
        }
        if (cls == kSpace) {
            if (++run >= 3)
                shape.columns = true;
            if (q + 2 < end && q[1] == Ch('|') && q[2] == Ch(' '))
                shape.pipeCell = true;
            continue;
        }
        run = 0;
        shape.columns |= cls == kTab;
        drawing += cls == kDrawing;
    }
    shape.diagram = drawing >= 3 && drawing > letters;
    return shape;
}

// " src/file.c | 12 ++--" and " 3 files changed, ...".
template <class Ch>
bool isDiffstat(const Ch* p, const Ch* end, const LineShape& shape)
{
    const Ch last = end[-1];
    if (shape.pipeCell)
        return last == Ch('+') || last == Ch('-') || isDigit(last) || endsWith(p, end, "Bin");
    if (!isDigit(*p))
        return false;
    for (const Ch* q = p; q != end; ++q) {
        if (*q == Ch(' ') && (startsWith(q, end, " file changed") || startsWith(q, end, " files changed")))
            return true;
    }
    return false;
}

} // namespace

template <class Ch>
bool isPatchLine(const Ch* content, const Ch* end)
{
    if (content == end)
        return false;
    const Ch c = *content;
    return c == Ch(' ') || c == Ch('+') || c == Ch('-') || c == Ch('\\') || startsWith(content, end, "@@")
        || startsWith(content, end, "diff ") || startsWith(content, end, "index ");
}

template <class Ch>
LineKind classifyLine(const Ch* content, const Ch* end, std::size_t indent)
{
    while (end != content && (isSpace(end[-1]) || end[-1] == Ch('\r') || end[-1] == Ch('\n')))
        --end;
    if (content == end)
        return LineKind::Blank;
    if (startsWith(content, end, "--") && end - content == 2 && indent == 0)
        return LineKind::Signature;
    const Ch first = *content;
    if ((first == Ch('d') || first == Ch('-') || first == Ch('I') || first == Ch('@'))
        && (startsWith(content, end, "diff ") || startsWith(content, end, "--- a/")
            || startsWith(content, end, "Index: ") || startsWith(content, end, "@@ ")))
        return LineKind::DiffHeader;
    if (end - content >= 10 && std::all_of(content, end, [](Ch c) { return c == Ch('_'); }))
        return LineKind::Footer;
    if (isUnderline(content, end))
        return LineKind::Underline;
    if (isAttribution(content, end))
        return LineKind::Attribution;
    if (isListItem(content, end))
        return LineKind::ListItem;
    if (indent >= 2 || isCodeLike(content, end))
        return LineKind::Verbatim;
    const LineShape shape = shapeOf(content, end);
    if (shape.columns || shape.diagram || isDiffstat(content, end, shape))
        return LineKind::Verbatim;
    if (isUrlOnly(content, end))
        return LineKind::Url;
    if (isClosing(content, end))
        return LineKind::Closing;
    if (isField(content, end))
        return LineKind::Field;
    return LineKind::Prose;
}

template LineKind classifyLine(const char*, const char*, std::size_t);
template LineKind classifyLine(const char32_t*, const char32_t*, std::size_t);
template LineKind classifyLine(const char16_t*, const char16_t*, std::size_t);
template bool isPatchLine(const char*, const char*);
template bool isPatchLine(const char32_t*, const char32_t*);
template bool isPatchLine(const char16_t*, const char16_t*);

} // namespace tersa
