#include "CleanCommand.h"

#include "ByteFile.h"
#include "CommandLine.h"
#include "Profile.h"
#include "TemporaryFile.h"
#include "TersaCore.h"

#include "Utf8.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <utility>

#include <unistd.h>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

std::unique_ptr<Profile> openProfile(const CleanOptions& options)
{
    switch (options.ruleSource) {
    case CleanOptions::RuleSource::BuiltInDefaults:
        // A first start on an empty profile that lives in memory only.
        return std::make_unique<Profile>(QString());
    case CleanOptions::RuleSource::ProfileFile:
        return std::make_unique<Profile>(QFile::decodeName(options.profileFile.c_str()));
    case CleanOptions::RuleSource::UserProfile:
        break;
    }
    return std::make_unique<Profile>();
}

/** Why the profile cannot be used, or empty. A missing file is fine: it gets the built-in rules. */
std::string profileProblem(const Profile& profile)
{
    const QString fileName = profile.settings().fileName();
    if (fileName.isEmpty())
        return {};
    const QFileInfo info(fileName);
    if (info.exists() && (!info.isFile() || !info.isReadable()))
        return "cannot read the profile";
    if (profile.settings().status() == QSettings::FormatError)
        return "not a valid profile";
    return {};
}

} // namespace

CleanCommand::CleanCommand(CleanOptions options)
    : m_options(std::move(options))
{
}

int CleanCommand::run()
{
    if (!loadRules())
        return kExitFailure;
    if (m_options.files.empty())
        m_options.files.push_back("-");
    TemporaryFile::installSignalCleanup();

    bool allGood = true;
    for (const std::string& file : m_options.files) {
        const bool cleaned = cleanOne(file);
        allGood = cleaned && allGood;
        if (m_outputFailed)
            break; // nothing more can be written
    }
    return allGood ? 0 : kExitFailure;
}

bool CleanCommand::loadRules()
{
    const std::unique_ptr<Profile> profile = openProfile(m_options);
    if (const std::string problem = profileProblem(*profile); !problem.empty()) {
        reportError(QFile::encodeName(profile->settings().fileName()).toStdString(), problem);
        return false;
    }
    TersaCore core(*profile);
    core.LoadSettings(); // may write the built-in lists into a profile that has none, as the editor's start does
    applyOverrides(core);
    m_tasks = core.tasks();
    m_rules = core.cleanRules();
    m_rules32 = core.cleanRulesU32();
    return true;
}

void CleanCommand::applyOverrides(TersaCore& core) const
{
    if (m_options.tasks) {
        core.m_bLastCleanForwardChars = m_options.tasks->forwardChars;
        core.m_bLastCleanReconstruct = m_options.tasks->reconstruct;
        core.m_bLastCleanMassReplace = m_options.tasks->massReplace;
    }
    if (m_options.paragraphFormatting)
        core.m_nParagraphFormatting = *m_options.paragraphFormatting;
    if (m_options.digitRule)
        core.m_bDigitCombination = *m_options.digitRule;
    if (m_options.punctuationRule)
        core.m_bPunctuationCombination = *m_options.punctuationRule;
    if (m_options.compareRule)
        core.m_bCharacterCombination = *m_options.compareRule;
}

bool CleanCommand::cleanOne(const std::string& name)
{
    // Out of memory on one input is that input's failure; the others still get their turn.
    try {
        return m_options.inPlace ? cleanInPlace(name) : cleanToOutput(name);
    } catch (const std::bad_alloc&) {
        reportError(name == "-" ? "standard input" : name, "not enough memory");
    }
    return false;
}

bool CleanCommand::cleanToOutput(const std::string& name)
{
    std::string text;
    std::u32string wide;
    std::string_view cleaned;
    std::string error = ByteFile::read(name, text);
    if (error.empty())
        clean(text, wide, cleaned, error);
    if (!error.empty()) {
        reportError(name == "-" ? "standard input" : name, error);
        return false;
    }
    if (error = ByteFile::writeDescriptor(STDOUT_FILENO, cleaned); !error.empty()) {
        reportError("standard output", error);
        m_outputFailed = true;
        return false;
    }
    return true;
}

bool CleanCommand::cleanInPlace(const std::string& path)
{
    std::string text;
    std::u32string wide;
    std::string_view cleaned;
    std::string error = ByteFile::readReplaceable(path, text);
    // An empty file stays as it is: there is nothing to clean.
    if (error.empty() && !text.empty() && clean(text, wide, cleaned, error))
        error = ByteFile::replace(path, cleaned);
    if (!error.empty()) {
        reportError(path, error);
        return false;
    }
    return true;
}

bool CleanCommand::clean(std::string& text, std::u32string& wide, std::string_view& result, std::string& error) const
{
    result = text;
    // Empty input gives empty output, as the editor does not clean an empty document.
    if (text.empty())
        return true;
    try {
        if (encodingOf(text) == tersa::TextEncoding::Cp1252) {
            tersa::CleanText(text, m_tasks, m_rules);
            result = text;
            return true;
        }
        // Code points in, the same encoding out, the BOM kept where it was.
        const bool bom = tersa::startsWithUtf8Bom(text);
        const size_t start = bom ? tersa::kUtf8Bom.size() : 0;
        if (text.size() == start)
            return true; // only a BOM: an empty document, left alone like empty input
        // The bytes, the code points and the result are never held in full at once:
        // the bytes go as they are decoded, and the result is written over the code points.
        result = {};
        wide = tersa::decodeUtf8Releasing(text, start);
        std::string().swap(text);
        tersa::CleanText(wide, m_tasks, m_rules32);
        result = tersa::encodeUtf8InPlace(wide, bom);
        return true;
    } catch (const std::bad_alloc&) {
        error = "not enough memory to clean the text";
    } catch (const std::exception& failure) {
        error = std::string("cleaning failed: ") + failure.what();
    }
    return false;
}

tersa::TextEncoding CleanCommand::encodingOf(const std::string& text) const
{
    switch (m_options.encoding) {
    case CleanOptions::Encoding::Cp1252:
        return tersa::TextEncoding::Cp1252;
    case CleanOptions::Encoding::Utf8:
        return tersa::TextEncoding::Utf8;
    case CleanOptions::Encoding::Auto:
        break;
    }
    return tersa::detectEncoding(text);
}

void CleanCommand::reportError(const std::string& name, const std::string& message) const
{
    std::cerr << "tersa-clean: " << name << ": " << message << '\n';
}
