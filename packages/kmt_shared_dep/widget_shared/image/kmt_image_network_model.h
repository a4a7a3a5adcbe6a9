#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// The settings of a network picture (KMTImageNetwork): where it comes from, its box, its
// corners. Every picture of the program is 50 wide and covers its box.
struct KMTImageNetworkModel {
    Q_GADGET
    QML_VALUE_TYPE(kmtImageNetworkModel)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(QString placeholder MEMBER placeholder)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QString fit MEMBER fit)

public:
    QString url;
    double width = 50;
    double height = 50;
    QString placeholder = QStringLiteral("packages/kmt_assets/images/background/pos.png");
    double radius = 8;
    QString fit = QStringLiteral("cover");

    // Nothing to load: the error view shows at once.
    Q_INVOKABLE bool isBlank() const { return url.trimmed().isEmpty(); }

    bool operator==(const KMTImageNetworkModel&) const = default;
};

} // namespace kmt
