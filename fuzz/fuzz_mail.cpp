// The mail reader over any bytes, as one message and as an mbox: no crash, no
// leak, the split messages are pieces of the input, and every decoded header
// and body is valid UTF-8 (the cleaning and the editor rely on it).

#include "FuzzInput.h"
#include "MailMessage.h"
#include "MboxSplitter.h"
#include "MessageParser.h"
#include "Utf8.h"

#include <fcntl.h>
#include <unistd.h>

using namespace tersa;

namespace {

void checkMessage(std::string_view bytes)
{
    const std::optional<mail::MailMessage> message = mail::MessageParser::parse(bytes);
    if (!message)
        return;
    TERSA_FUZZ_CHECK(isValidUtf8(message->headerBlock()));
    TERSA_FUZZ_CHECK(isValidUtf8(message->body));
    TERSA_FUZZ_CHECK(message->body.find('\r') == std::string::npos);
    TERSA_FUZZ_CHECK(!message->delSp || message->flowed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = fuzz::wholeInput(data, size);
    checkMessage(bytes);

    // As an mbox: everything is already read, the descriptor only gives the end.
    const int empty = ::open("/dev/null", O_RDONLY);
    mail::MboxSplitter splitter(empty, bytes);
    std::string message;
    size_t total = 0;
    while (splitter.next(message)) {
        TERSA_FUZZ_CHECK(!message.empty());
        TERSA_FUZZ_CHECK(bytes.find(message) != std::string::npos);
        total += message.size();
        checkMessage(message);
    }
    TERSA_FUZZ_CHECK(total <= size);
    ::close(empty);
    return 0;
}
