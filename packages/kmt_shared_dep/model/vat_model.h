#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace kmt {

// One VAT choice of the VAT pickers. Its rate codes are the VAT codes of every order, line,
// topping and product: 0, 5, 8 and 10 are percentages; the others name a kind of rate.
struct VatModel {
    Q_GADGET
    Q_PROPERTY(int rate MEMBER rate)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString detail MEMBER detail)

public:
    static constexpr int notSubject = -1;  // not subject to VAT ("KCT")
    static constexpr int notComputed = -2; // VAT not computed ("KTT")
    static constexpr int typedByHand = -3; // a rate outside the list, typed when selling
    static constexpr int notSet = -4;      // no rate chosen yet

    int rate = 0;
    QString label;
    QString detail;

    // The percentage a rate code stands for in the arithmetic: the code itself when above 0;
    // no VAT for 0 and every special code (not set included).
    static int percentOf(int code) { return code > 0 ? code : 0; }

    bool operator==(const VatModel&) const = default;
};

} // namespace kmt

namespace kmt::AppCollection {

// The six VAT choices in the order the pickers show them. There is no choice for -3 or -4: an
// order whose rate is not set shows no choice.
QList<VatModel> listVATRate();

// The choice of `code` in listVATRate(), or none.
std::optional<VatModel> findVATRate(int code);

} // namespace kmt::AppCollection
