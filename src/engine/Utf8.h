#pragma once

// UTF-8 and the choice of a document's encoding.
//
// Decoding never loses a byte: a byte that is not part of a valid UTF-8
// sequence becomes the code point U+DC80 + byte (a lone surrogate, which valid
// UTF-8 can never produce), and encoding turns it back into that byte. So a
// file forced to UTF-8 that is not quite UTF-8 still survives a round trip.

#include <string>
#include <string_view>

namespace tersa {

enum class TextEncoding { Cp1252, Utf8 };

enum class LineBreakStyle { None, CrLf, Lf, Cr, Mixed };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

/** Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. */
bool isValidUtf8(std::string_view bytes);

bool startsWithUtf8Bom(std::string_view bytes);

/** UTF-8 when the bytes start with the byte order mark, or are valid UTF-8 and
 *  hold at least one non-ASCII sequence; Windows-1252 otherwise. */
TextEncoding detectEncoding(std::string_view bytes);

/** Code points of UTF-8 bytes (a BOM is decoded like any character). */
std::u32string decodeUtf8(std::string_view bytes);

std::string encodeUtf8(std::u32string_view text);

/** Code points of the UTF-8 bytes from `from` on, as decodeUtf8, giving the
 *  bytes' memory back as it goes: bytes is left to be discarded. */
std::u32string decodeUtf8Releasing(std::string& bytes, std::size_t from);

/** True when the bytes decode to no character beyond U+FFFF, so that 16-bit
 *  units hold the text one unit a character, at half the memory of code
 *  points. Judged by the bytes alone: any byte from 0xF0 on (the lead byte of
 *  every such character, and bytes that are never UTF-8) answers false. */
bool decodesWithinBmp(std::string_view bytes);

/** As decodeUtf8, into 16-bit units, for bytes decodesWithinBmp accepts. */
std::u16string decodeUtf8Bmp(std::string_view bytes);

/** As decodeUtf8Releasing, into 16-bit units, for bytes decodesWithinBmp accepts:
 *  each unit is the character's code point (an invalid byte's escape included). */
std::u16string decodeUtf8BmpReleasing(std::string& bytes, std::size_t from);

/** The UTF-8 bytes of 16-bit units that hold one character each (decodeUtf8Bmp's). */
std::string encodeUtf8(std::u16string_view text);

/** The UTF-8 bytes of text, with the BOM in front when asked for, giving the
 *  text's memory back as it goes: text is left to be discarded. The bytes and
 *  the text are never held in full at once. */
std::string encodeUtf8Releasing(std::u32string& text, bool bom);
std::string encodeUtf8Releasing(std::u16string& text, bool bom);

/** A file's text as code points, its encoding and whether it began with a BOM
 *  (which is not part of the text). */
struct DecodedText
{
    std::u32string text;
    TextEncoding encoding = TextEncoding::Cp1252;
    bool bom = false;
};

DecodedText decodeText(std::string_view bytes, TextEncoding encoding);

/** The bytes of a text in an encoding, with the BOM in front when asked for
 *  (UTF-8 only). Characters Windows-1252 cannot hold become '?': check with
 *  fitsCp1252 first. */
std::string encodeText(std::u32string_view text, TextEncoding encoding, bool bom);

/** True when every character of the text has a Windows-1252 byte. */
bool fitsCp1252(std::u32string_view text);

/** An editor keeps its text as UTF-8: the UTF-8 form of a file's bytes in an
 *  encoding, without the BOM (bom tells whether there was one). Bytes that are
 *  not valid UTF-8 in a UTF-8 file stay as they are. */
std::string fileBytesToUtf8(std::string_view file, TextEncoding encoding, bool* bom = nullptr);

/** The file bytes of an editor's UTF-8 text; false (and out untouched) when the
 *  encoding is Windows-1252 and the text holds a character it cannot hold. */
bool utf8ToFileBytes(std::string_view utf8, TextEncoding encoding, bool bom, std::string& out);

/** The line breaks a text uses: CR LF, a lone LF, a lone CR, more than one
 *  kind, or none at all. */
LineBreakStyle detectLineBreaks(std::string_view text);
LineBreakStyle detectLineBreaks(std::u32string_view text);

} // namespace tersa
