#pragma once

#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"

namespace kmt::print {

// The settings of a template row as the server sends and receives them ("value"). "code" and the
// seven integers "fontSize" to "isBody" are required: a row without one, or with a value of
// another kind, fails the whole reply. "content" reads "" and "position" 0 when absent.
struct PrintConfigDetail {
    QString code;
    QString content;
    int fontSize = 0;
    int alignText = 0;
    int isBold = 0;
    int isPrint = 0;
    int isHeader = 0;
    int isEditable = 0;
    int isBody = 0;
    int position = 0;

    static constexpr auto fields() {
        using M = PrintConfigDetail;
        return std::tuple{field("code", &M::code),         field("content", &M::content),
                          field("fontSize", &M::fontSize), field("alignText", &M::alignText),
                          field("isBold", &M::isBold),     field("isPrint", &M::isPrint),
                          field("isHeader", &M::isHeader), field("isEditable", &M::isEditable),
                          field("isBody", &M::isBody),     field("position", &M::position)};
    }

    static PrintConfigDetail fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const PrintConfigDetail&) const;

    // All ten settings, unchanged.
    LastPrintConfigDetail mapToLastPrintConfigDetail() const;
    // All ten settings; an absent `isBody` goes as 0 and an absent `position` as 0, the server's
    // own reading of a row without one.
    static PrintConfigDetail fromLastPrintConfigDetail(const LastPrintConfigDetail& detail);
};

// One template row as the server's template calls carry it. "id" and "comId" are required;
// "title" reads "", "type" 1 (a payment receipt row) and "value" empty settings (a footer row
// that does not print) when absent. Written with every key, in this order.
struct PrintConfigResponse {
    qint64 id = 0;
    qint64 comId = 0;
    QString title;
    int type = 1;
    PrintConfigDetail value;

    static constexpr auto fields() {
        using M = PrintConfigResponse;
        return std::tuple{field("id", &M::id), field("comId", &M::comId), field("title", &M::title),
                          field("type", &M::type), field("value", &M::value)};
    }

    static PrintConfigResponse fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    QByteArray toJsonText() const;
    bool operator==(const PrintConfigResponse&) const;

    // The stored row: `id`, `comId`, `name` = "title", `type` and the settings.
    LastPrintConfig mapToLastPrintConfig() const;
    // The row the server receives from a stored one: "id" 0 without an id, "type" 1 without a type
    // (what the server reads for a row without one).
    static PrintConfigResponse fromLastPrintConfig(const LastPrintConfig& row);
};

} // namespace kmt::print
