#pragma once

#include "RuleList.h"
#include "RuleMap.h"

class Profile;
struct RuleListLayout;
class TersaCore;

/**
 * Reads the rule lists and the settings of a TersaCore from the profile and
 * writes them back: the profile's layout lives here and nowhere else.
 */
class ProfileStore
{
public:
    enum class Access {
        ReadWrite, // the editor: a list without version 1 gets the built-in set written at start
        ReadOnly,  // tersa-clean: missing lists come from the built-in sets in memory; nothing is written
    };

    explicit ProfileStore(Profile& profile, Access access = Access::ReadWrite);

    Profile& profile() { return m_profile; }

    /** Reads the settings and the four lists as the start of the program does. */
    void load(TersaCore& core);
    /** Writes the settings and the four lists as the exit does; the lists are empty afterwards. */
    void save(TersaCore& core);
    /** Replaces the list by its built-in set, in memory and at once in the profile. */
    void restoreDefaults(TersaCore& core, RuleList list);

private:
    template <class Item>
    void loadList(RuleMap<Item>& map);
    template <class Item>
    void loadWindows1252Entries(RuleMap<Item>& map, const RuleListLayout& layout);
    template <class Item>
    void saveList(RuleMap<Item>& map, bool write);
    /** Writes the built-in set and version 1; `keepSection` leaves the section's other keys. */
    void writeDefaults(RuleList list, bool keepSection);
    void readSettings(TersaCore& core, bool afterLists);
    void writeSettings(const TersaCore& core, bool afterLists);

    Profile& m_profile;
    Access m_access;
};
