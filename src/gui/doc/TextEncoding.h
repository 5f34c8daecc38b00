#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>

/**
 * The encoding of a document's file. The view always holds UTF-8; the document
 * converts from and to the file's bytes with these functions.
 */
enum class TextEncoding {
    Windows1252, // every byte is a character: any file survives a round trip
    Utf8,        // bytes that are not valid UTF-8 are kept as they are
};

namespace TextCodec {

/** UTF-8 for a file that starts with a BOM, or is valid UTF-8 with a non-ASCII character; else Windows-1252. */
TextEncoding detect(const std::string& bytes);

/** The file's bytes as the view's UTF-8 text; a UTF-8 BOM is left out and reported in bom. */
QByteArray toUtf8(const std::string& bytes, TextEncoding encoding, bool* bom = nullptr);

/** The view's UTF-8 text as file bytes (with the BOM when asked for), or nothing
 *  when the encoding cannot hold a character. */
std::optional<std::string> fromUtf8(QByteArrayView utf8, TextEncoding encoding, bool bom = false);

/** The view's UTF-8 text as code points; stray bytes travel as escapes. */
std::u32string toU32(QByteArrayView utf8);

/** Code points as the view's UTF-8 text. */
QByteArray fromU32(const std::u32string& text);

/** The name the status bar shows: "Windows-1252", "UTF-8" or "UTF-8 with BOM". */
QString name(TextEncoding encoding, bool bom = false);

/** The line breaks of a text: "CR LF", "LF", "CR", "Mixed", or an empty string when there are none. */
QString lineBreakName(QByteArrayView text);

} // namespace TextCodec
