#include "kmt_core/wiring/qml_message_trap.h"

#include <QLoggingCategory>
#include <QTest>

namespace {
Q_LOGGING_CATEGORY(lcTrapQml, "qml")
Q_LOGGING_CATEGORY(lcTrapOther, "tallyra.other")
} // namespace

// The trap the page tests and the self-test fail on: what a page says is caught, what Qt says of
// its own bookkeeping and what other parts log are not.
class TestQmlMessageTrap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catchesWhatPagesSay_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("caught");
        QTest::newRow("a QML warning") << "qml"
                                       << "TypeError: Cannot read property 'x' of null" << true;
        QTest::newRow("a warning naming a page, any category")
            << "tallyra.other"
            << "qrc:/Page.qml:12: ReferenceError: y is not defined" << true;
        QTest::newRow("another part's warning") << "tallyra.other"
                                                << "request failed" << false;
        QTest::newRow("Qt's delegate bookkeeping") << "qml"
                                                   << "DelegateModel::cancel: index out range 7 6" << false;
    }
    void catchesWhatPagesSay() {
        QFETCH(QString, category);
        QFETCH(QString, message);
        QFETCH(bool, caught);
        kmt::QmlMessageTrap trap;
        if (category == QLatin1String("qml"))
            qCWarning(lcTrapQml).noquote() << message;
        else
            qCWarning(lcTrapOther).noquote() << message;
        QCOMPARE(trap.messages(), caught ? QStringList{message} : QStringList());
    }
};

QTEST_MAIN(TestQmlMessageTrap)
#include "tst_qml_message_trap.moc"
