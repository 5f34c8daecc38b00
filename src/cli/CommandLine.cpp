/*
 * Turns the argument vector of tersa-clean into a CleanOptions value and an Action. The
 * constructor runs parse, which walks the arguments once, splits each option into a name and a
 * value (inline after '=' or after "-j", otherwise the next argument) and hands both to
 * parseOption. Once every argument is read, checkCombination rejects options that exclude or need
 * each other. Every false return on these paths goes through fail, so an Action::UsageError always
 * comes with a message in m_error, while --help and --version end the walk at once and skip the
 * combination checks.
 */
#include "CommandLine.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// Accepts exactly "on" and "off"; any other spelling, such as "On" or "1", gives nullopt so the
// caller can report the value as given.
std::optional<bool> parseSwitch(const std::string& value)
{
    if (value == "on")
        return true;
    if (value == "off")
        return false;
    return std::nullopt;
}

/** A comma-separated subset of forward,reconstruct,replace; empty parts are ignored; "none" is the empty set. */
std::optional<tersa::Tasks> parseTasks(const std::string& list)
{
    // Starts from the empty set so each named task only switches its own flag on; naming a task
    // twice has no further effect.
    tersa::Tasks tasks{false, false, false};
    if (list == "none")
        return tasks;
    size_t start = 0;
    // The <= lets a part after a trailing comma be visited: for "forward," the loop sees
    // "forward", then an empty part from 8 to 8, then stops at start 9. An empty list yields one
    // empty part and so the empty set, the same as "none".
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string name = list.substr(start, end - start);
        if (name == "forward")
            tasks.forwardChars = true;
        else if (name == "reconstruct")
            tasks.reconstruct = true;
        else if (name == "replace")
            tasks.massReplace = true;
        else if (!name.empty())
            return std::nullopt;
        // Steps past the comma; when end was list.size() this puts start beyond the size and ends
        // the loop.
        start = end + 1;
    }
    return tasks;
}

// The options whose value may come from the next argument. --diff is not listed, so its value can
// only be given inline as --diff=words; in "--diff words" the "words" becomes a file name.
bool takesValue(const std::string& name)
{
    for (const char* option :
         {"--profile", "--tasks", "--format", "--digit-rule", "--punctuation-rule", "--compare-rule", "--encoding",
          "--structure", "--flowed", "--quote-markers", "--output-dir", "--jobs", "-j"}) {
        if (name == option)
            return true;
    }
    return false;
}

} // namespace

// On failure the options hold whatever was set before the error; action() tells the caller to
// report error() instead of using them.
CommandLine::CommandLine(const std::vector<std::string>& arguments)
{
    if (!parse(arguments))
        m_action = Action::UsageError;
}

const char* CommandLine::usage()
{
    return "Usage: tersa-clean [--defaults | --profile FILE] [--tasks LIST] [--format normal|80]\n"
           "                   [--digit-rule on|off] [--punctuation-rule on|off]\n"
           "                   [--compare-rule on|off] [--encoding auto|cp1252|utf-8]\n"
           "                   [--structure on|off] [--flowed on|off|auto]\n"
           "                   [--quote-markers remove|keep] [-i | --in-place | --diff[=lines|words]] [FILE...]\n"
           "       tersa-clean --mail [--output-dir DIR] [-j N] [options] [FILE...]\n"
           "Cleans forwarded e-mail text: removes quoting characters from the start of\n"
           "lines, joins paragraphs that were broken into short lines and applies the\n"
           "replacement list. With no FILE, or where FILE is -, reads standard input.\n"
           "\n"
           "  --defaults                 use the built-in rule lists and settings\n"
           "  --profile FILE             read rule lists and settings from this INI file\n"
           "                             (default: the editor's profile); a profile is never\n"
           "                             written, lists it lacks are the built-in ones\n"
           "  --tasks LIST               comma-separated subset of forward,reconstruct,replace;\n"
           "                             none or empty selects none (default: the profile's\n"
           "                             selection)\n"
           "  --format normal|80         80: break reconstructed paragraphs into lines of at\n"
           "                             most 80 characters\n"
           "  --digit-rule on|off        on: never join a line that begins with a digit\n"
           "  --punctuation-rule on|off  on: never join a line to one ending in punctuation\n"
           "  --compare-rule on|off      on: never join a line that begins with a line\n"
           "                             comparison string (From:, To:, ...)\n"
           "  --encoding auto|cp1252|utf-8  character encoding of the text; auto (the default)\n"
           "                             takes UTF-8 when the text starts with a byte order\n"
           "                             mark or is valid UTF-8 with non-ASCII characters,\n"
           "                             otherwise Windows-1252; the output keeps it\n"
           "  --structure on|off         on: keep the mail's structure: quote levels, code,\n"
           "                             patches, lists, signatures, attributions and URLs\n"
           "                             keep their lines; 80 columns never split a word\n"
           "                             (default: the profile's Keep Mail Structure; off\n"
           "                             with --defaults)\n"
           "  --flowed on|off|auto       with --structure on: a line of the sender's own\n"
           "                             text ending in a space joins the next (format=\n"
           "                             flowed); auto (the default): on where a mail file\n"
           "                             says format=flowed (with --mail), otherwise off\n"
           "  --quote-markers remove|keep  with --structure on: remove the quote markers\n"
           "                             or write one '>' per level (default: the profile's\n"
           "                             Keep Quote Markers; remove with --defaults)\n"
           "  -i, --in-place             rewrite each FILE instead of writing standard output:\n"
           "                             atomically through a new file that keeps the owner,\n"
           "                             mode, extended attributes and ACLs; a symbolic link\n"
           "                             stays and its target is rewritten; a file with more\n"
           "                             than one hard link (or an owner the new file could\n"
           "                             not get) is rewritten in place, keeping its links;\n"
           "                             only regular files the caller may write\n"
           "  --diff[=lines|words]       print what cleaning would change instead of the\n"
           "                             cleaned text: a unified diff (--- a/FILE, +++ b/FILE)\n"
           "                             that patch -p1 applies, or with =words a word diff\n"
           "                             for reading ([-removed-]{+inserted+})\n"
           "  --mail                     each FILE is an e-mail message (.eml), an mbox or a\n"
           "                             Maildir folder: each message's header block and\n"
           "                             cleaned body go to standard output, in archive order,\n"
           "                             with a line holding only a form feed (^L) between\n"
           "                             messages (a text line that is only a form feed is\n"
           "                             written as U+240C)\n"
           "  --output-dir DIR           with --mail: one UTF-8 file per message in DIR, named\n"
           "                             from its date and subject; existing files are kept\n"
           "  -j, --jobs N               with --mail: clean on N threads (default: all cores)\n"
           "  --help                     show this help and exit\n"
           "  --version                  show the version and exit\n"
           "\n"
           "Exit status: 0 success, 1 a file or data problem, 2 a usage problem.\n"
           "With --diff, as diff(1): 0 nothing would change, 1 something would, 2 trouble\n"
           "(a file or data problem, or a usage problem).\n";
}

