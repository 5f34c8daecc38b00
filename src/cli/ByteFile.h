#pragma once

#include <string>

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
    static std::string readDescriptor(int fd, std::string& data);
    static std::string writeDescriptor(int fd, const std::string& data);
    /**
     * Replaces a file's content atomically: the new content is written to a
     * temporary file in the same folder, with the old file's permissions, and
     * renamed over it, so a failure or a kill leaves the old content whole.
     * A symbolic link is followed; the link itself stays.
     */
    static std::string replace(const std::string& path, const std::string& data);
};
