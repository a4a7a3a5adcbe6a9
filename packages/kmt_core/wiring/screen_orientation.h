#pragma once

#include <QList>
#include <QObject>

namespace kmt {

// The ways up a screen can be held.
enum class ScreenOrientationKind { PortraitUp, PortraitDown, LandscapeLeft, LandscapeRight };

// The orientations the program lets the screen take, beside PlatformSettings: a phone or tablet
// turns its screen only to those preferred; a desktop's window does not turn and ignores them.
// Tests use a double that records what was asked.
class ScreenOrientation {
public:
    virtual ~ScreenOrientation() = default;
    // From now on the screen takes only these orientations (all of them when the list is empty).
    virtual void setPreferredOrientations(const QList<ScreenOrientationKind>& orientations) = 0;
};

// Desktops: the window keeps whatever shape the user gives it.
class DesktopScreenOrientation final : public QObject, public ScreenOrientation {
    Q_OBJECT
public:
    using QObject::QObject;
    void setPreferredOrientations(const QList<ScreenOrientationKind>&) override {}
};

} // namespace kmt
