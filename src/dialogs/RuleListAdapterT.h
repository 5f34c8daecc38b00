/*
 * Implements RuleListAdapter for any rule list. Traits supplies the map inside TersaCore, the
 * dialogs, and how their results become keys and item fields, and this template builds listing,
 * adding, editing, renaming and removing on them. Items whose m_bDefault is nonzero are refused by
 * isEditable and edit.
 */
#pragma once

#include "RuleListAdapter.h"

#include <QDialog>

#include <memory>
#include <new>

class TersaCore;

/** RuleListAdapter over the rule list that @p Traits describes (see RuleLists.h). */
template <class Traits>
class RuleListAdapterT : public RuleListAdapter {
public:
    using Item = typename Traits::Item;

    explicit RuleListAdapterT(TersaCore& core)
        : m_core(core)
    {
    }

    const ManageListInfo& info() const override { return Traits::info(); }

    std::vector<std::string> keys() const override
    {
        std::vector<std::string> all;
        for (const auto& entry : Traits::map(m_core))
            all.push_back(entry.key);
        return all;
    }

    bool isEditable(const std::string& key) const override
    {
        const Item* item = Traits::map(m_core).Lookup(key);
        return item && item->m_bDefault == 0;
    }

    QString cellText(const std::string& key, int column) const override
    {
        const Item* item = Traits::map(m_core).Lookup(key);
        return item ? Traits::cellText(*item, column) : QString();
    }

    /* Stores the accepted dialog's item under its key; an allocation failure in SetAt comes back
       as StoreFailed instead of an exception. */
    Result add(QWidget* parent, const std::vector<std::string>& existingKeys) override
    {
        auto dialog = Traits::newDialog(existingKeys, parent);
        if (dialog->exec() != QDialog::Accepted)
            return {Outcome::Cancelled, {}};
        const std::string key = Traits::resultKey(*dialog);
        try {
            Traits::map(m_core).SetAt(key, Traits::newItem(*dialog));
        } catch (const std::bad_alloc&) {
            return {Outcome::StoreFailed, {}};
        }
        return {Outcome::Stored, key};
    }

    Result edit(QWidget* parent, const std::string& key,
                const std::vector<std::string>& otherKeys) override
    {
        auto& map = Traits::map(m_core);
        Item* item = map.Lookup(key);
        /* Missing and default items are left alone without opening a dialog. */
        if (!item || item->m_bDefault != 0)
            return {Outcome::NotRun, {}};
        auto dialog = Traits::editDialog(*item, otherKeys, parent);
        if (dialog->exec() != QDialog::Accepted)
            return {Outcome::Cancelled, {}};
        /* The value is written into the stored item in place, so it already holds under the old
           key before any rename. */
        Traits::copyValue(*item, *dialog);
        const std::string newKey = Traits::resultKey(*dialog);
        if (newKey == key)
            return {Outcome::Updated, key};
        /* A changed key means taking the item out of the map, renaming it and inserting it anew
           under the new key. */
        std::unique_ptr<Item> owned = map.RemoveKey(key);
        if (!owned)
            return {Outcome::RenameFailed, {}};
        Traits::setKey(*owned, newKey);
        try {
            map.SetAt(newKey, std::move(owned));
        } catch (const std::bad_alloc&) {
            return {Outcome::StoreFailed, {}};
        }
        return {Outcome::Renamed, newKey};
    }

    bool remove(const std::string& key) override
    {
        /* The item RemoveKey hands back is destroyed at once; false means no item had that key. */
        return Traits::map(m_core).RemoveKey(key) != nullptr;
    }

    void restoreDefaults() override { Traits::restoreDefaults(m_core); }

private:
    /* Held by reference, so the core must outlive the adapter. */
    TersaCore& m_core;
};
