/*
 * Keeps each company's printers and processing areas as JSON text in a box, so that they can be
 * read without the server. refresh walks the server's pages, first the printers, then the areas
 * with the units of each, and replaces a stored list only when its loading ended without an error.
 * The two lists succeed or fail independently. Box errors are logged and go no further: a failed
 * read looks like an empty list.
 */
#include "kmt_feat_print_config/feat/printer/print_offline_copy.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_feat_processing_area/processing_area/repository/processing_area_repository.h"
#include "kmt_feat_processing_area/processing_area_detail/repository/processing_area_detail_repository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

namespace kmt::print {

namespace {
Q_LOGGING_CATEGORY(lcCopy, "kmt.print.offline")

// Enough pages for any store; a server that never ends its list is not followed further.
constexpr int kMostPages = 50;
// Together with kMostPages this limits a refresh to asking for 50 * 50 = 2500 areas.
constexpr int kAreaPageSize = 50;

// The company is part of the key, so the copies of several companies lie side by side in one box.
QString printersKey(qint64 company) {
    return QStringLiteral("printers/%1").arg(company);
}

QString areasKey(qint64 company) {
    return QStringLiteral("areas/%1").arg(company);
}

// Text that is not a JSON array gives an empty array, so callers loop over nothing instead of
// handling an error.
QJsonArray arrayOf(const QString& json) {
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

QString textOf(const QJsonArray& array) {
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QJsonArray printersJson(const QList<PrinterModel>& printers) {
    QJsonArray out;
    for (const PrinterModel& printer : printers)
        out.append(printer.toJson());
    return out;
}

// An area without a status counts as active and one without a setting as printing; only inactive
// areas and those set to kitchen are left out.
bool prints(const AreaModel& area) {
    const bool active = area.active.value_or(AreaStatusEnum::active) == AreaStatusEnum::active;
    return active && area.setting.value_or(AreaSettingEnum::printer) != AreaSettingEnum::kitchen;
}

} // namespace

PrintOfflineCopy::PrintOfflineCopy(BoxStore* store) : m_store(store) {}

QString PrintOfflineCopy::read(const QString& key) const {
    if (!m_store)
        return {};
    try {
        return m_store->openBox(QString::fromLatin1(kBoxName))->get(key).toString();
    } catch (const BoxError& error) {
        qCInfo(lcCopy) << "the offline copy cannot be read:" << error.what();
        return {};
    }
}

void PrintOfflineCopy::write(const QString& key, const QString& json) {
    if (!m_store)
        return;
    try {
        m_store->openBox(QString::fromLatin1(kBoxName))->put(key, json);
    } catch (const BoxError& error) {
        // The copy only serves a later offline print: a failed write keeps the one before.
        qCInfo(lcCopy) << "the offline copy cannot be written:" << error.what();
    }
}

QList<PrinterModel> PrintOfflineCopy::printers(qint64 company) const {
    QList<PrinterModel> out;
    for (const QJsonValue& value : arrayOf(read(printersKey(company)))) {
        // The try sits inside the loop so that one unreadable row does not cost the others.
        try {
            out.append(PrinterModel::fromJson(value.toObject()));
        } catch (const std::exception&) {
            continue; // a row of an older form is left out
        }
    }
    return out;
}

void PrintOfflineCopy::keepPrinters(qint64 company, const QList<PrinterModel>& printers) {
    write(printersKey(company), textOf(printersJson(printers)));
}

// Merges by id, where keepPrinters replaces the whole list. With 1 and 2 stored, adding 2 and 3
// gives 1, the new 2 in its old place, then 3. If an id is passed twice, the later one wins.
void PrintOfflineCopy::addPrinters(qint64 company, const QList<PrinterModel>& printers) {
    QList<PrinterModel> all = this->printers(company);
    for (const PrinterModel& printer : printers) {
        const auto same =
            std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.id == printer.id; });
        if (same == all.end())
            all.append(printer);
        else
            *same = printer;
    }
    keepPrinters(company, all);
}

QList<OfflineArea> PrintOfflineCopy::areas(qint64 company) const {
    QList<OfflineArea> out;
    for (const QJsonValue& value : arrayOf(read(areasKey(company)))) {
        const QJsonObject json = value.toObject();
        OfflineArea area;
        // Nothing here throws: a missing field reads as 0, an empty name or no units.
        area.id = json.value(u"id").toInteger();
        area.name = json.value(u"name").toString();
        for (const QJsonValue& unit : json.value(u"units").toArray())
            area.units.append(unit.toInteger());
        out.append(area);
    }
    return out;
}

// Writes rows such as {"id":4,"name":"Bar","units":[11,12]}; areas() reads the same three names,
// so both have to change together.
void PrintOfflineCopy::keepAreas(qint64 company, const QList<OfflineArea>& areas) {
    QJsonArray out;
    for (const OfflineArea& area : areas) {
        QJsonArray units;
        for (qint64 unit : area.units)
            units.append(unit);
        out.append(QJsonObject{{"id", area.id}, {"name", area.name}, {"units", units}});
    }
    write(areasKey(company), textOf(out));
}

// Owner and store are held as guarded pointers copied into the coroutine, because either may be
// destroyed while a request is awaited.
QCoro::Task<> PrintOfflineCopy::refresh(QPointer<BaseController> owner, QPointer<BoxStore> store,
                                        qint64 company) {
    if (!owner || !owner->baseRequest() || !store || company <= 0)
        co_return;
    // The owner shows nothing: a failure only keeps the copy as it was.
    BaseRequest* request = owner->baseRequest();
    // Has to be asked after every wait, before request, the repositories or the store are used
    // again.
    const auto ended = [&] { return !owner || owner->isClosed() || !store; };
    std::optional<QList<PrinterModel>> printers;
    try {
        PrinterRepository repository(request, owner);
        QList<PrinterModel> all;
        ListPrinterRequest query;
        for (int page = 0; page < kMostPages; ++page) {
            query.page = page;
            const QList<PrinterModel> rows = (co_await repository.getListPrinter(query)).dataOrThrow();
            if (ended())
                co_return;
            all.append(rows);
            if (rows.size() < ListPrinterRequest::kPageSize)
                break;
        }
        // Set only after the last page: an error on page 3 leaves it empty, so a partial list
        // never replaces the stored one.
        printers = all;
    } catch (const std::exception& error) {
        qCInfo(lcCopy) << "the printers were not loaded; their copy stays:" << error.what();
    }
    // An error skips the check inside the loop, so it is repeated before the areas are requested.
    if (ended())
        co_return;
    if (printers)
        PrintOfflineCopy(store).keepPrinters(company, *printers);

    std::optional<QList<OfflineArea>> areas;
    try {
        processing_area::ProcessingAreaRepository list(request, owner);
        processing_area::ProcessingAreaDetailRepository detail(request, owner);
        QList<AreaModel> found;
        processing_area::AreaListRequest query;
        query.comId = company;
        query.size = kAreaPageSize;
        for (int page = 0; page < kMostPages; ++page) {
            query.page = page;
            const QList<processing_area::AreaRow> rows =
                (co_await list.getProcessingAreaList(query)).dataOrThrow();
            if (ended())
                co_return;
            for (const auto& row : rows)
                if (prints(row.area))
                    found.append(row.area);
            // Compares the rows received, not those that passed prints(), since a full page may
            // hold few printing areas. With exactly 100 areas the third page comes back empty and
            // ends the loop.
            if (rows.size() < query.size)
                break;
        }
        QList<OfflineArea> held;
        for (const AreaModel& model : std::as_const(found)) {
            // One request per area, one after the other. If a single one fails, the exception
            // drops everything in held and the stored areas stay.
            const processing_area::ProcessingAreaDetail units =
                (co_await detail.getProcessingAreaDetail(model.id)).dataOrThrow();
            if (ended())
                co_return;
            OfflineArea area;
            area.id = model.id;
            area.name = model.name.value_or(QString());
            for (const auto& product : units.processingAreaProductItemResponses)
                area.units.append(product.productProductUnitId);
            held.append(area);
        }
        areas = held;
    } catch (const std::exception& error) {
        qCInfo(lcCopy) << "the processing areas were not loaded; their copy stays:" << error.what();
    }
    // ended() also covers the path through the catch, where the store may be gone by now.
    if (areas && !ended())
        PrintOfflineCopy(store).keepAreas(company, *areas);
}

} // namespace kmt::print
