// The tables page in both layouts with a controller filled from a server on loopback: the counts,
// the strip, the blocks with their empty counts, a busy table's bills, edit mode, and a shop
// without the "KV" entry. With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::area;

namespace {

QJsonObject pageTable(qint64 id, qint64 areaId, bool busy) {
    QJsonObject out{{"id", id},
                    {"areaId", areaId},
                    {"name", QStringLiteral("Bàn %1").arg(id)},
                    {"createTime", "2024-01-01T08:00:00"},
                    {"updateTime", "2024-01-01T08:00:00"}};
    if (busy)
        out.insert("usingBills", QJsonArray{QJsonObject{{"id", id * 10},
                                                        {"totalAmount", 45000.0},
                                                        {"createTime", "2024-01-15T08:30:00"},
                                                        {"updateTime", "2024-01-15T08:30:00"}},
                                            QJsonObject{{"id", id * 10 + 1},
                                                        {"totalAmount", QJsonValue::Null},
                                                        {"createTime", "2024-01-15T08:45:00"},
                                                        {"updateTime", "2024-01-15T08:45:00"}}});
    return out;
}

// "Tầng hai" (8 characters): 7 free tables and a busy one; "Sân": one busy table; "Phòng lớn":
// 12 free tables.
QJsonObject pageFloor() {
    QJsonArray first{pageTable(100, 1, true)};
    for (int i = 1; i <= 7; ++i)
        first.append(pageTable(100 + i, 1, false));
    QJsonArray third;
    for (int i = 1; i <= 12; ++i)
        third.append(pageTable(300 + i, 3, false));
    const auto area = [](qint64 id, const QString& name, const QJsonArray& units) {
        return QJsonObject{{"id", id},
                           {"name", name},
                           {"createTime", "2024-01-01T08:00:00"},
                           {"updateTime", "2024-01-01T08:00:00"},
                           {"units", units}};
    };
    return test::accepted(QJsonArray{area(1, "Tầng hai", first), area(2, "Sân", {pageTable(200, 2, true)}),
                                     area(3, "Phòng lớn", third)});
}

QString pageText(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

bool pageShows(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item && item->isVisible();
}

// A titled sheet of the floor in its mini size: half the window high, 4 of margin on a phone and
// 12 on a tablet.
void checkTitledSheet(test::WindowDriver& driver, const QString& name, bool tablet) {
    QQuickItem* item = driver.find(name);
    QVERIFY2(item, qPrintable(name));
    const QObject* sheet = item->parent();
    QTRY_COMPARE(sheet->property("bodyHeight").toReal(), driver.driven()->height() / 2.0);
    QCOMPARE(sheet->property("paddingBox").toReal(), tablet ? 12.0 : 4.0);
}

} // namespace

class TestTablePages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    void setFloorEditable(bool on) {
        DisplayConfigModel entry;
        entry.code = QStringLiteral("KV");
        entry.displayName = QStringLiteral("Khu vực");
        entry.active = on;
        page->appInfor.listDisplayConfig = {entry};
        page->appInfor.convertListDisplayConfigToMap();
    }

    TableCtrlImp* showFloor(bool tablet) {
        auto* ctrl = page->start(new TableCtrlImp(AreaServices::with(page->services(tablet))));
        const QUrl url(tablet ? QStringLiteral("qrc:/Kmt/Feat/Area/features/table/ui/TablePageW.qml")
                              : QStringLiteral("qrc:/Kmt/Feat/Area/features/table/ui/TablePage.qml"));
        [&] {
            QVERIFY(page->show(url, ctrl, tablet));
            QTRY_COMPARE(ctrl->runningActions(), 0);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("tableBlock_3"));
        }();
        return ctrl;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // Signed in with every right; a test takes some away.
        page->permission.grantFromLogin(Permission::knownCodes());
        page->clock.setNow(QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        page->server.on("GET", TableUrl::floor, test::FakeReply::json(200, pageFloor()));
        setFloorEditable(true);
    }
    void cleanup() { page.reset(); }

