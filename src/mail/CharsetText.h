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

/** Line breaks CR LF and lone CR become LF. */
void normalizeLineBreaks(std::string& text);

} // namespace tersa::mail
