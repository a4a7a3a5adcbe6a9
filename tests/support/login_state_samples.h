/*
 * Gives tests a filled company and a filled user that belong together. The user's comId 2001 is
 * the company's default id, and the user's id 1001 and full name are the company's ownerId and
 * ownerName. Passing another id to fullLastCompany() breaks the first link, so such a test must
 * set comId itself.
 */
#pragma once

#include "kmt_core/token/models/last_company.h"
#include "kmt_core/token/models/last_user.h"

namespace kmt::test {

// A LastCompany with every one of its 35 fields set to a value that differs from its default.
inline LastCompany fullLastCompany(qint64 id = 2001) {
    LastCompany c;
    c.id = id;
    c.ownerId = 1001;
    c.ownerName = QStringLiteral("Nguyễn Văn An");
    c.deviceCode = QStringLiteral("DEV-01");
    c.name = QStringLiteral("Cà phê Phố Cổ");
    c.phone = QStringLiteral("0243000111");
    c.address = QStringLiteral("12 Hàng Bạc, Hoàn Kiếm, Hà Nội");
    c.taxCode = QStringLiteral("0101234567");
    c.taxAuthCodePrefix = QStringLiteral("M1-25-PCAN1");
    c.invoicePattern = QStringLiteral("1C25TPC");
    c.invoiceType = 2;
    c.discountType = 1;
    // The 250 milliseconds show up a store or a conversion that keeps whole seconds only.
    c.createTime = QDateTime(QDate(2025, 1, 2), QTime(8, 30, 15, 250), Qt::UTC);
    c.updateTime = QDateTime(QDate(2025, 3, 4), QTime(17, 5, 0), Qt::UTC);
    c.deviceName = QStringLiteral("Quầy 1");
    // 2, 3 and 4 differ from one another, so a mix-up of the three scales shows in a comparison.
    c.roundScaleAmount = 2;
    c.roundScaleUnitPrice = 3;
    c.roundScaleQuantity = 4;
    c.invoiceMethod = 0;
    c.bilvantoInvoiceUrl = QStringLiteral("https://hoadon.example.vn/phoco");
    c.bilvantoInvoiceAccount = QStringLiteral("phoco-admin");
    c.bilvantoInvoicePass = QStringLiteral("einvoice-secret-7f3a");
    c.overStock = 1;
    c.discountVat = 1;
    c.isBuyer = 1;
    c.taxReductionType = 1;
    c.invDynamicDiscountName = 1;
    c.voucherApply = 1;
    c.combineVoucherApply = 1;
    c.businessType = 1;
    c.printWhenDishReady = true;
    c.printWhenError = false;
    c.printByArea = true;
    // The two raw literals join into one string: a JSON array with a single entry, with non-ASCII
    // text and a null in it.
    c.displayConfig = QStringLiteral(R"([{"code":"BILL","displayName":"Hóa đơn","position":1,"active":true,)"
                                     R"("isHiddenAble":true,"isRenameAble":true,"parentCode":null}])");
    c.isParent = true;
    return c;
}

inline LastUser fullLastUser() {
    LastUser u;
    u.id = 1001;
    u.comId = 2001;
    u.fullname = QStringLiteral("Nguyễn Văn An");
    u.username = QStringLiteral("0900000001");
    u.jwt = QStringLiteral("jwt-secret-token-91c2");
    u.role = QStringLiteral("ROLE_OWNER");
    u.permissions = QStringLiteral("0701,0702");
    return u;
}

} // namespace kmt::test
