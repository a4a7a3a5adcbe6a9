// The settings package's pages in both layouts with populated controllers: what each shows and
// what its controls do. With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_setting/feature/change_password/change_password_ctrl.h"
#include "kmt_feat_setting/feature/config/config_ctrl_imp.h"
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"
#include "kmt_feat_setting/feature/display_config/display_config_ctrl.h"
#include "kmt_feat_setting/feature/history_version/history_version_ctrl.h"
#include "kmt_feat_setting/routes/route_page_setting.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::setting;

namespace {

// The GET replies here wrap their data through this helper; the PUT replies call
// test::acceptedSaying instead, because they also carry a message text.
QJsonObject pageEnvelope(const QJsonValue& data) {
    return test::accepted(data);
}

// Builds one active entry that may be hidden and renamed. The code passes through Latin-1 and the
// name through UTF-8, so Vietnamese letters belong in the name and not in the code. Without a
// parent the entry has no parentCode and stands at the top level, as HOME, BILL and INVOICE_CONFIG
// do.
DisplayConfigModel displayEntry(const char* code, int position, const char* name,
                                std::optional<QString> parent = {}) {
    DisplayConfigModel m;
    m.code = QLatin1String(code);
    m.displayName = QString::fromUtf8(name);
    m.position = position;
    m.active = true;
    m.isHiddenAble = true;
    m.isRenameAble = true;
    m.parentCode = parent;
    return m;
}

// Tests rely on both the index and the position. Index 1 is BILL and index 3 is "HT/DH", while
// "DH/DH" stands fifth in the list but holds position 9, so the positions of BILL's children are
// 3, 4 and 9. The list is built once and shared by reference; a test that wants to alter an entry
// copies it into its own DisplayConfigInfo first.
const QList<DisplayConfigModel>& entries() {
    static const QList<DisplayConfigModel> list = {
        displayEntry("HOME", 1, "Trang chủ"),
        displayEntry("BILL", 2, "Hóa đơn"),
        displayEntry("DC/DH", 3, "Đang xử lý", QStringLiteral("BILL")),
        displayEntry("HT/DH", 4, "Hoàn thành", QStringLiteral("BILL")),
        displayEntry("DH/DH", 9, "Đã hủy", QStringLiteral("BILL")),
        displayEntry("INVOICE_CONFIG", 5, "Cài đặt"),
        displayEntry("HD/CD", 6, "Hóa đơn điện tử", QStringLiteral("INVOICE_CONFIG")),
        displayEntry("BH/CD", 7, "Bán hàng", QStringLiteral("INVOICE_CONFIG")),
        displayEntry("CI/CD", 8, "Cấu hình in", QStringLiteral("INVOICE_CONFIG")),
    };
    return list;
}

// Presses the named item at its centre, moves the pointer `dy` down in small steps and lets go.
void dragBy(test::PageFixture& page, const QString& name, int dy) {
    QQuickItem* item = page.find(name);
    // A missing item is recorded as a failure and ends this helper alone: the macro returns from
    // the function it stands in, so the calling test runs on to its next check.
    QVERIFY2(item, qPrintable(name));
    // The start point is fixed in scene coordinates before the press. A row that follows the
    // pointer therefore can't shift the path of the remaining moves.
    const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(&page.window(), Qt::LeftButton, Qt::NoModifier, from);
    // With dy = 10 the moves land on 4 and 8 and the release on 10; with dy = 12 the last move and
    // the release share a point. A dy below 4 gives a press and a release with no move between, so
    // the helper can drag downwards but not up.
    for (int moved = 4; moved <= dy; moved += 4)
        QTest::mouseMove(&page.window(), from + QPoint(0, moved), 10);
    QTest::mouseRelease(&page.window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, dy), 10);
}

} // namespace

