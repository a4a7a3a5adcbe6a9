#pragma once

class QQuickWindow;

namespace tallyra {

#ifdef Q_OS_WIN
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// The desktop window's rules: on Windows full screen, sized to the view plus the frame (16 by
// 38), centred, with that size as its minimum, then shown and focused and asked for full screen
// once more. Elsewhere the window is left as the platform makes it. True when it changed the
// window.
bool applyWindowRules(QQuickWindow* window, bool onWindows = kOnWindows);

} // namespace tallyra
