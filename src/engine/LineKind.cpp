#include "LineKind.h"

#include "QuotePrefix.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    std::uint8_t entries[256]{};
    constexpr CharClassTable()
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

#if defined(__SSE2__)
// Bit i of each mask stands for byte i of a block of 16; the letters stay a
// vector (each byte 0xFF or 0) for counting.
struct ByteMasks
{
    unsigned space;
    unsigned tab;
    unsigned pipe;
    __m128i letter;
};

inline unsigned bits16(__m128i hits)
{
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

// The same classes as charClass, sixteen bytes at a time; the constants are
// set up once per line, not once per block.
class ByteClassifier
{
public:
    ByteMasks masksOf16(const char* p) const
    {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i pipe = _mm_cmpeq_epi8(x, m_pipe);
        // Bytes from 0x80 up read as negative: all of them count as letters.
        const __m128i high = _mm_cmplt_epi8(x, _mm_setzero_si128());
        const __m128i folded = _mm_or_si128(x, m_caseBit);
        const __m128i alpha = _mm_and_si128(_mm_cmpgt_epi8(folded, m_beforeA), _mm_cmplt_epi8(folded, m_afterZ));
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(x, m_before0), _mm_cmplt_epi8(x, m_after9));
        const __m128i letter = _mm_or_si128(_mm_or_si128(high, alpha), digit);
        return {bits16(_mm_cmpeq_epi8(x, m_space)), bits16(_mm_cmpeq_epi8(x, m_tab)), bits16(pipe), letter};
    }

private:
    const __m128i m_space = _mm_set1_epi8(' ');
    const __m128i m_tab = _mm_set1_epi8('\t');
    const __m128i m_pipe = _mm_set1_epi8('|');
    const __m128i m_caseBit = _mm_set1_epi8(0x20);
    const __m128i m_beforeA = _mm_set1_epi8('a' - 1);
    const __m128i m_afterZ = _mm_set1_epi8('z' + 1);
    const __m128i m_before0 = _mm_set1_epi8('0' - 1);
    const __m128i m_after9 = _mm_set1_epi8('9' + 1);
};

// Adds blocks of bytes, in order, to a line's shape.
class ShapeAccumulator
{
public:
    // `m` holds `count` bytes in its low bits (its vectors: in their first lanes, the others 0).
    void add(const ByteMasks& m, int count)
    {
        const unsigned keep = (1U << count) - 1;
        // Bit j of `spaces` stands for the byte two before the block's byte j: runs
        // of three spaces and " | " are found across block boundaries too.
        const unsigned spaces = ((m.space & keep) << 2) | m_lastSpaces;
        const unsigned pipes = ((m.pipe & keep) << 2) | m_lastPipes;
        m_shape.columns |= (m.tab & keep) != 0 || (spaces & (spaces >> 1) & (spaces >> 2) & keep) != 0;
        m_shape.pipeCell |= (spaces & (pipes >> 1) & (spaces >> 2) & keep) != 0;
        m_lastSpaces = (spaces >> count) & 3U;
        m_lastPipes = (pipes >> count) & 3U;
        // Each lane counts its hits (0xFF is -1) until it could overflow.
        m_letterLanes = _mm_sub_epi8(m_letterLanes, m.letter);
        if (++m_steps == 255)
            flush();
    }

    /** The shape so far; `diagram` is left to the caller. */
    LineShape finish(std::size_t& letters)
    {
        flush();
        letters = m_letters;
        return m_shape;
    }

private:
    static std::size_t sumLanes(__m128i lanes)
    {
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) + static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }

    void flush()
    {
        m_letters += sumLanes(m_letterLanes);
        m_letterLanes = _mm_setzero_si128();
        m_steps = 0;
    }

    LineShape m_shape;
    std::size_t m_letters = 0;
    unsigned m_lastSpaces = 0;
    unsigned m_lastPipes = 0;
    __m128i m_letterLanes = _mm_setzero_si128();
    int m_steps = 0;
};

