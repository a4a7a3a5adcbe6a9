/*
 * Converts products and topping groups between structs, box records and JSON. Most methods only
 * forward to the shared field templates. The exceptions are the two JSON readers of
 * ProductOffline, which clear unreadable dates before the model is filled and must stay in step
 * with each other.
 */
#include "kmt_feat_bill/order/data/product/product_offline.h"

#include "kmt_core/utils/json_bytes.h"

namespace kmt::bill {

QCborMap ProductOffline::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

ProductOffline ProductOffline::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<ProductOffline>(r.map());
}

ProductOffline ProductOffline::fromJson(const QJsonObject& json) {
    // The server's product dates are not dependable: one that is no date is dropped, the rest of
    // the product still reads.
    QJsonObject lenient = json;
    // Only the product's own two dates are checked; dates inside `groups` or `groupToppings` go on
    // as they came.
    for (const QLatin1StringView key : {QLatin1StringView("createTime"), QLatin1StringView("updateTime")}) {
        const QJsonValue v = lenient.value(key);
        // A missing key or a non-string value is left for readModel to handle; only a text such as
        // "abc" is removed.
        if (v.isString() && !json::parseDateTime(v.toString()))
            lenient.remove(key);
    }
    return json::readModel<ProductOffline>(lenient);
}

ProductOffline ProductOffline::fromJsonBytes(const json::BytesValue& json) {
    namespace bytes = json::bytes;
    auto at = bytes::detail::fieldValues<ProductOffline>(json);
    // As fromJson: a date that is no date reads as none.
    for (const std::string_view key : {std::string_view("createTime"), std::string_view("updateTime")}) {
        // The index is used unchecked, so both keys must remain names listed in
        // `ProductOffline::fields()`.
        const std::size_t index = *bytes::detail::fieldIndex<ProductOffline>(key);
        if (at[index] && at[index]->IsString() && !json::readsAsDateTime(bytes::textOf(*at[index])))
            at[index] = nullptr;
    }
    return bytes::detail::fillModel<ProductOffline>(at);
}

QJsonObject ProductOffline::toJson() const {
    return json::writeModel(*this);
}

bool ProductOffline::operator==(const ProductOffline& other) const {
    return fields::equal(*this, other);
}

QCborMap GroupTopping::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

GroupTopping GroupTopping::fromBoxRecord(const BoxRecordReader& r) {
    return fields::fromBoxRecord<GroupTopping>(r.map());
}

// A step added here would break what `kReadsAsDeclared` promises in the header.
GroupTopping GroupTopping::fromJson(const QJsonObject& json) {
    return json::readModel<GroupTopping>(json);
}

QJsonObject GroupTopping::toJson() const {
    return json::writeModel(*this);
}

bool GroupTopping::operator==(const GroupTopping& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::bill
