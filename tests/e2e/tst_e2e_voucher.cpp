// The discount codes against the sample server, phone layout: the voucher tile's page lists the
// shop's codes; a new code is created in the editor, found by a search, opened and deleted; a
// code's assignment to loyalty cards is changed in its sheet and shown again when reopened.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "support/await.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {} // namespace

class TestE2eVoucher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createListAndDeleteACode() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());

        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherCardCode0");
        QVERIFY(kmt::test::atRest(app.ui.find("voucherAdd")));
        KMT_CLICK(app.ui, "voucherAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "createVoucherPage");
        QVERIFY(kmt::test::atRest(app.ui.find("createVoucherPage")));
        KMT_TYPE_TEXT(app.ui, "voucherCodeInput", "THU30");
        KMT_TYPE_TEXT(app.ui, "voucherNameInput", "Giảm 30% thứ hai");
        KMT_TYPE_TEXT(app.ui, "voucherValueInput", "30");
        KMT_CLICK(app.ui, "voucherSaveButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "createVoucherPage");

        KMT_TYPE_TEXT(app.ui, "voucherSearch", "THU30");
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("voucherCardCode0")->property("text").toString(),
                                  QStringLiteral("THU30"), 5000);
        QCOMPARE(app.ui.find("voucherCardDiscount0")->property("text").toString(),
                 QStringLiteral("Giảm giá 30%"));
        KMT_CLICK(app.ui, "voucherCard0");
        KMT_WAIT_FOR_ITEM(app.ui, "createVoucherPage");
        QVERIFY(kmt::test::atRest(app.ui.find("createVoucherPage")));
        QCOMPARE(app.ui.find("voucherCodeInput")->property("text").toString(), QStringLiteral("THU30"));
        KMT_CLICK(app.ui, "voucherAppBarMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "voucherMenuDelete");
        QVERIFY(kmt::test::atRest(app.ui.find("voucherMenuDelete")));
        KMT_CLICK(app.ui, "voucherMenuDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "createVoucherPage");
        // The row went without a reload; the server no longer has it either.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "voucherCard0");
        KMT_VERIFY_QML_CLEAN(app);
    }

    void assignACodeToCards() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());

        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherCardCode0");
        KMT_TYPE_TEXT(app.ui, "voucherSearch", "KM02");
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("voucherCardCode0")->property("text").toString(),
                                  QStringLiteral("KM02"), 5000);
        const auto openSheet = [&app]() -> bool {
            if (!app.ui.click("voucherAppBarMenu") || !app.ui.waitForItem("voucherMenuApply") ||
                !kmt::test::atRest(app.ui.find("voucherMenuApply")) || !app.ui.click("voucherMenuApply"))
                return false;
            return app.ui.waitForItem("applyVoucherTick3") &&
                   kmt::test::atRest(app.ui.find("applyVoucherRow3"));
        };
        const auto tick = [&app](const char* name) {
            QQuickItem* item = app.ui.find(name);
            return item && item->property("checked").toBool();
        };
        KMT_CLICK(app.ui, "voucherCard0");
        KMT_WAIT_FOR_ITEM(app.ui, "createVoucherPage");
        QVERIFY(kmt::test::atRest(app.ui.find("createVoucherPage")));
        QVERIFY2(openSheet(), qPrintable(app.ui.failure()));
        // The two cards the code is on.
        QVERIFY(tick("applyVoucherTick0"));
        QVERIFY(tick("applyVoucherTick1"));
        QVERIFY(!tick("applyVoucherTick2"));
        KMT_CLICK(app.ui, "applyVoucherRow2");
        KMT_CLICK(app.ui, "applyVoucherRow0");
        QTRY_VERIFY(tick("applyVoucherTick2"));
        QVERIFY(!tick("applyVoucherTick0"));
        KMT_CLICK(app.ui, "applyVoucherSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "applyVoucherPage");
        QVERIFY(kmt::test::atRest(app.ui.find("createVoucherPage")));
        QVERIFY2(openSheet(), qPrintable(app.ui.failure()));
        QVERIFY(!tick("applyVoucherTick0"));
        QVERIFY(tick("applyVoucherTick1"));
        QVERIFY(tick("applyVoucherTick2"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eVoucher)
#include "tst_e2e_voucher.moc"
