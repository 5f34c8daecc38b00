/*
 * Defines fail: reports the violated property on stderr, then aborts, which fuzzers record.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

namespace tersa::fuzz {

void fail(const char* what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

} // namespace tersa::fuzz
