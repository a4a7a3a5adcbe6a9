#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QMetaType>

namespace kmt::print {

// The settings of one template row (record type 53), as the template box stores them and as the
// program's own JSON copies them. The flags are the integers 0 and 1.
//
// The own JSON reads a missing or null value as empty text, 0, and `position` 1. In the box,
// `code`, `content` and the six integers `fontSize` to `isEditable` must be present (a record
// without one does not read); `isBody` (field 8) and `position` (field 9) may be absent.
struct LastPrintConfigDetail {
    static constexpr int kBoxTypeId = 53;

    QString code;                    // 0
    QString content;                 // 1: typed in the editor, or the order's value once a ticket is filled
    int fontSize = 0;                // 2: logical pixels
    int alignText = 0;               // 3: 0 left, 1 centre, 2 right
    int isBold = 0;                  // 4
    int isPrint = 0;                 // 5: 1 the row (or product column) prints
    int isHeader = 0;                // 6: 1 above the product lines, 0 below (rows with isBody 0)
    int isEditable = 0;              // 7: 1 the editor offers the content
    std::optional<int> isBody = 0;   // 8: 1 a product column, 0 a header or footer row
    std::optional<int> position = 1; // 9: order among the rows of the same role

    static constexpr auto fields() {
        using M = LastPrintConfigDetail;
        return std::tuple{field("code", &M::code).box(0),         field("content", &M::content).box(1),
                          field("fontSize", &M::fontSize).box(2), field("alignText", &M::alignText).box(3),
                          field("isBold", &M::isBold).box(4),     field("isPrint", &M::isPrint).box(5),
                          field("isHeader", &M::isHeader).box(6), field("isEditable", &M::isEditable).box(7),
                          field("isBody", &M::isBody).box(8),     field("position", &M::position).box(9)};
    }

    static LastPrintConfigDetail fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    QCborMap toBoxRecord() const;
    static LastPrintConfigDetail fromBoxRecord(const BoxRecordReader& r);
    // Throws BoxError when a field the record must hold is missing.
    static void checkBoxRecord(const QCborMap& map);
    bool operator==(const LastPrintConfigDetail&) const;
};

// One template row (record type 52): its label, print type and settings. The key of a stored row
// is its `id`: the server's row id, or 0 to 57 for the built-in rows.
//
// The own JSON writes every key ("lastPrintConfigDetail" null without settings) and reads a
// missing or null value as: `id` none, `comId` 0, `name` empty, `type` 0, no settings. In the box,
// `comId` and `name` must be present; `id`, the settings and `type` may be absent.
struct LastPrintConfig {
    static constexpr int kBoxTypeId = 52;

    std::optional<qint64> id;                                   // 0
    qint64 comId = 0;                                           // 1
    QString name;                                               // 2: the row's label
    std::optional<LastPrintConfigDetail> lastPrintConfigDetail; // 3
    std::optional<int> type = 0;                                // 4: print type 0 to 4

    // The JSON order; the box record is written in index order.
    static constexpr int kBoxWritingOrder[] = {0, 1, 2, 3, 4};
    static constexpr auto fields() {
        using M = LastPrintConfig;
        return std::tuple{field("id", &M::id).box(0), field("comId", &M::comId).box(1),
                          field("name", &M::name).box(2), field("type", &M::type).box(4),
                          field("lastPrintConfigDetail", &M::lastPrintConfigDetail).box(3)};
    }

    // The settings' code, "" without settings.
    QString code() const { return lastPrintConfigDetail ? lastPrintConfigDetail->code : QString(); }

    static LastPrintConfig fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // The JSON text of toJson(), keys in the order above.
    QByteArray toJsonText() const;
    // A copy through the JSON form: what a filled ticket changes stays off the stored row.
    LastPrintConfig copy() const;
    QCborMap toBoxRecord() const;
    static LastPrintConfig fromBoxRecord(const BoxRecordReader& r);
    bool operator==(const LastPrintConfig&) const;
};

} // namespace kmt::print

Q_DECLARE_METATYPE(kmt::print::LastPrintConfigDetail)
Q_DECLARE_METATYPE(kmt::print::LastPrintConfig)
