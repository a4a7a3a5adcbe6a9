#pragma once

#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"

namespace kmt::print {

// The printable rows of one print type, as copies: `listPrint` all of them in print order,
// `listHeader` those above the product lines (isHeader 1), `listOther` the rest (footer rows and
// product columns).
struct ListPrintLocalModel {
    QList<LastPrintConfig> listPrint;
    QList<LastPrintConfig> listHeader;
    QList<LastPrintConfig> listOther;
};

// The printable rows of the print type `type`.
class PrinterLocalBase {
public:
    explicit PrinterLocalBase(int type) : m_type(type) {}

    int type() const { return m_type; }
    const ListPrintLocalModel& listPrintLocal() const { return m_listPrintLocal; }

    // Fills the lists from `rows`: those of this type, ordered by isBody then position, that print
    // (isPrint 1); rows without settings are skipped. Appends to what the lists hold.
    void setupModel(const QList<LastPrintConfig>& rows);
    // Three empty lists.
    void resetSetting() { m_listPrintLocal = {}; }

private:
    int m_type;
    ListPrintLocalModel m_listPrintLocal;
};

} // namespace kmt::print
