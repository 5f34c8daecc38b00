#pragma once

#include <optional>
#include <string>
#include <string_view>

/**
 * A text of a rule item as the lists hold it: Windows-1252 bytes whenever
 * Windows-1252 can hold the text, so that such entries stay exactly what they
 * always were, and UTF-8 (`utf8` set) only for a text that needs a character
 * Windows-1252 lacks. The form follows from the text alone, so equal texts
 * always have equal bytes.
 */
struct StoredText
{
    std::string bytes;
    bool utf8 = false;

    /** The stored form of a text given as code points. */
    static StoredText fromCodePoints(std::u32string_view text);
    /** The stored form of well-formed UTF-8 text. */
    static StoredText fromUtf8(std::string_view text);

    /** The text as code points, whichever form it has. */
    static std::u32string codePoints(const std::string& bytes, bool utf8);
    /** The text as UTF-8, whichever form it has. */
    static std::string toUtf8(const std::string& bytes, bool utf8);
    /** The Windows-1252 bytes of the text; none for a text Windows-1252 cannot hold. */
    static std::optional<std::string> cp1252(const std::string& bytes, bool utf8);
};
