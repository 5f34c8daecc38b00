/*
 * Holds the per-message size limit in one process-wide atomic and words the problem text that
 * reports a message over it.
 */
#include "MessageLimit.h"

#include <atomic>

namespace tersa::mail {

namespace {

std::atomic<size_t> g_limit{MessageLimit::kDefaultBytes};

std::string sizeText(size_t bytes)
{
    constexpr size_t kMiB = size_t{1} << 20;
    // Whole mebibytes are written as such: 256 << 20 gives "256 MiB", and 1000 gives "1000 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

size_t MessageLimit::bytes()
{
    return g_limit.load(std::memory_order_relaxed);
}

void MessageLimit::setBytes(size_t bytes)
{
    g_limit.store(bytes == 0 ? kDefaultBytes : bytes, std::memory_order_relaxed);
}

std::string MessageLimit::problem()
{
    return "the message is larger than " + sizeText(bytes()) + ", the limit for one message; it was skipped";
}

} // namespace tersa::mail
