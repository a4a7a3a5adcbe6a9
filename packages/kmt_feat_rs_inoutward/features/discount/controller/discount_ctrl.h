#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_rs_inoutward/features/discount/model/discount_model.h"
#include "kmt_feat_rs_inoutward/values/rs_inoutward_services.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::rs_inoutward {

// The discount sheet of a goods receipt: an amount or a percent typed on the keypad. It does no
// discount arithmetic: it answers what was typed and the form computes.
class DiscountCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(QString, inputText, setInputText)
    KMT_READONLY_PROPERTY(bool, isPercent, setIsPercent)
    KMT_READONLY_PROPERTY(bool, isShowVat, setIsShowVat)
    KMT_READONLY_PROPERTY(int, taxSelected, setTaxSelected)
    // The keypad's limit as text: "100" for a percent, the goods amount for a value.
    Q_PROPERTY(QString maxValueText READ maxValueText NOTIFY limitsChanged)
    // The keypad's decimals: none for a percent, the company's unit-price decimals for a value.
    Q_PROPERTY(int decimals READ decimals NOTIFY limitsChanged)
    // The chosen VAT rate as the choice's name ("5%", "KCT", "KTT"); empty while none is chosen.
    Q_PROPERTY(QString taxLabel READ taxLabel NOTIFY taxSelectedChanged)
    // The argument offers a VAT choice.
    Q_PROPERTY(bool hasTaxChoice READ hasTaxChoice CONSTANT)
public:
    DiscountCtrl(RsInOutWardServices services, DiscountModel argument, QObject* parent = nullptr);

    QString maxValueText() const;
    int decimals() const;
    QString taxLabel() const;
    bool hasTaxChoice() const { return m_argument.taxCurrent.has_value(); }
    const DiscountModel& argument() const { return m_argument; }

    // Every keypad change: the text rewritten as money within the limit.
    Q_INVOKABLE virtual void typeText(const QString& text) { Q_UNUSED(text) }
    // The mode chips: the mode, and the input back at "0".
    Q_INVOKABLE virtual void setMode(bool percent) { Q_UNUSED(percent) }
    Q_INVOKABLE virtual void selectTax(int rate) { Q_UNUSED(rate) }
    // The keypad's confirm key: closes the sheet with the answer.
    Q_INVOKABLE virtual void confirmDiscount() {}

Q_SIGNALS:
    // The sheet closed with `answer` (a DiscountModel).
    void finished(const QVariant& answer);
    // The mode or the argument's maximum changed the keypad's limit or decimals.
    void limitsChanged();

protected:
    RsInOutWardServices m_services;
    DiscountModel m_argument;
    DiscountModel m_model;
};

class DiscountCtrlImp : public DiscountCtrl {
    Q_OBJECT
public:
    using DiscountCtrl::DiscountCtrl;

    void onInit() override;
    void getArguments();
    void resetKeyboard();

    void typeText(const QString& text) override;
    void setMode(bool percent) override;
    void selectTax(int rate) override;
    void confirmDiscount() override;

    // What the confirm key answers for the text now in the input.
    DiscountModel answer() const;

private:
    bool m_answered = false;
};

} // namespace kmt::rs_inoutward
