#pragma once

#include <QString>

#include <functional>
#include <string_view>

/**
 * Writes a document's file so that a failure never loses text. An ordinary file
 * is replaced atomically (written beside it and renamed over it). A file with
 * more than one hard link is rewritten in place, so that every name keeps
 * showing the same file, but only after the whole new text is safely on disk in
 * a file beside it: if the in-place write then fails, that copy is kept.
 */
class SafeFileWriter
{
public:
    struct Result
    {
        bool ok = false;
        QString reason;     // why it failed, in the system's words
        QString besideCopy; // set when the file may be damaged: the full new text is here
    };

    static Result write(const QString& path, std::string_view bytes);

    /** Tests: asked before each piece of an in-place write with the bytes written so far;
     *  false makes that write fail there. An empty function restores normal writing. */
    static void setInPlaceFault(std::function<bool(qint64 written)> fault);

private:
    static Result writeAtomically(const QString& path, std::string_view bytes);
    static Result writeInPlace(const QString& path, std::string_view bytes);
};
