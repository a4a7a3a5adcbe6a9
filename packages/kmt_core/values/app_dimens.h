#pragma once

// Font sizes and layout measures that depend on the screen. A font size is its design size
// divided by the user's text scale factor, so text keeps its designed size whatever the system's
// text scaling.
namespace kmt::AppDimens {

inline double scaled(double designSize, double textScaleFactor) {
    return textScaleFactor > 0 ? designSize / textScaleFactor : designSize;
}
inline double fontSize8(double textScale) {
    return scaled(8, textScale);
}
inline double fontSize10(double textScale) {
    return scaled(10, textScale);
}
inline double fontSmall(double textScale) {
    return scaled(14, textScale);
}
inline double fontMedium(double textScale) {
    return scaled(16, textScale);
}
inline double fontSmallest(double textScale) {
    return scaled(12, textScale);
}
inline double fontBig(double textScale) {
    return scaled(18, textScale);
}
inline double fontBiggest(double textScale) {
    return scaled(20, textScale);
}
inline double fontSize24(double textScale) {
    return scaled(24, textScale);
}
inline double fontSize32(double textScale) {
    return scaled(32, textScale);
}

// Height of a main button from the screen's height ratio to the design size.
inline double fontBtnTablet(double heightRatio, bool tabletLayout) {
    return heightRatio * (tabletLayout ? 70 : 50);
}
inline double bottomSheetHeight(double screenHeight, bool desktopPlatform) {
    return screenHeight / (desktopPlatform ? 1.2 : 1.1);
}
inline double paddingTablet(bool tabletLayout) {
    return tabletLayout ? 32 : 12;
}

} // namespace kmt::AppDimens
