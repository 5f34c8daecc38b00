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
/** "0x09 (9)". */
QString codeText(char ch);
/** A one-character string as "x [ASCII 120]", any other as itself. */
QString singleCharForm(const std::string& bytes);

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
};

struct ForwardingCharacters : ListKind<CForwardChar, CForwardCharDlg>
{
    static const ManageListInfo& info();
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent);
    static std::string resultKey(const Dialog& dialog) { return dialog.m_strNameBytes; }
    static char resultValue(const Dialog& dialog) { return dialog.m_chCharacter; }
};

struct ReplacementStrings : ListKind<CReplacementString, CReplacementStringDlg>
{
    static const ManageListInfo& info();
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent);
    static std::string resultKey(const Dialog& dialog) { return dialog.m_strSearchBytes; }
    static std::string resultValue(const Dialog& dialog) { return dialog.m_strReplaceBytes; }
};

struct PunctuationCharacters : ListKind<CPunctuationChar, CPunctuationCharDlg>
{
    static const ManageListInfo& info();
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent);
    static std::string resultKey(const Dialog& dialog) { return dialog.m_strNameBytes; }
    static char resultValue(const Dialog& dialog) { return dialog.m_chCharacter; }
};

struct LineCompareStrings : ListKind<CLineCompareString, CLineCompareStringDlg>
{
    static const ManageListInfo& info();
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys, QWidget* parent);
    static std::string resultKey(const Dialog& dialog) { return dialog.m_strCompareBytes; }
    static int resultValue(const Dialog& dialog) { return dialog.m_bCaseSensitive; }
};

} // namespace RuleLists
