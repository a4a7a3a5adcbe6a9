/*
 * Loads the province names from a JSON resource on the first call and gives callers a reference to
 * that one static list.
 */
#include "kmt_feat_customer/values/customer_detail_string.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace kmt::customer {

const QStringList& CustomerDetailString::listProvices() {
    // The names are data shipped with the package (resources/provinces.json), read once.
    static const QStringList provinces = [] {
        QStringList out;
        QFile file(QStringLiteral(":/Kmt/Feat/Customer/resources/provinces.json"));
        // The static is set once, so a failed open leaves the list empty for the rest of the run.
        if (!file.open(QIODevice::ReadOnly))
            return out;
        // Content that isn't a JSON array gives no names; an entry that isn't text becomes an
        // empty one.
        const QJsonArray names = QJsonDocument::fromJson(file.readAll()).array();
        for (const QJsonValue& name : names)
            out.append(name.toString());
        return out;
    }();
    return provinces;
}

} // namespace kmt::customer
