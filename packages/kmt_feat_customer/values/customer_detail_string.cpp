#include "kmt_feat_customer/values/customer_detail_string.h"

namespace kmt::customer {

const QStringList& CustomerDetailString::listProvices() {
    static const QStringList provinces = {
        QStringLiteral("Hà Nội"),          QStringLiteral("TP Hồ Chí Minh"),  QStringLiteral("TP Hải Phòng"),
        QStringLiteral("TP Đà Nẵng"),      QStringLiteral("Thành phố Cần Thơ"), QStringLiteral("An Giang"),
        QStringLiteral("Bà Rịa – Vũng Tàu"), QStringLiteral("Bắc Giang"),     QStringLiteral("Bắc Kạn"),
        QStringLiteral("Bạc Liêu"),        QStringLiteral("Bắc Ninh"),        QStringLiteral("Bến Tre"),
        QStringLiteral("Bình Định"),       QStringLiteral("Bình Dương"),      QStringLiteral("Bình Phước"),
        QStringLiteral("Bình Thuận"),      QStringLiteral("Cà Mau"),          QStringLiteral("Cao Bằng"),
        QStringLiteral("Đắk Lắk"),         QStringLiteral("Đắk Nông"),        QStringLiteral("Điện Biên"),
        QStringLiteral("Đồng Nai"),        QStringLiteral("Đồng Tháp"),       QStringLiteral("Gia Lai"),
        QStringLiteral("Hà Giang"),        QStringLiteral("Hà Nam"),          QStringLiteral("Hà Tĩnh"),
        QStringLiteral("Hải Dương"),       QStringLiteral("Hậu Giang"),       QStringLiteral("Hòa Bình"),
        QStringLiteral("Hưng Yên"),        QStringLiteral("Khánh Hòa"),       QStringLiteral("Kiên Giang"),
        QStringLiteral("Kon Tum"),         QStringLiteral("Lai Châu"),        QStringLiteral("Lâm Đồng"),
        QStringLiteral("Lạng Sơn"),        QStringLiteral("Lào Cai"),         QStringLiteral("Long An"),
        QStringLiteral("Nam Định"),        QStringLiteral("Nghệ An"),         QStringLiteral("Ninh Bình"),
        QStringLiteral("Ninh Thuận"),      QStringLiteral("Phú Thọ"),         QStringLiteral("Phú Yên"),
        QStringLiteral("Quảng Bình"),      QStringLiteral("Quảng Nam"),       QStringLiteral("Quảng Ngãi"),
        QStringLiteral("Quảng Ninh"),      QStringLiteral("Quảng Trị"),       QStringLiteral("Sóc Trăng"),
        QStringLiteral("Sơn La"),          QStringLiteral("Tây Ninh"),        QStringLiteral("Thái Bình"),
        QStringLiteral("Thái Nguyên"),     QStringLiteral("Thanh Hóa"),       QStringLiteral("Thừa Thiên Huế"),
        QStringLiteral("Tiền Giang"),      QStringLiteral("Trà Vinh"),        QStringLiteral("Tuyên Quang"),
        QStringLiteral("Vĩnh Long"),       QStringLiteral("Vĩnh Phúc"),       QStringLiteral("Yên Bái"),
    };
    return provinces;
}

} // namespace kmt::customer
