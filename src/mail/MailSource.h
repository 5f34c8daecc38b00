#pragma once

#include "MboxSplitter.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tersa::mail {

/** One message's bytes as read from a source, or why it could not be read. */
struct RawMessage
{
    std::string bytes;
    size_t number = 0; // 1-based position in the source
    std::string file;  // the file it came from (a Maildir's message file, else the source)
    std::string error; // set when the message could not be read (its file, or over the size limit)
};

/**
 * The messages of one mail file, in archive order: a single message (.eml),
 * an mbox (a file whose first line begins with "From "; read as a stream), or
 * a Maildir folder (the files of cur/ and new/, in name order, which is
 * delivery order). "-" is standard input, a message or an mbox. An empty
 * file is an mbox without messages. A message larger than MessageLimit comes
 * with its error set and no bytes.
 */
class MailSource
{
public:
    enum class Kind { Message, Mbox, Maildir };

    MailSource() = default;
    ~MailSource();
    MailSource(const MailSource&) = delete;
    MailSource& operator=(const MailSource&) = delete;

    /** False (see error()) when the path cannot be read at all. */
    bool open(const std::string& path);
    Kind kind() const { return m_kind; }

    /** The next message; false at the end, or when the source broke off (error() is set). */
    bool next(RawMessage& message);
    const std::string& error() const { return m_error; }

private:
    bool openMaildir();
    bool nextMaildirFile(RawMessage& message);

    std::string m_path;
    Kind m_kind = Kind::Message;
    int m_fd = -1;
    std::unique_ptr<MboxSplitter> m_splitter;
    std::string m_single; // the whole message of a Message source
    bool m_singleTaken = false;
    bool m_singleTooLarge = false;
    std::vector<std::string> m_maildirFiles;
    size_t m_count = 0;
    std::string m_error;
};

} // namespace tersa::mail
