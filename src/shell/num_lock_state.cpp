#include "shell/num_lock_state.h"

#include "platform/desktop_services.h"

#include <QGuiApplication>

namespace qx418 {

namespace {

// Asks the X server for its keyboard indicators. Xlib is reached at run time,
// since the Qt program itself talks to X through xcb and need not link it.
std::optional<bool> FromX11() {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->display() == nullptr)
        return std::nullopt;
    using GetIndicatorState = int (*)(void*, unsigned int, unsigned int*);
    static const auto getState = reinterpret_cast<GetIndicatorState>(
        FindLibraryFunction("libX11.so.6", "XkbGetIndicatorState"));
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

} // namespace

std::optional<bool> NumLockOn() {
    if (auto state = FromX11())
        return state;
    return SystemNumLockOn();
}

} // namespace qx418
