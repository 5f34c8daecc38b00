#pragma once

#include <QString>

/** Which help page answers a help context number. */
class HelpTopics
{
public:
    /** The page under :/help/ for the context; the contents page when none is known. */
    static QString pageFor(int context);
    static QString contentsPage();
};
