/*
 * Cleans every message of every mail source in batches: processSource reads up to 512 messages or
 * about 16 MiB, processBatch decodes and cleans them on worker threads, and emitBatch writes them
 * in archive order to standard output or to one new file each in the output folder. Bodies go to
 * one of two CleanCommand instances built from the same options, one forced to Windows-1252 and
 * one to UTF-8. A failed write to standard output sets m_outputFailed, which stops the current
 * batch, the current source and all later sources.
 */
#include "MailCommand.h"

#include "ByteFile.h"
#include "MailFile.h"
#include "MessageParser.h"
#include "CharsetText.h"
#include "Cp1252.h"
#include "SafeFileName.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kExitFailure = 1;
// A batch is read, cleaned in parallel, then written: this bounds the memory.
constexpr size_t kBatchBytes = 16u << 20;
constexpr size_t kBatchMessages = 512;

/** The line between messages on standard output. */
constexpr std::string_view kSeparator = "\f\n";
/** What a text line holding only a form feed becomes, so that it cannot pass for the separator. */
constexpr std::string_view kFormFeedSymbol = "\xE2\x90\x8C"; // U+240C

CleanOptions withEncoding(CleanOptions options, CleanOptions::Encoding encoding)
{
    options.encoding = encoding;
    return options;
}

bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Replaces each form feed that fills a whole line, like the one in "a\n\f\nb", with the three
// bytes of U+240C; a form feed sharing its line with other characters stays.
void escapeSeparatorLines(std::string& text)
{
    size_t lineStart = 0;
    while ((lineStart = text.find('\f', lineStart)) != std::string::npos) {
        const bool atLineStart = lineStart == 0 || text[lineStart - 1] == '\n';
        const bool endsLine = lineStart + 1 == text.size() || text[lineStart + 1] == '\n';
        if (atLineStart && endsLine) {
            text.replace(lineStart, 1, kFormFeedSymbol);
            lineStart += kFormFeedSymbol.size();
        } else {
            ++lineStart;
        }
    }
}

} // namespace

MailCommand::MailCommand(CleanOptions options)
    : m_options(std::move(options))
    , m_narrowCleaner(withEncoding(m_options, CleanOptions::Encoding::Cp1252))
    , m_wideCleaner(withEncoding(m_options, CleanOptions::Encoding::Utf8))
{
    // hardware_concurrency may report 0, so at least one thread is used; -j, limited to 1 to 1024
    // by the parser, overrides it.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    m_jobs = m_options.jobs ? static_cast<unsigned>(*m_options.jobs) : cores;
}

int MailCommand::run()
{
    if (!m_narrowCleaner.loadRules() || !m_wideCleaner.loadRules())
        return kExitFailure;
    // An existing folder is reused; writeToFolder never overwrites what is in it. The mode 0777 is
    // reduced by the process umask.
    if (!m_options.outputDir.empty() && ::mkdir(m_options.outputDir.c_str(), 0777) != 0 && errno != EEXIST) {
        std::cerr << "tersa-clean: " << m_options.outputDir << ": " << std::strerror(errno) << '\n';
        return kExitFailure;
    }
    if (m_options.files.empty())
        m_options.files.emplace_back("-");
    bool allGood = true;
    for (const std::string& path : m_options.files) {
        // processSource comes before the && so every source is processed even after an earlier one
        // failed.
        allGood = processSource(path) && allGood;
        if (m_outputFailed)
            break;
    }
    return allGood ? 0 : kExitFailure;
}

bool MailCommand::processSource(const std::string& path)
{
    tersa::mail::MailSource source;
    if (!source.open(path)) {
        std::cerr << "tersa-clean: " << tersa::mail::MailFile::problem(path, 0, false, source.error()) << '\n';
        return false;
    }
    // Only mbox sources get numbered problem messages.
    const bool numbered = source.kind() == tersa::mail::MailSource::Kind::Mbox;
    bool allGood = true;
    bool more = true;
    while (more && !m_outputFailed) {
        std::vector<Job> batch;
        size_t bytes = 0;
        Job job;
        // next is called last in the condition, so a full batch never reads a message it cannot
        // hold; when next returns false, more ends the outer loop after this last, possibly empty,
        // batch.
        while (batch.size() < kBatchMessages && bytes < kBatchBytes && (more = source.next(job.raw))) {
            job.numbered = numbered;
            bytes += job.raw.bytes.size();
            batch.push_back(std::move(job));
            // Resets the moved-from job so the next message starts with empty fields.
            job = Job();
        }
        processBatch(batch);
        allGood = emitBatch(batch) && allGood;
    }
    if (!source.error().empty()) {
        std::cerr << "tersa-clean: " << tersa::mail::MailFile::problem(path, 0, false, source.error()) << '\n';
        allGood = false;
    }
    return allGood;
}

