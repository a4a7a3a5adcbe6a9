// The print templates against the sample server: after a login the main page loads the company's
// templates into the template box, and the e-invoice portal's address comes with them.

#include "e2e_app.h"

#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_print_config/feat/adjust_model/adjust_model_ctrl.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_keys.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/routes/route_page_print.h"
#include "support/await.h"

#include <QQuickWindow>

namespace {

// The one-company user (company 2002, a short payment receipt of seven rows).
const QString kPrintUser = QStringLiteral("0900000002");

// Types the sample user's name and password and taps the login button, then returns without
// waiting for the login to finish, so callers wait for the template rows instead. A failed check
// in here leaves this function only, which is why callers ask QTest::currentTestFailed() straight
// after it.
void signInAsPrintUser(kmt::test::E2eApp& app) {
    KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
    QTest::qWait(400);
    KMT_TYPE_TEXT(app.ui, "loginUserName", kPrintUser);
    KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
    KMT_CLICK(app.ui, "loginButton");
}

// The sample shop's rows of `type` for company 2002.
QJsonArray sampleRowsOf(sample::SampleServer& server, int type) {
    // The fixture is read afresh on each call, so a caller that polls this sees rows a save has
    // just written. A row without a comId or type reads as 0 and is passed over.
    QJsonArray out;
    for (const QJsonValue& row :
         server.fixture(QStringLiteral("print_templates.json")).value(u"templates").toArray())
        if (row.toObject().value(u"comId").toInteger() == 2002 &&
            row.toObject().value(u"type").toInt() == type)
            out.append(row);
    return out;
}

} // namespace

