#pragma once

#include <string>

/**
 * The file that takes a rewritten file's place, created in the target's own
 * folder. Where the system allows it the file has no name until it is complete
 * (O_TMPFILE), so not even a kill -9 can leave it behind; otherwise it is named
 * `.NAME.tersa-PID-XXXXXX` and removed on every error and on every signal that
 * can be caught. A later run removes such files whose process is gone.
 */
class TemporaryFile
{
public:
    /** Creates the file beside `target` (an absolute path); check error(). */
    explicit TemporaryFile(const std::string& target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    /** Why the file could not be created, or empty. */
    const std::string& error() const { return m_error; }
    int descriptor() const { return m_fd; }
    /** Closes the file and puts it in the target's place; empty on success. */
    std::string commit();

    /**
     * Makes the catchable termination signals remove a named temporary file
     * first, and turns SIGXFSZ (file size limit) into an ordinary write error.
     */
    static void installSignalCleanup();
    /** Removes the `.NAME.tersa-PID-XXXXXX` files in `target`'s folder whose
     *  process has ended (once per folder and run). */
    static void removeStale(const std::string& target);

private:
    bool createUnnamed();
    bool createNamed();
    std::string nameForLink();

    std::string m_target;
    std::string m_folder;
    std::string m_name; // empty while the file has no name
    int m_fd = -1;
    std::string m_error;
};
