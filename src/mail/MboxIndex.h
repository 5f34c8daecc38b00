#pragma once

#include "MailMessage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tersa::mail {

/** One message of an mbox as a picker lists it: where it lies and what its headers say. */
struct MboxEntry
{
    size_t number = 0; // 1-based, archive order
    uint64_t offset = 0;
    uint64_t size = 0;
    std::string from;
    std::string date;     // as written
    std::string sortDate; // "YYYY-MM-DD HH:MM", empty when unreadable
    std::string subject;
};

/**
 * The table of contents of an mbox, built in one streamed pass: only the
 * headers of each message are decoded and kept, with the message's place in
 * the file, so a large archive is listed without holding its bodies. The
 * chosen message is read back from its place and decoded on its own.
 */
class MboxIndex
{
public:
    /** Called now and then with the bytes read and the file's size; false stops the scan. */
    using Progress = std::function<bool(uint64_t done, uint64_t total)>;

    /** False when the file cannot be read (error()) or progress stopped the scan (cancelled()). */
    bool build(const std::string& path, const Progress& progress = {});

    const std::vector<MboxEntry>& entries() const { return m_entries; }
    /** Messages that cannot be listed, one line each naming the file and the message number. */
    const std::vector<std::string>& problems() const { return m_problems; }
    const std::string& error() const { return m_error; }
    bool cancelled() const { return m_cancelled; }

    /** The entry's message read from path and decoded; nothing, with error set, when that fails. */
    static std::optional<MailMessage> read(const std::string& path, const MboxEntry& entry, std::string& error);

private:
    void addEntry(const std::string& path, const std::string& bytes, size_t number, uint64_t offset, uint64_t size);

    std::vector<MboxEntry> m_entries;
    std::vector<std::string> m_problems;
    std::string m_error;
    bool m_cancelled = false;
};

} // namespace tersa::mail
