#pragma once

#include "support/fake_server.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QStringList>

#include <algorithm>

// The steps of a paging test on a page: which pages a list asked, and a user's pull at its end.
namespace kmt::test {

// The "page" parameter of each request to `path`, in the order they came.
inline QStringList pagesAsked(const FakeServer& server, const QString& path) {
    QStringList out;
    for (const RecordedRequest& r : server.requestsTo("GET", path))
        out.append(r.query.queryItemValue(QStringLiteral("page")));
    return out;
}

// A user's pull at the end of the list `view` (a Flickable): dragged well past its end and let go.
inline bool pullUp(QQuickItem* view) {
    if (!view)
        return false;
    const double end = std::max(0.0, view->property("contentHeight").toDouble() - view->height());
    view->setProperty("contentY", end + 80);
    return QMetaObject::invokeMethod(view, "dragEnded");
}

} // namespace kmt::test