// A test usually adopts a controller, sets its mode, starts it with the popup service, waits for
// its requests to settle, and then shows the QML page and works it through item object names. Init
// builds the shared fixture anew for each data row, so replies, company data and the fake clock
// never carry over.
class TestSettingPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Takes the path below feature/, so a caller names just the page's own folder and file.
    // Callers wrap the result in QVERIFY, which turns a null item into a failure before any lookup
    // in the page.
    QQuickItem* show(const QString& file, BaseController* controller, const QSize& size) {
        return page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Setting/feature/") + file), controller, size);
    }

    // Callers put the layout into the name, and the password test also the forced state, so that
    // the pictures of different data rows don't overwrite each other.
    void shoot(const QString& name) { KMT_SCREENSHOT(*page, name); }

    // Polls until the controller has no action running, for at most ten seconds. It stands between
    // start and show, so the page is built on settled settings. On a timeout the macro leaves this
    // helper and not the test, which then runs on with the failure already recorded.
    static void waitIdle(BaseController& c) { QTRY_VERIFY_WITH_TIMEOUT(c.runningActions() == 0, 10000); }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // Most expected texts below are the Vietnamese ones a user reads, so the translation has
        // to be in place before the first page is built.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }

    // Runs before each data row and sets up one shop whose stored record and server replies agree.
    // A test that needs another reply registers it for the same path afterwards, before it starts
    // its controller.
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->setToken(QStringLiteral("tok"));

        // A reference into the fixture's own record, so the assignments below change what the
        // controllers will read. The id has to stay 2001, as the reply paths further down are
        // built with it.
        LastCompany& company = page->appInfor.lastCompany;
        company.id = 2001;
        company.deviceCode = QStringLiteral("MAY01");
        company.taxAuthCodePrefix = QStringLiteral("M1-25-PCAN1");
        company.bilvantoInvoiceUrl = QStringLiteral("https://hoadon.example.vn/phoco");
        company.bilvantoInvoiceAccount = QStringLiteral("phoco-admin");
        // The switches show what the shop last saved, which matches the fetched settings here.
        company.overStock = 1;
        company.isBuyer = 0;
        company.voucherApply = 1;
        company.combineVoucherApply = 1;
        // Awaited, so that the stored display entries are in place before a test creates a
        // controller that may read them.
        test::await(page->appInfor.updateDisplayConfig(entries()));
        // Some values are chosen for later checks. The pattern has two parts, of which just the
        // first names a row in the choice sheet. The method 2 reads as "Token - Mới tạo lập" and
        // differs from option 1, which the leave test picks. The overStock value 1 lets that test
        // turn its switch off first.
        QJsonObject storeConfig{{"comId", 2001},
                                {"invoiceType", 0},
                                {"invoicePattern", "1C25TPC | 01GTKT"},
                                {"typeDiscount", 1},
                                {"invoiceMethod", 2},
                                {"overStock", 1},
                                {"discountVat", 1},
                                {"isBuyer", 0},
                                {"taxReductionType", 1},
                                {"voucherApply", 1},
                                {"combineVoucherApply", 1}};
        page->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                        test::FakeReply::json(200, pageEnvelope(storeConfig)));
        // Two patterns: the one the shop already uses and one it can change to. This gives the
        // sheet a marked and an unmarked row to compare.
        const QJsonArray patterns{QJsonObject{{"pattern", "1C25TPC"}}, QJsonObject{{"pattern", "2C25TBC"}}};
        page->server.on(
            "GET", QStringLiteral("/api/client/common/get-owner-info/2001"),
            test::FakeReply::json(
                200, pageEnvelope(QJsonObject{{"comId", 2001},
                                              {"taxRegisterCode", "M1-25-PCAN1"},
                                              {"bilvantoInvoiceUrl", "https://hoadon.example.vn/phoco"},
                                              {"bilvantoInvoiceAccount", "phoco-admin"},
                                              {"patterns", patterns}})));
        // The entries travel as JSON text inside the "value" string and not as a nested array. The
        // save tests unpack what was sent in the same way, with listFromJsonText.
        page->server.on(
            "GET", QStringLiteral("/api/client/page/config/get-display_config"),
            test::FakeReply::json(
                200, pageEnvelope(QJsonObject{{"id", 1},
                                              {"companyId", 2001},
                                              {"value", DisplayConfigModel::listToJsonText(entries())}})));
    }

    // Qt Test calls this after a failed row as well, so a page left half way, perhaps with a sheet
    // still open, is gone before the next row begins.
    void cleanup() { page.reset(); }

    // The rows come from test::layouts, which supplies the "tablet" and "size" columns fetched
    // below. The body then runs once for each layout.
    void storeConfiguration_data() { test::layouts(); }
    void storeConfiguration() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        auto* c = page->adopt(new ConfigCtrlImp(&page->request, &page->appInfor, &page->link, nullptr));
        // The tablet layout embeds the page and the phone shows it on its own. The mode is set
        // before the start, and the app bar check below follows from it.
        c->setEmbedded(tablet);
        page->start(c, &page->popup);
        waitIdle(*c);
        QVERIFY(show(tablet ? "config/ui/ConfigPageW.qml" : "config/ui/ConfigPage.qml", c, size));
        KMT_WAIT_FOR_ITEM(*page, "configInvoiceGroup");
        QCOMPARE(page->find("configAppBar")->isVisible(), !tablet);
        // The invoice group: the prefix, the whole pattern (text on both sides of "|"), the kinds.
        QCOMPARE(page->find("configTaxAuthCodeValue")->property("text").toString(),
                 QStringLiteral("M1-25-PCAN1"));
        QCOMPARE(page->find("configPatternValue")->property("text").toString(),
                 QStringLiteral("1C25TPC | 01GTKT"));
        QCOMPARE(page->find("configPatternValue")->property("color").value<QColor>(),
                 QColor(0xFF, 0x98, 0x00));
        // The device code appears in neither of the prepared server replies. It can be shown here
        // because init wrote it into the last company's record.
        QCOMPARE(page->find("configDeviceCodeValue")->property("text").toString(), QStringLiteral("MAY01"));
        QCOMPARE(page->find("configInvoiceMethodValue")->property("text").toString(),
                 QStringLiteral("Token - Mới tạo lập"));
        QVERIFY(page->find("configSellGroup")->isVisible());
        QVERIFY(page->find("configPrintGroup")->isVisible());
        // The sales group opens on a tap; the reduction rows follow the kind and the reduction.
        QVERIFY(!page->find("configSellRows")->isVisible());
        KMT_CLICK(*page, "configSellHead");
        // Retried, since the group may need a few frames to open after the tap.
        QTRY_VERIFY(page->find("configSellRows")->isVisible());
        QVERIFY(!page->find("configSellHelp")->isVisible());
        QVERIFY(page->find("configCombineVoucher")->isVisible());
        // The pattern choice opens its sheet with the owner's patterns.
        KMT_CLICK(*page, "configPatternLine");
        KMT_WAIT_FOR_ITEM(*page, "pattern_2C25TBC");
        // The chosen pattern (the first part of "1C25TPC | 01GTKT") is marked in red.
        const auto colourOf = [this](const char* name) {
            return page->find(name)->property("color").value<QColor>();
        };
        // The saved value is "1C25TPC | 01GTKT", but the sheet lists bare patterns. A comparison
        // of the whole strings would mark no row at all.
        QVERIFY(page->find("pattern_1C25TPC")->property("chosen").toBool());
        QVERIFY(!page->find("pattern_2C25TBC")->property("chosen").toBool());
        QVERIFY(colourOf("patternText_1C25TPC") != colourOf("patternText_2C25TBC"));
        // Kept from the first opening, so that the second one can show that the same colour has
        // moved to the other row, without a fixed colour value in the test.
        const QColor marked = colourOf("patternText_1C25TPC");
        shoot(QStringLiteral("setting_store_config_sheet_") + (tablet ? "tablet" : "phone"));
        KMT_CLICK(*page, "pattern_2C25TBC");
        // The new value is the bare pattern, without a "|" part. The kind stays 0 as fetched,
        // since the choice of a pattern must not touch it.
        QTRY_COMPARE(c->config().invoicePattern, QStringLiteral("2C25TBC"));
        QCOMPARE(c->config().invoiceType, std::optional(0));
        // A closed sheet may be destroyed or just hidden, so a missing item and an invisible one
        // both count as closed.
        QTRY_VERIFY(!page->find("pattern_2C25TBC") || !page->find("pattern_2C25TBC")->isVisible());
        // Opened again (past the double-tap guard), the sheet marks the new choice and no longer
        // the old one.
        page->clock.advance(3000);
        KMT_CLICK(*page, "configPatternLine");
        KMT_WAIT_FOR_ITEM(*page, "pattern_2C25TBC");
        QVERIFY(page->find("pattern_2C25TBC")->property("chosen").toBool());
        QVERIFY(!page->find("pattern_1C25TPC")->property("chosen").toBool());
        QCOMPARE(colourOf("patternText_2C25TBC"), marked);
        page->clock.advance(3000);
        // Taps the pattern that is already chosen. The choice stays the same and the sheet closes,
        // so the picture taken next shows the page without it.
        KMT_CLICK(*page, "pattern_2C25TBC");
        QTRY_VERIFY(!page->find("pattern_2C25TBC") || !page->find("pattern_2C25TBC")->isVisible());
        shoot(QStringLiteral("setting_store_config_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A shop without a pattern takes the last company's invoice kind; when that record holds none,
    // the row says nothing, the kind sheet ticks nothing and the save sends no kind (null) rather
    // than a sales invoice the owner never chose.
    void anAbsentInvoiceKindShowsNothingAndIsSavedAsNone_data() { test::layouts(); }
    void anAbsentInvoiceKindShowsNothingAndIsSavedAsNone() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        // Both sources must be empty here. The reply below leaves out invoiceType and has no
        // pattern, so the controller turns to this record, where a leftover kind would be shown
        // and saved.
        page->appInfor.lastCompany.invoiceType.reset();
        page->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                        test::FakeReply::json(200, pageEnvelope(QJsonObject{{"comId", 2001},
                                                                            {"invoicePattern", ""},
                                                                            {"typeDiscount", 1},
                                                                            {"invoiceMethod", 1}})));
        const QString savePath = QStringLiteral("/api/client/page/config/update-invoice-config");
        page->server.on("PUT", savePath, test::FakeReply::json(200, test::acceptedSaying("Đã lưu")));
        auto* c = page->adopt(new ConfigCtrlImp(&page->request, &page->appInfor, &page->link, nullptr));
        c->setEmbedded(tablet);
        page->start(c, &page->popup);
        waitIdle(*c);
        QVERIFY(show(tablet ? "config/ui/ConfigPageW.qml" : "config/ui/ConfigPage.qml", c, size));
        KMT_WAIT_FOR_ITEM(*page, "configInvoiceTypeValue");
        // Checked before the sheet is opened, so an empty row text is what the fetched data gave
        // and not the result of a tap.
        QCOMPARE(page->find("configInvoiceTypeValue")->property("text").toString(), QString());
        KMT_CLICK(*page, "configInvoiceType");
        KMT_WAIT_FOR_ITEM(*page, "invoiceTypeSheetOption0");
        // The tick items exist even when they are hidden. Each is looked up first and its
        // visibility tested after that, so a renamed item fails as missing instead of passing as
        // unticked.
        for (int key : {0, 1, 2}) {
            QVERIFY(page->find(QStringLiteral("invoiceTypeSheetOption%1").arg(key)));
            QQuickItem* tick = page->find(QStringLiteral("invoiceTypeSheetTick%1").arg(key));
            QVERIFY(tick);
            QVERIFY2(!tick->isVisible(), qPrintable(QString::number(key)));
        }
        // Saved without a choice.
        c->saveConfig();
        QTRY_COMPARE(page->server.requestsTo("PUT", savePath).size(), 1);
        const QJsonObject sent = page->server.requestsTo("PUT", savePath).first().jsonBody();
        // The key has to be there and hold null. Had it been left out, value() would return an
        // undefined value, for which isNull() is false.
        QVERIFY(sent.contains("invoiceType"));
        QVERIFY(sent.value("invoiceType").isNull());
        // The save must not write a kind back into the stored record either, or the next opening
        // would show one.
        QVERIFY(!page->appInfor.lastCompany.invoiceType.has_value());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A shop with more patterns than the sheet holds reaches the last one by scrolling the list,
    // which fills the sheet under the search; the rows stood in a fixed column cut off by the
    // sheet's edge.
    void manyPatternsScrollInTheirSheet_data() { test::layouts(); }
    void manyPatternsScrollInTheirSheet() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        QJsonArray patterns;
        // The number is padded to two digits, which gives 1C25T00 to 1C25T39. The item names
        // looked up below depend on that padding.
        for (int i = 0; i < 40; ++i)
            patterns.append(
                QJsonObject{{"pattern", QStringLiteral("1C25T%1").arg(i, 2, 10, QLatin1Char('0'))}});
        page->server.on(
            "GET", QStringLiteral("/api/client/common/get-owner-info/2001"),
            test::FakeReply::json(200, pageEnvelope(QJsonObject{{"comId", 2001},
                                                                {"taxRegisterCode", "M1-25-PCAN1"},
                                                                {"patterns", patterns}})));
        auto* c = page->adopt(new ConfigCtrlImp(&page->request, &page->appInfor, &page->link, nullptr));
        c->setEmbedded(tablet);
        page->start(c, &page->popup);
        waitIdle(*c);
        QVERIFY(show(tablet ? "config/ui/ConfigPageW.qml" : "config/ui/ConfigPage.qml", c, size));
        KMT_WAIT_FOR_ITEM(*page, "configPatternLine");
        KMT_CLICK(*page, "configPatternLine");
        KMT_WAIT_FOR_ITEM(*page, "pattern_1C25T00");
        QQuickItem* first = page->find("pattern_1C25T00");
        // The sheet's box is measured once, a few lines down. While the sheet still slides in, the
        // measured rectangle would be out of date by the time of the drags.
        KMT_TRY_AT_REST(first);
        // The sheet's box: the popup's background, above the row.
        QQuickItem* body = first;
        // Climbs from the row through its parents and stops at the sheet's box, or at null when no
        // ancestor has that name, which the next check reports.
        while (body && body->objectName() != QLatin1String("sheetBody"))
            body = body->parentItem();
        QVERIFY(body);
        const QRectF shown = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
        // In sight means that the centre of the last row lies within the sheet's box. The row is
        // looked up again on each call, because a list may create its rows only as they scroll
        // near, and a pointer kept from before could be stale.
        const auto lastInSight = [&] {
            QQuickItem* last = page->find("pattern_1C25T39");
            return last && last->isVisible() &&
                   shown.contains(last->mapToScene(QPointF(last->width() / 2, last->height() / 2)));
        };
        // The forty rows must not fit to begin with, otherwise the drags below would show nothing
        // about scrolling.
        QVERIFY(!lastInSight());
        // Each round drags up by half the sheet's height and gives the list 200 ms to settle. The
        // limit of 20 rounds ends the loop when the list doesn't scroll, and the check after it
        // then fails.
        for (int i = 0; i < 20 && !lastInSight(); ++i) {
            QVERIFY2(page->drag(body, QPointF(0, -shown.height() / 2)), qPrintable(page->failure()));
            QTest::qWait(200);
        }
        QVERIFY(lastInSight());
        // Being in sight isn't enough; the tap shows that the last row can also be reached by the
        // pointer.
        KMT_CLICK(*page, "pattern_1C25T39");
        QTRY_COMPARE(c->config().invoicePattern, QStringLiteral("1C25T39"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Two layouts with four kinds of change make eight rows. The "change" text steers the branches
    // in the body, and the row's title serves just for the test output.
    void leavingAlwaysAsks_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("change");
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "nothing changed") << QString();
            test::layoutRow(tablet, "a switch turned") << QStringLiteral("switch");
            test::layoutRow(tablet, "a switch turned and back") << QStringLiteral("switch and back");
            test::layoutRow(tablet, "a choice made") << QStringLiteral("choice");
        }
    }

    // The store configuration opened as a page of its own (the phone's settings row, the home
    // page's "Cấu hình" on either layout) asks "Chưa lưu cài đặt, ..." before every leave, changed
    // or not; it leaves once the question is confirmed.
    void leavingAlwaysAsks() {
        QFETCH(bool, tablet);
        QFETCH(QString, change);
        // Here the page is opened by its route and not through show(), so the navigator and the
        // route's own set-up take part in the leave.
        QVERIFY(page->showNavigator(tablet, RoutePageSetting::route()));
        // The question shows in the window, as in the program.
        page->popup.attach(page->window().contentItem());
        // Opened over a page, as from the settings row or the home page: a lone page stays.
        page->navigator.addRoutes(
            {{QStringLiteral("/under"), QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"))}});
        page->navigator.open(QStringLiteral("/under"));
        QTRY_COMPARE(page->navigator.currentRoute(), QStringLiteral("/under"));
        // Taken with the lower page on top and before the configuration is opened. After a
        // confirmed leave the stack must be back at exactly this depth.
        const int depth = page->navigator.depth();
        page->navigator.open(route_names::storeConfig);
        KMT_WAIT_FOR_ITEM(*page, "configSellHead");
        // The route creates the controller in this test, so it's fetched from the registry instead
        // of being built and adopted here.
        auto* c = page->registry.find<ConfigCtl>();
        QVERIFY(c);
        QTRY_COMPARE_WITH_TIMEOUT(c->runningActions(), 0, 10000);
        // A tap aims at the item's current place, so the page's opening movement has to end first.
        KMT_TRY_AT_REST(page->find("configSellHead"));
        KMT_CLICK(*page, "configSellHead");
        QTRY_VERIFY(page->find("configSellRows")->isVisible());
        QVERIFY(c->isOverStock());
        // Matches both "switch" and "switch and back". The second tap below is made for the latter
        // alone and brings the value back to what was fetched.
        if (change.startsWith(QLatin1String("switch"))) {
            // Searched inside the overStock row and not in the whole window, because "itemSwitch"
            // is a general name that other rows may use too.
            QQuickItem* overStock =
                test::WindowDriver::findIn(page->find("configOverStock"), QStringLiteral("itemSwitch"));
            QVERIFY(overStock);
            KMT_CLICK(*page, overStock);
            QTRY_VERIFY(!c->isOverStock());
            if (change == QLatin1String("switch and back")) {
                KMT_CLICK(*page, overStock);
                QTRY_VERIFY(c->isOverStock());
            }
        } else if (change == QLatin1String("choice")) {
            KMT_TRY_AT_REST(page->find("configInvoiceMethod"));
            KMT_CLICK(*page, "configInvoiceMethod");
            KMT_WAIT_FOR_ITEM(*page, "invoiceMethodSheetOption1");
            KMT_TRY_AT_REST(page->find("invoiceMethodSheetOption1"));
            KMT_CLICK(*page, "invoiceMethodSheetOption1");
            // The fetched method was 2, so a value of 1 proves that the tap on the option reached
            // the controller.
            QTRY_COMPARE(c->configValue().value(QStringLiteral("invoiceMethod")).toInt(), 1);
            // The sheet has to be gone before the back button is tapped, or it could take that tap
            // itself.
            QTRY_VERIFY(!page->find("invoiceMethodSheetOption1") ||
                        !page->find("invoiceMethodSheetOption1")->isVisible());
        }

        KMT_TRY_AT_REST(page->find("appBarBack"));
        KMT_CLICK(*page, "appBarBack");
        KMT_WAIT_FOR_ITEM(*page, "confirmDialog");
        // One leave must ask once. The message is compared by its translation key, which is what
        // the dialog holds in this property.
        QCOMPARE(page->popup.openDialogs().size(), 1);
        QCOMPARE(page->popup.openDialogs().first()->property("message").toString(),
                 QStringLiteral("config_checkBackConfig"));
        // A leave that didn't wait for the answer would need a moment to happen. The pause gives
        // it that time, so the route check after it means something.
        QTest::qWait(300);
        QCOMPARE(page->navigator.currentRoute(), QString(route_names::storeConfig));
        KMT_TRY_AT_REST(page->find("confirmButton"));
        KMT_CLICK(*page, "confirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(page->navigator.depth(), depth, 5000);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On the phone the test covers the list of entries; on the tablet it also opens an entry's
    // detail, which stands on the same page.
    void displayConfiguration_data() { test::layouts(); }
    void displayConfiguration() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        auto* c = page->adopt(new DisplayConfigCtrlImp(&page->request, &page->appInfor, nullptr,
                                                       &page->navigator, &page->registry));
        c->setEmbedded(tablet);
        // Registered under the type DisplayConfigCtrl and not under the implementation's, and
        // before the start, so that a lookup by that type finds this instance from the beginning.
        page->registry.put<DisplayConfigCtrl>(c);
        page->start(c, &page->popup);
        waitIdle(*c);
        QVERIFY(show(tablet ? "display_config/ui/DisplayConfigPageW.qml"
                            : "display_config/ui/DisplayConfigPage.qml",
                     c, size));
        KMT_WAIT_FOR_ITEM(*page, "displayConfigItem_BILL");
        // BILL is active in entries(), and the row puts that into words.
        QCOMPARE(page->find("displayConfigState_BILL")->property("text").toString(), QStringLiteral("Bật"));
        // The entry's name in bold dark blue.
        QVERIFY(page->find("displayConfigName_BILL")->property("font").value<QFont>().bold());
        QCOMPARE(page->find("displayConfigName_BILL")->property("color").value<QColor>(),
                 QColor(0x00, 0x46, 0x71));
        // On the tablet this page has no app bar item at all, so the test is for its existence;
        // the store configuration keeps its bar there and hides it.
        QCOMPARE(page->find("displayConfigAppBar") != nullptr, !tablet);
        if (tablet) {
            QVERIFY(page->find("displayConfigNoSelection")->isVisible());
            KMT_CLICK(*page, "displayConfigItem_BILL");
            // BILL has three children, numbered from 0 in the order shown, so number 1 is "Hoàn
            // thành".
            KMT_WAIT_FOR_ITEM(*page, "displayConfigChild1");
            QCOMPARE(page->find("displayConfigChild0Name")->property("text").toString(),
                     QStringLiteral("Đang xử lý"));
            // Switching the parent off switches the children off.
            KMT_CLICK(*page, "displayConfigParentSwitch");
            // The controller is checked first and the child's switch after it, so the tap is known
            // to have been handled before the effect on the child is read.
            QTRY_VERIFY(!c->detailCtrl()->isParentActive());
            QCOMPARE(page->find("displayConfigChild1Switch")->property("checked").toBool(), false);
        }
        shoot(QStringLiteral("setting_display_config_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Only a row's handle moves it: a drag that starts on the name or the switch leaves the order;
    // one from the handle two rows down puts the row there, and "Lưu" sends the new positions.
    void displayConfigurationDragsByTheHandleOnly_data() { test::layouts(); }
    void displayConfigurationDragsByTheHandleOnly() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        const QString savePath = QStringLiteral("/api/client/page/config/update-display_config");
        page->server.on("PUT", savePath, test::FakeReply::json(200, test::acceptedSaying("Đã lưu")));
        page->permission.grantFromLogin({QStringLiteral("3002")});
        // Both branches end with BILL's children on screen under the same item names, which lets
        // the rest of the test serve both layouts. The tablet gets there through a tap in the
        // list, the phone by opening the detail page directly.
        if (tablet) {
            auto* c = page->adopt(new DisplayConfigCtrlImp(&page->request, &page->appInfor, nullptr,
                                                           &page->navigator, &page->registry));
            c->setEmbedded(true);
            page->registry.put<DisplayConfigCtrl>(c);
            page->start(c, &page->popup);
            waitIdle(*c);
            QVERIFY(show("display_config/ui/DisplayConfigPageW.qml", c, size));
            KMT_WAIT_FOR_ITEM(*page, "displayConfigItem_BILL");
            KMT_CLICK(*page, "displayConfigItem_BILL");
        } else {
            DisplayConfigInfo info;
            info.value = entries();
            auto* c = page->adopt(new DisplayConfigDetailCtrlImp(&page->request, nullptr, &page->registry));
            // Index 1 is BILL. The whole list goes along with it, as the save sends a list of
            // entries and not just the one being edited.
            c->initData(info.value.at(1), info);
            page->start(c, &page->popup);
            QVERIFY(show("display_config/ui/DisplayConfigDetailPage.qml", c, size));
        }
        KMT_WAIT_FOR_ITEM(*page, "displayConfigChild2");
        // Reads the names by row number, so the result is the order on screen, whatever the
        // controller holds.
        const auto names = [this] {
            QStringList shown;
            for (int i = 0; i < 3; ++i)
                shown.append(page->find(QStringLiteral("displayConfigChild%1Name").arg(i))
                                 ->property("text")
                                 .toString());
            return shown;
        };
        const QStringList before{"Đang xử lý", "Hoàn thành", "Đã hủy"};
        QCOMPARE(names(), before);
        // Measured from the first row: its height cut to whole pixels plus 8, taken twice. A
        // height of 48 would give 2 * (48 + 8) = 112, which dragBy covers in 28 moves.
        const int twoRows = 2 * (int(page->find("displayConfigChild0")->height()) + 8);
        // The same distance is used here as for the handle below. An unchanged order therefore
        // comes from the place where the drag began and not from a drag that was too short.
        for (const char* part : {"displayConfigChild0Name", "displayConfigChild0Switch"}) {
            dragBy(*page, QLatin1String(part), twoRows);
            // Leaves time for a late reordering to show before the order is compared.
            QTest::qWait(50);
            QCOMPARE(names(), before);
        }
        dragBy(*page, QStringLiteral("displayConfigChild0Handle"), twoRows);
        // The dragged row goes from place 0 to place 2, and the two rows it passes each move up by
        // one.
        QTRY_COMPARE(names(), (QStringList{"Hoàn thành", "Đã hủy", "Đang xử lý"}));

        page->clock.advance(3000);
        KMT_CLICK(*page, "displayConfigSave");
        QTRY_COMPARE(page->server.requestsTo("PUT", savePath).size(), 1);
        const QList<DisplayConfigModel> sent = DisplayConfigModel::listFromJsonText(
            page->server.requestsTo("PUT", savePath).first().jsonBody().value("value").toString());
        // Keyed by code, since the check concerns the position stored in each entry and not the
        // order of the list that was sent.
        QHash<QString, int> position;
        for (const DisplayConfigModel& m : sent)
            position.insert(m.code, m.position);
        // The children held 3, 4 and 9 before. After the move they count on from 3 in their new
        // order, so "DC/DH" gets 5, and the 9 of "DH/DH" isn't handed on to whichever row comes
        // last.
        QCOMPARE(position.value("HT/DH"), 3);
        QCOMPARE(position.value("DH/DH"), 4);
        QCOMPARE(position.value("DC/DH"), 5);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // An entry the server sent without a name: "Lưu" still sends the list, the nameless entry as
    // it came.
    void displayConfigurationSavesAnEntryWithoutAName() {
        const QString savePath = QStringLiteral("/api/client/page/config/update-display_config");
        page->server.on("PUT", savePath, test::FakeReply::json(200, test::acceptedSaying("Đã lưu")));
        page->permission.grantFromLogin({QStringLiteral("3002")});
        DisplayConfigInfo info;
        info.value = entries();
        // Index 3 is "HT/DH", the second of BILL's children, so it shows as child 1 below. The
        // change is made in this test's copy; the shared entries() stay as they were.
        info.value[3].displayName = QString();
        auto* c = page->adopt(new DisplayConfigDetailCtrlImp(&page->request, nullptr, &page->registry));
        c->initData(info.value.at(1), info);
        page->start(c, &page->popup);
        QVERIFY(show("display_config/ui/DisplayConfigDetailPage.qml", c, test::phoneSize()));
        KMT_WAIT_FOR_ITEM(*page, "displayConfigChild2");
        QCOMPARE(page->find("displayConfigChild1Name")->property("text").toString(), QString());
        // Moves the fake clock past the double-tap guard, so the tap on "Lưu" counts.
        page->clock.advance(3000);
        KMT_CLICK(*page, "displayConfigSave");
        QTRY_COMPARE(page->server.requestsTo("PUT", savePath).size(), 1);
        const QList<DisplayConfigModel> sent = DisplayConfigModel::listFromJsonText(
            page->server.requestsTo("PUT", savePath).first().jsonBody().value("value").toString());
        QHash<QString, QString> names;
        for (const DisplayConfigModel& m : sent)
            names.insert(m.code, m.displayText());
        QCOMPARE(names.value("HT/DH"), QString());
        // The neighbour's name must come through the save unchanged, so a missing name affects its
        // own entry and no other.
        QCOMPARE(names.value("DC/DH"), QStringLiteral("Đang xử lý"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A rename: the pencil opens the input; a blank name shows the message under it, and the save
    // sends nothing while it stands.
    void displayConfigurationDetail() {
        const QString savePath = QStringLiteral("/api/client/page/config/update-display_config");
        page->server.on("PUT", savePath, test::FakeReply::json(200, test::acceptedSaying("Đã lưu")));
        page->permission.grantFromLogin({QStringLiteral("3002")});
        DisplayConfigInfo info;
        info.value = entries();
        auto* c = page->adopt(new DisplayConfigDetailCtrlImp(&page->request, nullptr, &page->registry));
        c->initData(info.value.at(1), info);
        page->start(c, &page->popup);
        QVERIFY(show("display_config/ui/DisplayConfigDetailPage.qml", c, test::phoneSize()));
        KMT_WAIT_FOR_ITEM(*page, "displayConfigChild1");
        QCOMPARE(page->find("displayConfigDetailAppBar")->isVisible(), true);
        // Checked before the rename, so that the message found later is known to come from the
        // blank name.
        QVERIFY(!page->find("displayConfigChild0Error")->isVisible());
        KMT_CLICK(*page, "displayConfigChild0Rename");
        KMT_WAIT_FOR_ITEM(*page, "displayConfigChild0Input");
        // The name emptied, then a blank typed.
        KMT_TYPE_TEXT(*page, "displayConfigChild0Input", "");
        // Selects the old name and deletes it. Otherwise the blank would be added to "Đang xử lý",
        // which is still a valid name, and no message would appear.
        QTest::keyClick(&page->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&page->window(), Qt::Key_Backspace);
        KMT_TYPE_TEXT(*page, "displayConfigChild0Input", " ");
        QTRY_VERIFY(page->find("displayConfigChild0Error")->isVisible());
        QCOMPARE(page->find("displayConfigChild0Error")->property("text").toString(),
                 QStringLiteral("Nội dung không được để trống"));
        shoot(QStringLiteral("setting_display_config_detail_phone"));
        // Without this step the double-tap guard could swallow the tap, and the missing request
        // would then say nothing about the blank name.
        page->clock.advance(3000);
        KMT_CLICK(*page, "displayConfigSave");
        // Nothing signals that a request was not sent, so the test waits a moment and then for
        // idle before it looks at the server's record.
        QTest::qWait(200);
        QTRY_COMPARE(c->runningActions(), 0);
        QVERIFY(page->server.requestsTo("PUT", savePath).isEmpty());
        QVERIFY(page->find("displayConfigChild0Error")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // One QML page serves both layouts here; the embedded flag makes the difference, which shows
    // in the "later" button that is visible on the phone alone.
    void eInvoiceLink_data() { test::layouts(); }
    void eInvoiceLink() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        auto* c = page->adopt(new ConfigAccountCtrlImp(&page->request, &page->appInfor, nullptr));
        c->setEmbedded(tablet);
        page->start(c, &page->popup);
        QVERIFY(show("config_account/ui/ConfigAccountPage.qml", c, size));
        KMT_WAIT_FOR_ITEM(*page, "configAccountHeader");
        QCOMPARE(page->find("configAccountUrl")->property("text").toString(),
                 QStringLiteral("https://hoadon.example.vn/phoco"));
        QCOMPARE(page->find("configAccountAccount")->property("text").toString(),
                 QStringLiteral("phoco-admin"));
        // The link and the account are filled in from the shop's data, but the password starts
        // empty and has to be typed.
        QCOMPARE(page->find("configAccountPassword")->property("text").toString(), QString());
        QCOMPARE(page->find("configAccountLater")->isVisible(), !tablet);
        // The three inputs with their icons; the password hides behind the shared input's eye.
        QStringList glyphs;
        for (const char* name :
             {"configAccountAccount_icon", "configAccountPassword_icon", "configAccountUrlInput_icon"})
            glyphs.append(page->find(QLatin1String(name))->property("glyph").toString());
        QCOMPARE(glyphs, (QStringList{"person", "key", "link"}));
        // The page must not have a show-password control of its own beside the eye of the shared
        // input.
        QVERIFY(!page->find("configAccountShowPassword"));
        // Five characters, one short of the lower limit of 6, so the length message has to appear.
        KMT_TYPE_TEXT(*page, "configAccountPassword", "12345");
        QCOMPARE(page->find("configAccountPassword_field")->property("echoMode").toInt(), 2); // Password
        // The eye turns the echo mode from 2 to 0 and leaves the typed text alone, so the length
        // error still stands after it.
        KMT_CLICK(*page, "configAccountPassword_eye");
        QCOMPARE(page->find("configAccountPassword_field")->property("echoMode").toInt(), 0); // Normal
        QTRY_VERIFY(page->find("configAccountPasswordError")->isVisible());
        QCOMPARE(page->find("configAccountPasswordError")->property("text").toString(),
                 QStringLiteral("Mật khẩu phải từ 6 đến 50 ký tự"));
        shoot(QStringLiteral("setting_einvoice_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Each layout runs twice, as a change made by choice and as one demanded after login. The
    // second row of a layout gets a title of its own, so that a failure can be told apart in the
    // output.
    void changePassword_data() {
        test::layoutColumns();
        QTest::addColumn<bool>("forced");
        test::layoutRow(false) << false;
        test::layoutRow(false, "after login") << true;
        test::layoutRow(true) << false;
        test::layoutRow(true, "after login") << true;
    }
    void changePassword() {
        QFETCH(bool, tablet);
        QFETCH(bool, forced);
        QFETCH(QSize, size);
        auto* c = page->adopt(new ChangePasswordCtrImp(&page->request, nullptr));
        // Set before the start and the show, as it decides which parts of the page appear: the app
        // bar goes and the cancel button comes.
        c->setChangePasswordFromLogin(forced);
        page->start(c, &page->popup);
        QVERIFY(show(tablet ? "change_password/ui/ChangePasswordPageW.qml"
                            : "change_password/ui/ChangePasswordPage.qml",
                     c, size));
        KMT_WAIT_FOR_ITEM(*page, "changePasswordCurrentField");
        // Of the four rows, just the phone without the forced change shows the bar.
        QCOMPARE(page->find("changePasswordAppBar")->isVisible(), !tablet && !forced);
        // Each field on the shared input: a key icon, the eye once typed in.
        for (const char* field : {"changePasswordCurrentField_icon", "changePasswordNewField_icon",
                                  "changePasswordConfirmField_icon"})
            QCOMPARE(page->find(QLatin1String(field))->property("glyph").toString(), QStringLiteral("key"));
        // On the tablet the button takes a third of the window's width; a window 1200 wide would
        // give 400. The forced page isn't held to this.
        if (tablet && !forced)
            QCOMPARE(page->find("changePasswordConfirmButton")->width(), page->window().width() / 3.0);
        QCOMPARE(page->find("changePasswordCancel")->isVisible(), forced);
        KMT_TYPE_TEXT(*page, "changePasswordNewField", "abcdef1");
        // The typed "abc def2" arrives as "abcdef2", which differs from the new password "abcdef1"
        // in its last character. The mismatch message therefore comes from that character and not
        // from the blank.
        KMT_TYPE_TEXT(*page, "changePasswordConfirmField", "abc def2"); // the blank never arrives
        QCOMPARE(c->confirmPasswordController(), QStringLiteral("abcdef2"));
        QTRY_VERIFY(page->find("changePasswordConfirmError")->isVisible());
        QVERIFY(page->find("changePasswordConfirmField_eye")->isVisible());
        QCOMPARE(page->find("changePasswordConfirmField_field")->property("echoMode").toInt(), 2); // Password
        // Shows the confirmation in plain text. The mismatch message must outlast this, as the
        // value itself hasn't changed.
        KMT_CLICK(*page, "changePasswordConfirmField_eye");
        QCOMPARE(page->find("changePasswordConfirmField_field")->property("echoMode").toInt(), 0); // Normal
        QCOMPARE(page->find("changePasswordConfirmError")->property("text").toString(),
                 QStringLiteral("Mật khẩu xác nhận không trùng khớp với mật khẩu mới"));
        shoot(QStringLiteral("setting_change_password_") + (tablet ? "tablet" : "phone") +
              (forced ? "_forced" : ""));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The controller is built without a request object and is neither started nor waited for, so
    // the list has to be ready as soon as the page is shown.
    void versionHistory_data() { test::layouts(); }
    void versionHistory() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        auto* c = page->adopt(new HistoryVersionCtrl());
        QVERIFY(show(tablet ? "history_version/ui/HistoryVersionPageW.qml"
                            : "history_version/ui/HistoryVersionPage.qml",
                     c, size));
        KMT_WAIT_FOR_ITEM(*page, "historyVersion_2.11.1");
        // The count is fixed, so a version added to or removed from the list has to be followed by
        // a change here.
        QCOMPARE(page->find("historyVersionList")->property("count").toInt(), 25);
        QCOMPARE(page->find("historyVersionAppBar")->isVisible(), !tablet);
        shoot(QStringLiteral("setting_history_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Supplies main(), which creates the application object and runs the slots above. The class with
// Q_OBJECT is declared in this source file, so the generated .moc must be included after it, or
// its meta-object code would be missing at link time.
QTEST_MAIN(TestSettingPages)
#include "tst_setting_pages.moc"
