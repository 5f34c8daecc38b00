#pragma once

#include <string>
#include <vector>

namespace tersa::mail {

/** One decoded message: its headers and its readable body, all UTF-8. */
struct MailMessage
{
    std::string from;
    std::string to;
    std::string cc;
    std::string date;     // as written in the message
    std::string sortDate; // "YYYY-MM-DD HH:MM" in the sender's zone, empty when the date cannot be read
    std::string subject;

    std::string body;                     // line breaks are LF
    bool flowed = false;                  // the body part is format=flowed
    bool delSp = false;                   // ... with DelSp=yes
    bool bodyFromHtml = false;            // there was no text/plain part; the body is the HTML part's text
    std::vector<std::string> attachments; // file names, or the type of an unnamed part

    /** "From:", "Date:", "Subject:", "To:" (and "Cc:", "Attachments:" when there are any), one a line. */
    std::string headerBlock() const;
};

} // namespace tersa::mail