// Each test builds its own program and sample server, so rows one test adds or saves do not reach
// the other.
class TestE2ePrintTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void companyTemplatesAfterLogin() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        // The sample receipt of company 2002 names the portal too.
        QJsonObject& file = app.server.fixture(QStringLiteral("print_templates.json"));
        // toArray() gives a copy: rows appended to it reach the server's fixture only through the
        // insert below.
        QJsonArray rows = file.value(u"templates").toArray();
        // With type 1 the new row belongs to the receipt, next to the company's seven; its content
        // is the address looked for in the app box at the end.
        rows.append(QJsonObject{{"id", 7999},
                                {"comId", 2002},
                                {"title", QStringLiteral("Tra cứu hoá đơn tại")},
                                {"type", 1},
                                {"value", QJsonObject{{"code", "PortalLink"},
                                                      {"content", "https://tracuu.tallyra.vn"},
                                                      {"fontSize", 15},
                                                      {"alignText", 1},
                                                      {"isBold", 0},
                                                      {"isPrint", 1},
                                                      {"isHeader", 0},
                                                      {"isEditable", 1},
                                                      {"isBody", 0},
                                                      {"position", 20}}}});
        // Replaces the array under the same key, through the reference to the server's own
        // fixture. It has to happen before the login, which loads the templates.
        file.insert(u"templates", rows);

        QVERIFY(app.start());
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // The start-up opened the box; nothing is in it before a login.
        QVERIFY(printSetting->isOpen());
        // With the box empty here, the rows counted below can only have come with the login.
        QVERIFY(!kmt::print::SettingPrintDBRepository(printSetting).dbIsNotEmpty());
        signInAsPrintUser(app);
        // Without this return the test would run on after a failed sign-in and wait out the
        // timeout below.
        if (QTest::currentTestFailed())
            return;

        // The seven rows of the fixture and the one added above make eight.
        QTRY_VERIFY_WITH_TIMEOUT(kmt::print::SettingPrintDBRepository(printSetting).allRows().size() == 8,
                                 15000);
        // The count alone does not tell whose rows were loaded, so the company of each is checked
        // too.
        for (const kmt::print::LastPrintConfig& row :
             kmt::print::SettingPrintDBRepository(printSetting).allRows())
            QCOMPARE(row.comId, 2002);
        const auto receipt =
            kmt::print::SettingPrintDBRepository(printSetting).getSettingPrint(1).dataOrThrow();
        // The shop's title comes first; the portal row, appended last with position 20, must not
        // take its place.
        QCOMPARE(receipt.first().lastPrintConfigDetail->content, QStringLiteral("TALLYRA TRÀ SỮA"));
        // The address is read from the app box, not the template box, and without waiting: it has
        // to be stored by the time the eight rows are in.
        QCOMPARE(program.appBox.get(QString::fromLatin1(kmt::print::keys::portalLink)).toString(),
                 QStringLiteral("https://tracuu.tallyra.vn"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Company 2002 (a desktop shop) has receipt rows only. Its kitchen template's editor, opened by
    // its route, shows the kitchen rows the program prints by; saving one change gives the shop all
    // seven rows, and the preview that follows names the example's dishes and table.
    void aReceiptOnlyShopEditsItsKitchenTemplate() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        signInAsPrintUser(app);
        if (QTest::currentTestFailed())
            return;
        // Seven here, as no portal row is added to this test's server.
        QTRY_VERIFY_WITH_TIMEOUT(kmt::print::SettingPrintDBRepository(printSetting).allRows().size() == 7,
                                 15000);
        // The shop holds no kitchen rows yet, so those the editor shows below cannot be its own,
        // and the count after the save starts from 0.
        QVERIFY(sampleRowsOf(app.server, 2).isEmpty());

        kmt::PrintTemplateArgs kitchen;
        // Type 2 is the kitchen template, the same number sampleRowsOf is asked for.
        kitchen.type = 2;
        program.navigator.open(kmt::print::RoutePagePrint::adjustModel, kitchen.toArgs());
        KMT_WAIT_FOR_ITEM(app.ui, "adjustModelPage");
        auto* editor = program.registry.find<kmt::print::AdjustModelCtrl>();
        QVERIFY(editor);
        // The fixed indexes read below, up to 5, are in range only once all seven rows are there.
        QTRY_COMPARE(editor->rows()->count(), 7);
        KMT_WAIT_FOR_ITEM(app.ui, "adjustRow0");
        QCOMPARE(editor->rows()->at(0).content, QStringLiteral("PHIẾU CHẾ BIẾN"));
        QCOMPARE(editor->rows()->at(2).name, QStringLiteral("Khu vực"));
        QCOMPARE(editor->rows()->at(5).name, QStringLiteral("Tên sản phẩm"));
        QVERIFY(editor->rows()->at(5).isPrint);

        // The customer's line no longer prints; the save sends the whole template.
        KMT_WAIT_FOR_ITEM(app.ui, "adjustRow3");
        // The print control's name carries no row number, so it is looked up inside row 3 and not
        // in the whole window.
        QQuickItem* customer = kmt::test::WindowDriver::findIn(app.ui.find("adjustRow3"), "adjustRowPrint");
        QVERIFY(customer);
        QVERIFY(kmt::test::atRest(customer));
        QTest::qWait(400);
        QVERIFY(app.ui.click(customer));
        // The tap must have reached the editor's row before the save, or the old value could be
        // sent.
        QTRY_VERIFY(!editor->rows()->at(3).isPrint);
        KMT_CLICK(app.ui, "adjustModelSave");
        // One row was changed, yet the stored count goes from 0 to 7, not to 1.
        QTRY_COMPARE_WITH_TIMEOUT(sampleRowsOf(app.server, 2).size(), 7, 10000);
        // Gathers the codes of the stored rows that still print; a row without isPrint counts as 0
        // and is left out.
        QStringList printed;
        for (const QJsonValue& row : sampleRowsOf(app.server, 2)) {
            const QJsonObject value = row.toObject().value(u"value").toObject();
            if (value.value(u"isPrint").toInt() == 1)
                printed.append(value.value(u"code").toString());
        }
        // Sorted, so the comparison does not depend on the order the rows are stored in. Six of
        // the seven codes remain, the customer's being the one switched off.
        printed.sort();
        QCOMPARE(printed,
                 (QStringList{"Area", "Description", "InvTime", "ProductName", "ProductUnit", "Title"}));

        // The example ticket: its dishes under the kitchen's columns, its table in the area line.
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(kmt::print::RoutePagePrint::preview), 10000);
        auto* preview = program.registry.find<kmt::print::PreviewCtrl>();
        QVERIFY(preview);
        // The route can change before the ticket is laid out, so the texts are taken only once
        // there are some.
        QTRY_VERIFY(!preview->ticketLayout().texts().isEmpty());
        const QStringList texts = preview->ticketLayout().texts();
        QVERIFY2(texts.contains(QStringLiteral("Bánh mì Việt Nam")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Tôm hùm Alaska")));
        // Area and table stand in one text, joined by a dash.
        QVERIFY(texts.contains(QStringLiteral("Khu vực 1 - Bàn 1")));
        QVERIFY(texts.contains(QStringLiteral("PHIẾU CHẾ BIẾN")));
        // The customer's line was switched off in the editor, so its absence shows that the
        // preview follows the saved change.
        QVERIFY(!texts.contains(QStringLiteral("Khách lẻ")));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePrintTemplates)
#include "tst_e2e_print_templates.moc"
