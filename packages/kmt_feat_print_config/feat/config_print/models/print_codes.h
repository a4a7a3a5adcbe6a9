#pragma once

// The row codes of a print template: what each row prints (see set_config for the filling).

namespace kmt::print::code {

inline constexpr auto storeName = "StoreName";
inline constexpr auto phoneNumber = "PhoneNumber";
inline constexpr auto storeAddress = "StoreAddress";
inline constexpr auto title = "Title";
inline constexpr auto invTime = "InvTime";
inline constexpr auto taxAuthorityCode = "TaxAuthorityCode";
inline constexpr auto customerName = "CustomerName";
inline constexpr auto customerTax = "CustomerTax";
inline constexpr auto customerCitizenId = "CustomerCitizenID";
inline constexpr auto totalProd = "TotalProd";
inline constexpr auto discountInv = "DiscountInv";
inline constexpr auto total = "Total";
inline constexpr auto totalVatAmount = "TotalVatAmount";
inline constexpr auto totalAmount = "TotalAmount";
inline constexpr auto cusAmount = "CusAmount";
inline constexpr auto refund = "Refund";
inline constexpr auto paymentMethod = "PaymentMethod";
inline constexpr auto footer = "Footer";
inline constexpr auto qrSearch = "QrSearch";
inline constexpr auto portalLink = "PortalLink";
inline constexpr auto fkey = "Fkey";
inline constexpr auto description = "Description";
inline constexpr auto area = "Area";
inline constexpr auto discountVat = "DiscountVat";
// In no template: drawn after "CusAmount" when the payment has a card part or a debt.
inline constexpr auto cardAmount = "CardAmount";
inline constexpr auto cusDebt = "CusDebt";

// The product columns: their rows print no line of their own.
inline constexpr auto productName = "ProductName";
inline constexpr auto productUnit = "ProductUnit";
inline constexpr auto productUnitPrice = "ProductUnitPrice";
inline constexpr auto productTotalPreTax = "ProductTotalPreTax";
inline constexpr auto productDiscount = "ProductDiscount";
inline constexpr auto productVat = "ProductVat";
inline constexpr auto productTotalAmount = "ProductTotalAmount";

} // namespace kmt::print::code
