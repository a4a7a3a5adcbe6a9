#include "kmt_feat_print_config/feat/printer_local_model/printer_local_base.h"

#include <algorithm>

namespace kmt::print {

void PrinterLocalBase::setupModel(const QList<LastPrintConfig>& rows) {
    QList<LastPrintConfig> ofType;
    for (const LastPrintConfig& row : rows)
        if (row.type == m_type && row.lastPrintConfigDetail)
            ofType.append(row);
    // Rows without isBody or position sort as the own JSON reads them (0 and 1).
    std::stable_sort(ofType.begin(), ofType.end(), [](const LastPrintConfig& a, const LastPrintConfig& b) {
        const LastPrintConfigDetail& da = *a.lastPrintConfigDetail;
        const LastPrintConfigDetail& db = *b.lastPrintConfigDetail;
        if (da.isBody.value_or(0) != db.isBody.value_or(0))
            return da.isBody.value_or(0) < db.isBody.value_or(0);
        return da.position.value_or(1) < db.position.value_or(1);
    });
    for (const LastPrintConfig& row : std::as_const(ofType)) {
        if (row.lastPrintConfigDetail->isPrint != 1)
            continue;
        m_listPrintLocal.listPrint.append(row.copy());
        if (row.lastPrintConfigDetail->isHeader == 1)
            m_listPrintLocal.listHeader.append(row.copy());
        else
            m_listPrintLocal.listOther.append(row.copy());
    }
}

} // namespace kmt::print
