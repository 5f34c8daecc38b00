#include "CleanCommand.h"

#include "ByteFile.h"
#include "CommandLine.h"
#include "Profile.h"
#include "TemporaryFile.h"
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
    case CleanOptions::RuleSource::UserProfile: break;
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
        m_options.files.emplace_back("-");
    TemporaryFile::installSignalCleanup();

    bool allGood = true;
    for (const std::string& file : m_options.files) {
        const bool cleaned = cleanOne(file);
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
    // tersa-clean writes no file but its output: lists the profile lacks come from the built-in sets in memory.
    TersaCore core(*profile, ProfileStore::Access::ReadOnly);
    core.LoadSettings();
    applyOverrides(core);
    m_profileKeepsStructure = core.settings().m_bKeepMailStructure;
    m_profileQuoteMarkers = core.cleanRules().structure.quoteMarkers;
    m_tasks = core.tasks();
    m_rules = core.cleanRules();
    m_rules32 = core.cleanRulesU32();
    m_rules16 = core.cleanRulesBmp();
    m_rules.structure = m_rules32.structure = structureOptions(false, false);
    if (m_rules16)
        m_rules16->structure = m_rules.structure;
    return true;
}

tersa::StructureOptions CleanCommand::structureOptions(bool mailSaysFlowed, bool mailSaysDelSp) const
{
    tersa::StructureOptions structure;
    structure.keepStructure = m_options.keepStructure.value_or(m_profileKeepsStructure);
    // A mail reader passes what the message's format=flowed and DelSp say.
    structure.flowed = m_options.flowed == CleanOptions::Flowed::On
        || (m_options.flowed == CleanOptions::Flowed::Auto && mailSaysFlowed);
    structure.flowedDelSp = structure.flowed && mailSaysDelSp;
    structure.quoteMarkers = m_options.quoteMarkers.value_or(m_profileQuoteMarkers);
    return structure;
}

void CleanCommand::applyOverrides(TersaCore& core) const
{
    Settings& settings = core.settings();
    if (m_options.tasks) {
        settings.m_bLastCleanForwardChars = m_options.tasks->forwardChars;
        settings.m_bLastCleanReconstruct = m_options.tasks->reconstruct;
        settings.m_bLastCleanMassReplace = m_options.tasks->massReplace;
    }
    if (m_options.paragraphFormatting)
        settings.m_nParagraphFormatting = *m_options.paragraphFormatting;
    if (m_options.digitRule)
        settings.m_bDigitCombination = *m_options.digitRule;
    if (m_options.punctuationRule)
        settings.m_bPunctuationCombination = *m_options.punctuationRule;
    if (m_options.compareRule)
        settings.m_bCharacterCombination = *m_options.compareRule;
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
    std::string error = ByteFile::read(name, text);
    std::string original;
    if (error.empty()) {
        if (m_options.diff != CleanOptions::Diff::None)
            original = text;
        clean(text, m_rules.structure, error);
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
    std::string error = ByteFile::readReplaceable(path, text);
    // An empty file stays as it is: there is nothing to clean.
    if (error.empty() && !text.empty() && clean(text, m_rules.structure, error))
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
    return clean(text, m_rules.structure, error);
}

bool CleanCommand::clean(std::string& text, bool mailSaysFlowed, bool mailSaysDelSp, std::string& error) const
{
    return clean(text, structureOptions(mailSaysFlowed, mailSaysDelSp), error);
}

bool CleanCommand::clean(std::string& text, const tersa::StructureOptions& structure, std::string& error) const
{
    // Empty input gives empty output, as the editor does not clean an empty document.
    if (text.empty())
        return true;
    try {
        if (encodingOf(text) == tersa::TextEncoding::Cp1252) {
            cleanWith(text, m_rules, structure);
            return true;
        }
        // Characters in, the same encoding out, the BOM kept where it was.
        const bool bom = tersa::startsWithUtf8Bom(text);
        const size_t start = bom ? tersa::kUtf8Bom.size() : 0;
        if (text.size() == start)
            return true; // only a BOM: an empty document, left alone like empty input
        // The bytes and the characters are never held in full at once: each
        // conversion gives back its source's memory as it goes. Text without
        // characters beyond U+FFFF (nearly all mail) takes two bytes a
        // character instead of four.
        if (m_rules16 && tersa::decodesWithinBmp(text)) {
            std::u16string units = tersa::decodeUtf8BmpReleasing(text, start);
            std::string().swap(text);
            cleanWith(units, *m_rules16, structure);
            text = tersa::encodeUtf8Releasing(units, bom);
        } else {
            std::u32string codePoints = tersa::decodeUtf8Releasing(text, start);
            std::string().swap(text);
            cleanWith(codePoints, m_rules32, structure);
            text = tersa::encodeUtf8Releasing(codePoints, bom);
        }
        return true;
    } catch (const std::bad_alloc&) {
        error = "not enough memory to clean the text";
    } catch (const std::exception& failure) {
        error = std::string("cleaning failed: ") + failure.what();
    }
    return false;
}

template <typename Text, typename Rules>
void CleanCommand::cleanWith(Text& text, const Rules& rules, const tersa::StructureOptions& structure) const
{
    if (structure == rules.structure) {
        tersa::CleanText(text, m_tasks, rules);
        return;
    }
    // Only a message's own flowed/DelSp headers get here: a copy of the rules for that message.
    Rules adjusted = rules;
    adjusted.structure = structure;
    tersa::CleanText(text, m_tasks, adjusted);
}

tersa::TextEncoding CleanCommand::encodingOf(const std::string& text) const
{
    switch (m_options.encoding) {
    case CleanOptions::Encoding::Cp1252: return tersa::TextEncoding::Cp1252;
    case CleanOptions::Encoding::Utf8: return tersa::TextEncoding::Utf8;
    case CleanOptions::Encoding::Auto: break;
    }
    return tersa::detectEncoding(text);
}

void CleanCommand::reportError(const std::string& name, const std::string& message) const
{
    std::cerr << "tersa-clean: " << name << ": " << message << '\n';
}
