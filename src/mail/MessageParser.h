#pragma once

#include "MailMessage.h"

#include <optional>
#include <string_view>

namespace tersa::mail {

/**
 * Decodes one RFC 5322 message with GMime: the From, To, Cc, Date and Subject
 * headers (RFC 2047 encoded words included), the first text/plain part that is
 * not an attachment (transfer encoding and charset undone), or the text of the
 * first HTML part when there is no plain text, and the names of the other parts.
 * Safe to call from several threads at once.
 */
class MessageParser
{
public:
    /** The message, or nothing when the bytes hold no message at all. */
    static std::optional<MailMessage> parse(std::string_view bytes);
};

} // namespace tersa::mail