    void theFloor_data() { test::layouts(); }
    void theFloor() {
        QFETCH(bool, tablet);
        auto* ctrl = showFloor(tablet);
        QCOMPARE(pageText(*page, "tableEmptyCount"), QStringLiteral("19"));
        QCOMPARE(pageText(*page, "tableUsedCount"), QStringLiteral("2"));
        QCOMPARE(pageText(*page, "tableBlockEmpty_1"), kmt::tr("table_empty", {{"amount", "07"}}));
        QCOMPARE(pageText(*page, "tableBlockEmpty_2"), kmt::tr("table_empty", {{"amount", "0"}}));
        QCOMPARE(pageText(*page, "tableBlockEmpty_3"), kmt::tr("table_empty", {{"amount", "12"}}));
        // The busy table: two bills, 30 minutes since the first, the one total.
        QCOMPARE(pageText(*page, "tableCell_1_0_elapsed"), kmt::tr("table_minues", {{"minues", "30"}}));
        QVERIFY(pageText(*page, "tableCell_1_0_total").startsWith("45"));
        QVERIFY(pageShows(*page, "tableAdd_3"));
        QVERIFY(pageShows(*page, "tableAddArea"));
        QCOMPARE(pageShows(*page, "tableAreaMenu"), !tablet);
        if (!tablet)
            QCOMPARE(page->find("tableArea_1")->width(), 134.0); // "Tầng hai": 70 + 8 × 8
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("tables_tablet") : QStringLiteral("tables_phone"));

        // The cells of a block: 10 apart across, 16 apart down.
        QQuickItem* cell = page->find("tableCell_3_0");
        QQuickItem* beside = page->find("tableCell_3_1");
        QVERIFY(cell && beside);
        // Read once the grid has laid the block out: under load the check came before it.
        QTRY_COMPARE(beside->x() - (cell->x() + cell->width()), 10.0);
        QQuickItem* below = nullptr;
        for (int i = 1; i < 12 && !below; ++i) {
            QQuickItem* next = page->find(QStringLiteral("tableCell_3_%1").arg(i));
            if (next->y() > cell->y())
                below = next;
        }
        QVERIFY(below);
        QCOMPARE(below->y() - (cell->y() + cell->height()), 16.0);

