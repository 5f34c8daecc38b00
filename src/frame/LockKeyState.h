#pragma once

#include <QStringList>

/**
 * Caps, Num and Scroll Lock as the system reports them through its keyboard
 * LEDs (/sys/class/leds). Where there are none, every lock reads as off.
 */
class LockKeyState
{
public:
    enum Key { CapsLock, NumLock, ScrollLock };

    LockKeyState();
    bool isOn(Key key) const;

private:
    QStringList m_leds[3];
};
