#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kmt::product {

// A product group as a product and the pickers hold it. Only id, name and description travel;
// the product count comes from the group calls (ProductGroupResponse), the tick from the pickers.
struct ProductGroupModel {
    Q_GADGET
    Q_PROPERTY(QVariant id READ idValue)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QVariant productCount READ productCountValue)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(QString label READ label)
public:
    // Absent for the all-products entry of the lists; a missing key reads as 0.
    std::optional<qint64> id;
    QString name;
    QString description;
    std::optional<int> productCount;
    bool isSelected = false;

    static constexpr auto fields() {
        using M = ProductGroupModel;
        return std::tuple{field("id", &M::id).orEmpty(), field("name", &M::name),
                          field("description", &M::description), field(&M::productCount),
                          field(&M::isSelected)};
    }
    // fromJson is readModel alone: read field by field from a reply's bytes (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static ProductGroupModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProductGroupModel&) const;

    // The name, followed by " (n)" when the group holds n > 0 products.
    QString label() const;
    QVariant idValue() const { return id ? QVariant(*id) : QVariant(); }
    QVariant productCountValue() const { return productCount ? QVariant(*productCount) : QVariant(); }
};

// A group as the list and detail calls return it; every key reads with a default.
struct ProductGroupResponse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(int productCount MEMBER productCount)
public:
    qint64 id = 0;
    qint64 comId = 0;
    QString name;
    QString description;
    int productCount = 0;
    QString createTime;
    QString updateTime;

    static constexpr auto fields() {
        using M = ProductGroupResponse;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("name", &M::name),
                          field("description", &M::description),
                          field("productCount", &M::productCount),
                          field("createTime", &M::createTime),
                          field("updateTime", &M::updateTime)};
    }
    static ProductGroupResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProductGroupResponse&) const;

    ProductGroupModel convertProductGroupModel() const;
};

// The body of a group's create (without "id") and update (with it).
struct ProductGroupRequest {
    std::optional<qint64> id;
    qint64 comId = 0;
    QString name;
    QString description;

    static constexpr auto fields() {
        using M = ProductGroupRequest;
        return std::tuple{field("id", &M::id), field("comId", &M::comId), field("name", &M::name),
                          field("description", &M::description)};
    }
    QByteArray toJsonCreate() const;
    QByteArray toJsonUpdate() const;
};

// The body of a group's delete.
struct DeleteProductGroupRequest {
    std::optional<qint64> id;
    qint64 comId = 0;

    static constexpr auto fields() {
        using M = DeleteProductGroupRequest;
        return std::tuple{field("id", &M::id), field("comId", &M::comId)};
    }
};

} // namespace kmt::product
