#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// Closing the on-screen keyboard: the focus leaves whatever text field holds it.
class KeyBoard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // With nothing focused it does nothing.
    Q_INVOKABLE static void hide();
};

} // namespace kmt
