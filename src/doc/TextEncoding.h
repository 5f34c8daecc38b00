#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <string>

/**
 * The encoding of a document's file. The view always holds UTF-8; the document
 * converts from and to the file's bytes with these functions.
 */
enum class TextEncoding {
    Windows1252, // every byte is a character: any file survives a round trip
};

namespace TextCodec {

/** The file's bytes as the view's UTF-8 text. */
QByteArray toUtf8(const std::string& bytes, TextEncoding encoding);

/** The view's UTF-8 text as file bytes, or nothing when the encoding cannot hold a character. */
std::optional<std::string> fromUtf8(QByteArrayView utf8, TextEncoding encoding);

/** The view's UTF-8 text as code points. */
std::u32string toU32(QByteArrayView utf8);

/** Code points as the view's UTF-8 text. */
QByteArray fromU32(const std::u32string& text);

} // namespace TextCodec
