/*
 * Opens the order page's pickers by route name and rebuilds models from the JSON or variant map
 * each one closes with. The shape of the answer decides the outcome: a wrong type, or an answer
 * without its essential part, becomes nullopt. An empty barcode list or a choice without a group
 * is still an answer, so callers must test the optional before looking at its content.
 */
#include "kmt_feat_bill/order/create_order/controller/order_picker_sheets.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_pickers.h"

#include <QJsonArray>

namespace kmt::bill {

namespace {

// Any other variant, an invalid one included, gives an empty object, so callers test the object's
// content and not the variant's type.
QJsonObject objectOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QJsonObject)
        return v.toJsonObject();
    if (v.typeId() == QMetaType::QVariantMap)
        return QJsonObject::fromVariantMap(v.toMap());
    return {};
}

} // namespace

QCoro::Task<std::optional<CustomerResponse>> NavigatorOrderPickerSheets::openCustomerPicker() {
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderPickers::selectCustomer);
    const QJsonObject json = objectOf(result);
    if (json.isEmpty())
        co_return std::nullopt;
    co_return CustomerResponse::fromJson(json);
}

QCoro::Task<std::optional<OrderPickerSheets::GroupChoice>>
NavigatorOrderPickerSheets::openCategoryPicker(std::optional<qint64> groupId) {
    CategoryPickerArgs args;
    args.groupId = groupId;
    const QVariantMap sent = args.toArgs();
    const QVariant result = co_await m_navigator->toNamed(RoutePageOrderPickers::categoryPicker, sent);
    const QJsonObject json = objectOf(result);
    // The key's presence marks an applied choice, not its value: a null groupId returns a
    // GroupChoice without a group, while an object lacking the key returns nullopt.
    if (!json.contains(CategoryPickerArgs::groupIdKey))
        co_return std::nullopt;
    GroupChoice choice;
    const QJsonValue id = json.value(CategoryPickerArgs::groupIdKey);
    // QJsonValue reports integers as doubles too, so this test accepts an id; toInteger() then
    // reads it as 64 bits.
    if (id.isDouble())
        choice.groupId = id.toInteger();
    co_return choice;
}

QCoro::Task<std::optional<QList<OrderProductMB>>>
NavigatorOrderPickerSheets::openBarcode(QList<OrderProductMB> cart) {
    BarcodeSheetArgs args;
    args.lines = std::move(cart);
    const QVariantMap sent = args.toArgs();
    const QVariant result =
        co_await m_navigator->toNamed(RoutePageOrderPickers::createOrderWithBarcode, sent);
    if (result.typeId() != QMetaType::QJsonArray)
        co_return std::nullopt;
    QList<OrderProductMB> lines;
    for (const QJsonValue& v : result.toJsonArray())
        lines.append(OrderProductMB::fromJson(v.toObject()));
    co_return lines;
}

QCoro::Task<std::optional<ArgumentModel>> NavigatorOrderPickerSheets::openTablePicker() {
    // The order page's argument record opens the tables page in its picking mode.
    ArgumentModel asking;
    asking.fromTablePage = false;
    CreateOrderArgs args;
    args.argument = asking;
    const QVariant result = co_await m_navigator->toNamed(route_names::table, args.toArgs());
    if (result.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    const CreateOrderArgs back = CreateOrderArgs::fromArgs(result.toMap());
    // An argument record that comes back without a table counts as no choice.
    if (!back.argument || !back.argument->table)
        co_return std::nullopt;
    co_return back.argument;
}

} // namespace kmt::bill
