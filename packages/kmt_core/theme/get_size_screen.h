#pragma once

#include "kmt_core/values/app_dimens.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// Sizes under the user's text scaling. Font sizes are design sizes divided by the text scale
// factor (divSF), so text keeps its designed size; mulSF undoes it. A desktop has no text scale
// of its own: the factor is 1.
class GetSizeScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double textScaleFactor READ textScaleFactor CONSTANT)
public:
    using QObject::QObject;

    static double textScaleFactor() { return 1.0; }
    Q_INVOKABLE static double divSF(double size) { return AppDimens::scaled(size, textScaleFactor()); }
    Q_INVOKABLE static double mulSF(double size) { return size * textScaleFactor(); }
};

// The font sizes of AppDimens for QML: AppDimens.fontMedium is 16 under the text scale factor.
class AppDimensQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppDimens)
    QML_SINGLETON
    Q_PROPERTY(double fontSize8 READ fontSize8 CONSTANT)
    Q_PROPERTY(double fontSize10 READ fontSize10 CONSTANT)
    Q_PROPERTY(double fontSmallest READ fontSmallest CONSTANT)
    Q_PROPERTY(double fontSmall READ fontSmall CONSTANT)
    Q_PROPERTY(double fontMedium READ fontMedium CONSTANT)
    Q_PROPERTY(double fontBig READ fontBig CONSTANT)
    Q_PROPERTY(double fontBiggest READ fontBiggest CONSTANT)
    Q_PROPERTY(double fontSize24 READ fontSize24 CONSTANT)
    Q_PROPERTY(double fontSize32 READ fontSize32 CONSTANT)
public:
    using QObject::QObject;

    static double fontSize8() { return AppDimens::fontSize8(GetSizeScreen::textScaleFactor()); }
    static double fontSize10() { return AppDimens::fontSize10(GetSizeScreen::textScaleFactor()); }
    static double fontSmallest() { return AppDimens::fontSmallest(GetSizeScreen::textScaleFactor()); }
    static double fontSmall() { return AppDimens::fontSmall(GetSizeScreen::textScaleFactor()); }
    static double fontMedium() { return AppDimens::fontMedium(GetSizeScreen::textScaleFactor()); }
    static double fontBig() { return AppDimens::fontBig(GetSizeScreen::textScaleFactor()); }
    static double fontBiggest() { return AppDimens::fontBiggest(GetSizeScreen::textScaleFactor()); }
    static double fontSize24() { return AppDimens::fontSize24(GetSizeScreen::textScaleFactor()); }
    static double fontSize32() { return AppDimens::fontSize32(GetSizeScreen::textScaleFactor()); }
    // The side of a main button (the home tiles' squares) from the screen's height ratio to the
    // design size; pages pass AppConfig.ratioHeight and AppConfig.isTabletDevice().
    Q_INVOKABLE static double fontBtnTablet(double heightRatio, bool tabletLayout = false) {
        return AppDimens::fontBtnTablet(heightRatio, tabletLayout);
    }
    // The layout's padding depends on the window; pages pass AppConfig.isTabletDevice().
    Q_INVOKABLE static int paddingTablet(bool tabletLayout = false) {
        return int(AppDimens::paddingTablet(tabletLayout));
    }
};

} // namespace kmt
