#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/models/discount_vat_model.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QQmlEngine>

namespace kmt::bill {

// The VAT-reduction page's state: the switch, the chosen rate chip, the rate returned and the
// reduction amount as text.
class DiscountVatCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::TextEditingController* taxRateController READ taxRateController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* vatAmountController READ vatAmountController CONSTANT)
    KMT_READONLY_PROPERTY(bool, isTaxDeduction, setIsTaxDeduction)
    KMT_READONLY_PROPERTY(bool, isTaxReductionLine, setIsTaxReductionLine)
    // The chosen chip: -1 none chosen yet, 0 the order's rate matches no chip.
    KMT_READONLY_PROPERTY(int, taxRateSelected, setTaxRateSelected)
    KMT_READONLY_PROPERTY(int, taxRate, setTaxRate)
    // [{key, name}] of the reduction rates, in the order the chips stand.
    Q_PROPERTY(QVariantList listTaxDeduction READ listTaxDeduction CONSTANT)
    // The decimals of the amount on the keypad.
    Q_PROPERTY(int amountDecimals READ amountDecimals CONSTANT)
public:
    DiscountVatCtrl(FeatureServices services, DiscountVatModel model, QObject* parent = nullptr);

    double totalPreTax = 0;
    DiscountVatModel discountVatModel;

    TextEditingController* taxRateController() const { return m_taxRateText; }
    TextEditingController* vatAmountController() const { return m_vatAmountText; }
    QVariantList listTaxDeduction() const;
    int amountDecimals() const;

protected:
    FeatureServices m_services;
    TextEditingController* m_taxRateText;
    TextEditingController* m_vatAmountText;
};

// The page's behaviour: the rate's reduction (20 % of the VAT the rate would give on the order's
// pre-tax total) fills the amount, which the cashier may override; the result carries the switch,
// the rate and the amount read from the field.
class DiscountVatCtrlImp : public kmt::bill::DiscountVatCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using DiscountVatCtrl::DiscountVatCtrl;

    void onInit() override;
    void getTaxReductionType();
    void getArguments();
    // The amount field: the money text of the reduction `rate` gives on the pre-tax total.
    void calDiscount(int rate);
    // The switch (locked in per-line mode).
    Q_INVOKABLE void switchTaxDeduction(bool on);
    // A rate chip: `selected` false is a deselection, which changes nothing.
    Q_INVOKABLE void selectRate(int key, bool selected = true);
    // The note under the amount for what the field holds now.
    Q_INVOKABLE QString resultNote() const;
    // The result as the accept button hands it back.
    DiscountVatModel result() const;
    // The accept button: closes with the result.
    Q_INVOKABLE void confirmDiscount();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    // The page closed: the result (a DiscountVatModel) or an invalid value.
    void finished(const QVariant& result);

private:
    void close(const QVariant& result);
    int m_companyReductionType = 0;
};

} // namespace kmt::bill
