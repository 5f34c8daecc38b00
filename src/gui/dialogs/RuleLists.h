#pragma once

// The four managed rule lists side by side: everything in which they differ.

#include "dialogs/CForwardCharDlg.h"
#include "dialogs/CLineCompareStringDlg.h"
#include "dialogs/CPunctuationCharDlg.h"
#include "dialogs/CReplacementStringDlg.h"
#include "dialogs/RuleListAdapter.h"
#include "TersaCore.h"

#include <memory>

namespace RuleLists {

/** "'\t'", "'x'" or "<!>" for a list cell. */
QString charText(char ch);
/** The same for a character Windows-1252 may lack: "'＞'". */
QString charText(char32_t codePoint);
/** "0x09 (9)". */
QString codeText(char ch);
/** The same for any character: "U+FF1E" for one Windows-1252 lacks. */
QString codeText(char32_t codePoint);
/** A one-character string as "x [ASCII 120]" (or "＞ [U+FF1E]"), any other as itself. */
QString singleCharForm(const std::string& bytes, bool utf8 = false);

/** What the four list kinds share; each kind below adds only what differs. */
template <class ItemT, class DialogT>
struct ListKind
{
    using Item = ItemT;
    using Dialog = DialogT;
    static std::unique_ptr<Dialog> newDialog(const std::vector<std::string>& keys, QWidget* parent)
    {
        return std::make_unique<Dialog>(&keys, parent);
    }
    /** The item a dialog ended with OK describes; a new entry is never built-in. */
    static std::unique_ptr<Item> resultItem(const Dialog& dialog)
    {
        return RuleItemTraits<Item>::fromText(dialog.entry(), 0);
    }
};

struct ForwardingCharacters : ListKind<CForwardChar, CForwardCharDlg>
{
    static const ManageListInfo& info();
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent);
};

struct ReplacementStrings : ListKind<CReplacementString, CReplacementStringDlg>
{
    static const ManageListInfo& info();
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent);
};

struct PunctuationCharacters : ListKind<CPunctuationChar, CPunctuationCharDlg>
{
    static const ManageListInfo& info();
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent);
};

struct LineCompareStrings : ListKind<CLineCompareString, CLineCompareStringDlg>
{
    static const ManageListInfo& info();
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent);
};

} // namespace RuleLists
