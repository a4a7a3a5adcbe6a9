/*
 * Maps a tax verdict and an invoice number to a label with its kind, translation key and colours.
 * Both public functions go through the same choice, so the title shown and the key handed out
 * cannot disagree.
 */
#include "kmt_feat_invoice/invoice/util/invoice_tct_status.h"

#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/translate.h"

namespace kmt::invoice::invoice_tct_status {

namespace {

// Filled by position, with the background before the text colour. Both are QColor, so swapping
// them would still compile.
struct Label {
    int kind;
    const char* key;
    QColor background;
    QColor text;
};

Label labelOf(std::optional<int> taxCheckStatus, std::optional<qint64> no) {
    if (taxCheckStatus == 1)
        return {1, "invoice_invoiceStatusBillValid", AppColors::invoiceValidBackground(),
                AppColors::primary()};
    if (taxCheckStatus == -1)
        return {-1, "invoice_invoiceStatusChecking", AppColors::invoiceCheckingBackground(),
                AppColors::tabUnselected()};
    if (taxCheckStatus == -2)
        return {-2, "invoice_invoiceStatusBillNotValid", AppColors::invoiceNotValidBackground(),
                AppColors::invoiceNotValidText()};
    // An empty optional equals no value, so a missing number fails this test and takes the label
    // below. Both labels have kind 0; only the key and colours tell them apart.
    if (no == 0)
        return {0, "invoice_invoiceStatusNewly", AppColors::invoiceNew(), AppColors::white()};
    return {0, "invoice_invoiceStatusNotYetPublish", AppColors::invoiceNotPublishedBackground(),
            AppColors::invoiceNotPublishedText()};
}

} // namespace

InvoiceTCTStatus getInvoiceTCTStatus(std::optional<int> taxCheckStatus, std::optional<qint64> no) {
    const Label label = labelOf(taxCheckStatus, no);
    InvoiceTCTStatus out;
    out.status = label.kind;
    out.title = kmt::tr(QLatin1String(label.key));
    out.textColor = label.text;
    out.backgroundColor = label.background;
    return out;
}

QString labelKeyOf(std::optional<int> taxCheckStatus, std::optional<qint64> no) {
    return QLatin1String(labelOf(taxCheckStatus, no).key);
}

} // namespace kmt::invoice::invoice_tct_status
