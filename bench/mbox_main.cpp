// tersa-mbox SIZE_MB [--seed N]: writes a generated mbox of at least SIZE_MB
// MiB to standard output, one message at a time (memory stays small).

#include "MboxGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tersa-mbox SIZE_MB [--seed N]\n");
        return 2;
    }
    const double target = std::atof(argv[1]) * 1024 * 1024;
    std::uint64_t seed = 1;
    if (argc > 3 && std::strcmp(argv[2], "--seed") == 0)
        seed = std::strtoull(argv[3], nullptr, 10);
    tersa::bench::MboxGenerator generator(seed);
    double written = 0;
    while (written < target) {
        const std::string message = generator.message();
        if (std::fwrite(message.data(), 1, message.size(), stdout) != message.size())
            return 1;
        written += static_cast<double>(message.size());
    }
    return 0;
}
