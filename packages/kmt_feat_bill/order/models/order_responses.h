/*
 * Holds three answer records: a customer, a refused voucher and a topping group. Each has a
 * fields() list that pairs JSON keys with members, and fromJson, toJson and operator== pass the
 * record to shared helpers built on that list. A new member therefore needs its entry there too.
 * Reading a customer differs from the other two, as its required keys are checked before the
 * shared reader runs.
 */
#pragma once

// What the server answers to order taking, beyond the bill itself.

#include "kmt_core/utils/micro_date_time.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_bill/order/models/customer_card.h"
#include "kmt_shared_dep/model/order_product_mb.h"

namespace kmt::bill {

// A customer as order taking receives it (the walk-in customer has the code "KH1"). "id" and
// "comId" are required; the times are read strictly.
struct CustomerResponse {
    // The optional members can tell a missing value from a real 0 or an empty text; the plain ones
    // start from the defaults given here.
    std::optional<qint64> creator;
    std::optional<MicroDateTime> createTime;
    std::optional<qint64> updater;
    std::optional<MicroDateTime> updateTime;
    // The 0 is just a starting value: a customer read through fromJson does not end up with it for
    // want of the key.
    qint64 id = 0;
    qint64 comId = 0;
    QString name;
    QString code;
    QString code2;
    QString address;
    QString phoneNumber;
    std::optional<QString> email;
    QString taxCode;
    QString idNumber;
    std::optional<QString> description;
    bool active = false;
    int type = 0;
    QString city;
    QString district;
    QString note;
    qint64 pointBalance = 0;
    double moneyBalance = 0;
    std::optional<CardInformation> cardInformation;

    // A QString member needs inline to be defined inside the class; one object then serves all
    // sources that include this header.
    static inline const QString walkInCode = QStringLiteral("KH1");

    static constexpr auto fields() {
        using M = CustomerResponse;
        // The key and the member of an entry are matched by hand: swapping two members of the same
        // type, such as city and district, still compiles.
        return std::tuple{field("creator", &M::creator),
                          field("createTime", &M::createTime),
                          field("updater", &M::updater),
                          field("updateTime", &M::updateTime),
                          field("id", &M::id),
                          field("comId", &M::comId),
                          field("name", &M::name),
                          field("code", &M::code),
                          field("code2", &M::code2),
                          field("address", &M::address),
                          field("phoneNumber", &M::phoneNumber),
                          field("email", &M::email),
                          field("taxCode", &M::taxCode),
                          field("idNumber", &M::idNumber),
                          field("description", &M::description),
                          field("active", &M::active),
                          field("type", &M::type),
                          field("city", &M::city),
                          field("district", &M::district),
                          field("note", &M::note),
                          field("pointBalance", &M::pointBalance),
                          field("moneyBalance", &M::moneyBalance),
                          field("cardInformation", &M::cardInformation)};
    }

    // Throws JsonError for the first required key that is absent: with both missing, the text
    // names id.
    static CustomerResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const CustomerResponse& o) const { return fields::equal(*this, o); }
};

// One voucher the voucher check refused.
struct VoucherErrorModel {
    qint64 id = 0;
    QString name;
    QString errorMessage;

    static constexpr auto fields() {
        using M = VoucherErrorModel;
        return std::tuple{field("id", &M::id), field("name", &M::name),
                          field("errorMessage", &M::errorMessage)};
    }

    // No key is demanded beforehand here, unlike a customer's id and comId.
    static VoucherErrorModel fromJson(const QJsonObject& json) {
        return json::readModel<VoucherErrorModel>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const VoucherErrorModel& o) const { return fields::equal(*this, o); }
};

// One topping group of a product with its toppings.
struct ToppingResponse {
    qint64 id = 0;
    QString name;
    bool isGroupTopping = false;
    bool requiredOptional = false;
    // Each topping is a whole product record, not a bare id.
    QList<OrderProductMB> products;

    static constexpr auto fields() {
        using M = ToppingResponse;
        return std::tuple{field("id", &M::id), field("name", &M::name),
                          field("isGroupTopping", &M::isGroupTopping),
                          field("requiredOptional", &M::requiredOptional), field("products", &M::products)};
    }

    static ToppingResponse fromJson(const QJsonObject& json) {
        return json::readModel<ToppingResponse>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const ToppingResponse& o) const { return fields::equal(*this, o); }
};

} // namespace kmt::bill
