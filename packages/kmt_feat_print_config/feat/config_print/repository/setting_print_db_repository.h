#pragma once

#include "kmt_core/base_repository/base_box_repository.h"
#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"
#include "kmt_feat_print_config/feat/config_print/models/print_config_json.h"
#include "kmt_feat_print_config/feat/config_print/models/print_config_response.h"

#include <QCoroTask>

namespace kmt::print {

class PrintSetting;

// The template box of PrintSetting. Holds no state: any number of instances work on the one box.
// Every write is one transaction: a failure throws BoxError and leaves the box as it was.
class SettingPrintDBRepository : public BaseBoxRepository {
public:
    explicit SettingPrintDBRepository(const PrintSetting* printSetting);

    // The server's rows, ordered by their settings' position, then by type: each stored under its
    // id, replacing a stored row of that id. The content of the last "PortalLink" row in that
    // order goes to the application box under "portal_link".
    QCoro::Task<> importSettingPrintLocal(QList<PrintConfigResponse> list);
    // The same after emptying the box, in one transaction: the box holds these rows and no others.
    QCoro::Task<> replaceSettingPrintLocal(QList<PrintConfigResponse> list);
    void dbClear();
    // When the box is empty: the built-in template for the company `companyId` (keys 0 to 57).
    void initSettingPrint(qint64 companyId);
    // The 58 rows of the built-in template.
    QList<PrintConfigJson> loadJsonData() const;

    // The rows of one print type (all rows without one), reduced for types 2, 3 and 4, ordered by
    // isBody, then position, rows equal in both in key order. A kitchen type the box holds no row
    // of gives the built-in kitchen rows of that type: a kitchen ticket always names its dishes and
    // table, and the editor has rows to change. A row that does not read, has no settings, or
    // lacks isBody or position gives the failure envelope ("Mã lỗi :...").
    BaseResponseBox<QList<LastPrintConfig>> getSettingPrint(std::optional<int> type = std::nullopt) const;
    // Whether the box holds rows of `type` (after the kitchen types' reduction): false when
    // getSettingPrint answers the built-in kitchen rows.
    bool holdsRowsOf(int type) const;
    // The built-in kitchen rows of `type` for the last company, keys 58 on; none for types 0 and 1.
    QList<LastPrintConfig> builtInKitchenRows(int type) const;
    // Types 2, 3 and 4 print only a title, the order's code and time, the area, the customer, the
    // note, and the product's name and unit; rows without settings are dropped for them. Other
    // types, and none, keep the list.
    static QList<LastPrintConfig> filterListPrintConfig(QList<LastPrintConfig> list, std::optional<int> type);
    // Each row under its id; a row without an id throws BoxError and nothing is written.
    void updateSettingPrint(const QList<LastPrintConfig>& list);
    // In one transaction: the box's rows of `type` give way to the server's rows of that type
    // (`list` holds nothing else), each under its server id. Rows of other types stay.
    void replaceRowsOfType(int type, const QList<PrintConfigResponse>& list);

    bool dbIsNotEmpty() const;

    // Every stored row in key order (the keys are whole numbers); throws BoxError when one does
    // not read.
    QList<LastPrintConfig> allRows() const;

private:
    static QString keyOf(qint64 id) { return QString::number(id); }
    void putRows(const QList<PrintConfigResponse>& sorted);
    void putBuiltIn(qint64 companyId);
    static QList<PrintConfigResponse> importOrder(QList<PrintConfigResponse> list);
    QCoro::Task<> storePortalLink(const QList<PrintConfigResponse>& sorted);

    const PrintSetting* m_printSetting;
};

} // namespace kmt::print
