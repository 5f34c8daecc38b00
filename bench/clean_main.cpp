// tersa-engine-clean FILE: the whole pipeline with the built-in rules and
// 80-column lines, file to standard output. Measures the engine with the least
// possible I/O around it (one read into a buffer on huge pages, one write),
// for comparison with the real command-line tool.

#include "DefaultRules.h"
#include "LargeBuffer.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tersa-engine-clean FILE\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    struct stat st
    {
    };
    if (fd < 0 || fstat(fd, &st) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::string text;
    tersa::reserveLarge(text, static_cast<std::size_t>(st.st_size));
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = read(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    text.resize(done);
    tersa::CleanText(text, tersa::Tasks{}, tersa::defaultCleanRules(1));
    for (std::size_t off = 0; off < text.size();) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + off, text.size() - off);
        if (n <= 0)
            return 1;
        off += static_cast<std::size_t>(n);
    }
    return 0;
}
