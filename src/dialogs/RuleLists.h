/*
 * Each kind struct pairs an item type and its edit dialog with one of TersaCore's rule maps. It
 * supplies, as static functions, what RuleListAdapterT calls: where the map and its defaults live,
 * how a dialog's result becomes a key or a new item, and how an edit or a rename is written into
 * an existing item.
 */
#pragma once

// The four managed rule lists side by side: everything in which they differ.

#include "CForwardCharDlg.h"
#include "CLineCompareStringDlg.h"
#include "CPunctuationCharDlg.h"
#include "CReplacementStringDlg.h"
#include "RuleListAdapter.h"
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
struct ListKind {
    using Item = ItemT;
    using Dialog = DialogT;
    // The dialog gets the address of the key list; in RuleListAdapterT::add that list outlives the
    // dialog, which is destroyed before add returns.
    static std::unique_ptr<Dialog> newDialog(const std::vector<std::string>& keys, QWidget* parent)
    {
        return std::make_unique<Dialog>(&keys, parent);
    }
};

struct ForwardingCharacters : ListKind<CForwardChar, CForwardCharDlg> {
    static const ManageListInfo& info();
    // Returns a reference into the core, so the adapter's edits change the core's own map.
    static RuleMap<Item>& map(TersaCore& core) { return core.m_mapForwardingCharacters; }
    static void restoreDefaults(TersaCore& core) { core.RestoreForwardingCharacterDefaults(); }
    static QString cellText(const Item& item, int column);
    // Unlike newDialog, the edit dialog also receives the item being edited, along with the other
    // keys.
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys,
                                              QWidget* parent);
    // The key is the name as bytes, and setKey writes the same string into m_strName, so the map
    // key and the item's name stay equal after a rename.
    static std::string resultKey(const Dialog& dialog) { return dialog.m_strNameBytes; }
    static std::unique_ptr<Item> newItem(const Dialog& dialog);
    // An edit carries over only the character; the name travels as the key.
    static void copyValue(Item& item, const Dialog& dialog) { item.m_chChar = dialog.m_chCharacter; }
    static void setKey(Item& item, const std::string& key) { item.m_strName = key; }
};

struct ReplacementStrings : ListKind<CReplacementString, CReplacementStringDlg> {
    static const ManageListInfo& info();
    static RuleMap<Item>& map(TersaCore& core) { return core.m_mapReplacementStrings; }
    static void restoreDefaults(TersaCore& core) { core.RestoreReplacementStringDefaults(); }
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys,
                                              QWidget* parent);
    // Replacement rules are keyed by their search string; an edit copies the replacement text, and
    // a rename rewrites m_strSearch.
    static std::string resultKey(const Dialog& dialog) { return dialog.m_strSearchBytes; }
    static std::unique_ptr<Item> newItem(const Dialog& dialog);
    static void copyValue(Item& item, const Dialog& dialog) { item.m_strReplace = dialog.m_strReplaceBytes; }
    static void setKey(Item& item, const std::string& key) { item.m_strSearch = key; }
};

struct PunctuationCharacters : ListKind<CPunctuationChar, CPunctuationCharDlg> {
    static const ManageListInfo& info();
    // Punctuation characters live in m_mapPunctuationStrings and otherwise follow the forwarding
    // characters' pattern: the name is the key and the character is the value.
    static RuleMap<Item>& map(TersaCore& core) { return core.m_mapPunctuationStrings; }
    static void restoreDefaults(TersaCore& core) { core.RestorePunctuationStringDefaults(); }
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys,
                                              QWidget* parent);
    static std::string resultKey(const Dialog& dialog) { return dialog.m_strNameBytes; }
    static std::unique_ptr<Item> newItem(const Dialog& dialog);
    static void copyValue(Item& item, const Dialog& dialog) { item.m_chChar = dialog.m_chCharacter; }
    static void setKey(Item& item, const std::string& key) { item.m_strName = key; }
};

struct LineCompareStrings : ListKind<CLineCompareString, CLineCompareStringDlg> {
    static const ManageListInfo& info();
    static RuleMap<Item>& map(TersaCore& core) { return core.m_mapLineCompareStrings; }
    static void restoreDefaults(TersaCore& core) { core.RestoreLineCompareStringDefaults(); }
    static QString cellText(const Item& item, int column);
    static std::unique_ptr<Dialog> editDialog(const Item& item, const std::vector<std::string>& keys,
                                              QWidget* parent);
    // Keyed by the compare string itself; the only value an edit copies is the case-sensitivity
    // flag.
    static std::string resultKey(const Dialog& dialog) { return dialog.m_strCompareBytes; }
    static std::unique_ptr<Item> newItem(const Dialog& dialog);
    static void copyValue(Item& item, const Dialog& dialog) { item.m_bCaseSensitive = dialog.m_bCaseSensitive; }
    static void setKey(Item& item, const std::string& key) { item.m_strCompare = key; }
};

} // namespace RuleLists
