/*
 * Chooses the stored form of a rule text and turns it back into code points, UTF-8 or
 * Windows-1252, leaving every conversion to the Windows-1252 and UTF-8 helpers.
 */
#include "StoredText.h"

#include "Cp1252.h"
#include "Utf8.h"

StoredText StoredText::fromCodePoints(std::u32string_view text)
{
    if (tersa::fitsCp1252(text))
        return {tersa::u32ToCp1252(text), false};
    return {tersa::encodeUtf8(text), true};
}

StoredText StoredText::fromUtf8(std::string_view text)
{
    StoredText stored;
    // On failure, a fresh object with the whole UTF-8 text and the flag set is returned, so
    // whatever utf8ToCp1252 left in stored.bytes is dropped.
    if (tersa::utf8ToCp1252(text, stored.bytes))
        return stored;
    return {std::string(text), true};
}

std::u32string StoredText::codePoints(const std::string& bytes, bool utf8)
{
    return utf8 ? tersa::decodeUtf8(bytes) : tersa::cp1252ToU32(bytes);
}

std::string StoredText::toUtf8(const std::string& bytes, bool utf8)
{
    return utf8 ? bytes : tersa::cp1252ToUtf8(bytes);
}

std::optional<std::string> StoredText::cp1252(const std::string& bytes, bool utf8)
{
    // Windows-1252 bytes are already the wanted form.
    if (!utf8)
        return bytes;
    std::string narrow;
    if (tersa::utf8ToCp1252(bytes, narrow))
        return narrow; // not made by fromUtf8, but still the same text
    // No value means the text needs a character Windows-1252 lacks, and cleanRules then leaves the
    // entry out.
    return std::nullopt;
}
