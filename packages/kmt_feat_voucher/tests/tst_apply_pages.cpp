// The two assignment sheets opened by their route names in both layouts: the rows and their
// ticks, select-all and its counter, the empty list, the confirm and the closing sheet.

#include "foot_bar_check.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/model/voucher_models.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

using kmt::test::FakeReply;

namespace {

const QString kSheetRowsPath = QStringLiteral("/api/client/page/voucher/apply/detail");

// Four cards, the first two assigned.
QJsonObject sheetCards() {
    QJsonArray rows;
    for (int i = 0; i < 4; ++i) {
        QJsonObject row{
            {"cardId", 101 + i}, {"cardName", QStringLiteral("Thẻ %1").arg(101 + i)}, {"totalCustomer", i}};
        if (i < 2) {
            row.insert("id", 1001 + i);
            row.insert("voucherId", 7);
        }
        rows.append(row);
    }
    return kmt::test::acceptedPage(rows);
}

// One page of cards: the sheet asks page 1 while its rows do not fill the view, which ends it.
void onSheetRows(kmt::test::PageFixture& app) {
    app.server.on("GET", kSheetRowsPath, FakeReply::json(200, sheetCards()));
    app.server.on("GET", kSheetRowsPath + "?page=1", FakeReply::json(200, kmt::test::acceptedPage({}, 4)));
}

QString sheetText(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

bool ticked(kmt::test::PageFixture& app, const QString& name) {
    QQuickItem* item = app.find(name.toUtf8().constData());
    return item && item->property("checked").toBool();
}

// The navigator in a window with a plain page below the sheet.
QQuickItem* sheetHost(kmt::test::PageFixture& app, bool tablet) {
    app.navigator.addRoutes(
        {{QStringLiteral("/below"), QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"))}});
    QQuickItem* host = app.showNavigator(tablet, kmt::voucher::RoutePageVoucher::route());
    if (host)
        app.navigator.open(QStringLiteral("/below"));
    return host;
}

} // namespace

class TestApplyPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    void codeSheet_data() { kmt::test::layouts(); }
    void codeSheet() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        onSheetRows(app);
        app.server.on("POST", QStringLiteral("/api/client/page/voucher/apply-all"),
                      FakeReply::json(200, kmt::test::acceptedSaying("Đã lưu")));
        QVERIFY(sheetHost(app, tablet));
        kmt::voucher::VoucherModel code;
        code.id = 7;
        app.navigator.open(
            kmt::route_names::voucherApply,
            kmt::voucher::ArgumentToVoucherDetail{.voucher = code, .tag = std::nullopt}.toArgs());
        KMT_WAIT_FOR_ITEM(app, "applyVoucherRowTitle3");
        QCOMPARE(sheetText(app.find("applyVoucherRowTitle0")), QStringLiteral("Thẻ 101"));
        QVERIFY(ticked(app, "applyVoucherTick0"));
        QVERIFY(ticked(app, "applyVoucherTick1"));
        QVERIFY(!ticked(app, "applyVoucherTick2"));
        QCOMPARE(sheetText(app.find("applyVoucherListTitle")),
                 QStringLiteral("Danh sách thẻ khách hàng áp dụng"));
        QVERIFY(!app.find("applyVoucherCounter")->isVisible());
        KMT_CLICK(app, "applyVoucherRow2");
        QTRY_VERIFY(ticked(app, "applyVoucherTick2"));
        KMT_CLICK(app, "applyVoucherSelectAllArea");
        QTRY_VERIFY(app.find("applyVoucherCounter")->isVisible());
        QCOMPARE(sheetText(app.find("applyVoucherCounter")), QStringLiteral("4 / 4"));
        QVERIFY(ticked(app, "applyVoucherSelectAllMark"));
        KMT_CLICK(app, "applyVoucherRow1");
        QTRY_COMPARE(sheetText(app.find("applyVoucherCounter")), QStringLiteral("3 / 4"));
        QVERIFY(!ticked(app, "applyVoucherTick1"));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("voucher_apply_tablet")
                                   : QStringLiteral("voucher_apply_phone"));
        kmt::test::checkVoucherFootBar({app.find("applyVoucherSave")});
        if (QTest::currentTestFailed())
            return;
        KMT_CLICK(app, "applyVoucherSave");
        QTRY_COMPARE(app.server.requestsTo("POST", "/api/client/page/voucher/apply-all").size(), 1);
        const QJsonObject body =
            QJsonDocument::fromJson(
                app.server.requestsTo("POST", "/api/client/page/voucher/apply-all").first().body)
                .object();
        QCOMPARE(body.value("checkAllType").toInt(), 1);
        QCOMPARE(body.value("applyItem").toArray(),
                 QJsonArray({QJsonObject{{"id", 1002}, {"applyId", 102}}}));
        // Saved: the sheet goes and the page below is on top again.
        QTRY_COMPARE(app.navigator.currentRoute(), QStringLiteral("/below"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void editorMenuOpensTheSheetWithItsCode() {
        kmt::test::PageFixture app;
        app.permission.grantFromLogin({QStringLiteral("0905")});
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        onSheetRows(app);
        QVERIFY(sheetHost(app, false));
        kmt::voucher::ArgumentToVoucherDetail argument;
        argument.voucher = kmt::voucher::VoucherModel{};
        argument.voucher->id = 7;
        argument.tag = QStringLiteral("1");
        auto* editor =
            app.start(new kmt::voucher::CreateVoucherCtrlImp(app.services(false), &app.clock, argument));
        editor->applyVoucher();
        KMT_WAIT_FOR_ITEM(app, "applyVoucherRowTitle0");
        QCOMPARE(app.navigator.currentRoute(), QString(kmt::route_names::voucherApply));
        QCOMPARE(app.server.requestsTo("GET", kSheetRowsPath).first().query.queryItemValue("voucherId"),
                 QStringLiteral("7"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void bareRouteLoadsNothing_data() { kmt::test::layouts(); }
    void bareRouteLoadsNothing() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        onSheetRows(app);
        QVERIFY(sheetHost(app, tablet));
        app.navigator.open(kmt::route_names::voucherApply);
        KMT_WAIT_FOR_ITEM(app, "applyVoucherSheet");
        QTRY_VERIFY(app.find("applyVoucherSave") && app.find("applyVoucherSave")->isVisible());
        QTest::qWait(100);
        QCOMPARE(app.server.requestsTo("GET", kSheetRowsPath).size(), 0);
        QVERIFY(!app.find("applyVoucherRow0"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void promotionSheet_data() { kmt::test::layouts(); }
    void promotionSheet() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.appInfor.lastCompany.id = 2001;
        onSheetRows(app);
        app.server.on("POST", QStringLiteral("/api/client/page/voucher/apply-all"),
                      FakeReply::json(200, kmt::test::acceptedWithReason("Áp dụng thành công")));
        QVERIFY(sheetHost(app, tablet));
        kmt::voucher::promotion::VoucherResponse promotion;
        promotion.id = 55;
        app.navigator.open(kmt::route_names::promotionApply, kmt::voucher::PromotionArgs{promotion}.toArgs());
        KMT_WAIT_FOR_ITEM(app, "promotionApplyTitle3");
        QCOMPARE(sheetText(app.find("promotionApplyTitle2")), QStringLiteral("Thẻ 103"));
        QVERIFY(ticked(app, "promotionApplyTick0"));
        QVERIFY(!ticked(app, "promotionApplyTick2"));
        QVERIFY(!ticked(app, "promotionApplySelectAll"));
        KMT_CLICK(app, "promotionApplyRow2");
        QTRY_VERIFY(ticked(app, "promotionApplyTick2"));
        // Unticked by a tap of its own, past the tap guard's window.
        app.clock.advance(kmt::TapGuard::windowMs + 1);
        KMT_CLICK(app, "promotionApplyRow2");
        QTRY_VERIFY(!ticked(app, "promotionApplyTick2"));
        kmt::test::checkVoucherFootBar({app.find("promotionApplyConfirm")});
        if (QTest::currentTestFailed())
            return;
        KMT_CLICK(app, "promotionApplyConfirm");
        QTRY_COMPARE(app.feedback.calls().last().text, QStringLiteral("Danh sách áp dụng đang trống"));
        QCOMPARE(app.navigator.currentRoute(), QString(kmt::route_names::promotionApply));
        KMT_CLICK(app, "promotionApplySelectAll");
        QTRY_VERIFY(ticked(app, "promotionApplySelectAll"));
        QVERIFY(ticked(app, "promotionApplyTick2"));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_apply_tablet")
                                   : QStringLiteral("promotion_apply_phone"));
        // A second tap on the same button counts once the tap guard's window has passed.
        app.clock.advance(kmt::TapGuard::windowMs + 1);
        KMT_CLICK(app, "promotionApplyConfirm");
        QTRY_COMPARE(app.server.requestsTo("POST", "/api/client/page/voucher/apply-all").size(), 1);
        QTRY_COMPARE(app.navigator.currentRoute(), QStringLiteral("/below"));
        QCOMPARE(app.feedback.calls().last().text, QStringLiteral("Áp dụng thành công"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

QTEST_MAIN(TestApplyPages)
#include "tst_apply_pages.moc"
