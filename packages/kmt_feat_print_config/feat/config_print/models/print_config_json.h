#pragma once

#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"

namespace kmt::print {

// A row of the built-in template, the one used while the server has none for the company. Its
// flags are booleans here only; stored rows hold them as 0 and 1. Every key may be absent:
// empty texts, 0, false, and `type` 1.
struct PrintConfigJson {
    QString code;
    QString title;
    QString name; // the default content
    int fontSize = 0;
    int alignText = 0;
    bool isBold = false;
    bool isPrint = false;
    bool isHeader = false;
    bool isBody = false;
    bool isEditable = false;
    int version = 0; // 2 in every built-in row; not stored
    int position = 0;
    int type = 1;

    static constexpr auto fields() {
        using M = PrintConfigJson;
        return std::tuple{field("code", &M::code),
                          field("title", &M::title),
                          field("name", &M::name),
                          field("fontSize", &M::fontSize),
                          field("alignText", &M::alignText),
                          field("isBold", &M::isBold),
                          field("isPrint", &M::isPrint),
                          field("isHeader", &M::isHeader),
                          field("isBody", &M::isBody),
                          field("isEditable", &M::isEditable),
                          field("version", &M::version),
                          field("position", &M::position),
                          field("type", &M::type)};
    }

    static PrintConfigJson fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const PrintConfigJson&) const;

    // The stored row at `index` of the built-in list, for the company `comId`: key and `id` =
    // the index, `content` = the default content, flags true as 1 and false as 0.
    LastPrintConfig toLastPrintConfig(int index, qint64 comId) const;
};

// The built-in template: 58 rows, the 29 rows of the provisional bill (type 0) followed by the
// same 29 rows of the payment receipt (type 1), in the order they are stored. Read from the
// package's resources; a resource that does not read throws JsonError.
QList<PrintConfigJson> printConfigJson();

// The built-in kitchen rows: the seven rows a kitchen ticket (type 2), a cancel notice (3) and a
// serve ticket (4) print, in that order, for a kitchen type the company's template has no rows
// of. Their keys follow the built-in template's: 58 on, by their place in this list.
QList<PrintConfigJson> kitchenConfigJson();
inline constexpr int kitchenConfigFirstKey = 58;

} // namespace kmt::print
