#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/create_order/voucher/select_product.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_feat_bill/order/models/order_requests.h"

#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace kmt::bill {

class CreateOrderCtrl;

// One row of the voucher page: one condition (tier) of one listed voucher, on its own card.
struct VoucherRow {
    Q_GADGET
    Q_PROPERTY(int voucherIndex MEMBER voucherIndex)
    Q_PROPERTY(qint64 voucherId MEMBER voucherId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(bool disabled MEMBER disabled)
    Q_PROPERTY(bool ticked MEMBER ticked)
    Q_PROPERTY(bool radio MEMBER radio)
    Q_PROPERTY(bool showDiscount MEMBER showDiscount)
    Q_PROPERTY(QString discountText MEMBER discountText)
    Q_PROPERTY(QString expiryText MEMBER expiryText)
    Q_PROPERTY(bool isGift MEMBER isGift)
    Q_PROPERTY(bool giftActive MEMBER giftActive)
    Q_PROPERTY(QString giftsText MEMBER giftsText)
    Q_PROPERTY(QVariantList gifts MEMBER gifts)
public:
    int voucherIndex = 0;
    qint64 voucherId = 0;
    QString name;
    QString desc;
    bool disabled = false;
    bool ticked = false;
    bool radio = false;        // a radio mark rather than a check box
    bool showDiscount = false; // not for a type-102 tier
    QString discountText;      // the discount as the row shows it: a percent or an amount
    QString expiryText;        // empty without an end date
    bool isGift = false;       // the voucher gives products
    bool giftActive = false;   // the voucher is the choice and the tier applies: the gift link is live
    QString giftsText;         // the gift products chosen for it, joined
    QVariantList gifts;        // the same gifts as the gift list shows them (badge, quantity, prices)

    friend bool operator==(const VoucherRow&, const VoucherRow&) = default;
};

// Whether the voucher page lists `voucher` for `argument` (and marks it as a gift programme when
// it is one): in product mode only the buy-and-get programmes of the line's product unit or
// groups; in order mode everything, except buy-and-get programmes when the argument carries the
// gift candidates.
bool acceptVoucher(Voucher& voucher, const VoucherArgument& argument);

// The voucher page's state: the vouchers the server offers for the bill and customer, the choice,
// the discount preview and the discount content.
class VoucherCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(double, totalDiscount, setTotalDiscount)
    KMT_READONLY_PROPERTY(bool, isMultiSelect, setIsMultiSelect)
    KMT_PROPERTY(QString, discountContent, setDiscountContent)
    Q_PROPERTY(bool isType200 READ isType200 CONSTANT)
    Q_PROPERTY(bool isSelectVat READ isSelectVat CONSTANT)
    Q_PROPERTY(int vatRateVoucher READ vatRateVoucher NOTIFY changed)
    Q_PROPERTY(int voucherCount READ voucherCount NOTIFY changed)
    // The footer: the discount-content block, the applied-codes line, the button's text.
    Q_PROPERTY(bool showContent READ showContent NOTIFY changed)
    Q_PROPERTY(QString appliedCodes READ appliedCodes NOTIFY changed)
    Q_PROPERTY(QString applyText READ applyText NOTIFY changed)
    Q_PROPERTY(QString vatDetail READ vatDetail NOTIFY changed)
    Q_PROPERTY(double vatValue READ vatValue NOTIFY changed)
public:
    VoucherCtrl(FeatureServices services, VoucherArgument argument, CreateOrderCtrl* createOrder,
                QObject* parent = nullptr);

    VoucherArgument voucherArgument;
    CardVoucherRepository cardVoucherRepository;
    VoucherRequest voucherRequest;
    QList<Voucher> listVoucher;
    Voucher voucherSelected;
    QList<Voucher> listSelected;
    // The gift products chosen for the gift promotion.
    QList<OrderProductMB> listProductPromotion;
    // Where the gift picker opens; the navigator's unless a test answers it.
    std::shared_ptr<GiftProductSheet> giftSheet;

    bool isType200() const { return voucherArgument.isType200; }
    bool isSelectVat() const { return voucherArgument.isSelectVat; }
    int vatRateVoucher() const { return voucherArgument.vatRateVoucher.value_or(0); }
    int voucherCount() const { return int(listVoucher.size()); }
    bool showContent() const;
    QString appliedCodes() const;
    QString applyText() const;
    QString vatDetail() const;
    double vatValue() const;
    // The registered order page, or none.
    CreateOrderCtrl* createOrderCtrl() const;
    // Hands the listed vouchers to the view (after the gift picker changed a choice, too).
    virtual void publishRows() = 0;
    const FeatureServices& services() const { return m_services; }

Q_SIGNALS:
    void changed();
    // The page closed with its result (the navigator's back follows).
    void applied(const QVariant& result);

protected:
    FeatureServices m_services;
    QPointer<CreateOrderCtrl> m_createOrder;
    GadgetListModel<VoucherRow>* m_rows = nullptr;
};

// The voucher page's behaviour: loading, the choice, the preview, and the apply button that closes
// the page with the choice after bringing the order page's voucher lists into line with it.
class VoucherCtrlImp : public kmt::bill::VoucherCtrl, public SelectProduct {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    VoucherCtrlImp(FeatureServices services, VoucherArgument argument, CreateOrderCtrl* createOrder,
                   QObject* parent = nullptr);

    CreateOrderCtrl* createOrderCtrl() const override { return VoucherCtrl::createOrderCtrl(); }

    void onInit() override;
    Action<> initAction();
    Action<> getAllVoucher();
    void getListAfterRefresh();
    void getListPromotionArg();
    void getVoucherArgument();

    // The mark of voucher `voucherIndex` (a row's), for the views.
    Q_INVOKABLE void selectVoucherAt(int voucherIndex);
    void selectVoucher(qsizetype index);
    void selectOnly(Voucher& voucher);
    void calculatorCard();
    double calculateMaxDiscount(const QList<Conditions>& conditions, double amount) const;
    void addListSelected();
    void getNameVoucher();
    std::optional<Conditions> findConditionHasMaxDiscount(const QList<Conditions>& conditions,
                                                          double amount) const;
    static std::optional<Voucher> getVoucher102and200(const QList<Voucher>& list, int type);
    std::optional<Voucher> checkVoucherUnselect() const;

    // The gift link of voucher `voucherIndex`: the gift picker over this page, one at a time.
    Q_INVOKABLE void selectProduct(int voucherIndex);
    // Opens the picker for `voucher` with its candidates and takes its choice.
    Action<> selectProduct(Voucher voucher);
    Q_INVOKABLE void setVatRate(int rate);
    Q_INVOKABLE void applyToOrder();
    void checkChangeTypeVoucher(const VoucherArgument& result);
    void backWithResult(const VoucherArgument& result);
    void updateVoucher100Order();
    void updateVoucher102Order();
    void updateVoucher200Order();
    void removeVoucher200(const std::optional<Voucher>& chosen);
    void removeVoucher200WithListId(const std::optional<Voucher>& chosen);

    // Whether a tier is greyed for this page's argument.
    bool isDisabled(const Conditions& condition) const;
    // The rows of the listed vouchers as the page shows them.
    QList<VoucherRow> rows() const;
    void publishRows() override;

protected:
    Action<> functionSearch() override;
    Action<> onRefresh() override;
    Action<> onLoadMore() override { co_return; }

private:
    double amount() const { return voucherArgument.orderAmount.value_or(0); }
    std::optional<int> combineVoucherApply() const;

    bool m_closing = false;
};

} // namespace kmt::bill
