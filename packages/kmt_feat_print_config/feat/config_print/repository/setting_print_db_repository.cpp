/*
 * Keeps the print templates in the local template box and answers which rows a print type uses.
 * Server rows are sorted, mapped to the stored form and put under their ids, while a copy of the
 * portal link goes to the application box. Reads load all rows in key order, pick a type, reduce
 * the kitchen types, fall back to built-in kitchen rows and sort for printing. An empty box can be
 * filled from the built-in template, whose list indexes serve as ids.
 */
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_feat_print_config/feat/config_print/models/print_codes.h"
#include "kmt_feat_print_config/feat/config_print/models/row_order.h"
#include "kmt_feat_print_config/feat/printer/print_keys.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"

#include <algorithm>

namespace kmt::print {

// The base class gets the application box; the template box is reached through `printSetting`,
// which is used at once and kept, so it must not be null and must outlive this object.
SettingPrintDBRepository::SettingPrintDBRepository(const PrintSetting* printSetting)
    : BaseBoxRepository(printSetting->appBox()), m_printSetting(printSetting) {}

// Rows at (position 3, type 1), (3, 0) and (1, 1) come out as (1, 1), (3, 0), (3, 1). Rows equal
// in both keep the server's order, which decides which "PortalLink" row counts as the last.
QList<PrintConfigResponse> SettingPrintDBRepository::importOrder(QList<PrintConfigResponse> list) {
    return stableSorted(std::move(list), [](const PrintConfigResponse& a, const PrintConfigResponse& b) {
        if (a.value.position != b.value.position)
            return a.value.position < b.value.position;
        return a.type < b.type;
    });
}

void SettingPrintDBRepository::putRows(const QList<PrintConfigResponse>& sorted) {
    QList<QPair<QString, QVariant>> entries;
    entries.reserve(sorted.size());
    for (const PrintConfigResponse& row : sorted)
        entries.append({keyOf(row.id), QVariant::fromValue(row.mapToLastPrintConfig())});
    m_printSetting->templateBox().putAll(entries);
}

// `sorted` is a reference held across a suspension, so the caller must await this task while its
// list is alive, as both callers do.
QCoro::Task<> SettingPrintDBRepository::storePortalLink(const QList<PrintConfigResponse>& sorted) {
    // A later "PortalLink" row overwrites an earlier one: the last one is what stays.
    std::optional<QString> link;
    for (const PrintConfigResponse& row : sorted)
        if (row.value.code == QLatin1String(code::portalLink))
            link = row.value.content;
    // Without a "PortalLink" row the stored link stays as it is; a row with empty content does
    // overwrite it.
    if (link && m_printSetting->appBox())
        co_await m_printSetting->appBox()->put(QString::fromLatin1(keys::portalLink), *link);
}

QCoro::Task<> SettingPrintDBRepository::importSettingPrintLocal(QList<PrintConfigResponse> list) {
    const QList<PrintConfigResponse> sorted = importOrder(std::move(list));
    putRows(sorted);
    co_await storePortalLink(sorted);
}

QCoro::Task<> SettingPrintDBRepository::replaceSettingPrintLocal(QList<PrintConfigResponse> list) {
    const QList<PrintConfigResponse> sorted = importOrder(std::move(list));
    // Clearing and filling share one transaction, so a failed write cannot leave the box empty.
    // The link lives in another box and is written afterwards, outside that transaction. An empty
    // `list` leaves an empty box.
    m_printSetting->store()->writeTogether([&] {
        dbClear();
        putRows(sorted);
    });
    co_await storePortalLink(sorted);
}

// Unlike the two imports, this leaves the stored portal link alone.
void SettingPrintDBRepository::replaceRowsOfType(int type, const QList<PrintConfigResponse>& list) {
    QStringList stale;
    const Box& box = m_printSetting->templateBox();
    for (const QString& key : box.keys()) {
        // Rows that do not read, or that have no type, match no `type` and are not removed.
        const std::optional<LastPrintConfig> row = box.getAs<LastPrintConfig>(key);
        if (row && row->type == type)
            stale.append(key);
    }
    const QList<PrintConfigResponse> sorted = importOrder(list);
    m_printSetting->store()->writeTogether([&] {
        // Removal comes before putRows: a server row may reuse the id of a stale one and would
        // otherwise be deleted right after it was written.
        for (const QString& key : std::as_const(stale))
            m_printSetting->templateBox().remove(key);
        putRows(sorted);
    });
}

void SettingPrintDBRepository::dbClear() {
    m_printSetting->templateBox().clear();
}

QList<PrintConfigJson> SettingPrintDBRepository::loadJsonData() const {
    return printConfigJson();
}

void SettingPrintDBRepository::putBuiltIn(qint64 companyId) {
    const QList<PrintConfigJson> rows = loadJsonData();
    QList<QPair<QString, QVariant>> entries;
    entries.reserve(rows.size());
    // The index becomes both key and id, so reordering the resource would give the rows other ids.
    for (int index = 0; index < rows.size(); ++index)
        entries.append(
            {keyOf(index), QVariant::fromValue(rows.at(index).toLastPrintConfig(index, companyId))});
    m_printSetting->templateBox().putAll(entries);
}

void SettingPrintDBRepository::initSettingPrint(qint64 companyId) {
    // A single row of any type is enough to skip the built-in template, so the two are not mixed
    // here.
    if (!dbIsNotEmpty())
        putBuiltIn(companyId);
}

QList<LastPrintConfig> SettingPrintDBRepository::allRows() const {
    const Box& box = m_printSetting->templateBox();
    QStringList keys = box.keys();
    // Key order: the keys are row ids, compared as numbers (a text that is no number sorts last).
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        // As numbers 9 comes before 10, where a text comparison would put "10" first. Numbers go
        // ahead of other texts, and two such texts compare as text, which keeps the ordering
        // consistent for the sort.
        bool okA = false;
        bool okB = false;
        const qint64 na = a.toLongLong(&okA);
        const qint64 nb = b.toLongLong(&okB);
        if (okA != okB)
            return okA;
        return okA ? na < nb : a < b;
    });
    QList<LastPrintConfig> out;
    out.reserve(keys.size());
    for (const QString& key : std::as_const(keys)) {
        const std::optional<LastPrintConfig> row = box.getAs<LastPrintConfig>(key);
        if (!row)
            throw BoxError(QStringLiteral("the template row %1 does not read").arg(key));
        out.append(*row);
    }
    return out;
}

