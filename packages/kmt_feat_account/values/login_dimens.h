#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt::account {

// The sizes of the account pages' logo, pictures, QR code and content card, in design units for
// each kind of device; pages scale them by the screen's ratios (GetSizeDesignScreen) and keep
// them inside the space they have. QML reads it as the LoginDimens singleton.
class LoginDimens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The address the login page's QR code leads to: where the phone app is downloaded.
    Q_PROPERTY(QString appDownloadLink READ appDownloadLink CONSTANT)
    Q_PROPERTY(double qrCode READ qrCode CONSTANT)

public:
    enum class Device { Phone, Tablet, Desktop };
    Q_ENUM(Device)

    using QObject::QObject;

    // A desktop device is a tablet-sized window on a desktop system.
    static Device deviceOf(bool tablet, bool desktop) {
        return tablet ? (desktop ? Device::Desktop : Device::Tablet) : Device::Phone;
    }

    static QSizeF logo(Device device);
    static QSizeF card(Device device);
    // The QR code's side, before the width ratio.
    static double qrCode() { return 134; }
    // The decorations of the desktop and tablet frame.
    static QSizeF sidePicture() { return {600, 520}; }
    static QSizeF credits() { return {360, 96}; }
    static QSizeF bottomPicture() { return {750, 220}; }
    static QSizeF dots() { return {240, 240}; }

    Q_INVOKABLE static QSizeF logo(bool tablet, bool desktop) { return logo(deviceOf(tablet, desktop)); }
    Q_INVOKABLE static QSizeF card(bool tablet, bool desktop) { return card(deviceOf(tablet, desktop)); }
    Q_INVOKABLE static QSizeF sidePictureSize() { return sidePicture(); }
    Q_INVOKABLE static QSizeF creditsSize() { return credits(); }
    Q_INVOKABLE static QSizeF bottomPictureSize() { return bottomPicture(); }
    Q_INVOKABLE static QSizeF dotsSize() { return dots(); }

    static QString appDownloadLink();
};

} // namespace kmt::account