// Byte text, 16 bytes a step: the line's shape from bit masks instead of a
// branch per byte (most of a structure-keeping run was spent here otherwise).
// Drawing characters are counted only where they could outnumber the letters.
// The last step reads the line's last 16 bytes and drops those already seen,
// so nothing past the line is read; a line shorter than that takes the loop.
template <>
LineShape shapeOf<char>(const char* p, const char* end)
{
    if (end - p < 16) {
        LineShape shape;
        std::size_t drawing = 0;
        std::size_t letters = 0;
        int run = 0;
        for (const char* q = p; q != end; ++q) {
            const std::uint8_t cls = charClass(*q);
            run = cls == kSpace ? run + 1 : 0;
            shape.columns |= run >= 3 || cls == kTab;
            shape.pipeCell |= cls == kSpace && q + 2 < end && q[1] == '|' && q[2] == ' ';
            letters += cls == kLetter;
            drawing += cls == kDrawing;
        }
        shape.diagram = drawing >= 3 && drawing > letters;
        return shape;
    }
    const ByteClassifier classifier;
    ShapeAccumulator shape;
    const char* q = p;
    for (; end - q >= 16; q += 16)
        shape.add(classifier.masksOf16(q), 16);
    if (q != end) {
        const int count = static_cast<int>(end - q);
        ByteMasks m = classifier.masksOf16(end - 16);
        for (unsigned* mask : {&m.space, &m.tab, &m.pipe})
            *mask >>= 16 - count;
        // Only the last `count` lanes are new: 16 zeros then 16 ones, read from `count` on.
        static constexpr unsigned char kLastLanes[32] = {
            0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        const __m128i fresh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLastLanes + count));
        m.letter = _mm_and_si128(m.letter, fresh);
        shape.add(m, count);
    }
    std::size_t letters = 0;
    LineShape result = shape.finish(letters);
    // More drawing characters than letters needs fewer letters than half the
    // line: only then are they counted (prose never gets here).
    const auto size = static_cast<std::size_t>(end - p);
    if (2 * letters < size) {
        const auto drawing =
            static_cast<std::size_t>(std::count_if(p, end, [](char c) { return charClass(c) == kDrawing; }));
        result.diagram = drawing >= 3 && drawing > letters;
    }
    return result;
}
#endif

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

namespace {

template <class Ch>
const Ch* trimEnd(const Ch* content, const Ch* end)
{
    while (end != content && (isSpace(end[-1]) || end[-1] == Ch('\r') || end[-1] == Ch('\n')))
        --end;
    return end;
}

// The kinds that open a region kept line for line, on a trimmed line that is not blank; Prose for the others.
template <class Ch>
LineKind regionKind(const Ch* content, const Ch* end, std::size_t indent)
{
    if (startsWith(content, end, "--") && end - content == 2 && indent == 0)
        return LineKind::Signature;
    const Ch first = *content;
    if ((first == Ch('d') || first == Ch('-') || first == Ch('I') || first == Ch('@'))
        && (startsWith(content, end, "diff ") || startsWith(content, end, "--- a/")
            || startsWith(content, end, "Index: ") || startsWith(content, end, "@@ ")))
        return LineKind::DiffHeader;
    if (first == Ch('_') && end - content >= 10 && std::all_of(content, end, [](Ch c) { return c == Ch('_'); }))
        return LineKind::Footer;
    return LineKind::Prose;
}

} // namespace

template <class Ch>
LineKind classifyLine(const Ch* content, const Ch* end, std::size_t indent)
{
    end = trimEnd(content, end);
    if (content == end)
        return LineKind::Blank;
    if (const LineKind region = regionKind(content, end, indent); region != LineKind::Prose)
        return region;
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

template <class Ch>
bool opensRegion(const Ch* content, const Ch* end, std::size_t indent)
{
    end = trimEnd(content, end);
    return content != end && regionKind(content, end, indent) != LineKind::Prose;
}

template LineKind classifyLine(const char*, const char*, std::size_t);
template LineKind classifyLine(const char32_t*, const char32_t*, std::size_t);
template LineKind classifyLine(const char16_t*, const char16_t*, std::size_t);
template bool opensRegion(const char*, const char*, std::size_t);
template bool opensRegion(const char32_t*, const char32_t*, std::size_t);
template bool opensRegion(const char16_t*, const char16_t*, std::size_t);
template bool isPatchLine(const char*, const char*);
template bool isPatchLine(const char32_t*, const char32_t*);
template bool isPatchLine(const char16_t*, const char16_t*);

} // namespace tersa
