/*
 * Reads, writes and compares product groups through the field lists declared with each type, so a
 * new field is added there and not here. The exceptions are written by hand: the create body and
 * the conversion to the model that products and pickers hold.
 */
#include "kmt_feat_product/models/product_group_models.h"

namespace kmt::product {

ProductGroupModel ProductGroupModel::fromJson(const QJsonObject& json) {
    return json::readModel<ProductGroupModel>(json);
}

QJsonObject ProductGroupModel::toJson() const {
    return json::writeModel(*this);
}

bool ProductGroupModel::operator==(const ProductGroupModel& other) const {
    return fields::equal(*this, other);
}

QString ProductGroupModel::label() const {
    if (productCount && *productCount != 0)
        return name + QStringLiteral(" (") + QString::number(*productCount) + u')';
    return name;
}

ProductGroupResponse ProductGroupResponse::fromJson(const QJsonObject& json) {
    return json::readModel<ProductGroupResponse>(json);
}

QJsonObject ProductGroupResponse::toJson() const {
    return json::writeModel(*this);
}

bool ProductGroupResponse::operator==(const ProductGroupResponse& other) const {
    return fields::equal(*this, other);
}

// The company id and the two times are dropped, and isSelected keeps its default of false.
ProductGroupModel ProductGroupResponse::convertProductGroupModel() const {
    ProductGroupModel out;
    out.id = id;
    out.name = name;
    out.description = description;
    out.productCount = productCount;
    return out;
}

// Written key by key because the shared field list contains "id", which a create must not carry. A
// field added to that list has to be added here too.
QByteArray ProductGroupRequest::toJsonCreate() const {
    JsonText out;
    out.beginObject();
    out.key("comId");
    out.value(comId);
    out.key("name");
    out.value(name);
    out.key("description");
    out.value(description);
    out.endObject();
    return out.take();
}

QByteArray ProductGroupRequest::toJsonUpdate() const {
    return json::toText(*this);
}

} // namespace kmt::product

#include "moc_product_group_models.cpp"
