/*
 * Reads a whole mail source into decoded messages and problem lines. MailSource yields raw
 * messages and MessageParser decodes each one. Every failure becomes a problem line rather than
 * stopping the read.
 */
#include "MailFile.h"

#include "MailSource.h"
#include "MessageParser.h"

namespace tersa::mail {

std::string MailFile::problem(const std::string& file, size_t number, bool numbered, const std::string& what)
{
    std::string line = file == "-" ? "standard input" : file;
    if (numbered)
        line += ": message " + std::to_string(number);
    return line + ": " + what;
}

MailFile MailFile::read(const std::string& path)
{
    MailFile result;
    MailSource source;
    if (!source.open(path)) {
        result.problems.push_back(problem(path, 0, false, source.error()));
        return result;
    }
    // Only mbox problem lines carry message numbers; a Maildir problem already names the message's
    // own file.
    const bool numbered = source.kind() == MailSource::Kind::Mbox;
    RawMessage raw;
    while (source.next(raw)) {
        if (!raw.error.empty()) {
            result.problems.push_back(problem(raw.file, raw.number, numbered, raw.error));
            continue;
        }
        if (std::optional<MailMessage> message = MessageParser::parse(raw.bytes))
            result.messages.push_back(std::move(*message));
        else
            result.problems.push_back(problem(raw.file, raw.number, numbered, "not a MIME message"));
    }
    // A source that broke off partway still keeps the messages read before the break.
    if (!source.error().empty())
        result.problems.push_back(problem(path, 0, false, source.error()));
    return result;
}

} // namespace tersa::mail
