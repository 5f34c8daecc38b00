/*
 * Adapts one rule list, chosen at compile time by a traits type, to the dialog-facing
 * RuleListAdapter interface. Every call reaches the items through map(), which asks TersaCore for
 * the RuleMap of the Item type, so the adapter holds no items of its own and sees the list as it
 * is at each call. Traits supplies the column table, the cell texts and the New and Edit dialogs,
 * and turns an accepted dialog into a fresh Item. RuleItemTraits supplies the member pointer to
 * the key and the list that restoreDefaults names.
 */
#pragma once

#include "dialogs/RuleListAdapter.h"

#include "RuleItemTraits.h"
#include "TersaCore.h"

#include <QDialog>

#include <memory>
#include <new>

/**
 * RuleListAdapter over the rule list that @p Traits describes (see RuleLists.h):
 * the traits name the dialog fields; which map holds the items and which item
 * members hold key and value come from the rules layer.
 */
template <class Traits>
class RuleListAdapterT : public RuleListAdapter
{
public:
    using Item = typename Traits::Item;
    using ItemTraits = RuleItemTraits<Item>;

    explicit RuleListAdapterT(TersaCore& core)
        : m_core(core)
    {
    }

    const ManageListInfo& info() const override { return Traits::info(); }

    std::vector<std::string> keys() const override
    {
        std::vector<std::string> all;
        for (const auto& entry : map())
            all.push_back(entry.key);
        return all;
    }

    bool isEditable(const std::string& key) const override
    {
        const Item* item = map().Lookup(key);
        // An entry counts as editable only when it exists and its m_bDefault is zero, so built-in
        // entries and unknown keys both give false.
        return item && item->m_bDefault == 0;
    }

    QString cellText(const std::string& key, int column) const override
    {
        const Item* item = map().Lookup(key);
        return item ? Traits::cellText(*item, column) : QString();
    }

    Result add(QWidget* parent, const std::vector<std::string>& existingKeys) override
    {
        auto dialog = Traits::newDialog(existingKeys, parent);
        if (dialog->exec() != QDialog::Accepted)
            return {Outcome::Cancelled, {}};
        try {
            std::unique_ptr<Item> item = Traits::resultItem(*dialog);
            // The key is read through the member pointer before the item is moved into the map,
            // because the unique_ptr is empty after the move.
            const std::string key = (*item).*ItemTraits::key;
            map().SetAt(key, std::move(item));
            return {Outcome::Stored, key};
        } catch (const std::bad_alloc&) {
            return {Outcome::StoreFailed, {}};
        }
    }

    Result edit(QWidget* parent, const std::string& key, const std::vector<std::string>& otherKeys) override
    {
        RuleMap<Item>& items = map();
        Item* item = items.Lookup(key);
        // Built-in or vanished entries get NotRun before any dialog opens, the same rule
        // isEditable applies.
        if (!item || item->m_bDefault != 0)
            return {Outcome::NotRun, {}};
        auto dialog = Traits::editDialog(*item, otherKeys, parent);
        if (dialog->exec() != QDialog::Accepted)
            return {Outcome::Cancelled, {}};
        std::unique_ptr<Item> changed;
        try {
            changed = Traits::resultItem(*dialog);
        } catch (const std::bad_alloc&) {
            return {Outcome::StoreFailed, {}};
        }
        // The new key comes from the finished item, so a changed key or search string in the
        // dialog shows up here as a rename.
        const std::string newKey = (*changed).*ItemTraits::key;
        if (newKey == key) {
            *item = std::move(*changed); // the entry keeps its place in the list
            return {Outcome::Updated, key};
        }
        // A rename takes the entry out under its old key and stores it again under the new one,
        // reusing the removed Item object for the new contents.
        std::unique_ptr<Item> owned = items.RemoveKey(key);
        if (!owned)
            return {Outcome::RenameFailed, {}};
        *owned = std::move(*changed);
        try {
            items.SetAt(newKey, std::move(owned));
        } catch (const std::bad_alloc&) {
            return {Outcome::StoreFailed, {}};
        }
        return {Outcome::Renamed, newKey};
    }

    bool remove(const std::string& key) override { return map().RemoveKey(key) != nullptr; }

    void restoreDefaults() override { m_core.RestoreDefaults(ItemTraits::list); }

private:
    RuleMap<Item>& map() const { return m_core.mapOf<Item>(); }

    TersaCore& m_core;
};
