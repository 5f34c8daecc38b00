/*
 * Formats a message's headers as "Name: value" lines for display.
 */
#include "MailMessage.h"

namespace tersa::mail {

namespace {

void addLine(std::string& block, const char* name, const std::string& value, bool always)
{
    // From, Date, Subject and To are printed even when empty, as a bare name; Cc and Attachments
    // only when set.
    if (value.empty() && !always)
        return;
    block += name;
    if (!value.empty()) {
        block += ' ';
        block += value;
    }
    block += '\n';
}

} // namespace

std::string MailMessage::headerBlock() const
{
    std::string block;
    addLine(block, "From:", from, true);
    addLine(block, "Date:", date, true);
    addLine(block, "Subject:", subject, true);
    addLine(block, "To:", to, true);
    addLine(block, "Cc:", cc, false);
    std::string names;
    for (const std::string& name : attachments)
        names += (names.empty() ? "" : ", ") + name;
    addLine(block, "Attachments:", names, false);
    return block;
}

} // namespace tersa::mail
