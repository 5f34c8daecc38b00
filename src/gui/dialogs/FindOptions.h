#pragma once

#include <QString>

/** What the Find and Replace dialogs ask the view to look for. */
struct FindOptions
{
    QString what;
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};
