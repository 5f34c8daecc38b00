#pragma once

// Windows-1252 <-> Unicode. The mapping is a bijection over all 256 bytes: the
// five bytes that Windows-1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to
// the C1 controls of the same value, so any byte string survives a round trip.

#include <cstddef>
#include <string>
#include <string_view>

namespace tersa {

char32_t cp1252ToUnicode(unsigned char byte);

/** The Windows-1252 byte of a code point, or -1 when Windows-1252 cannot hold it. */
int unicodeToCp1252(char32_t codePoint);

/** Windows-1252 upper case: a-z, 0xE0-0xFE except 0xF7, and 0x9A 0x9C 0x9E 0xFF. */
char cp1252ToUpper(char byte);

/**
 * Upper case of a code point by the Windows-1252 rule: a code point that
 * Windows-1252 can hold is mapped like its byte; any other stays as it is.
 */
char32_t cp1252ToUpperU32(char32_t codePoint);

std::u32string cp1252ToU32(std::string_view bytes);

/** Bytes of a code point string; characters Windows-1252 cannot hold become '?'. */
std::string u32ToCp1252(std::u32string_view text);

/** How many bytes the UTF-8 form of Windows-1252 bytes takes. */
std::size_t cp1252Utf8Length(std::string_view bytes);

/**
 * Writes the UTF-8 form of Windows-1252 bytes at `out`, which has room for
 * cp1252Utf8Length(bytes) bytes, without going through code points; returns the end.
 */
char* cp1252ToUtf8(std::string_view bytes, char* out);

/** The UTF-8 form of Windows-1252 bytes. */
std::string cp1252ToUtf8(std::string_view bytes);

/**
 * Windows-1252 bytes of well-formed UTF-8; false for anything else (a character
 * Windows-1252 lacks, or bytes that are no UTF-8), which the caller decides.
 */
bool utf8ToCp1252(std::string_view utf8, std::string& out);

} // namespace tersa
