#pragma once

#include "kmt_core/token/models/display_config_model.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kmt::setting {

// One company's display configuration as the server keeps it: the entries travel as the JSON
// text of their list under "value".
struct DisplayConfigInfo {
    qint64 id = 0;
    qint64 companyId = 0;
    QList<DisplayConfigModel> value;
    QString description;

    // The top-level entries, by position.
    QList<DisplayConfigModel> parents() const;
    // The entries under `code`, by position.
    QList<DisplayConfigModel> getSortedChildren(const QString& code) const;

    // Throws JsonError when a key has another kind or "value" is not a list of entries.
    static DisplayConfigInfo fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // The JSON text of the save: "id", "companyId", "value", "description", in that order.
    QByteArray toJsonText() const;
};

// Sorts by position only; entries of equal position keep their order.
void sortByPosition(QList<DisplayConfigModel>& list);

} // namespace kmt::setting
