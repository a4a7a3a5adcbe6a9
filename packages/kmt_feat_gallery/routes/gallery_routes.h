#pragma once

#include <QLatin1String>

namespace kmt::gallery {

// A page showing every shared control in both layouts, for checking them by hand.
inline constexpr QLatin1String galleryRoute{"/gallery"};

} // namespace kmt::gallery
