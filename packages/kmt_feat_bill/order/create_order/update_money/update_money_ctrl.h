#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/models/order_arguments.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QMetaType>
#include <QQmlEngine>

namespace kmt::bill {

// The money sheet: one amount typed on the numeric keypad, as money or (with `isDiscount`) as a
// percent, optionally with a discount name and a VAT rate. It works on its own model and closes
// with it only through confirm(); any other way out returns nothing.
class UpdateMoneytCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // 0 money, 1 percent.
    KMT_READONLY_PROPERTY(int, inputMode, setInputMode)
    Q_PROPERTY(kmt::TextEditingController* moneyText READ moneyText CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* nameText READ nameText CONSTANT)
    // [{key, label}] of the mode switch, in key order.
    Q_PROPERTY(QVariantList inputModeLabels READ inputModeLabels CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isDiscount READ isDiscount CONSTANT)
    Q_PROPERTY(bool isPercent READ isPercent CONSTANT)
    Q_PROPERTY(int lastDecimal READ lastDecimal CONSTANT)
    // What follows the typed amount and the model: refreshed on every key.
    Q_PROPERTY(QVariant customMaxValue READ customMaxValue NOTIFY refreshed)
    Q_PROPERTY(bool visibilityRecommend READ visibilityRecommend NOTIFY refreshed)
    Q_PROPERTY(QString inputLabel READ inputLabel NOTIFY refreshed)
    Q_PROPERTY(bool showName READ showName NOTIFY refreshed)
    Q_PROPERTY(bool showVat READ showVat CONSTANT)
    Q_PROPERTY(int vatRate READ vatRate NOTIFY refreshed)
    Q_PROPERTY(QString vatDetail READ vatDetail NOTIFY refreshed)
    Q_PROPERTY(double vatShare READ vatShare NOTIFY refreshed)
public:
    UpdateMoneytCtrl(FeatureServices services, UpdateMoneyOrderModel model, QString title = {},
                     QObject* parent = nullptr);

    UpdateMoneyOrderModel model;

    void onInit() override;
    // Fills the fields from the model, then setInput().
    void getArgument();
    // Caret after the amount; the keypad's suggestions and cap for the current mode.
    void setInput();
    // Money (0) or percent (1): the amount starts again at "0".
    Q_INVOKABLE void switchItem(int mode);
    // After every key and every change of the name: the views that follow them rebuild.
    Q_INVOKABLE void refresh() { Q_EMIT refreshed(); }
    // The VAT picker of the sheet chose a rate for the amount.
    Q_INVOKABLE void setVatRate(int rate);
    // The keypad's confirm key: the model takes the typed amount (a percent in percent mode) and
    // the trimmed name; the sheet closes with it.
    Q_INVOKABLE void confirm();
    // Any other way out: closes without a result.
    Q_INVOKABLE void dismiss();

    // The model as confirm() writes it, without closing.
    UpdateMoneyOrderModel result() const;
    // The typed amount; an unreadable text counts 0.
    double typedAmount() const;

    TextEditingController* moneyText() const { return m_money; }
    TextEditingController* nameText() const { return m_name; }
    QVariantList inputModeLabels() const;
    QString title() const { return m_title; }
    bool isDiscount() const { return model.isDiscount; }
    bool isPercent() const { return model.isPercent; }
    int lastDecimal() const;
    QVariant customMaxValue() const;
    bool visibilityRecommend() const { return inputMode() == 0; }
    QString inputLabel() const;
    bool showName() const;
    bool showVat() const { return model.isDiscount && model.invoiceType == 2 && model.isShowVat; }
    int vatRate() const { return model.discountVatRateOrder.value_or(0); }
    QString vatDetail() const;
    // The VAT share of the amount: in percent mode that percent of the VAT on `maxAmount`, in
    // money mode the VAT on the typed amount.
    double vatShare() const;

Q_SIGNALS:
    void refreshed();
    // The sheet closed: the model (an UpdateMoneyOrderModel) or an invalid value.
    void finished(const QVariant& result);

private:
    void close(const QVariant& result);

    FeatureServices m_services;
    QString m_title;
    TextEditingController* m_money;
    TextEditingController* m_name;
    QMap<int, QString> m_modeLabels;
};

} // namespace kmt::bill

Q_DECLARE_METATYPE(kmt::bill::UpdateMoneyOrderModel)
