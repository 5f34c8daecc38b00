#pragma once

#include <string>
#include <string_view>

namespace tersa::mail {

/**
 * Converts a MIME part's bytes to UTF-8. A sequence the declared charset does
 * not allow becomes U+FFFD, so the result is always valid UTF-8. With no
 * charset, US-ASCII or a charset nobody knows, the bytes are taken as UTF-8
 * when they are valid UTF-8, otherwise as Windows-1252 (what mail programs
 * send undeclared eight-bit text in): no text is lost to replacement marks.
 */
std::string toUtf8(std::string_view bytes, const char* charset);

/** Windows-1252 bytes as UTF-8 (the five undefined bytes become C1 controls). */
std::string cp1252ToUtf8(std::string_view bytes);
/** UTF-8 (valid) as Windows-1252 bytes; false when a character has no Windows-1252 byte. */
bool utf8ToCp1252(std::string_view utf8, std::string& out);

/** Line breaks CR LF and lone CR become LF. */
void normalizeLineBreaks(std::string& text);

} // namespace tersa::mail
