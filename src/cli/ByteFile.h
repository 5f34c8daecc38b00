#pragma once

#include <string>
#include <string_view>

struct stat;

/**
 * Whole-file byte I/O for tersa-clean: no conversion of any kind, so NUL bytes
 * and every line break style pass through. Each operation returns an empty
 * string on success, otherwise the reason it failed.
 */
class ByteFile
{
public:
    /** Reads a file, or standard input for "-". */
    static std::string read(const std::string& path, std::string& data);
    /**
     * Reads a file that is to be replaced: refuses at once, before reading,
     * anything but a regular file the caller may write (a FIFO never blocks).
     */
    static std::string readReplaceable(const std::string& path, std::string& data);
    /** Reads to the end; running out of memory is a failure like any other. */
    static std::string readDescriptor(int fd, std::string& data);
    static std::string writeDescriptor(int fd, std::string_view data);
    /**
     * Replaces a file's content. Normally atomically: the new content is
     * written to a temporary file in the same folder, with the old file's
     * owner, group, mode bits (setuid and setgid included), extended
     * attributes and ACLs, and renamed over it, so a failure or a kill leaves
     * the old content whole. A symbolic link is followed; the link itself
     * stays. A file with more than one hard link, or one whose owner or group
     * the caller cannot give a new file, is rewritten in place instead (its
     * space reserved first), which keeps every name and all metadata but is
     * not safe against a kill. A file the caller may not write is refused.
     */
    static std::string replace(const std::string& path, std::string_view data);

private:
    /** Gives the new file the old one's owner, attributes and mode; `ownerKept`
     *  false when the caller may not give it the same owner and group. */
    static std::string copyMetadata(const std::string& target, const struct stat& info, int fd, bool& ownerKept);
    static std::string copyExtendedAttributes(const std::string& target, int fd);
    static std::string rewriteInPlace(const std::string& target, const struct stat& info, std::string_view data);
};
