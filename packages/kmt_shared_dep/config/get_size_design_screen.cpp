#include "kmt_shared_dep/config/get_size_design_screen.h"

#include "kmt_core/wiring/qml_setup.h"

#include <QQmlEngine>

namespace kmt {

GetSizeDesignScreen* GetSizeDesignScreen::create(QQmlEngine* engine, QJSEngine*) {
    // The engine owns this small view of the program's AppConfig.
    return new GetSizeDesignScreen(qmlService<AppConfig>(engine));
}

} // namespace kmt

#include "moc_get_size_design_screen.cpp"
