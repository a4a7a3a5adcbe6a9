#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_feat_bill/order/models/order_model_be/order_model_be.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_sheets.h"

namespace kmt::bill {

// One line card of the bill detail, as the screen draws it.
struct DetailLine {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString productName MEMBER productName CONSTANT)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(bool isPromotion MEMBER isPromotion CONSTANT)
    Q_PROPERTY(QString toppings MEMBER toppings CONSTANT)
    Q_PROPERTY(double unitPrice MEMBER unitPrice CONSTANT)
    Q_PROPERTY(double quantity MEMBER quantity CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
    Q_PROPERTY(double displayAmount MEMBER displayAmount CONSTANT)
    Q_PROPERTY(double discountAmount MEMBER discountAmount CONSTANT)
    Q_PROPERTY(bool showVat MEMBER showVat CONSTANT)
    Q_PROPERTY(QString vatText MEMBER vatText CONSTANT)
    Q_PROPERTY(double vatAmount MEMBER vatAmount CONSTANT)
    Q_PROPERTY(bool showReduction MEMBER showReduction CONSTANT)
    Q_PROPERTY(QString reductionLabel MEMBER reductionLabel CONSTANT)
    Q_PROPERTY(double reduction MEMBER reduction CONSTANT)
    Q_PROPERTY(QString kitchenStatus MEMBER kitchenStatus CONSTANT)
    Q_PROPERTY(double processingQuantity MEMBER processingQuantity CONSTANT)
    Q_PROPERTY(double processedQuantity MEMBER processedQuantity CONSTANT)
    Q_PROPERTY(double deliveredQuantity MEMBER deliveredQuantity CONSTANT)
    Q_PROPERTY(double kitchenAmount MEMBER kitchenAmount CONSTANT)
    Q_PROPERTY(double totalAmount MEMBER totalAmount CONSTANT)
    Q_PROPERTY(bool showTotal MEMBER showTotal CONSTANT)
    Q_PROPERTY(QVariantList gifts MEMBER gifts CONSTANT)
public:
    int index = 0;
    QString productName;
    QString imageUrl;
    bool isPromotion = false;
    QString toppings;
    double unitPrice = 0;
    double quantity = 0;
    QString unit;
    double displayAmount = 0;
    double discountAmount = 0;
    bool showVat = false;
    // The VAT tag: the VAT choice's name for the line's rate, else the VAT title with the rate.
    QString vatText;
    double vatAmount = 0;
    // The line's VAT reduction: "Giảm trừ thuế (rate%)" and its amount, shown when it has one.
    bool showReduction = false;
    QString reductionLabel;
    double reduction = 0;
    // The kitchen's progress: "order_served", "order_processed" or empty (no chip).
    QString kitchenStatus;
    // The kitchen detail the chip opens: the kitchen's quantities and the line's amount.
    double processingQuantity = 0;
    double processedQuantity = 0;
    double deliveredQuantity = 0;
    double kitchenAmount = 0;
    double totalAmount = 0;
    bool showTotal = false;
    // The gift list's rows (OrderLineView::giftRows).
    QVariantList gifts;
    bool operator==(const DetailLine&) const = default;

    // `businessType` is the company's: only type 0 follows its dishes through a kitchen.
    static DetailLine of(const ProductBE& line, int index, int typeInv, int businessType = 0);
};

// The state of the bill detail: the bill shown (a server bill or an offline order), its lines as
// shown (special lines left out), and what the action bar and its menu offer.
class OrderDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QVariantMap bill READ billView NOTIFY orderDetailChanged)
    Q_PROPERTY(int status READ status NOTIFY orderDetailChanged)
    Q_PROPERTY(QAbstractListModel* lines READ lineModel CONSTANT)
    Q_PROPERTY(QVariantMap actionBar READ actionBar NOTIFY orderDetailChanged)
    Q_PROPERTY(QStringList menuRows READ menuRows NOTIFY orderDetailChanged)
    KMT_PROPERTY(bool, isOrderOffline, setIsOrderOffline)
    KMT_PROPERTY(QString, productDiscountName, setProductDiscountName)
    // The last load's failure text; empty once a bill is shown.
    KMT_PROPERTY(QString, loadError, setLoadError)
public:
    // The one key of complete, pay off and cancel: one runs at a time.
    static inline const QString billActionKey = QStringLiteral("billAction");

    using BaseController::BaseController;

    const OrderModelBE& orderDetail() const { return m_orderDetail; }
    const QList<ProductBE>& listProduct() const { return m_listProduct; }
    int status() const { return m_orderDetail.status; }
    GadgetListModel<DetailLine>* lines() const { return m_lines; }
    QAbstractListModel* lineModel() const { return m_lines; }

    QVariantMap billView() const;
    // The money block's VAT label: "Tổng tiền thuế", with " (" the VAT choice's name ")" for a
    // bill of one rate (the rate and "%" when no choice has it).
    static QString vatLabelOf(const OrderModelBE& bill);
    // The VAT reduction's label: "Giảm trừ thuế", with " (rate%)" when the bill has a reduction
    // whose rate is one of the reduction rates.
    static QString discountVatLabelOf(const OrderModelBE& bill);
    // The icon of a payment method's text: a wallet for a transfer, money for cash, else payments.
    static QString paymentIconOf(const QString& paymentMethod);
    // The bill date as the detail shows it, "yyyy-MM-dd HH:mm:ss", whichever way it was written.
    static QString billDateText(const QString& written);
    // {main, second, more}: the main button's key, the second's (empty for none) and whether the
    // menu button shows.
    QVariantMap actionBar() const;
    static QVariantMap actionBarOf(int status, bool isOrderOffline);
    QStringList menuRows() const;
    static QStringList menuRowsOf(const OrderModelBE& bill);

    Q_INVOKABLE virtual void handlingOrder() = 0;
    Q_INVOKABLE virtual void cancelOrder() = 0;
    Q_INVOKABLE virtual void rePrint() = 0;
    Q_INVOKABLE virtual void editOrder() = 0;
    Q_INVOKABLE virtual void addNewOrder() = 0;
    // The action of a menu row or button key.
    Q_INVOKABLE void runAction(const QString& key);

Q_SIGNALS:
    void orderDetailChanged();

protected:
    void setOrderDetail(OrderModelBE bill);

    OrderModelBE m_orderDetail;
    QList<ProductBE> m_listProduct;
    GadgetListModel<DetailLine>* m_lines = makeListModel();

private:
    GadgetListModel<DetailLine>* makeListModel() { return new GadgetListModel<DetailLine>(this); }
};

} // namespace kmt::bill
