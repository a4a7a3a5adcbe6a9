#pragma once

#include "kmt_core/utils/model_fields.h"

namespace kmt::bill {

// A customer kept for selling without the server (record type 54), keyed by its id in the
// customer box.
struct CustomerBo {
    static constexpr int kBoxTypeId = 54;

    qint64 id = 0;
    QString name;
    QString code;
    QString code2;
    QString address;
    QString phoneNumber;
    std::optional<QString> email;
    QString taxCode;
    QString idNumber;
    std::optional<QString> description;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;
    qint64 comId = 0;
    std::optional<int> type = 1;
    std::optional<QString> normalizedName = QString();
    std::optional<QString> district = QString();
    std::optional<QString> city = QString();

    static constexpr auto fields() {
        using M = CustomerBo;
        return std::tuple{field("id", &M::id).box(0),
                          field("name", &M::name).box(1),
                          field("code", &M::code).box(2),
                          field("code2", &M::code2).box(3),
                          field("address", &M::address).box(4),
                          field("phoneNumber", &M::phoneNumber).box(5),
                          field("email", &M::email).box(6),
                          field("taxCode", &M::taxCode).box(7),
                          field("idNumber", &M::idNumber).box(8),
                          field("description", &M::description).box(9),
                          field("createTime", &M::createTime).box(10),
                          field("updateTime", &M::updateTime).box(11),
                          field("comId", &M::comId).box(12),
                          field("type", &M::type).box(13),
                          field("normalizedName", &M::normalizedName).box(14),
                          field("district", &M::district).box(15),
                          field("city", &M::city).box(16)};
    }

    QCborMap toBoxRecord() const;
    static CustomerBo fromBoxRecord(const BoxRecordReader& r);
    // The download's element: a "createTime" or "updateTime" that is not a date fails the read.
    // fromJson is readModel alone: the download's bytes are read field by field (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static CustomerBo fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const CustomerBo&) const;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::CustomerBo)