        // An area chosen in the strip: only its block, and its counts.
        QQuickItem* strip =
            page->find(tablet ? QStringLiteral("tableAreaStripVertical") : QStringLiteral("tableAreaStrip"));
        QSignalSpy stripMoves(strip, tablet ? SIGNAL(contentYChanged()) : SIGNAL(contentXChanged()));
        KMT_CLICK(*page, "tableArea_2");
        QTRY_COMPARE(ctrl->currentAreaId(), 2);
        if (!tablet) {
            // The strip glides (not jumps) until the entry before the chosen one leads it.
            QTRY_COMPARE(strip->property("contentX").toReal(), page->find("tableArea_1")->x());
            QVERIFY2(stripMoves.count() > 3, qPrintable(QString::number(stripMoves.count())));
        }
        QTRY_VERIFY(!pageShows(*page, "tableBlock_1"));
        QVERIFY(pageShows(*page, "tableBlock_2"));
        QCOMPARE(pageText(*page, "tableEmptyCount"), QStringLiteral("0"));
        QCOMPARE(pageText(*page, "tableUsedCount"), QStringLiteral("1"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Each area entry of the strip, "Tất cả" first, shows its whole name inside the window once
    // brought into view: not cut at any side, its title not shortened.
    void theAreaEntriesReadWhole_data() { test::layouts(); }
    void theAreaEntriesReadWhole() {
        QFETCH(bool, tablet);
        showFloor(tablet);
        QQuickItem* strip =
            page->find(tablet ? QStringLiteral("tableAreaStripVertical") : QStringLiteral("tableAreaStrip"));
        QVERIFY(strip);
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("tableArea_%1").arg(i);
            QVERIFY(QMetaObject::invokeMethod(strip, "positionViewAtIndex", Q_ARG(int, i),
                                              Q_ARG(int, 2 /* ListView.Contain */)));
            QQuickItem* entry = page->find(name);
            QVERIFY2(entry && entry->isVisible(), qPrintable(name));
            KMT_TRY_AT_REST(entry);
            // Inside the strip (which clips) and inside the window, its title not shortened.
            const QString why = test::notWhole(entry, strip);
            QVERIFY2(why.isEmpty(), qPrintable(name + QStringLiteral(": ") + why));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void aBusyTableListsItsBills_data() { test::layouts(); }
    void aBusyTableListsItsBills() {
        QFETCH(bool, tablet);
        auto* ctrl = showFloor(tablet);
        KMT_CLICK(*page, "tableCell_2_0");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("tableBill_2"));
        QVERIFY(pageShows(*page, "tableBill_1"));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("table_bills_tablet") : QStringLiteral("table_bills_phone"));
        KMT_CLICK(*page, "tableBillsCancel");
        QTRY_VERIFY(ctrl->sheets().isEmpty());
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("tableBill_1"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // While a table's bill loads the floor lies under the loading overlay: taps on other tables
    // are not taken, and the bill opens on its own table once it is there.
    void aTapWhileABillLoadsIsNotTaken_data() { test::layouts(); }
    void aTapWhileABillLoadsIsNotTaken() {
        QFETCH(bool, tablet);
        QList<QVariantMap> opened;
        const QUrl blank(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
        page->navigator.addRoutes({{QString(route_names::createOrder),
                                    blank,
                                    {},
                                    [&opened](Registry&, const QVariantMap& args) -> BaseController* {
                                        opened.append(args);
                                        return new BaseController();
                                    }}});
        const QJsonObject bill{{"id", 2000}, {"code", "HD2000"}, {"comId", 2001}, {"areaUnitId", 200}};
        page->server.on("GET", TableUrl::billById + "2000",
                        test::FakeReply::json(200, test::accepted(bill), 800));
        auto* ctrl = showFloor(tablet);
        KMT_CLICK(*page, "tableCell_2_0");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("tableBill_1"));
        KMT_TRY_AT_REST(page->find(QStringLiteral("tableBill_1")));
        KMT_CLICK(*page, "tableBill_1");
        QTRY_VERIFY(pageShows(*page, "loadingOverlay"));
        KMT_CLICK(*page, "tableCell_1_1");
        KMT_CLICK(*page, "tableCell_1_0");
        QVERIFY(ctrl->sheets().isEmpty());
        QTRY_COMPARE(opened.size(), 1);
        const auto argument = bill::CreateOrderArgs::fromArgs(opened.first()).argument;
        QVERIFY(argument && argument->item);
        QCOMPARE(argument->item->code, QStringLiteral("HD2000"));
        QCOMPARE(argument->table->areaUnitId, 200);
        QTRY_VERIFY(!pageShows(*page, "loadingOverlay"));
        page->navigator.back();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void editMode_data() { test::layouts(); }
    void editMode() {
        QFETCH(bool, tablet);
        auto* ctrl = showFloor(tablet);
        QVERIFY(!pageShows(*page, "tableCell_1_1_edit"));
        KMT_CLICK(*page, "tableEditMode");
        QTRY_VERIFY(ctrl->isEditMode());
        QTRY_VERIFY(!pageShows(*page, "tableCounts"));
        QVERIFY(!pageShows(*page, "tableEditMode"));
        QVERIFY(pageShows(*page, "tableBlockEdit_1"));
        QVERIFY(pageShows(*page, "tableCell_1_1_edit"));
        // A busy table keeps its bills, not an edit box.
        QVERIFY(!pageShows(*page, "tableCell_1_0_edit"));
        QVERIFY(pageShows(*page, "tableCell_1_0_bills"));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("tables_edit_tablet") : QStringLiteral("tables_edit_phone"));
        KMT_CLICK(*page, "tableCell_1_1_edit");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("tableTableSave"));
        QCOMPARE(ctrl->formText(), QStringLiteral("Bàn 101"));
        checkTitledSheet(*page, QStringLiteral("tableTableSheet"), tablet);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The area choice of a new table's form carries a pencil labelled "Chỉnh sửa" that opens the
    // list of areas to rename, each with its own pencil.
    void theAreaChoiceOffersItsEditList_data() { test::layouts(); }
    void theAreaChoiceOffersItsEditList() {
        QFETCH(bool, tablet);
        auto* ctrl = showFloor(tablet);
        KMT_CLICK(*page, "tableAdd_1");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("tableFormArea"));
        KMT_CLICK(*page, "tableFormArea");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("tableFilterEdit"));
        QVERIFY(pageShows(*page, "tableFilterEditLabel"));
        QCOMPARE(pageText(*page, "tableFilterEditLabel"), QStringLiteral("Chỉnh sửa"));
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("tables_area_choice_tablet")
                                     : QStringLiteral("tables_area_choice_phone"));
        KMT_CLICK(*page, "tableFilterEdit");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("tableEditArea_3"));
        checkTitledSheet(*page, QStringLiteral("tableEditListSheet"), tablet);
        KMT_CLICK(*page, "tableEditArea_3");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("tableAreaSave"));
        QCOMPARE(ctrl->formText(), QStringLiteral("Phòng lớn"));
        checkTitledSheet(*page, QStringLiteral("tableAreaSheet"), tablet);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void withoutTheAreaEntryTheAppBarHasNoActions_data() { test::layouts(); }
    void withoutTheAreaEntryTheAppBarHasNoActions() {
        QFETCH(bool, tablet);
        setFloorEditable(false);
        showFloor(tablet);
        QVERIFY(!pageShows(*page, "tableAddArea"));
        QVERIFY(!pageShows(*page, "tableEditMode"));
        QVERIFY(!pageShows(*page, "tableAreaMenu"));
        QVERIFY(pageShows(*page, "tableAdd_1"));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

QTEST_MAIN(TestTablePages)
#include "tst_table_pages.moc"
