#pragma once

#include "dialogs/ManageListInfo.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

/**
 * The list-managing dialog's view of one rule list, whatever its item type:
 * keys in enumeration order, cell texts read from the items on demand, and
 * the add, edit, remove and restore operations on the list itself.
 */
class RuleListAdapter
{
public:
    enum class Outcome { NotRun, Cancelled, Stored, Updated, Renamed, RenameFailed, StoreFailed };
    struct Result
    {
        Outcome outcome;
        std::string key; // the entry's key after Stored, Updated or Renamed
    };

    virtual ~RuleListAdapter() = default;

    virtual const ManageListInfo& info() const = 0;
    /** All keys in the rule list's enumeration order. */
    virtual std::vector<std::string> keys() const = 0;
    /** False also when the list has no such key. */
    virtual bool isEditable(const std::string& key) const = 0;
    /** Empty when the list has no such key or the column is empty. */
    virtual QString cellText(const std::string& key, int column) const = 0;

    /** Runs the "New" item dialog and stores its item. */
    virtual Result add(QWidget* parent, const std::vector<std::string>& existingKeys) = 0;
    /** Runs the "Edit" item dialog for an editable entry and applies it, renaming if needed. */
    virtual Result edit(QWidget* parent, const std::string& key, const std::vector<std::string>& otherKeys) = 0;
    /** Removes and destroys the entry; false when the list does not hold the key. */
    virtual bool remove(const std::string& key) = 0;
    /** Replaces the list, in memory and in the profile, by its built-in set. */
    virtual void restoreDefaults() = 0;
};
