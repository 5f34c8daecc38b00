#pragma once

// The set-up every fuzz target shares: turns a fuzzer's byte string into
// settings, rule lists and a text (the first bytes choose the settings and lists,
// the rest is the text), and checks a stage's code-point instantiation against
// its byte one with the rules widened the way the product widens them.

#include "Cp1252.h"
#include "Pipeline.h"
#include "WidenRules.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tersa::fuzz {

class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool flag() { return byte() & 1; }

    std::string string(std::size_t maxLength)
    {
        const std::size_t length = byte() % (maxLength + 1);
        std::string s;
        for (std::size_t i = 0; i < length && m_pos < m_size; ++i)
            s.push_back(static_cast<char>(byte()));
        return s;
    }

    CharSet<char> set(std::size_t maxSize)
    {
        CharSet<char> set;
        for (std::size_t n = byte() % (maxSize + 1); n > 0; --n)
            set.add(static_cast<char>(byte()));
        return set;
    }

    CleanRules<char> rules()
    {
        CleanRules<char> r;
        r.forwarding = set(4);
        r.reconstruct.digitRule = flag();
        r.reconstruct.punctuationRule = flag();
        r.reconstruct.compareRule = flag();
        r.reconstruct.punctuation = set(6);
        for (std::size_t n = byte() % 5; n > 0; --n)
            r.reconstruct.compares.push_back({string(6), flag()});
        // Up to 12 entries: from 8 on, long-list filtering comes into play.
        for (std::size_t n = byte() % 13; n > 0; --n) {
            std::string search = string(4);
            r.replacements.push_back({search, string(6)});
        }
        r.paragraphFormatting = byte() % 3;
        return r;
    }

    Tasks tasks()
    {
        const std::uint8_t b = byte();
        return {(b & 1) != 0, (b & 2) != 0, (b & 4) != 0};
    }

    std::string rest()
    {
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), m_size - m_pos);
        m_pos = m_size;
        return s;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

/**
 * Whether a replacement list keeps the text within `limit` characters: later
 * entries search what earlier ones inserted, so a dozen growing entries can
 * multiply a text beyond any memory; such inputs are skipped.
 */
inline bool growthWithin(std::size_t size, const std::vector<Replacement<char>>& list, std::size_t limit)
{
    double bound = static_cast<double>(size);
    for (const auto& r : list) {
        if (r.search.empty())
            bound += static_cast<double>(r.replace.size());
        else if (r.replace.size() > r.search.size())
            bound *= static_cast<double>(r.replace.size()) / static_cast<double>(r.search.size());
    }
    return bound <= static_cast<double>(limit);
}

/** Stops the run with a message a fuzzer reports as a finding. */
[[noreturn]] void fail(const char* what);

/** The whole input as a byte string, for targets that read no settings. */
inline std::string wholeInput(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/** Tasks, rule lists and a text for a whole run. */
struct RunInput
{
    Tasks tasks;
    CleanRules<char> rules;
    std::string text;
};

/** Past this many characters a run's result is not worth the fuzzer's time. */
constexpr std::size_t kGrowthLimit = 1 << 18;

/** Reads tasks, rules and text in that order; nothing when the replacements could grow the text past the limit. */
inline std::optional<RunInput> runInput(FuzzInput& in)
{
    RunInput run{in.tasks(), in.rules(), {}};
    run.text = in.rest();
    if (!growthWithin(run.text.size(), run.rules.replacements, kGrowthLimit))
        return std::nullopt;
    return run;
}

/**
 * Runs `stage` over the code points of `input` and checks it gives the code
 * points of `byteResult`, what the same stage made of the bytes.
 */
template <typename Stage>
void checkCodePointsAgree(const std::string& input, const std::string& byteResult, Stage&& stage)
{
    std::u32string wide = cp1252ToU32(input);
    std::forward<Stage>(stage)(wide);
    if (wide != cp1252ToU32(byteResult))
        fail("code points agree with bytes");
}

} // namespace tersa::fuzz

#define TERSA_FUZZ_CHECK(cond)                                                                                         \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            ::tersa::fuzz::fail(#cond);                                                                                \
    } while (0)
