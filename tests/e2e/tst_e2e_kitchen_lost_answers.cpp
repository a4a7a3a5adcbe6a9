// The kitchen's "one unit" whose answer is lost after the sample server moved the unit on, then
// tapped again, in both layouts. The entry's column is read before anything is sent again: moved
// by the unit sent, nothing more moves and the cook is told the earlier tap went through; moved
// by something else meanwhile, nothing is sent and the screen says the state is not known.

#include "e2e_lost_answer_steps.h"
#include "e2e_order_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_kitchen/kitchen/processing/controller/processing_ctrl.h"

#include <QJsonArray>
#include <QQuickItem>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;

namespace {

// A line of the sample kitchen with three units waiting to be prepared.
constexpr qint64 lineId = 6004;

// What waits of line `id` to be prepared, as the sample shop holds it.
double waitingOf(E2eApp& app, qint64 id) {
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("kitchen.json")).value(u"lines").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject().value(u"processingQuantity").toDouble();
    return -1;
}

// Another screen prepares `quantity` of line `id` at the sample shop.
void preparedElsewhere(E2eApp& app, qint64 id, double quantity) {
    QJsonObject& file = app.server.fixture(QStringLiteral("kitchen.json"));
    QJsonArray lines = file.value(u"lines").toArray();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        if (line.value(u"id").toInteger() != id)
            continue;
        line.insert(u"processingQuantity", line.value(u"processingQuantity").toDouble() - quantity);
        line.insert(u"processedQuantity", line.value(u"processedQuantity").toDouble() + quantity);
        lines.replace(i, line);
    }
    file.insert(u"lines", lines);
}

} // namespace

class TestE2eKitchenLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "One unit" on a line of three, its answer lost after the server prepared the unit, then
    // tapped again: read back, two wait (one moved), so nothing is sent and the found text shows.
    // When another screen prepared one more meanwhile, one waits: neither where it stood nor
    // moved by the unit sent, so nothing is sent and the screen says it does not know.
    void aUnitWhoseAnswerWasLostMovesOnce_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<double>("elsewhere");
        QTest::addColumn<QString>("said");
        QTest::addColumn<double>("waitingAfter");
        const QString found = QStringLiteral("processing_changeFoundOnServer");
        const QString unknown = QStringLiteral("processing_changeStateUnknown");
        QTest::newRow("phone") << false << 0.0 << found << 2.0;
        QTest::newRow("tablet") << true << 0.0 << found << 2.0;
        QTest::newRow("phone, one more prepared elsewhere") << false << 1.0 << unknown << 1.0;
        QTest::newRow("tablet, one more prepared elsewhere") << true << 1.0 << unknown << 1.0;
    }
    void aUnitWhoseAnswerWasLostMovesOnce() {
        QFETCH(bool, tablet);
        QFETCH(double, elsewhere);
        QFETCH(QString, said);
        QFETCH(double, waitingAfter);
        auto changes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(
            QStringLiteral("POST"), QStringLiteral("/processing-area/update-status"), changes);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        kmt::test::showDisplayEntries(program, {"CCB", "CCU"});

        program.navigator.open(kmt::route_names::kitchenProcessing);
        KMT_WAIT_FOR_ITEM(app.ui, "kitchenPage");
        auto* kitchen = program.registry.find<kmt::kitchen::ProcessingCtrl>();
        QVERIFY(kitchen);
        QTRY_COMPARE_WITH_TIMEOUT(kitchen->runningActions(), 0, 10000);
        QCOMPARE(waitingOf(app, lineId), 3.0);
        const QString one = QStringLiteral("entry_0_%1_one").arg(lineId);
        KMT_WAIT_FOR_ITEM(app.ui, one);
        KMT_TRY_AT_REST(app.ui.find(one));
        KMT_CLICK(app.ui, one);
        QTRY_COMPARE_WITH_TIMEOUT(*changes, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QTRY_COMPARE_WITH_TIMEOUT(kitchen->runningActions(), 0, 10000);
        QCOMPARE(waitingOf(app, lineId), 2.0);
        if (elsewhere > 0)
            preparedElsewhere(app, lineId, elsewhere);

        KMT_TRY_AT_REST(app.ui.find(one));
        KMT_CLICK(app.ui, one);
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app), kmt::tr(said), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(kitchen->runningActions(), 0, 10000);
        QCOMPARE(*changes, 1);
        QCOMPARE(waitingOf(app, lineId), waitingAfter);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eKitchenLostAnswers)
#include "tst_e2e_kitchen_lost_answers.moc"
