#pragma once

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "http_log_kmt/widget/debug_btn.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace kmt {

// The opener of the hidden HTTP log, one per run: the floating log button and the way to the log
// list. The settings page calls showHttpLog on a double tap of its version row.
class HttpLog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(kmt::httplog::DebugButton* debugButton READ debugButton CONSTANT)
public:
    explicit HttpLog(Navigator* navigator, QObject* parent = nullptr);

    static HttpLog* create(QQmlEngine* engine, QJSEngine*);

    httplog::DebugButton* debugButton() { return &m_button; }

    // When the clipboard holds the log's access code exactly: shows the floating button over the
    // window of `place` and opens the log list. Otherwise nothing happens, and false.
    Q_INVOKABLE bool showHttpLog(QQuickItem* place);

    // The note the list shows when it is opened from the floating button.
    static QString hint();

private:
    QPointer<Navigator> m_navigator;
    httplog::DebugButton m_button;
};

// The controller of the log list page: what the page reads, no behaviour of its own.
class HttpLogCtrl : public BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigator")
    Q_PROPERTY(kmt::httplog::LogPoolManager* pool READ pool CONSTANT)
    Q_PROPERTY(kmt::httplog::DebugButton* debugButton READ debugButton CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)
public:
    HttpLogCtrl(httplog::LogPoolManager* pool, httplog::DebugButton* button, QString hint);

    httplog::LogPoolManager* pool() const { return m_pool; }
    httplog::DebugButton* debugButton() const { return m_button; }
    QString hint() const { return m_hint; }

private:
    QPointer<httplog::LogPoolManager> m_pool;
    QPointer<httplog::DebugButton> m_button;
    QString m_hint;
};

// The core package's route list: the HTTP log list under "/http_log" (args: "hint", a text shown
// above the list).
class RoutePageCore {
public:
    static QList<Route> route();
};

} // namespace kmt
