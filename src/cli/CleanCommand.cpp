#include "CleanCommand.h"

#include "ByteFile.h"
#include "CommandLine.h"
#include "Profile.h"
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

    bool allGood = true;
    for (const std::string& file : m_options.files) {
        const bool cleaned = m_options.inPlace ? cleanInPlace(file) : cleanToOutput(file);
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
    m_rules.structure = m_rules32.structure = structureOptions(false, false);
    return true;
}

tersa::StructureOptions CleanCommand::structureOptions(bool mailSaysFlowed, bool mailSaysDelSp) const
{
    tersa::StructureOptions structure;
    // Hook for the profile's "Keep Mail Structure" value: it becomes the default here.
    structure.keepStructure = m_options.keepStructure.value_or(false);
    // Hook for a mail reader: it passes what the message's format=flowed and DelSp say.
    structure.flowed = m_options.flowed == CleanOptions::Flowed::On ||
                       (m_options.flowed == CleanOptions::Flowed::Auto && mailSaysFlowed);
    structure.flowedDelSp = structure.flowed && mailSaysDelSp;
    structure.quoteMarkers = m_options.quoteMarkers;
    return structure;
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

bool CleanCommand::cleanToOutput(const std::string& name)
{
    std::string text;
    std::string error = ByteFile::read(name, text);
    if (error.empty())
        clean(text, error);
    if (!error.empty()) {
        reportError(name == "-" ? "standard input" : name, error);
        return false;
    }
    if (error = ByteFile::writeDescriptor(STDOUT_FILENO, text); !error.empty()) {
        reportError("standard output", error);
        m_outputFailed = true;
        return false;
    }
    return true;
}

bool CleanCommand::cleanInPlace(const std::string& path)
{
    std::string text;
    std::string error = ByteFile::read(path, text);
    // An empty file stays as it is: there is nothing to clean.
    if (error.empty() && !text.empty() && clean(text, error))
        error = ByteFile::replace(path, text);
    if (!error.empty()) {
        reportError(path, error);
        return false;
    }
    return true;
}

bool CleanCommand::clean(std::string& text, std::string& error) const
{
    // Empty input gives empty output, as the editor does not clean an empty document.
    if (text.empty())
        return true;
    try {
        if (encodingOf(text) == tersa::TextEncoding::Cp1252) {
            tersa::CleanText(text, m_tasks, m_rules);
        } else {
            // Code points in, the same encoding out, the BOM kept where it was.
            tersa::DecodedText decoded = tersa::decodeText(text, tersa::TextEncoding::Utf8);
            if (decoded.text.empty())
                return true; // only a BOM: an empty document, left alone like empty input
            tersa::CleanText(decoded.text, m_tasks, m_rules32);
            text = tersa::encodeText(decoded.text, tersa::TextEncoding::Utf8, decoded.bom);
        }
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
