#pragma once

#include "kmt_shared_dep/model/order_model_mb.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kmt::print {

// The query of the per-area call.
struct PrintInfoRequest {
    qint64 billId = 0;
    int type = 0;
};

// A bill as the server prepares it for one processing area's ticket; kept as its JSON and turned
// into the shared order when the area is chosen.
struct PrintDataResponseModel {
    QJsonObject json;

    static PrintDataResponseModel fromJson(const QJsonObject& json) { return {json}; }
    QJsonObject toJson() const { return json; }
    OrderModelMB mapToOrderModelMB() const;
};

// One processing area's ticket: its name and its bill. `isPrinted` and `isUnconfirmed` are the
// preview's own marks.
struct PrintInfoModel {
    qint64 processingAreaId = 0;
    QString processingAreaName;
    PrintDataResponseModel dataResponse;
    // An area's ticket made on the device without the server: the order's own lines of the area.
    std::optional<OrderModelMB> localOrder;
    bool isPrinted = false;
    // The ticket went to the printer, which never confirmed it: it may be on paper or lost.
    bool isUnconfirmed = false;

    static PrintInfoModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

} // namespace kmt::print
