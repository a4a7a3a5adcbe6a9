#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kmt::bill {

// The labels of the bill screens: the sync pill of an offline order, the payment label, the
// status icon, the row buttons of the list and the status name of the detail. The decisions are
// plain functions (keys and tones) so they are tried without a screen; QML reads them through the
// singleton's invokables, which translate the keys and give the theme's colours.
class StatusOrderComponent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Tone { None, Blue, Green, Red, Orange, Partial, Grey, Muted };
    Q_ENUM(Tone)

    struct Label {
        QString key;
        Tone tone = Tone::None;
        bool operator==(const Label&) const = default;
    };

    using QObject::QObject;

    // The sync pill: 1 waiting, 0 synced, 2 failed; nothing for a server bill or another value.
    static Label activeLabel(int active);
    // The payment label, in the order the conditions are tried: the refund labels of a cancelled
    // bill (detail only), unpaid while processing, paid without debt, on credit when the debt is
    // not above 0 or covers the whole bill, part-paid otherwise.
    static Label paymentLabel(double debt, bool isAmountZero, int status, double totalAmount, bool isDetail);
    // The status icon's name and tone: 0 processing, 1 completed, 2 cancelled, anything else.
    static QString itemIconName(int status);
    static Tone itemTone(int status);
    // The row buttons' keys, none, one or two: a processing server bill may be cancelled or
    // completed; an offline order may be deleted, and synced while it waits and the server is
    // reachable.
    static QStringList rowButtons(int status, int active, bool online);
    // The detail header's status name key; empty outside 0 to 4.
    static QString statusNameKey(int status);

    static QColor colorOf(Tone tone);

    // {text, color} of the label, translated; text is empty where nothing shows.
    Q_INVOKABLE QVariantMap buildActive(int active) const;
    Q_INVOKABLE QVariantMap buildTitleStatusPayment(double debt, bool isAmountZero, int status,
                                                    double totalAmount, bool isDetail = false) const;
    Q_INVOKABLE QString buildItemIcon(int status) const { return itemIconName(status); }
    Q_INVOKABLE QColor buildItemColor(int status) const { return colorOf(itemTone(status)); }
    Q_INVOKABLE QStringList buttonsOf(int status, int active, bool online) const {
        return rowButtons(status, active, online);
    }
    Q_INVOKABLE QString statusName(int status) const;

private:
    static QVariantMap shown(const Label& label);
};

} // namespace kmt::bill
