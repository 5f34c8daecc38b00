#pragma once

#include <QString>

#include <memory>

class Profile;

/**
 * What the start does with a profile it cannot read: the file is moved aside
 * under a name that says so, and the program goes on with a fresh profile, so
 * that the exit's write cannot overwrite what the user had. When the file cannot
 * be moved, the program goes on with a profile in memory and the file stays
 * untouched.
 */
struct ProfileRescue
{
    std::unique_ptr<Profile> profile; // the profile to use from now on
    QString fileName;                 // the file that was checked
    QString problem;                  // why it could not be read; empty when it could
    QString movedTo;                  // where the file went; empty when it stayed in place

    /** Checks @p profile and sets its file aside when it cannot be read. */
    static ProfileRescue check(std::unique_ptr<Profile> profile);
};
