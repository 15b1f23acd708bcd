#include "shell/num_lock_state.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <dlfcn.h>

namespace qx418 {

namespace {

// Asks the X server for its keyboard indicators. Xlib is reached at run time,
// since the Qt program itself talks to X through xcb and need not link it.
std::optional<bool> FromX11() {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->display() == nullptr)
        return std::nullopt;
    static void* const xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (xlib == nullptr)
        return std::nullopt;
    using GetIndicatorState = int (*)(void*, unsigned int, unsigned int*);
    static const auto getState =
        reinterpret_cast<GetIndicatorState>(dlsym(xlib, "XkbGetIndicatorState"));
    if (getState == nullptr)
        return std::nullopt;
    constexpr unsigned int kUseCoreKeyboard = 0x0100;
    constexpr unsigned int kNumLockIndicator = 1U << 1;
    unsigned int state = 0;
    if (getState(x11->display(), kUseCoreKeyboard, &state) != 0)
        return std::nullopt;
    return (state & kNumLockIndicator) != 0;
#else
    return std::nullopt;
#endif
}

// On a text console or Wayland the kernel's keyboard LEDs tell the state.
std::optional<bool> FromKernelLeds() {
    const QDir leds(QStringLiteral("/sys/class/leds"));
    for (const QString& name : leds.entryList({QStringLiteral("*::numlock")}, QDir::Dirs)) {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly))
            return brightness.readAll().trimmed() != "0";
    }
    return std::nullopt;
}

} // namespace

std::optional<bool> NumLockOn() {
    if (auto state = FromX11())
        return state;
    return FromKernelLeds();
}

} // namespace qx418
