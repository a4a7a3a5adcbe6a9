// The start-up bench's baseline: the smallest Qt Quick Controls program with the program's style,
// one ApplicationWindow of the program's size and nothing in it.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "import QtQuick.Controls\n"
                                      "ApplicationWindow { width: 1280; height: 800; visible: true }\n"));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
