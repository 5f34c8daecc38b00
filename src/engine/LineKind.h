#pragma once

#include <cstddef>

namespace tersa {

/** What a line is, judged by its text alone (after its quote prefix). */
enum class LineKind {
    Blank,
    Prose,
    Verbatim,    // code, indented, aligned in columns, a diagram, a diff line
    DiffHeader,  // starts a patch
    Signature,   // "-- ": the signature runs to the end of its quote level
    Footer,      // a mailing-list footer rule: what follows stays as it is
    Attribution, // "On ... wrote:" and the like
    Closing,     // "Thanks,", "Cheers," and other short greetings
    Underline,   // ====, ---- under a heading
    ListItem,
    Url,
    Field, // Name: value
};

/**
 * Classifies the line [content, end) (trailing whitespace ignored).
 * `indent` is the number of columns of leading whitespace the line had.
 */
template <class Ch>
LineKind classifyLine(const Ch* content, const Ch* end, std::size_t indent);

/**
 * True when classifyLine would find a Signature, a DiffHeader or a Footer: the
 * kinds after which lines are kept as they are. Cheaper than classifying.
 */
template <class Ch>
bool opensRegion(const Ch* content, const Ch* end, std::size_t indent);

/** True when a line of this kind is kept line for line. */
constexpr bool isVerbatimKind(LineKind kind)
{
    return kind == LineKind::Verbatim || kind == LineKind::DiffHeader;
}

/** True when the line [content, end) can belong to a patch (context, added, removed, hunk). */
template <class Ch>
bool isPatchLine(const Ch* content, const Ch* end);

} // namespace tersa
