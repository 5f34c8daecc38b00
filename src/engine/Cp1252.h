#pragma once

// Windows-1252 <-> Unicode. The mapping is a bijection over all 256 bytes: the
// five bytes that Windows-1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to
// the C1 controls of the same value, so any byte string survives a round trip.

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

} // namespace tersa
