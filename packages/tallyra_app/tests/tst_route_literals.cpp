// Routes are named by their constants: a route's text ("/storeConfig") is written once, in a route
// header (kmt_core/route/route_names.h or a package's routes/*.h), and every opener uses the name.
// This reads every C++, QML and JavaScript file of the packages, their tests left out.

#include "support/source_scan.h"

#include <QRegularExpression>
#include <QTest>

namespace {

using kmt::test::SourceKind;

// A literal that is a whole route name: "/name" or "/name/name" (server paths have more parts).
bool isRouteText(const QString& literal) {
    static const QRegularExpression route(
        QStringLiteral(R"re(^/[A-Za-z_][A-Za-z0-9_]*(/[A-Za-z_][A-Za-z0-9_]*)?$)re"));
    return route.match(literal).hasMatch();
}

// The files where route texts are written: the core's names and the packages' route headers.
bool isRouteHeader(const QString& path) {
    static const QRegularExpression header(QStringLiteral(R"re(/packages/[^/]+/routes/[^/]+\.h$)re"));
    return path.endsWith(QLatin1String("/packages/kmt_core/route/route_names.h")) ||
           header.match(path).hasMatch();
}

QStringList routeTextsIn(const QString& source, SourceKind kind) {
    QStringList found;
    for (const kmt::test::SourceLiteral& literal : kmt::test::stringLiterals(source, kind))
        if (isRouteText(literal.text))
            found.append(QStringLiteral("%1: \"%2\"").arg(literal.line).arg(literal.text));
    return found;
}

} // namespace

class TestRouteLiterals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkerFindsRouteTexts_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("qml");
        QTest::addColumn<int>("found");
        QTest::newRow("C++ literal") << R"(navigator->open(QStringLiteral("/storeConfig"));)" << false << 1;
        QTest::newRow("C++ plain") << R"(co_await nav->toNamed("/deviceName");)" << false << 1;
        QTest::newRow("C++ raw") << "open(R\"x(/staff)x\");" << false << 1;
        QTest::newRow("two parts") << R"(open(u"/page_builder/home"_s);)" << false << 1;
        QTest::newRow("QML double") << R"(onTapped: Navigator.open("/register"))" << true << 1;
        QTest::newRow("QML single") << R"(onTapped: Navigator.open('/register'))" << true << 1;
        QTest::newRow("two on a line") << R"(a("/x"); b("/y");)" << false << 2;
        QTest::newRow("a name") << R"(navigator->open(route_names::storeConfig);)" << false << 0;
        QTest::newRow("a server path") << R"(get("/api/client/page/config");)" << false << 0;
        QTest::newRow("a resource") << R"(QUrl("qrc:/Kmt/Core/ui/Page.qml"))" << false << 0;
        QTest::newRow("a topic") << R"(QStringLiteral("%1/order").arg(id))" << false << 0;
        QTest::newRow("the root") << R"(if (name == "/") return;)" << false << 0;
        QTest::newRow("line comment") << R"(x(); // opens "/storeConfig")" << false << 0;
        QTest::newRow("block comment") << "/* opens \"/storeConfig\"\n   later */ x();" << false << 0;
        QTest::newRow("after a character") << "c == '\"' ? a(\"/x\") : b;" << false << 1;
        QTest::newRow("QML comment") << R"(x: 1 // Navigator.open("/register"))" << true << 0;
    }
    void checkerFindsRouteTexts() {
        QFETCH(QString, source);
        QFETCH(bool, qml);
        QFETCH(int, found);
        QCOMPARE(routeTextsIn(source, qml ? SourceKind::Qml : SourceKind::Cpp).size(), found);
    }

    void routeHeaders_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("header");
        QTest::newRow("core names") << "/s/packages/kmt_core/route/route_names.h" << true;
        QTest::newRow("package header") << "/s/packages/kmt_feat_setting/routes/route_page_setting.h" << true;
        QTest::newRow("package routes source")
            << "/s/packages/kmt_feat_setting/routes/route_page_setting.cpp" << false;
        QTest::newRow("controller") << "/s/packages/tallyra_app/home/home_ctrl.cpp" << false;
        QTest::newRow("page") << "/s/packages/kmt_feat_account/component/LoginForm.qml" << false;
    }
    void routeHeaders() {
        QFETCH(QString, path);
        QFETCH(bool, header);
        QCOMPARE(isRouteHeader(path), header);
    }

    void noRouteTextOutsideTheRouteHeaders() {
        QStringList problems;
        int headers = 0;
        const QStringList files = kmt::test::packageSources(QStringLiteral(TALLYRA_SOURCE_DIR));
        for (const QString& path : files) {
            const QStringList found = routeTextsIn(kmt::test::readSource(path), kmt::test::kindOf(path));
            if (isRouteHeader(path)) {
                headers += found.isEmpty() ? 0 : 1;
                continue;
            }
            for (const QString& at : found)
                problems.append(path + u':' + at);
        }
        // The scan sees the names where they are written; else it looks in the wrong place.
        QVERIFY(files.size() > 100);
        QVERIFY(headers >= 3);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestRouteLiterals)
#include "tst_route_literals.moc"
