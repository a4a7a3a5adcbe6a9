#pragma once

#include "kmt_shared_dep/config/app_config.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace kmt {

// Design sizes on this screen: a width from the design times AppConfig's width ratio, a height
// times its height ratio. QML reads it as the GetSizeDesignScreen singleton, on the program's
// AppConfig.
class GetSizeDesignScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit GetSizeDesignScreen(AppConfig* config, QObject* parent = nullptr)
        : QObject(parent), m_config(config) {}
    static GetSizeDesignScreen* create(QQmlEngine* engine, QJSEngine*);

    static double w(AppConfig& config, double size) { return size * config.ratioWidth(); }
    static double h(AppConfig& config, double size) { return size * config.ratioHeight(); }

    Q_INVOKABLE double w(double size) const { return m_config ? w(*m_config, size) : size; }
    Q_INVOKABLE double h(double size) const { return m_config ? h(*m_config, size) : size; }

private:
    QPointer<AppConfig> m_config;
};

} // namespace kmt
