/*
 * Joins a sort date, its colons dropped and its space made '_', to a subject cut to 80 bytes of
 * kept characters, with each run of dropped characters shown as one '_'. An empty date or subject
 * is replaced by "undated" or "no-subject".
 */
#include "SafeFileName.h"

#include "Utf8.h"

namespace {

constexpr size_t kSubjectBytes = 80;

bool isKept(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    // Beyond ASCII: letters of other scripts stay; Latin-1 signs, general
    // punctuation, CJK punctuation, invisible, private and undecodable code points go.
    const bool sign = c < 0xC0 || c == 0xD7 || c == 0xF7;
    const bool punctuation = (c >= 0x2000 && c < 0x2070) || (c >= 0x3000 && c < 0x3040);
    const bool invisible = (c >= 0xD800 && c < 0xF900) || (c >= 0xFE00 && c < 0xFE10) || c == 0xFEFF || c >= 0xFFF0;
    return !sign && !punctuation && !invisible;
}

std::string datePart(const std::string& sortDate)
{
    // "YYYY-MM-DD HH:MM" -> "YYYY-MM-DD_HHMM"
    std::string part;
    for (const char c : sortDate) {
        if (c == ' ')
            part += '_';
        else if (c != ':')
            part += c;
    }
    return part.empty() ? "undated" : part;
}

} // namespace

std::string safeFileName(const std::string& sortDate, const std::string& subject)
{
    std::string cleaned;
    bool gap = false;
    for (const char32_t c : tersa::decodeUtf8(subject)) {
        if (!isKept(c)) {
            // A '_' is owed only after something was kept, so leading and trailing dropped
            // characters leave none: "Re: Hi!" gives "Re_Hi".
            gap = !cleaned.empty();
            continue;
        }
        std::string bytes = tersa::encodeUtf8(std::u32string_view(&c, 1));
        // Stops at the first code point that would pass 80 bytes, so a multibyte character is
        // never split.
        if (cleaned.size() + bytes.size() + (gap ? 1 : 0) > kSubjectBytes)
            break;
        if (gap)
            cleaned += '_';
        cleaned += bytes;
        gap = false;
    }
    // Trailing dots go, including those a cut leaves at the end.
    while (!cleaned.empty() && cleaned.back() == '.')
        cleaned.pop_back();
    return datePart(sortDate) + "_" + (cleaned.empty() ? "no-subject" : cleaned);
}
