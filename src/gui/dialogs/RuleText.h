#pragma once

#include <QString>

#include <optional>
#include <string>

/** Rule lists hold Windows-1252 bytes; dialogs show and take Unicode text. */
namespace RuleText {

QString toQString(const std::string& bytes);
/** The bytes of @p text, or nothing when Windows-1252 cannot hold a character of it. */
std::optional<std::string> toBytes(const QString& text);
/** The one byte of a one-character text, or -1. */
int byteOf(QChar ch);
QString fromByte(unsigned char byte);
/** Text that would show as nothing (a space, a tab, a no-break space) spelled out: "␣", "\t", "[U+00A0]". */
QString visible(const QString& text);

} // namespace RuleText
