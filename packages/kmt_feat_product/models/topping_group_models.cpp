/*
 * Turns topping groups from and to JSON: the two responses go through their fields() tables, while
 * the request's create and edit bodies come from one shared hand-written writer.
 */
#include "kmt_feat_product/models/topping_group_models.h"

namespace kmt::product {

ToppingGroupGetAllResponse ToppingGroupGetAllResponse::fromJson(const QJsonObject& json) {
    return json::readModel<ToppingGroupGetAllResponse>(json);
}

QJsonObject ToppingGroupGetAllResponse::toJson() const {
    return json::writeModel(*this);
}

ToppingGroupModelResponse ToppingGroupModelResponse::fromJson(const QJsonObject& json) {
    return json::readModel<ToppingGroupModelResponse>(json);
}

QJsonObject ToppingGroupModelResponse::toJson() const {
    return json::writeModel(*this);
}

// An unset optional keeps its key and goes out as null, so the set of keys depends on withId
// alone.
QByteArray ToppingGroupModelRequest::write(bool withId) const {
    JsonText out;
    out.beginObject();
    out.key("comId");
    comId ? out.value(*comId) : out.null();
    out.key("name");
    name ? out.value(*name) : out.null();
    out.key("requiredOptional");
    requiredOptional ? out.value(*requiredOptional) : out.null();
    out.key("products");
    // An engaged but empty list is written as [], an absent one as null; the two stay distinct in
    // the body.
    if (products) {
        out.beginArray();
        for (const ToppingGroupProduct& product : *products)
            json::writeText(out, product);
        out.endArray();
    } else {
        out.null();
    }
    // With withId set, an unset id still writes its key, as null.
    if (withId) {
        out.key("id");
        id ? out.value(*id) : out.null();
    }
    out.endObject();
    return out.take();
}

QByteArray ToppingGroupModelRequest::toJsonCreate() const {
    return write(false);
}

QByteArray ToppingGroupModelRequest::toJsonEdit() const {
    return write(true);
}

} // namespace kmt::product

#include "moc_topping_group_models.cpp"
