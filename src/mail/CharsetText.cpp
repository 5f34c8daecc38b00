/*
 * Turns a mail part's bytes into UTF-8. With no charset or ASCII, the bytes are checked as UTF-8
 * and fall back to Windows-1252. Windows-1252 has its own converter, and valid UTF-8 passes
 * through unchanged. Anything else goes through a GMime iconv descriptor, which replaces each
 * rejected byte with a mark. normalizeLineBreaks rewrites CR LF and lone CR in place.
 */
#include "CharsetText.h"

#include "Cp1252.h"
#include "Utf8.h"

#include <gmime/gmime.h>

#include <cerrno>
#include <initializer_list>
#include <strings.h>

namespace tersa::mail {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool isAsciiName(const char* charset)
{
    return charset == nullptr || *charset == '\0' || strcasecmp(charset, "us-ascii") == 0
        || strcasecmp(charset, "ascii") == 0;
}

std::string undeclaredToUtf8(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return cp1252ToUtf8(bytes);
}

bool isOneOf(const char* name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (strcasecmp(name, candidate) == 0)
            return true;
    }
    return false;
}

/** iconv over the whole input; a byte it rejects becomes U+FFFD and is skipped. */
std::string convert(iconv_t cd, std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buffer[8192];
    while (true) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // Once all input is consumed, the null input pointer asks iconv to flush any pending shift
        // state into the buffer.
        const size_t result = iconv(cd, inLeft ? &in : nullptr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (result != static_cast<size_t>(-1)) {
            if (inLeft == 0)
                break; // the flush call above (in == nullptr) has run too
            continue;
        }
        // E2BIG means the 8192-byte buffer filled up. What fit was already appended, so the loop
        // retries with an empty buffer.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (an incomplete sequence at the end): one byte is lost to a mark.
        out += kReplacement;
        ++in;
        --inLeft;
        // Resets the descriptor's shift state so conversion restarts cleanly after the skipped
        // byte.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (inLeft == 0)
            break;
    }
    return out;
}

} // namespace

std::string toUtf8(std::string_view bytes, const char* charset)
{
    if (isAsciiName(charset))
        return undeclaredToUtf8(bytes);
    const char* canonical = g_mime_charset_canon_name(charset);
    // The most common single-byte charset directly: much faster than iconv.
    if (isOneOf(canonical, {"windows-1252", "cp1252"}))
        return cp1252ToUtf8(bytes);
    // Bytes labelled UTF-8 that are not valid UTF-8 fall through to iconv, which marks the bad
    // bytes.
    if (strcasecmp(canonical, "utf-8") == 0 || strcasecmp(canonical, "utf8") == 0) {
        if (isValidUtf8(bytes))
            return std::string(bytes);
    }
    iconv_t cd = g_mime_iconv_open("UTF-8", charset);
    // A charset iconv cannot open is handled as if none were declared.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return undeclaredToUtf8(bytes);
    std::string out = convert(cd, bytes);
    g_mime_iconv_close(cd);
    return out;
}

void normalizeLineBreaks(std::string& text)
{
    if (text.find('\r') == std::string::npos)
        return;
    // Compacts in place. For example, "a\r\nb\rc" (6 bytes) becomes "a\nb\nc" (5 bytes): the LF
    // after a CR is skipped.
    size_t write = 0;
    for (size_t read = 0; read < text.size(); ++read) {
        const char c = text[read];
        if (c == '\r') {
            text[write++] = '\n';
            if (read + 1 < text.size() && text[read + 1] == '\n')
                ++read;
        } else {
            text[write++] = c;
        }
    }
    text.resize(write);
}

} // namespace tersa::mail