void MailCommand::processBatch(std::vector<Job>& batch) const
{
    std::atomic<size_t> nextJob{0};
    const auto work = [&] {
        for (size_t i = nextJob++; i < batch.size(); i = nextJob++)
            processJob(batch[i]);
    };
    // The calling thread works too, so helpers is one less than the threads wanted: with -j 8 and
    // a batch of 3, two threads start; an empty batch starts none. The atomic counter gives each
    // index to one thread and each result stays in its own job, so order is kept.
    const unsigned helpers = static_cast<unsigned>(std::min<size_t>(m_jobs, batch.size())) - (batch.empty() ? 0 : 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (unsigned t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    // Joining before returning keeps the batch and the lambda's references alive for every thread.
    for (std::thread& thread : threads)
        thread.join();
}

void MailCommand::processJob(Job& job) const
{
    if (!job.raw.error.empty()) {
        job.problem = job.raw.error;
        return;
    }
    std::optional<tersa::mail::MailMessage> message = tersa::mail::MessageParser::parse(job.raw.bytes);
    std::string().swap(job.raw.bytes); // the raw bytes are no longer needed: free them early
    if (!message) {
        job.problem = "not a MIME message";
        return;
    }
    std::string error;
    if (!cleanBody(*message, error)) {
        job.problem = error;
        return;
    }
    job.text = message->headerBlock();
    job.text += '\n';
    job.text += message->body;
    // Ends every message with a newline so the separator written before the next message starts a
    // line of its own.
    if (!message->body.empty() && message->body.back() != '\n')
        job.text += '\n';
    // Runs over the joined text, so header lines are escaped as well as the body.
    escapeSeparatorLines(job.text);
    job.sortDate = std::move(message->sortDate);
    job.subject = std::move(message->subject);
}

bool MailCommand::cleanBody(tersa::mail::MailMessage& message, std::string& error) const
{
    // --flowed auto follows the message's own format=flowed and DelSp.
    const bool flowed = message.flowed;
    const bool delSp = message.delSp;
    // A body Windows-1252 can hold is cleaned on its bytes, as the editor cleans
    // a Windows-1252 document: the code point path costs three to four times more.
    if (isAscii(message.body))
        return m_narrowCleaner.clean(message.body, flowed, delSp, error);
    std::string narrow;
    // When every character fits Windows-1252 the body is cleaned as bytes and converted back, so
    // the output stays UTF-8.
    if (tersa::utf8ToCp1252(message.body, narrow)) {
        if (!m_narrowCleaner.clean(narrow, flowed, delSp, error))
            return false;
        message.body = tersa::cp1252ToUtf8(narrow);
        return true;
    }
    return m_wideCleaner.clean(message.body, flowed, delSp, error);
}

bool MailCommand::emitBatch(std::vector<Job>& batch)
{
    bool allGood = true;
    for (const Job& job : batch) {
        // A problem is reported at the job's place in archive order and the next job goes on.
        if (!job.problem.empty()) {
            reportProblem(job);
            allGood = false;
            continue;
        }
        const bool written = m_options.outputDir.empty() ? writeToOutput(job) : writeToFolder(job);
        allGood = written && allGood;
        // After a failed write to standard output no later job of the batch is written.
        if (m_outputFailed)
            return false;
    }
    return allGood;
}

bool MailCommand::writeToOutput(const Job& job)
{
    std::string text;
    // m_firstOutput lasts across sources, so the separator also goes between messages of different
    // files but never before the first; joining it with the text makes one write per message.
    if (!m_firstOutput)
        text = kSeparator;
    text += job.text;
    m_firstOutput = false;
    if (const std::string error = ByteFile::writeDescriptor(STDOUT_FILENO, text); !error.empty()) {
        std::cerr << "tersa-clean: standard output: " << error << '\n';
        m_outputFailed = true;
        return false;
    }
    return true;
}

bool MailCommand::writeToFolder(const Job& job) const
{
    const std::string base = safeFileName(job.sortDate, job.subject);
    // O_EXCL never replaces a file: for base "x" the names tried are x.txt, x-2.txt, x-3.txt and
    // so on up to x-99999.txt. Any error other than EEXIST ends the attempts at once.
    for (int attempt = 1; attempt < 100000; ++attempt) {
        const std::string name = attempt == 1 ? base + ".txt" : base + "-" + std::to_string(attempt) + ".txt";
        const std::string path = m_options.outputDir + "/" + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue; // never overwrite: take the next number
        std::string error = fd < 0 ? std::strerror(errno) : ByteFile::writeDescriptor(fd, job.text);
        // A close error is kept only when the write itself succeeded, so the first error is the
        // one reported.
        if (fd >= 0 && ::close(fd) != 0 && error.empty())
            error = std::strerror(errno);
        if (error.empty())
            return true;
        std::cerr << "tersa-clean: " << path << ": " << error << '\n';
        return false;
    }
    std::cerr << "tersa-clean: " << m_options.outputDir << ": no free file name for " << base << '\n';
    return false;
}

void MailCommand::reportProblem(const Job& job) const
{
    // Passes numbered so that a problem from an mbox can name the message number.
    std::cerr << "tersa-clean: "
              << tersa::mail::MailFile::problem(job.raw.file, job.raw.number, job.numbered, job.problem) << '\n';
}
