#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_feat_bill/order/create_order/update_money/update_money_ctrl.h"
#include "kmt_feat_bill/order/models/discount_vat_model.h"
#include "kmt_feat_bill/order/pick_topping/model/topping_argument.h"
#include "kmt_feat_bill/routes/route_page_order.h"

#include <QVariantMap>

namespace kmt::bill {

// The money sheet's argument: the model it opens with and its title.
struct UpdateMoneyArgs {
    static constexpr QLatin1String modelKey{"model"};
    static constexpr QLatin1String titleKey{"title"};
    UpdateMoneyOrderModel model;
    QString title;
    QVariantMap toArgs() const { return {{modelKey, QVariant::fromValue(model)}, {titleKey, title}}; }
    static UpdateMoneyArgs fromArgs(const QVariantMap& args) {
        return {args.value(modelKey).value<UpdateMoneyOrderModel>(), args.value(titleKey).toString()};
    }
};

// The VAT-reduction page's argument.
struct DiscountVatArgs {
    static constexpr QLatin1String modelKey{"model"};
    DiscountVatModel model;
    QVariantMap toArgs() const { return {{modelKey, QVariant::fromValue(model)}}; }
    static DiscountVatArgs fromArgs(const QVariantMap& args) {
        return {args.value(modelKey).value<DiscountVatModel>()};
    }
};

// The line editor's argument: the cart line, as its JSON (the editor works on its own copy).
struct LineEditorArgs {
    static constexpr QLatin1String lineKey{"line"};
    OrderProductMB line;
    QVariantMap toArgs() const { return {{lineKey, line.toJson()}}; }
    // Throws JsonError when the line does not read.
    static LineEditorArgs fromArgs(const QVariantMap& args) {
        return {OrderProductMB::fromJson(args.value(lineKey).toJsonObject())};
    }
};

// The topping picker's and the copies sheet's argument.
struct ToppingArgs {
    static constexpr QLatin1String argumentKey{"argument"};
    std::optional<ToppingArgument> argument;
    QVariantMap toArgs() const {
        return argument ? QVariantMap{{argumentKey, QVariant::fromValue(*argument)}} : QVariantMap{};
    }
    static ToppingArgs fromArgs(const QVariantMap& args) {
        const QVariant value = args.value(argumentKey);
        if (value.metaType() != QMetaType::fromType<ToppingArgument>())
            return {};
        return {value.value<ToppingArgument>()};
    }
};

// The order page's editors: the money sheet, the VAT-reduction page, the line editor, the topping
// picker (RoutePageOrder::pickTopping) and the copies sheet.
class RoutePageOrderEdit {
public:
    static constexpr QLatin1String updateMoney{"/updateMoney"};
    static constexpr QLatin1String discountVat{"/discountVat"};
    static constexpr QLatin1String productDetail{"/quickCreateProductOrder"};
    static constexpr QLatin1String pickTopping = RoutePageOrder::pickTopping;
    static constexpr QLatin1String toppingOther{"/toppingOther"};

    static QList<kmt::Route> route();
};

} // namespace kmt::bill
