/*
 * Finds the keyboard LED brightness files under /sys/class/leds once, at construction. The files
 * are read again each time a lock is asked about, so the answer follows the current state.
 */
#include "LockKeyState.h"

#include <QDir>
#include <QFile>

LockKeyState::LockKeyState()
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const char* const suffixes[] = {"::capslock", "::numlock", "::scrolllock"};
    for (const QString& name : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The Key values index suffixes in enum order. Several LEDs can match one lock, and every
        // one of them is kept.
        for (int key = CapsLock; key <= ScrollLock; ++key) {
            if (name.endsWith(QLatin1String(suffixes[key])))
                m_leds[key].append(leds.filePath(name) + QStringLiteral("/brightness"));
        }
    }
}

bool LockKeyState::isOn(Key key) const
{
    for (const QString& path : m_leds[key]) {
        QFile file(path);
        // Any LED with a positive brightness counts as on; a file that cannot be opened or read is
        // skipped.
        if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}
