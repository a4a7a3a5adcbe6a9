#pragma once

#include <QVariantMap>

namespace kmt::tag {

// What opens the card detail: the card's id, 0 for a new card.
struct TagDetailArgument {
    static constexpr QLatin1String idKey{"id"};

    qint64 id = 0;

    QVariantMap toArgs() const { return {{idKey, id}}; }
    static TagDetailArgument fromArgs(const QVariantMap& args) {
        return {.id = args.value(idKey).toLongLong()};
    }
};

} // namespace kmt::tag