const char* CommandLine::version()
{
    return "tersa-clean 1.5.0";
}

bool CommandLine::parse(const std::vector<std::string>& arguments)
{
    // Once "--" is seen, every later argument, even one starting with '-', is a file name.
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" names standard input and an empty argument is kept as a file name, so neither
        // is parsed as an option.
        if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
            m_options.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = argument;
        std::optional<std::string> inlineValue;
        // Only long options take "=value": "--format=80" becomes name "--format" and value "80". A
        // short option with '=' such as "-i=x" keeps its whole text as the name and ends as an
        // unknown option.
        if (const size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        } else if (argument.starts_with("-j") && argument.size() > 2) {
            name = "-j";
            inlineValue = argument.substr(2);
        }
        const std::string* value = inlineValue ? &*inlineValue : nullptr;
        // The next argument is taken whatever it looks like, so "--profile --defaults" reads
        // "--defaults" as the file name. Failing here when no argument is left keeps parseOption's
        // precondition that value is non-null for every option takesValue lists.
        if (!inlineValue && takesValue(name)) {
            if (i + 1 == arguments.size())
                return fail("option '" + name + "' needs a value");
            value = &arguments[i + 1];
        }
        bool usedValue = false;
        if (!parseOption(name, value, usedValue))
            return false;
        // Catches inline values given to options that take none, such as "--mail=x" or "--help=x":
        // parseOption accepted the name but did not use the value.
        if (inlineValue && !usedValue)
            return fail("option '" + name + "' takes no value");
        // Returning here skips checkCombination and every later argument, so "--help --bogus"
        // still shows the help.
        if (m_action != Action::Clean)
            return true; // --help and --version act at once
        // Steps over the argument consumed as the value so it is not read again as a file or an
        // option.
        if (usedValue && !inlineValue)
            ++i;
    }
    return checkCombination();
}

