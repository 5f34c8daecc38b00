#pragma once

#include <cstddef>
#include <string>

namespace tersa::mail {

/**
 * The largest message the reader takes in: 256 MiB. Larger messages are
 * reported, not read, so one broken or hostile message cannot exhaust memory
 * while the rest of an archive is still processed.
 */
class MessageLimit
{
public:
    static constexpr size_t kDefaultBytes = size_t{256} << 20;

    static size_t bytes();
    /** Tests set a small limit; 0 restores the default. */
    static void setBytes(size_t bytes);
    /** The problem text for a message over the limit ("larger than 256 MiB, ..."). */
    static std::string problem();
};

} // namespace tersa::mail
