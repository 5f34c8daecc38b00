#include "CleanCommand.h"

#include "ByteFile.h"
#include "CommandLine.h"
#include "Profile.h"
#include "TersaCore.h"
#include "TextDiff.h"
#include "UnifiedDiff.h"

#include "Utf8.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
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
    // With --diff the statuses are diff(1)'s: 1 means "would change", so trouble is 2.
    const bool diffing = m_options.diff != CleanOptions::Diff::None;
    const int failure = diffing ? kExitUsage : kExitFailure;
    if (!loadRules())
        return failure;
    if (m_options.files.empty())
        m_options.files.push_back("-");

    bool allGood = true;
    for (const std::string& file : m_options.files) {
        const bool cleaned = m_options.inPlace ? cleanInPlace(file) : cleanToOutput(file);
        allGood = cleaned && allGood;
        if (m_outputFailed)
            break; // nothing more can be written
    }
    if (!allGood)
        return failure;
    return diffing && m_changed ? 1 : 0;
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

bool CleanCommand::cleanToOutput(const std::string& name)
{
    std::string text;
    std::string error = ByteFile::read(name, text);
    std::string original;
    if (error.empty()) {
        if (m_options.diff != CleanOptions::Diff::None)
            original = text;
        clean(text, error);
    }
    if (!error.empty()) {
        reportError(name == "-" ? "standard input" : name, error);
        return false;
    }
    if (m_options.diff != CleanOptions::Diff::None)
        text = changes(name, std::move(original), std::move(text));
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

std::string CleanCommand::changes(const std::string& name, std::string original, std::string cleaned)
{
    // "a/" + "/tmp/x" would give "a//tmp/x"; "a/tmp/x" is what patch -p1 -d / expects.
    std::string label = name == "-" ? "stdin" : name;
    label.erase(0, std::min(label.find_first_not_of('/'), label.size()));
    const tersa::diff::TextDiff diff(std::move(original), std::move(cleaned));
    m_changed = m_changed || !diff.identical();
    const tersa::diff::UnifiedDiff unified(diff);
    return m_options.diff == CleanOptions::Diff::Words ? unified.words("a/" + label, "b/" + label)
                                                       : unified.lines("a/" + label, "b/" + label);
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
