/*
 * Turns mixed template rows into the ordered, printable lists of one print type by filtering,
 * sorting and then splitting them.
 */
#include "kmt_feat_print_config/feat/printer_local_model/printer_local_base.h"

#include "kmt_feat_print_config/feat/config_print/models/row_order.h"

namespace kmt::print {

void PrinterLocalBase::setupModel(const QList<LastPrintConfig>& rows) {
    QList<LastPrintConfig> ofType;
    for (const LastPrintConfig& row : rows)
        if (row.type == m_type && row.lastPrintConfigDetail)
            ofType.append(row);
    // Sorted before the split, so all three lists share one order; rows that compare equal keep
    // their incoming order.
    ofType = stableSorted(std::move(ofType), bodyThenPosition);
    for (const LastPrintConfig& row : std::as_const(ofType)) {
        if (row.lastPrintConfigDetail->isPrint != 1)
            continue;
        // A header row lands in listPrint and listHeader, each with its own copy.
        m_listPrintLocal.listPrint.append(row.copy());
        if (row.lastPrintConfigDetail->isHeader == 1)
            m_listPrintLocal.listHeader.append(row.copy());
        else
            m_listPrintLocal.listOther.append(row.copy());
    }
}

} // namespace kmt::print
