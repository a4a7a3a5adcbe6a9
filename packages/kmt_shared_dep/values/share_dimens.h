#pragma once

#include "kmt_shared_dep/config/app_config.h"

#include <limits>
#include <optional>

// Sizes shared by the pages that depend on the layout and the window.
namespace kmt::ShareDimens {

inline double widthDesign(const AppConfig& config) {
    return config.designSize().width();
}
inline double heightDesign(const AppConfig& config) {
    return config.designSize().height();
}
// A bottom sheet's height: most of the screen, a little less on a phone when `reduced`.
inline double bottomSheetHeight(const AppConfig& config, bool reduced = false) {
    const double screenHeight = config.windowSize().height();
    if (config.isTabletDevice())
        return screenHeight / 1.2;
    return screenHeight / 1.1 - (reduced ? 20 : 0);
}
// A bottom sheet's width limit: none on a phone; `maxWidth`, else half the screen, on a tablet.
inline double bottomSheetMaxWidth(const AppConfig& config, std::optional<double> maxWidth = std::nullopt) {
    if (!config.isTabletDevice())
        return std::numeric_limits<double>::infinity();
    return maxWidth.value_or(config.windowSize().width() / 2);
}

} // namespace kmt::ShareDimens
