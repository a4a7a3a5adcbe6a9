/*
 * Compares an asked quantity with a line's tracked stock and runs the caller's matching callback.
 * The decision has no side effects and can be used alone; funcCheckOverStock builds on it and adds
 * the message.
 */
#include "kmt_feat_bill/order/utils/over_stock.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

namespace kmt::bill {

namespace {
constexpr int kMessageMs = 1000;
}

CheckOverStock::Outcome CheckOverStock::check(const OrderCompany& company, const OrderProductMB& line,
                                              double quantity) {
    if (company.overStock != 0)
        return Outcome::pass;
    // This test has to come before the plain comparison, which would call a stock of 0.5 with 1
    // asked "over". Asking 2 of 0.5 does not match here and ends as over.
    if (line.inventoryTracking && line.inventoryCount > 0 && line.inventoryCount < 1 && quantity == 1)
        return Outcome::fractional;
    // Selling exactly the stock passes: 3 of 3 is allowed, 4 of 3 is over.
    if (!line.inventoryTracking || quantity <= line.inventoryCount)
        return Outcome::pass;
    return Outcome::over;
}

QString CheckOverStock::overStockMessage(const OrderProductMB& line) {
    return kmt::tr(QStringLiteral("order_overStockMessage"),
                   {{QStringLiteral("name"), line.productName},
                    {QStringLiteral("stock"), CurrencyUtils::convertDoubleToStringSmart(line.inventoryCount)},
                    {QStringLiteral("unit"), line.unit.value_or(QString())}});
}

void CheckOverStock::funcCheckOverStock(const OrderCompany& company, Feedback* feedback,
                                        const std::function<void()>& onOver,
                                        const std::function<void()>& onPass, const OrderProductMB& line,
                                        double quantity, const std::function<void()>& funcSet) {
    switch (check(company, line, quantity)) {
    case Outcome::pass:
        if (onPass)
            onPass();
        return;
    case Outcome::fractional:
        // Neither onPass nor onOver runs for a fractional stock, so without funcSet the call ends
        // with no effect and no message.
        if (funcSet)
            funcSet();
        return;
    case Outcome::over: {
        // The message is made before onOver runs: onOver may change the line it was handed.
        const QString message = overStockMessage(line);
        if (onOver)
            onOver();
        // Without a feedback object the over-stock case still runs onOver; just the message is
        // left out.
        if (feedback)
            feedback->showSnackBar(message, BaseController::snackBarDuration(message, kMessageMs),
                                   std::nullopt);
        return;
    }
    }
}

} // namespace kmt::bill
