#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/voucher/select_product.h"

#include <QPointer>
#include <QQmlEngine>

namespace kmt::bill {

class VoucherCtrl;

// One row of the gift picker: a candidate as the sheet shows it.
struct GiftCandidateRow {
    Q_GADGET
    Q_PROPERTY(QString productName MEMBER productName)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double totalPreTax MEMBER totalPreTax)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(QString quantityText MEMBER quantityText)
public:
    QString productName;
    QString imageUrl;
    double amount = 0;      // the gross, struck through
    double totalPreTax = 0; // what is left to pay
    bool isSelected = false;
    QString quantityText; // the quantity with the company's quantity decimals

    friend bool operator==(const GiftCandidateRow&, const GiftCandidateRow&) = default;
};

// The gift picker's decisions: a tap chooses a candidate (one unit), a typed quantity is held to
// the stock and to the gift quantity the promotion allows, and the save button closes the sheet
// with the chosen candidates. The candidates live in the argument's `listProductPromotion`.
class PickProductController : public kmt::BaseController, public SelectProduct {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::GadgetListModelBase* candidates READ candidates CONSTANT)
public:
    PickProductController(FeatureServices services, VoucherArgument argument, CreateOrderCtrl* createOrder,
                          VoucherCtrl* voucherPage, QObject* parent = nullptr);

    VoucherArgument voucherArgument;
    // Scratch total of the last check: the quantity tried for one candidate plus the others'.
    double chosenQuantity = 0;

    CreateOrderCtrl* createOrderCtrl() const override;
    VoucherCtrl* voucherCtrl() const;
    GadgetListModelBase* candidates() const { return m_rows; }
    QList<OrderProductMB>& listCandidates();

    // A tap on candidate row `index`.
    Q_INVOKABLE void selectProdAt(int index);
    void selectProd(OrderProductMB& product);
    // The quantity box of row `index` changed: the stock check, then the allowed check; returns
    // the text the box shows afterwards.
    Q_INVOKABLE QString setQuantityAt(int index, const QString& text);
    // A typed quantity: taken when the total of the gifts stays within what is allowed.
    bool quantityFunc(OrderProductMB& product, const QString& text);
    // The gift quantity allowed for `product`'s promotion at the order's promotion base; adds the
    // other candidates' quantities to `chosenQuantity`.
    double getTotalQuantity(const OrderProductMB& product);
    void showMaxPromotion(double allowed, const OrderProductMB& product);
    // The save button: closes with the chosen candidates.
    Q_INVOKABLE void passListSelected();
    // The cancel button and the frame: closes without a result.
    Q_INVOKABLE void dismiss();

    QString quantityText(double quantity) const;
    QList<GiftCandidateRow> rows() const;

Q_SIGNALS:
    // The sheet closed: a VoucherArgument, or an invalid value.
    void finished(const QVariant& result);

private:
    bool blockedByStock(const OrderProductMB& product) const;
    void dropUnchosenGiftLines(const OrderProductMB& candidate);
    void close(const QVariant& result);
    void publishRows();

    FeatureServices m_services;
    QPointer<CreateOrderCtrl> m_createOrder;
    QPointer<VoucherCtrl> m_voucherPage;
    GadgetListModel<GiftCandidateRow>* m_rows;
    bool m_closed = false;
};

} // namespace kmt::bill
