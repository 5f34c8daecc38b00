#pragma once

#include <QString>

#include <optional>
#include <string>

/** Rule lists hold Windows-1252 bytes (UTF-8 for what Windows-1252 lacks); dialogs show and take Unicode text. */
namespace RuleText {

QString toQString(const std::string& bytes);
/** Text as a rule list stores it (see StoredText). */
QString toQString(const std::string& bytes, bool utf8);
/** The one byte of a one-character text, or -1. */
int byteOf(QChar ch);
QString fromByte(unsigned char byte);
/** Text that would show as nothing (a space, a tab, a no-break space) spelled out: "␣", "\t", "[U+00A0]". */
QString visible(const QString& text);

} // namespace RuleText