bool CommandLine::parseOption(const std::string& name, const std::string* value, bool& usedValue)
{
    // usedValue starts from takesValue; only --diff changes it below, because its value is
    // optional and can only be inline.
    usedValue = takesValue(name);
    if (name == "--help") {
        m_action = Action::Help;
    } else if (name == "--version") {
        m_action = Action::Version;
    } else if (name == "-i" || name == "--in-place") {
        m_options.inPlace = true;
    } else if (name == "--defaults") {
        // The two rule sources exclude each other in either order, but --profile may be repeated
        // and the last file name wins.
        if (m_options.ruleSource == CleanOptions::RuleSource::ProfileFile)
            return fail("--defaults and --profile exclude each other");
        m_options.ruleSource = CleanOptions::RuleSource::BuiltInDefaults;
    } else if (name == "--profile") {
        if (m_options.ruleSource == CleanOptions::RuleSource::BuiltInDefaults)
            return fail("--defaults and --profile exclude each other");
        // "--profile=" yields an empty inline value, which is rejected here rather than used as a
        // file name.
        if (value->empty())
            return fail("--profile needs a file name");
        m_options.ruleSource = CleanOptions::RuleSource::ProfileFile;
        m_options.profileFile = *value;
    } else if (name == "--tasks") {
        m_options.tasks = parseTasks(*value);
        if (!m_options.tasks)
            return fail("--tasks takes a comma-separated subset of forward,reconstruct,replace, not '" + *value + "'");
    } else if (name == "--format") {
        if (*value != "normal" && *value != "80")
            return fail("--format takes normal or 80, not '" + *value + "'");
        // 80 maps to paragraph formatting 1 and normal to 0, the two values CleanOptions
        // documents.
        m_options.paragraphFormatting = *value == "80" ? 1 : 0;
    } else if (name == "--digit-rule" || name == "--punctuation-rule" || name == "--compare-rule") {
        // One parser serves all three rule switches; the conditional expression below picks which
        // optional member receives the result.
        const std::optional<bool> on = parseSwitch(*value);
        if (!on)
            return fail(name + " takes on or off, not '" + *value + "'");
        (name == "--digit-rule"             ? m_options.digitRule
             : name == "--punctuation-rule" ? m_options.punctuationRule
                                            : m_options.compareRule) = *on;
    } else if (name == "--mail") {
        m_options.mail = true;
    } else if (name == "--output-dir") {
        if (value->empty())
            return fail("--output-dir needs a folder name");
        m_options.outputDir = *value;
    } else if (name == "-j" || name == "--jobs") {
        char* end = nullptr;
        // Base 10 with the end pointer checked: "8" passes, while "", "4x", "0" and "2000" are
        // rejected.
        const long jobs = std::strtol(value->c_str(), &end, 10);
        if (value->empty() || *end != '\0' || jobs < 1 || jobs > 1024)
            return fail(name + " takes a number of threads from 1 to 1024, not '" + *value + "'");
        m_options.jobs = static_cast<int>(jobs);
    } else if (name == "--diff") {
        // Without an inline value --diff means the line diff.
        usedValue = value != nullptr;
        if (!value || *value == "lines")
            m_options.diff = CleanOptions::Diff::Lines;
        else if (*value == "words")
            m_options.diff = CleanOptions::Diff::Words;
        else
            return fail("--diff takes lines or words, not '" + *value + "'");
    } else if (name == "--encoding") {
        if (*value == "auto")
            m_options.encoding = CleanOptions::Encoding::Auto;
        else if (*value == "cp1252")
            m_options.encoding = CleanOptions::Encoding::Cp1252;
        else if (*value == "utf-8")
            m_options.encoding = CleanOptions::Encoding::Utf8;
        else
            return fail("--encoding takes auto, cp1252 or utf-8, not '" + *value + "'");
    } else if (name == "--structure") {
        // The optional is both result and error flag: nullopt from parseSwitch leaves
        // keepStructure unset and fails.
        m_options.keepStructure = parseSwitch(*value);
        if (!m_options.keepStructure)
            return fail("--structure takes on or off, not '" + *value + "'");
    } else if (name == "--flowed") {
        if (*value == "on" || *value == "off" || *value == "auto")
            m_options.flowed = *value == "on" ? CleanOptions::Flowed::On
                : *value == "off"             ? CleanOptions::Flowed::Off
                                              : CleanOptions::Flowed::Auto;
        else
            return fail("--flowed takes on, off or auto, not '" + *value + "'");
    } else if (name == "--quote-markers") {
        if (*value != "remove" && *value != "keep")
            return fail("--quote-markers takes remove or keep, not '" + *value + "'");
        // Stored as an optional, so leaving the option out keeps the profile's Keep Quote Markers.
        m_options.quoteMarkers = *value == "keep" ? tersa::QuoteMarkers::Keep : tersa::QuoteMarkers::Remove;
    } else {
        // Reached by every name no branch above matches, such as "-x" or "--diffs".
        return fail("unknown option '" + name + "'");
    }
    return true;
}

bool CommandLine::checkCombination()
{
    // Runs only after every argument has been seen, so the order on the command line does not
    // matter: "--output-dir out --mail" passes.
    if (!m_options.mail && !m_options.outputDir.empty())
        return fail("--output-dir needs --mail");
    if (!m_options.mail && m_options.jobs)
        return fail("-j needs --mail");
    if (m_options.mail && m_options.inPlace)
        return fail("--mail and -i exclude each other: mail files are never rewritten");
    if (m_options.inPlace && m_options.diff != CleanOptions::Diff::None)
        return fail("-i and --diff exclude each other");
    if (m_options.mail && m_options.diff != CleanOptions::Diff::None)
        return fail("--mail and --diff exclude each other");
    // The remaining checks concern -i only.
    if (!m_options.inPlace)
        return true;
    // Without a FILE, -i would fall back to standard input, which cannot be rewritten.
    if (m_options.files.empty())
        return fail("-i needs at least one FILE");
    for (const std::string& file : m_options.files) {
        if (file == "-")
            return fail("-i cannot rewrite standard input");
    }
    return true;
}

// Keeps only the latest message and always returns false, so callers can write return fail(...).
bool CommandLine::fail(std::string message)
{
    m_error = std::move(message);
    return false;
}
