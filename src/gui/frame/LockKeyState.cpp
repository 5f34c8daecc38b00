/*
 * Works out once, in the constructor, where each lock key's state can be read, and reads it afresh
 * on every isOn call. Sysfs LED brightness files are collected by their name suffix. On X,
 * XInternAtom and XkbGetNamedIndicator are looked up in the already loaded Xlib, and one atom is
 * kept per indicator name. isOn asks X first and falls back to the LED files.
 */
#include "frame/LockKeyState.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <dlfcn.h>

LockKeyState::LockKeyState()
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    // Indexed by Key, so this order must match CapsLock, NumLock, ScrollLock.
    const char* const suffixes[] = {"::capslock", "::numlock", "::scrolllock"};
    for (const QString& name : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // One lock may have several LED directories, one per keyboard; every matching brightness
        // file is kept.
        for (int key = CapsLock; key <= ScrollLock; ++key) {
            if (name.endsWith(QLatin1String(suffixes[key])))
                m_leds[key].append(leds.filePath(name) + QStringLiteral("/brightness"));
        }
    }

#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    // Already loaded by the platform plugin; this only looks the two functions up.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib)
        return;
    using InternAtom = unsigned long (*)(void*, const char*, int);
    const auto internAtom = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
    m_getNamedIndicator = reinterpret_cast<decltype(m_getNamedIndicator)>(dlsym(xlib, "XkbGetNamedIndicator"));
    // Both functions are needed; clearing the pointer makes readXIndicator decline, so isOn falls
    // back to the LEDs.
    if (!internAtom || !m_getNamedIndicator) {
        m_getNamedIndicator = nullptr;
        return;
    }
    m_display = x11->display();
    const char* const names[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    for (int key = CapsLock; key <= ScrollLock; ++key)
        m_indicatorAtoms[key] = internAtom(m_display, names[key], 0);
#endif
}

bool LockKeyState::readXIndicator(Key key, bool& on) const
{
    // With no Xlib or no atom, X cannot answer, and the caller reads the LEDs instead.
    if (!m_getNamedIndicator || m_indicatorAtoms[key] == 0)
        return false;
    int index = 0;
    int state = 0;
    int real = 0;
    // A failed query also falls back, rather than reporting the lock as off.
    if (!m_getNamedIndicator(m_display, m_indicatorAtoms[key], &index, &state, nullptr, &real))
        return false;
    on = state != 0;
    return true;
}

bool LockKeyState::isOn(Key key) const
{
    bool on = false;
    if (readXIndicator(key, on))
        return on;
    // Any one readable file with a brightness above zero counts as on; files that fail to open are
    // skipped.
    for (const QString& path : m_leds[key]) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}
