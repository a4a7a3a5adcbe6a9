#pragma once

// The keys of the application box that belong to printing. Both outlive a logout.
namespace kmt::print::keys {

// The e-invoice lookup portal's address, from the template row "PortalLink".
inline constexpr auto portalLink = "portal_link";
// kmt::app_info::keyOnlyPrintDate ("key_only_print_date"): true prints the order time with the
// hour, written by the template editor.

} // namespace kmt::print::keys
