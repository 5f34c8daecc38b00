#pragma once

#include <QStringList>

/**
 * Caps, Num and Scroll Lock as the system reports them: the X server's keyboard
 * indicators when the program runs on X (the keyboard the user types on, local or
 * remote), else the keyboard LEDs of /sys/class/leds. Where neither reports them,
 * every lock reads as off.
 */
class LockKeyState
{
public:
    enum Key { CapsLock, NumLock, ScrollLock };

    LockKeyState();
    bool isOn(Key key) const;

private:
    bool readXIndicator(Key key, bool& on) const;

    QStringList m_leds[3];
    // Xlib reached at run time, so the build needs no X11 development files.
    void* m_display = nullptr;
    int (*m_getNamedIndicator)(void*, unsigned long, int*, int*, void*, int*) = nullptr;
    unsigned long m_indicatorAtoms[3] = {};
};
