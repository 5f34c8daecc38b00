#pragma once

#include "CleanCommand.h"
#include "CleanOptions.h"
#include "MailMessage.h"
#include "MailSource.h"

#include <string>
#include <vector>

/**
 * tersa-clean --mail: every message of every FILE (an .eml, an mbox or a
 * Maildir folder) decoded, its body cleaned, and its header block and body
 * written to standard output in archive order, or to a file of its own in
 * --output-dir. Messages are read in batches of bounded size and cleaned on
 * several threads, so memory does not grow with the archive.
 */
class MailCommand
{
public:
    explicit MailCommand(CleanOptions options);

    /** Exit status: 0, 1 when any file or message had a problem. */
    int run();

private:
    /** One message on its way through a batch. */
    struct Job
    {
        tersa::mail::RawMessage raw;
        bool numbered = false; // the source is an mbox: problems name the message number
        std::string text;      // header block, empty line, cleaned body
        std::string sortDate;  // for --output-dir names
        std::string subject;
        std::string problem;
    };

    bool processSource(const std::string& path);
    /** Decodes and cleans every job of a batch on the worker threads; the jobs keep their order. */
    void processBatch(std::vector<Job>& batch) const;
    void processJob(Job& job) const;
    /** Cleans the body, telling the cleaning what the message says about format=flowed. */
    bool cleanBody(tersa::mail::MailMessage& message, std::string& error) const;
    /** Writes the batch in order; false when a message could not be written or had a problem. */
    bool emitBatch(std::vector<Job>& batch);
    bool writeToOutput(const Job& job);
    bool writeToFolder(const Job& job) const;
    void reportProblem(const Job& job) const;

    CleanOptions m_options;
    CleanCommand m_narrowCleaner; // Windows-1252 bytes
    CleanCommand m_wideCleaner;   // UTF-8 beyond Windows-1252
    unsigned m_jobs = 1;
    bool m_firstOutput = true;
    bool m_outputFailed = false;
};
