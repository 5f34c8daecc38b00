// tersa-mail-decode FILE...: GMime decoding alone, on one thread, as the
// baseline for tersa-clean --mail: every message read, parsed and its header
// block and body written, no cleaning.

#include "MailSource.h"
#include "MessageParser.h"

#include <cstdio>

int main(int argc, char** argv)
{
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        tersa::mail::MailSource source;
        if (!source.open(argv[i])) {
            std::fprintf(stderr, "%s: %s\n", argv[i], source.error().c_str());
            status = 1;
            continue;
        }
        tersa::mail::RawMessage raw;
        while (source.next(raw)) {
            const auto message = tersa::mail::MessageParser::parse(raw.bytes);
            if (!message) {
                status = 1;
                continue;
            }
            const std::string text = message->headerBlock() + "\n" + message->body + "\f\n";
            std::fwrite(text.data(), 1, text.size(), stdout);
        }
    }
    return status;
}
