#pragma once

#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_product/models/product_models.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kmt::product {

// The query of the topping-group list: a page of the company's groups, searched by name.
struct ToppingGroupGetAllRequest {
    qint64 comId = 0;
    int page = 0;
    int size = 10;
    QString keyword;

    static constexpr auto fields() {
        using M = ToppingGroupGetAllRequest;
        return std::tuple{field("comId", &M::comId), field("page", &M::page), field("size", &M::size),
                          field("keyword", &M::keyword)};
    }
};

// One row of the topping-group list. Every key reads with its default: a row the server sends
// without one of its counts is still listed (a refused list would hide every group).
struct ToppingGroupGetAllResponse {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int numberOption MEMBER numberOption)
    Q_PROPERTY(int numberProductLink MEMBER numberProductLink)
public:
    qint64 id = 0;
    QString name;
    // Read and checked for its kind; the card does not show it.
    bool requiredOptional = false;
    int numberOption = 0;
    int numberProductLink = 0;

    static constexpr auto fields() {
        using M = ToppingGroupGetAllResponse;
        return std::tuple{field("id", &M::id).orEmpty(), field("name", &M::name).orEmpty(),
                          field("requiredOptional", &M::requiredOptional).orEmpty(),
                          field("numberOption", &M::numberOption).orEmpty(),
                          field("numberProductLink", &M::numberProductLink).orEmpty()};
    }
    static ToppingGroupGetAllResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ToppingGroupGetAllResponse& other) const { return fields::equal(*this, other); }
};

// One topping group as the by-id call returns it: its topping products and the products that
// use it. A missing or null list reads as empty.
struct ToppingGroupModelResponse {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<bool> requiredOptional;
    QList<ProductItemResponseList> products;
    QList<ProductItemResponseList> productLinks;

    static constexpr auto fields() {
        using M = ToppingGroupModelResponse;
        return std::tuple{
            field("id", &M::id), field("name", &M::name), field("requiredOptional", &M::requiredOptional),
            field("products", &M::products).readOnly(), field("productLinks", &M::productLinks).readOnly()};
    }
    static ToppingGroupModelResponse fromJson(const QJsonObject& json);
    // "id", "name" and "requiredOptional" only.
    QJsonObject toJson() const;
};

// One topping product of a group's create and update body.
struct ToppingGroupProduct {
    qint64 id = 0;
    std::optional<QString> name;

    static constexpr auto fields() {
        using M = ToppingGroupProduct;
        return std::tuple{field("id", &M::id), field("name", &M::name)};
    }
};

// The body of a topping group's create (without "id") and update ("id" last).
struct ToppingGroupModelRequest {
    std::optional<qint64> comId;
    std::optional<QString> name;
    std::optional<bool> requiredOptional;
    std::optional<QList<ToppingGroupProduct>> products;
    std::optional<qint64> id;

    QByteArray toJsonCreate() const;
    QByteArray toJsonEdit() const;

private:
    QByteArray write(bool withId) const;
};

// The query of the toppings offered for a product: the product (absent while new) and a search.
struct ToppingOfProductRequestList {
    std::optional<qint64> id;
    QString keyword;

    static constexpr auto fields() {
        using M = ToppingOfProductRequestList;
        return std::tuple{field("id", &M::id), field("keyword", &M::keyword)};
    }
};

// One row of the picking sheets (product groups, toppings, a topping group's products): what
// the row shows and its tick.
struct PickRow {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(double salePrice MEMBER salePrice)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
public:
    qint64 id = 0;
    QString name;
    QString imageUrl;
    double salePrice = 0;
    bool isSelected = false;
    bool operator==(const PickRow&) const = default;
};

// A row that shows a name: a chip of the editor and of the topping-group form, an area of the
// processing-area picker.
struct NamedRow {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
public:
    qint64 id = 0;
    QString name;
    bool operator==(const NamedRow&) const = default;
};

} // namespace kmt::product
