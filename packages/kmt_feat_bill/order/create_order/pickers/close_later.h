#pragma once

#include "kmt_core/route/navigator.h"

#include <QPointer>
#include <QVariant>

namespace kmt::bill {

// Closes the top page with `result` once the current event has been handled: a picker closes from
// its own buttons and rows, whose handlers must not be running when the page goes.
inline void closeLater(Navigator* navigator, const QVariant& result) {
    if (!navigator)
        return;
    QMetaObject::invokeMethod(
        navigator,
        [guarded = QPointer<Navigator>(navigator), result] {
            if (guarded)
                guarded->back(result);
        },
        Qt::QueuedConnection);
}

} // namespace kmt::bill
