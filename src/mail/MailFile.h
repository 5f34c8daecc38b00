#pragma once

#include "MailMessage.h"

#include <string>
#include <vector>

namespace tersa::mail {

/** Everything an editor needs of a mail file: its decoded messages and what went wrong. */
struct MailFile
{
    std::vector<MailMessage> messages; // archive order
    std::vector<std::string> problems; // one line each, naming the file and the message number

    /** Reads an .eml, an mbox or a Maildir folder whole (a picker lists `messages`). */
    static MailFile read(const std::string& path);

    /** A problem line: "FILE: message N: what" (the number is left out for a single message). */
    static std::string problem(const std::string& file, size_t number, bool numbered, const std::string& what);
};

} // namespace tersa::mail
