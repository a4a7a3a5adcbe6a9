#pragma once

#include "kmt_feat_print_config/feat/list_printer/printer_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/box_store_controller/box_store.h"

namespace kmt::print {

// A processing area that prints its tickets, and the product units whose dishes it makes.
struct OfflineArea {
    qint64 id = 0;
    QString name;
    QList<qint64> units;

    bool operator==(const OfflineArea&) const = default;
};

// What printing needs of the server, kept as it was last loaded so that a till without the server
// still prints: the store's printers (for the printer picker) and its printing processing areas
// with their product units (to split a kitchen ticket by area). One box of the store, one JSON
// text per company and kind; each successful load replaces the company's copy.
class PrintOfflineCopy {
public:
    static constexpr auto kBoxName = "LastPrintersAndAreas";

    explicit PrintOfflineCopy(BoxStore* store);

    QList<PrinterModel> printers(qint64 company) const;
    void keepPrinters(qint64 company, const QList<PrinterModel>& printers);
    // A later page of the same list: added after the printers kept, none twice.
    void addPrinters(qint64 company, const QList<PrinterModel>& printers);

    QList<OfflineArea> areas(qint64 company) const;
    void keepAreas(qint64 company, const QList<OfflineArea>& areas);

    // Asks the server for the company's printers (every page) and its active areas that print
    // (the list, then each area's product units) and keeps each kind that came whole; anything
    // short of that keeps the kind's copy as it was, and nothing is shown. The requests belong to
    // `owner`: closing or deleting it cancels them and ends the load.
    static QCoro::Task<> refresh(QPointer<BaseController> owner, QPointer<BoxStore> store, qint64 company);

private:
    QString read(const QString& key) const;
    void write(const QString& key, const QString& json);

    BoxStore* m_store;
};

} // namespace kmt::print
