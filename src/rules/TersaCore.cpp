#include "TersaCore.h"

#include "StoredText.h"
#include "Unicode.h"

#include <algorithm>
#include <optional>

namespace {

/**
 * The rule lists as the engine takes them for text of character type `Ch`,
 * each list in enumeration order. `convert` turns a stored text into the
 * text's characters and `character` gives an item's character; either gives
 * none for an entry the text cannot hold, which is then left out: it could
 * match nothing there.
 */
template <class Ch, class Convert, class Character>
tersa::CleanRules<Ch> gatherRules(const TersaCore& core, Convert convert, Character character)
{
    tersa::CleanRules<Ch> rules;
    const Settings& settings = core.settings();
    for (const auto& entry : core.m_mapForwardingCharacters) {
        if (const std::optional<Ch> c = character(*entry.item))
            rules.forwarding.add(*c);
    }
    rules.reconstruct.digitRule = settings.m_bDigitCombination;
    rules.reconstruct.punctuationRule = settings.m_bPunctuationCombination;
    rules.reconstruct.compareRule = settings.m_bCharacterCombination;
    for (const auto& entry : core.m_mapPunctuationStrings) {
        if (const std::optional<Ch> c = character(*entry.item))
            rules.reconstruct.punctuation.add(*c);
    }
    for (const auto& entry : core.m_mapLineCompareStrings) {
        const CLineCompareString& item = *entry.item;
        if (auto compare = convert(item.m_strCompare, item.m_bCompareUtf8))
            rules.reconstruct.compares.push_back({std::move(*compare), item.m_bCaseSensitive != 0});
    }
    for (const auto& entry : core.m_mapReplacementStrings) {
        const CReplacementString& item = *entry.item;
        auto search = convert(item.m_strSearch, item.m_bSearchUtf8);
        auto replace = convert(item.m_strReplace, item.m_bReplaceUtf8);
        if (search && replace)
            rules.replacements.push_back({std::move(*search), std::move(*replace)});
    }
    rules.paragraphFormatting = settings.m_nParagraphFormatting;
    rules.structure.keepStructure = settings.m_bKeepMailStructure;
    rules.structure.quoteMarkers =
        settings.m_bKeepQuoteMarkers ? tersa::QuoteMarkers::Keep : tersa::QuoteMarkers::Remove;
    return rules;
}

} // namespace

TersaCore::TersaCore(Profile& profile, ProfileStore::Access access)
    : m_store(profile, access)
{
}

TersaCore::~TersaCore() = default;

tersa::CleanRules<char> TersaCore::cleanRules() const
{
    return gatherRules<char>(
        *this, [](const std::string& bytes, bool utf8) { return StoredText::cp1252(bytes, utf8); },
        [](const auto& item) -> std::optional<char> {
            if (item.m_chWide != 0)
                return std::nullopt;
            return item.m_chChar;
        });
}

tersa::CleanRules<char32_t> TersaCore::cleanRulesU32() const
{
    tersa::CleanRules<char32_t> rules = gatherRules<char32_t>(
        *this,
        [](const std::string& bytes, bool utf8) {
            return std::optional<std::u32string>(StoredText::codePoints(bytes, utf8));
        },
        [](const auto& item) { return std::optional<char32_t>(item.codePoint()); });
    rules.reconstruct.toUpper = &tersa::unicodeToUpper;
    return rules;
}

std::optional<tersa::CleanRules<char16_t>> TersaCore::cleanRulesBmp() const
{
    // An entry beyond U+FFFF could put such a character into the text (a
    // replacement), so no rules at all rather than rules without it.
    bool beyond = false;
    tersa::CleanRules<char16_t> rules = gatherRules<char16_t>(
        *this,
        [&beyond](const std::string& bytes, bool utf8) -> std::optional<std::u16string> {
            const std::u32string text = StoredText::codePoints(bytes, utf8);
            if (std::any_of(text.begin(), text.end(), [](char32_t c) { return c > 0xFFFF; })) {
                beyond = true;
                return std::nullopt;
            }
            return std::u16string(text.begin(), text.end());
        },
        [&beyond](const auto& item) -> std::optional<char16_t> {
            const char32_t c = item.codePoint();
            if (c > 0xFFFF) {
                beyond = true;
                return std::nullopt;
            }
            return static_cast<char16_t>(c);
        });
    if (beyond)
        return std::nullopt;
    rules.reconstruct.toUpper = &tersa::unicodeToUpperBmp;
    return rules;
}
