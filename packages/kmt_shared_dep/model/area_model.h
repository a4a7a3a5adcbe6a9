#pragma once

// A processing area as the processing-area list returns it, and the query for that list.

#include "kmt_core/utils/json.h"

namespace kmt {

// Where a processing area sends its tickets; the values are the JSON numbers.
enum class AreaSettingEnum { printer = 0, kitchen = 1, printerAndKitchen = 2 };
// The values are the JSON numbers.
enum class AreaStatusEnum { deleted = -1, inactive = 0, active = 1 };

// "AreaSettingEnum.kitchen", "AreaStatusEnum.active", ...
QString toString(AreaSettingEnum v);
QString toString(AreaStatusEnum v);

// Read only. A "setting" or "active" number outside its enum and a "createTime" that is no
// date-time read as none; a value of the wrong JSON kind still fails the read.
struct AreaModel {
    qint64 id = 0;
    qint64 comId = 0;
    std::optional<QString> name;
    std::optional<AreaSettingEnum> setting;
    std::optional<AreaStatusEnum> active;
    std::optional<QDateTime> createTime;

    static AreaModel fromJson(const QJsonObject& json);
    bool operator==(const AreaModel&) const = default;
};

// The query of the processing-area list: a page of the company's areas, searched by name and
// filtered by status. The list is never filtered by setting.
struct AreaRequest {
    qint64 comId = 0;
    int page = 0;
    int size = 10;
    std::optional<QString> name;
    std::optional<AreaStatusEnum> active;

    QJsonObject toJson() const;
};

} // namespace kmt
