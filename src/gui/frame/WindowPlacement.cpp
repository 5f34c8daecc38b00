/*
 * Works out where a remembered window rectangle goes on the current screens, using only rectangle
 * arithmetic. fitToScreens picks a screen through screenHolding and bounds the size to that
 * screen's work area. It keeps the position when the top-left grip square already lies on that
 * screen, and otherwise clamps each axis inside it.
 */
#include "frame/WindowPlacement.h"

#include <algorithm>

namespace {

qint64 area(const QRect& rect)
{
    return rect.isValid() ? static_cast<qint64>(rect.width()) * rect.height() : 0;
}

// start moved so that [start, start + length) lies inside [low, low + room), length <= room.
int pullInside(int start, int length, int low, int room)
{
    return std::clamp(start, low, low + room - length);
}

} // namespace

// Takes the first screen that holds the whole grip, else the one sharing the most area with the
// window. Example: a 400x300 window at (-500,100) with one screen at (0,0,1920,1080) has neither,
// so 0, the primary, is returned.
int WindowPlacement::screenHolding(const QRect& wanted, const QList<QRect>& workAreas)
{
    const QRect grip(wanted.topLeft(), QSize(kGripSize, kGripSize));
    for (int i = 0; i < workAreas.size(); ++i) {
        if (workAreas.at(i).contains(grip))
            return i;
    }
    int best = 0;
    qint64 bestArea = 0;
    for (int i = 0; i < workAreas.size(); ++i) {
        const qint64 shared = area(workAreas.at(i).intersected(wanted));
        if (shared > bestArea) {
            best = i;
            bestArea = shared;
        }
    }
    return best;
}

QRect WindowPlacement::fitToScreens(const QRect& wanted, const QList<QRect>& workAreas)
{
    if (workAreas.isEmpty() || !wanted.isValid())
        return wanted;
    const QRect screen = workAreas.at(screenHolding(wanted, workAreas));
    // Size is bounded but the position is kept; for example, 2500x900 on a 1920x1040 screen
    // becomes 1920x900.
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(screen.size()));
    const QRect grip(placed.topLeft(), QSize(kGripSize, kGripSize));
    if (placed.size() == wanted.size() && screen.contains(grip))
        return placed; // reachable and fits: where the user put it
    // Example: left 1800 and width 400 on a screen with left 0 and width 1920 gives clamp(1800, 0,
    // 1520) = 1520.
    placed.moveLeft(pullInside(placed.left(), placed.width(), screen.left(), screen.width()));
    placed.moveTop(pullInside(placed.top(), placed.height(), screen.top(), screen.height()));
    return placed;
}
