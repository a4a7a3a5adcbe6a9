// The print templates against the sample server: after a login the main page loads the company's
// templates into the template box, and the e-invoice portal's address comes with them.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/printer/print_keys.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "support/await.h"

#include <QQuickWindow>

namespace {

// The one-company user (company 2002, a short payment receipt of seven rows).
const QString kPrintUser = QStringLiteral("0900000002");

} // namespace

class TestE2ePrintTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void companyTemplatesAfterLogin() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        // The sample receipt of company 2002 names the portal too.
        QJsonObject& file = app.server.fixture(QStringLiteral("print_templates.json"));
        QJsonArray rows = file.value(u"templates").toArray();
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
        file.insert(u"templates", rows);

        QVERIFY(app.start());
        auto* printSetting = program.registry.find<kmt::print::PrintSetting>();
        QVERIFY(printSetting);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // The start-up opened the box; nothing is in it before a login.
        QVERIFY(printSetting->isOpen());
        QVERIFY(!kmt::print::SettingPrintDBRepository(printSetting).dbIsNotEmpty());
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QTest::qWait(400);
        KMT_TYPE_TEXT(app.ui, "loginUserName", kPrintUser);
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");

        QTRY_VERIFY_WITH_TIMEOUT(kmt::print::SettingPrintDBRepository(printSetting).allRows().size() == 8,
                                 15000);
        for (const kmt::print::LastPrintConfig& row :
             kmt::print::SettingPrintDBRepository(printSetting).allRows())
            QCOMPARE(row.comId, 2002);
        const auto receipt =
            kmt::print::SettingPrintDBRepository(printSetting).getSettingPrint(1).dataOrThrow();
        QCOMPARE(receipt.first().lastPrintConfigDetail->content, QStringLiteral("TALLYRA TRÀ SỮA"));
        QCOMPARE(program.appBox.get(QString::fromLatin1(kmt::print::keys::portalLink)).toString(),
                 QStringLiteral("https://tracuu.tallyra.vn"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePrintTemplates)
#include "tst_e2e_print_templates.moc"
