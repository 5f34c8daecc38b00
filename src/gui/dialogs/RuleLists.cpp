/*
 * Supplies everything in which the four managed rule lists differ: a constant ManageListInfo per
 * list, the text each column shows for an item, and an Edit dialog preloaded from an item. Cell
 * texts are built from shared helpers that render a character (charText), its code (codeText) and
 * a one-character string (singleCharForm). Each helper has a char form for Windows-1252 bytes and
 * a code-point form that goes through the byte form when unicodeToCp1252 finds a byte and
 * otherwise shows Unicode. Names pass through RuleText::visible for cells only.
 */
#include "dialogs/RuleLists.h"

#include "common/Help.h"
#include "common/Messages.h"
#include "dialogs/RuleText.h"

#include "Cp1252.h"

namespace RuleLists {

namespace {

// The per-list table: caption title, columns (title, width in pixels at the
// classic 8-point dialog font), the store and rename failure messages and the
// help context.
const ManageListInfo kForwardingCharacters{"manageForwardCharsDialog",
                                           "Forwarding Characters",
                                           {{"Name", 109}, {"Character", 70}, {"ASCII Value", 70}, {"Editable", 70}},
                                           Messages::IdsSaveCharFailed,
                                           Messages::IdsRenameCharFailed,
                                           Help::ManageForwardChars};
// Both failure slots of this list, and of the line-compare list below, hold the same message id.
const ManageListInfo kReplacementStrings{"manageReplacementStringsDialog",
                                         "Replacement Strings",
                                         {{"Search String", 160}, {"Replace String", 159}},
                                         Messages::IdsSaveReplacementFailed,
                                         Messages::IdsSaveReplacementFailed,
                                         Help::ManageReplacementStrings};
const ManageListInfo kPunctuationCharacters{"managePunctuationCharsDialog",
                                            "Punctuation Characters",
                                            {{"Name", 179}, {"Character", 70}, {"ASCII Value", 70}},
                                            Messages::IdsSaveCharFailed,
                                            Messages::IdsRenameCharFailed,
                                            Help::ManagePunctuationChars};
const ManageListInfo kLineCompareStrings{
    "manageLineCompareStringsDialog", "Line Comparison Strings",      {{"Compare String", 229}, {"Case Sensitive", 90}},
    Messages::IdsSaveCompareFailed,   Messages::IdsSaveCompareFailed, Help::ManageLineCompareStrings};

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

/** A text as a list cell shows it; the edit dialogs get the text itself, so that OK keeps it. */
QString name(const std::string& bytes, bool utf8 = false)
{
    return RuleText::visible(RuleText::toQString(bytes, utf8));
}

} // namespace

QString charText(char ch)
{
    // The cast to signed char makes every byte of 128 or more negative, so it falls under the code
    // < 32 test with the controls: byte 0xE9 becomes -23 and shows "<!>", while 'x' (120) shows as
    // 'x' in quotes.
    const auto code = static_cast<signed char>(ch);
    switch (code) {
    case 9: return QStringLiteral("'\\t'");
    case 10: return QStringLiteral("'\\n'");
    case 13: return QStringLiteral("'\\r'");
    default: break;
    }
    // Controls and every byte above 127 have no glyph worth trusting here.
    if (code < 32)
        return QStringLiteral("<!>");
    // Only codes 32 to 127 reach here, and each is used directly as the UTF-16 code unit of the
    // shown character.
    return QStringLiteral("'%1'").arg(QChar(char16_t(code)));
}

QString charText(char32_t codePoint)
{
    // A negative result from unicodeToCp1252 means no byte, and only then is the code point shown
    // as itself through fromUcs4.
    const int byte = tersa::unicodeToCp1252(codePoint);
    if (byte >= 0)
        return charText(static_cast<char>(byte));
    return QStringLiteral("'%1'").arg(QString::fromUcs4(&codePoint, 1));
}

QString codeText(char ch)
{
    // Unlike charText, the byte is read as unsigned, so values above 127 print as they are: 0xE9
    // gives "0xE9 (233)".
    const auto code = static_cast<unsigned char>(ch);
    return QString::asprintf("0x%02X (%d)", unsigned(code), int(code));
}

QString codeText(char32_t codePoint)
{
    const int byte = tersa::unicodeToCp1252(codePoint);
    if (byte >= 0)
        return codeText(static_cast<char>(byte));
    return QString::asprintf("U+%04X", unsigned(codePoint)); // it has no ASCII value to show
}

QString singleCharForm(const std::string& bytes, bool utf8)
{
    const QString text = RuleText::toQString(bytes, utf8);
    // Without the UTF-8 flag the length test counts bytes, one byte being one character: "x" gives
    // "x [ASCII 120]", "ab" gives "ab".
    if (!utf8) {
        if (bytes.size() != 1)
            return RuleText::visible(text);
        return QStringLiteral("%1 [ASCII %2]")
            .arg(RuleText::visible(text))
            .arg(static_cast<unsigned char>(bytes.front()));
    }
    // UTF-8 text is counted in code points, so a character outside the BMP, two UTF-16 units in
    // the QString, still counts as one.
    const std::u32string codePoints = text.toStdU32String();
    if (codePoints.size() != 1)
        return RuleText::visible(text);
    // The code is zero-padded to at least four hex digits and toUpper is applied to the whole
    // formatted result, giving e.g. "[U+FF1E]".
    return QStringLiteral("%1 [U+%2]")
        .arg(RuleText::visible(text))
        .arg(unsigned(codePoints.front()), 4, 16, QLatin1Char('0'))
        .toUpper();
}

// Each info() returns a reference to a namespace-scope constant, which stays valid for the whole
// run of the program.
const ManageListInfo& ForwardingCharacters::info()
{
    return kForwardingCharacters;
}
const ManageListInfo& ReplacementStrings::info()
{
    return kReplacementStrings;
}
const ManageListInfo& PunctuationCharacters::info()
{
    return kPunctuationCharacters;
}
const ManageListInfo& LineCompareStrings::info()
{
    return kLineCompareStrings;
}

QString ForwardingCharacters::cellText(const Item& item, int column)
{
    switch (column) {
    case 0: return name(item.m_strName, item.m_bNameUtf8);
    case 1: return charText(item.codePoint());
    case 2: return codeText(item.codePoint());
    // The Editable column uses the same test as the adapter's isEditable: Yes only when m_bDefault
    // is zero.
    case 3: return yesNo(item.m_bDefault == 0);
    default: return {};
    }
}

QString PunctuationCharacters::cellText(const Item& item, int column)
{
    switch (column) {
    case 0: return name(item.m_strName, item.m_bNameUtf8);
    case 1: return charText(item.codePoint());
    case 2: return codeText(item.codePoint());
    default: return {};
    }
}

QString ReplacementStrings::cellText(const Item& item, int column)
{
    switch (column) {
    // Replacement strings show through singleCharForm, so a one-character search or replacement
    // also shows its code, while the other lists show names through name().
    case 0: return singleCharForm(item.m_strSearch, item.m_bSearchUtf8);
    case 1: return singleCharForm(item.m_strReplace, item.m_bReplaceUtf8);
    default: return {};
    }
}

QString LineCompareStrings::cellText(const Item& item, int column)
{
    switch (column) {
    case 0: return name(item.m_strCompare, item.m_bCompareUtf8);
    case 1: return yesNo(item.m_bCaseSensitive != 0);
    default: return {};
    }
}

// Edit dialogs get the decoded text without visible(), so OK on an unchanged name stores the same
// text; the key list goes by address, and in the adapter it is the caller's vector, alive until
// exec returns.
std::unique_ptr<CForwardCharDlg> ForwardingCharacters::editDialog(const Item& item,
                                                                  const std::vector<std::string>& keys, QWidget* parent)
{
    return std::make_unique<Dialog>(RuleText::toQString(item.m_strName, item.m_bNameUtf8), item.codePoint(), &keys,
                                    parent);
}

std::unique_ptr<CReplacementStringDlg>
ReplacementStrings::editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent)
{
    return std::make_unique<Dialog>(RuleText::toQString(item.m_strSearch, item.m_bSearchUtf8),
                                    RuleText::toQString(item.m_strReplace, item.m_bReplaceUtf8), &keys, parent);
}

std::unique_ptr<CPunctuationCharDlg>
PunctuationCharacters::editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent)
{
    return std::make_unique<Dialog>(RuleText::toQString(item.m_strName, item.m_bNameUtf8), item.codePoint(), &keys,
                                    parent);
}

std::unique_ptr<CLineCompareStringDlg>
LineCompareStrings::editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent)
{
    // The case flag is passed as stored rather than as the Yes/No text the cell shows.
    return std::make_unique<Dialog>(RuleText::toQString(item.m_strCompare, item.m_bCompareUtf8), item.m_bCaseSensitive,
                                    &keys, parent);
}

} // namespace RuleLists
