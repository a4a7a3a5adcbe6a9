#include "support/qml_harness.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kmt_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kmt_SharedDepPlugin)

// The pages format and check through the QML singletons.
class TestFormattingQml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void singletons() {
        kmt::test::QmlHarness harness;
        QObject* object = harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            import Kmt.SharedDep
            Item {
                property string money: CurrencyUtils.formatCurrency(1234567.5)
                property string none: CurrencyUtils.formatCurrency(null)
                property string capped: CurrencyUtils.formatCurrency(150, 100)
                property string foreign: CurrencyUtils.formatCurrencyForeign(1234.5678, null, 2)
                property string foreignDefault: CurrencyUtils.formatCurrencyForeign(0.123456789)
                property string chart: CurrencyUtils.formatNumberBarChart(1500000)
                property real read: CurrencyUtils.formatNumberCurrency("2,345,678")
                property bool email: Validate.isEmail("Thu.Ngan@Tallyra.vn")
                property bool ip: Validate.isIpAddress("192.168.1.256")
                property string text: AppTranslation.text("no_such_key", {amount: 3})
                property int runs: 0
                function typeOffline() { Debouncer.onTextChange(() => runs++, false) }
                function hideKeyboard() { KeyBoard.hide(); return true }
            })");
        QVERIFY(object);
        QCOMPARE(object->property("money").toString(), QStringLiteral("1,234,568"));
        QCOMPARE(object->property("none").toString(), QStringLiteral("0"));
        QCOMPARE(object->property("capped").toString(), QStringLiteral("100"));
        QCOMPARE(object->property("foreign").toString(), QStringLiteral("1,234.56"));
        QCOMPARE(object->property("foreignDefault").toString(), QStringLiteral("0.123456"));
        QCOMPARE(object->property("chart").toString(), QStringLiteral("1.5Tr"));
        QCOMPARE(object->property("read").toDouble(), 2345678.0);
        QCOMPARE(object->property("email").toBool(), true);
        QCOMPARE(object->property("ip").toBool(), false);
        QCOMPARE(object->property("text").toString(), QStringLiteral("no_such_key"));
        QMetaObject::invokeMethod(object, "typeOffline");
        QMetaObject::invokeMethod(object, "typeOffline");
        QCOMPARE(object->property("runs").toInt(), 2);
        QVariant hidden;
        QVERIFY(QMetaObject::invokeMethod(object, "hideKeyboard", Q_RETURN_ARG(QVariant, hidden)));
        QCOMPARE(hidden.toBool(), true);
        KMT_VERIFY_QML_CLEAN(harness);
    }
};

QTEST_MAIN(TestFormattingQml)
#include "tst_formatting_qml.moc"
