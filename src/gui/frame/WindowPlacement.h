#pragma once

#include <QList>
#include <QRect>

/**
 * Where a window with a remembered placement goes on the screens there are now.
 */
class WindowPlacement
{
public:
    /** The side of the square at a window's top-left corner (the system menu
     *  and the start of the title bar) that must be on a screen to reach it. */
    static constexpr int kGripSize = 32;

    /**
     * wanted, in global coordinates, brought onto the screens whose work areas
     * are given (the primary one first). A window whose top-left grip is on a
     * screen and that fits that screen stays as it was; one larger than its
     * screen shrinks to it; one whose grip is on no screen (a monitor gone, a
     * changed scale factor) moves whole onto the screen that held most of it,
     * or onto the primary one.
     */
    static QRect fitToScreens(const QRect& wanted, const QList<QRect>& workAreas);

private:
    static int screenHolding(const QRect& wanted, const QList<QRect>& workAreas);
};
