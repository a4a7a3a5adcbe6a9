// The store's printers written from the printer pages whose answer is lost after the sample server
// acted, then tapped again, in both layouts: a printer deleted from its form and a LAN printer
// added through the wizard. The server is read before anything is sent again: the printer is
// deleted once (a second delete would be refused for a printer gone) and added once, and the user
// is told the earlier send went through.

#include "e2e_order_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/create_printer/create_printer_ctrl.h"
#include "kmt_feat_print_config/feat/detail_printer/detail_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"
#include "kmt_feat_print_config/routes/route_page_print.h"

#include <QJsonArray>
#include <QQuickItem>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;
using kmt::test::WindowDriver;

namespace {

using PrinterAnswerLoss = sample::SampleServer::Settings::AnswerLoss;

// The sample shop's printer "Máy in quầy thu ngân", the first of company 2001's twelve.
constexpr qint64 kPrinterLost = 5001;

// The printers the sample shop holds named `name`.
qsizetype printersNamed(E2eApp& app, const QString& name) {
    qsizetype count = 0;
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("printers.json")).value(u"printers").toArray())
        if (v.toObject().value(u"printName").toString() == name)
            ++count;
    return count;
}

bool holdsPrinter(E2eApp& app, qint64 id) {
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("printers.json")).value(u"printers").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return true;
    return false;
}

// The text of the snack bar shown now; empty when none shows.
QString printerSnackText(E2eApp& app) {
    QQuickItem* bar = app.ui.find(QStringLiteral("snackBar"));
    QQuickItem* text = app.ui.find(QStringLiteral("snackBarText"));
    return bar && bar->isVisible() && text ? text->property("text").toString() : QString();
}

// The printer list opened by its route, its first page in.
kmt::print::ListPrinterCtrl* openPrinterList(E2eApp& app, bool tablet) {
    tallyra::AppComposition& program = *app.program;
    kmt::print::ListPrinterCtrl* opened = nullptr;
    kmt::test::stepHeld([&] {
        program.navigator.open(kmt::route_names::listPrinter);
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "listPrinterPageW" : "listPrinterPage");
        auto* list = program.registry.find<kmt::print::ListPrinterCtrl>();
        QVERIFY2(list, "printer list: no list");
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "printerRow0");
        opened = list;
    });
    return opened;
}

// "Xoá" on the form's bar, confirmed.
bool deleteFromTheForm(E2eApp& app) {
    return kmt::test::stepHeld([&] {
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("detailPrinterDelete")));
        KMT_CLICK(app.ui, "detailPrinterDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
    });
}

} // namespace

class TestE2ePrinterLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A printer's delete whose answer was lost after the server deleted it, then "Xoá" again: the
    // store's printers are read, the printer is not among them, so nothing is sent again and the
    // delete is said done (a second delete would be refused, "Không tìm thấy máy in").
    void aDeleteWhoseAnswerWasLostIsDoneOnce_data() { kmt::test::e2eLayouts(); }
    void aDeleteWhoseAnswerWasLostIsDoneOnce() {
        QFETCH(bool, tablet);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = [deletes](const QString& method, const QString& path) {
            if (method != QLatin1String("PUT") || !path.contains(QLatin1String("/print-setting/delete/")))
                return PrinterAnswerLoss::None;
            return ++*deletes == 1 ? PrinterAnswerLoss::Dropped : PrinterAnswerLoss::None;
        };
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone));
        QVERIFY(openPrinterList(app, tablet));
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("printerRow0")));
        QTest::qWait(500);
        QVERIFY(app.ui.click(WindowDriver::findIn(app.ui.find(QStringLiteral("printerRow0")),
                                                  QStringLiteral("printerRowTap"))));
        KMT_WAIT_FOR_ITEM(app.ui, "detailPrinterForm");
        auto* form = program.registry.find<kmt::print::DetailPrinterCtrl>();
        QVERIFY(form);
        QTRY_VERIFY(form->hasPrinter());
        QCOMPARE(form->printerModel()->id, kPrinterLost);

        QVERIFY(deleteFromTheForm(app));
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QVERIFY(!holdsPrinter(app, kPrinterLost));
        QVERIFY(form->hasPrinter());
        // The button is guarded against a second tap within two seconds.
        QTest::qWait(2100);

        QVERIFY(deleteFromTheForm(app));
        QTRY_COMPARE_WITH_TIMEOUT(printerSnackText(app),
                                  kmt::tr(QStringLiteral("printerSetting_deleteFoundOnServer")), 10000);
        QCOMPARE(*deletes, 1);
        if (tablet)
            QTRY_VERIFY_WITH_TIMEOUT(!form->hasPrinter(), 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::route_names::listPrinter), 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A LAN printer added through the wizard, its answer lost after the server made it, then
    // "Hoàn tất" again: the printers of that name are read, a new one holds what was sent, so the
    // server keeps one and the wizard closes saying the earlier send went through.
    void aPrinterWhoseCreateLostItsAnswerIsAddedOnce_data() { kmt::test::e2eLayouts(); }
    void aPrinterWhoseCreateLostItsAnswerIsAddedOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/print-setting/create"), creates);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone));
        auto* list = openPrinterList(app, tablet);
        QVERIFY(list);
        const QString name = QStringLiteral("Máy in Tầng 4");
        QCOMPARE(printersNamed(app, name), 0);

        list->addPrinter();
        KMT_WAIT_FOR_ITEM(app.ui, "createPrinterLan");
        auto* wizard = program.registry.find<kmt::print::CreatePrinterCtrl>();
        QVERIFY(wizard);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("multiMainButton")));
        KMT_CLICK(app.ui, "multiMainButton");
        QTRY_VERIFY(wizard->isStep2());
        KMT_WAIT_FOR_ITEM(app.ui, "createPrinterIp_field");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("createPrinterIp_field")));
        KMT_TYPE_TEXT(app.ui, "createPrinterIp_field", QStringLiteral("127,0,0,1"));
        QTRY_COMPARE(wizard->ipAddressController()->text(), QStringLiteral("127.0.0.1"));
        QTest::qWait(2100);
        KMT_CLICK(app.ui, "multiMainButton");
        QTRY_VERIFY(wizard->isLastStep());
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("createPrinterName_input_field")));
        KMT_TYPE_TEXT(app.ui, "createPrinterName_input_field", name);
        QTest::qWait(2100);
        KMT_CLICK(app.ui, "multiMainButton");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QTRY_COMPARE_WITH_TIMEOUT(wizard->runningActions(), 0, 10000);
        QCOMPARE(printersNamed(app, name), 1);
        QVERIFY(wizard->isLastStep());
        QTest::qWait(2100);

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("multiMainButton")));
        KMT_CLICK(app.ui, "multiMainButton");
        QTRY_COMPARE_WITH_TIMEOUT(printerSnackText(app),
                                  kmt::tr(QStringLiteral("printerSetting_createFoundOnServer")), 10000);
        QCOMPARE(*creates, 1);
        QCOMPARE(printersNamed(app, name), 1);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::listPrinter),
                                  10000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePrinterLostAnswers)
#include "tst_e2e_printer_lost_answers.moc"
