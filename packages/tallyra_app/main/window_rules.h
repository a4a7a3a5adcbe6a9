#pragma once

#include <QRect>
#include <QSize>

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

// The frame a window manager adds around the view (borders and title bar), as the Windows rules
// count it.
inline constexpr QSize kWindowFrame{16, 38};

// The window's size on a screen whose free area (without panels and docks) is `available`: the
// designed size, made smaller where the area and the frame around the window need it.
QSize fittedWindowSize(QSize designed, QSize available);
// Gives the window that size and centres it in `available`. Nothing changes when the area is
// empty (no screen).
void fitToScreen(QQuickWindow* window, QRect available);

} // namespace tallyra