QList<LastPrintConfig> SettingPrintDBRepository::filterListPrintConfig(QList<LastPrintConfig> list,
                                                                       std::optional<int> type) {
    // Type 1 or no type returns here with rows lacking settings still in the list, so callers must
    // handle those themselves.
    if (!type || *type < 2 || *type > 4)
        return list;
    static const QStringList kept = {QLatin1String(code::title),       QLatin1String(code::invTime),
                                     QLatin1String(code::area),        QLatin1String(code::customerName),
                                     QLatin1String(code::description), QLatin1String(code::productName),
                                     QLatin1String(code::productUnit)};
    QList<LastPrintConfig> out;
    for (LastPrintConfig& row : list)
        if (row.lastPrintConfigDetail && kept.contains(row.lastPrintConfigDetail->code))
            out.append(std::move(row));
    return out;
}

QList<LastPrintConfig> SettingPrintDBRepository::builtInKitchenRows(int type) const {
    QList<LastPrintConfig> out;
    const QList<PrintConfigJson> rows = kitchenConfigJson();
    // The id counts places in the whole kitchen list, not among the matches, so a row has the same
    // id whichever type is asked for: index 2 gives 60, and the seven rows take 58 to 64.
    for (int index = 0; index < rows.size(); ++index)
        if (rows.at(index).type == type)
            out.append(
                rows.at(index).toLastPrintConfig(kitchenConfigFirstKey + index, m_printSetting->companyId()));
    return out;
}

bool SettingPrintDBRepository::holdsRowsOf(int type) const {
    QList<LastPrintConfig> rows;
    for (LastPrintConfig& row : allRows())
        if (row.type == type)
            rows.append(std::move(row));
    // The reduction runs first, so a kitchen type whose stored rows all have other codes counts as
    // absent. A row that does not read throws BoxError out of this method, whereas getSettingPrint
    // turns it into an envelope.
    return !filterListPrintConfig(std::move(rows), type).isEmpty();
}

BaseResponseBox<QList<LastPrintConfig>>
SettingPrintDBRepository::getSettingPrint(std::optional<int> type) const {
    return baseBoxRepository<QList<LastPrintConfig>>([&] {
        QList<LastPrintConfig> rows;
        for (LastPrintConfig& row : allRows())
            if (!type || row.type == type)
                rows.append(std::move(row));
        rows = filterListPrintConfig(std::move(rows), type);
        // Tested after the reduction, to agree with holdsRowsOf. For types 0 and 1 the result
        // stays empty, since the kitchen list has no rows of them.
        if (rows.isEmpty() && type)
            rows = builtInKitchenRows(*type);
        // Must precede the sort: bodyThenPosition dereferences the settings without a test. One
        // incomplete row fails the whole answer.
        for (const LastPrintConfig& row : std::as_const(rows)) {
            if (!row.lastPrintConfigDetail)
                throw BoxError(QStringLiteral("a template row without settings"));
            if (!row.lastPrintConfigDetail->isBody || !row.lastPrintConfigDetail->position)
                throw BoxError(QStringLiteral("a template row without isBody or position"));
        }
        return stableSorted(std::move(rows), bodyThenPosition);
    });
}

// Adds or replaces the given rows; stored rows missing from `list` stay.
void SettingPrintDBRepository::updateSettingPrint(const QList<LastPrintConfig>& list) {
    QList<QPair<QString, QVariant>> entries;
    entries.reserve(list.size());
    for (const LastPrintConfig& row : list) {
        // Thrown while the entries are still being collected, before the box is touched.
        if (!row.id)
            throw BoxError(QStringLiteral("a template row without an id cannot be stored"));
        entries.append({keyOf(*row.id), QVariant::fromValue(row)});
    }
    m_printSetting->templateBox().putAll(entries);
}

bool SettingPrintDBRepository::dbIsNotEmpty() const {
    return !m_printSetting->templateBox().keys().isEmpty();
}

} // namespace kmt::print
