// The processing-area pages in both layouts: the list (beside the form on tablets), the form of an
// area with its products, a product removed, and the picker's sheet with its ticks.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_processing_area/processing_area/controller/processing_area_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/add_product_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"
#include "kmt_feat_processing_area/routes/route_page_processing_area.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QColor>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::processing_area;

namespace {

QJsonObject pageArea(qint64 id, const QString& name) {
    return {{"id", id}, {"comId", 2001}, {"name", name}, {"setting", 1}, {"active", 1}};
}

QJsonObject pageProduct(qint64 id, qint64 unitId, const QString& name) {
    return {{"id", id},      {"comId", 2001}, {"processingAreaId", 1}, {"productProductUnitId", unitId},
            {"code2", "SP"}, {"name", name},  {"unit", "Ly"}};
}

QJsonObject pageList(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

bool shownItem(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item && item->isVisible();
}

const QUrl
    listPhone(QStringLiteral("qrc:/Kmt/Feat/ProcessingArea/processing_area/ui/ProcessingAreaPage.qml"));
const QUrl
    listTablet(QStringLiteral("qrc:/Kmt/Feat/ProcessingArea/processing_area/ui/ProcessingAreaPageW.qml"));
const QUrl formPhone(
    QStringLiteral("qrc:/Kmt/Feat/ProcessingArea/processing_area_detail/ui/ProcessingAreaDetailPage.qml"));

} // namespace

class TestProcessingAreaPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->permission.grantFromLogin(Permission::knownCodes());
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        page->server.on(
            "GET", ProcessingAreaUrl::list,
            test::FakeReply::json(200, pageList({pageArea(1, "Bếp nóng"), pageArea(2, "Quầy đồ uống")})));
        page->server.on("GET", ProcessingAreaUrl::find + "/1",
                        test::FakeReply::json(
                            200, test::accepted(QJsonObject{{"processingArea", pageArea(1, "Bếp nóng")},
                                                            {"processingAreaProductItemResponses",
                                                             QJsonArray{pageProduct(11, 101, "Phở bò"),
                                                                        pageProduct(12, 102, "Bún chả")}}})));
        page->server.on("GET", ProcessingAreaUrl::products,
                        test::FakeReply::json(200, pageList({pageProduct(21, 101, "Phở bò"),
                                                             pageProduct(22, 201, "Bánh bao")})));
        page->navigator.addRoutes(
            {{RoutePageProcessingArea::processingAreaDetail,
              QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")),
              {},
              [](Registry&, const QVariantMap&) -> BaseController* { return new BaseController(); }}});
    }
    void cleanup() { page.reset(); }

    void theListAndTheForm_data() { test::layouts(); }
    void theListAndTheForm() {
        QFETCH(bool, tablet);
        auto* list =
            page->start(new ProcessingAreaCtrlImp(ProcessingAreaServices::with(page->services(tablet))));
        QVERIFY(page->show(tablet ? listTablet : listPhone, list, tablet));
        KMT_WAIT_FOR_ITEM(*page, "processingAreaRow_2");
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(shownItem(*page, "processingAreaHint"), tablet);
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("processing_areas_tablet")
                                     : QStringLiteral("processing_areas_phone"));
        if (tablet) {
            KMT_CLICK(*page, "processingAreaRow_1");
            KMT_WAIT_FOR_ITEM(*page, "processingAreaProduct_12");
            QVERIFY(!shownItem(*page, "processingAreaHint"));
            QVERIFY(shownItem(*page, "processingAreaDelete"));
        } else {
            KMT_CLICK(*page, "processingAreaRow_1");
            QTRY_COMPARE(page->navigator.currentRoute(), RoutePageProcessingArea::processingAreaDetail);
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On tablets the form empties its product search when another area is tapped, after a save
    // and after a delete: the search field shows it, where it kept the old word over the next
    // area's unfiltered products.
    void theFormsSearchEmptiedShows_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("another area tapped") << "row";
        QTest::newRow("saved") << "save";
        QTest::newRow("deleted") << "delete";
    }
    void theFormsSearchEmptiedShows() {
        QFETCH(QString, action);
        page->server.on("GET", ProcessingAreaUrl::find + "/2",
                        test::FakeReply::json(
                            200, test::accepted(QJsonObject{{"processingArea", pageArea(2, "Quầy đồ uống")},
                                                            {"processingAreaProductItemResponses",
                                                             QJsonArray{pageProduct(13, 103, "Trà đá")}}})));
        page->server.on("POST", ProcessingAreaUrl::update,
                        test::FakeReply::json(200, test::accepted(QJsonValue())));
        page->server.on("POST", ProcessingAreaUrl::remove + "/1",
                        test::FakeReply::json(200, test::accepted(QJsonValue())));
        auto* list =
            page->start(new ProcessingAreaCtrlImp(ProcessingAreaServices::with(page->services(true))));
        QVERIFY(page->show(listTablet, list, true));
        KMT_WAIT_FOR_ITEM(*page, "processingAreaRow_1");
        QTRY_COMPARE(list->runningActions(), 0);
        KMT_CLICK(*page, "processingAreaRow_1");
        KMT_WAIT_FOR_ITEM(*page, "processingAreaProduct_12");
        ProcessingAreaDetailCtrl* form = list->detail();
        QTRY_COMPARE(form->runningActions(), 0);
        KMT_TYPE_TEXT(*page, "processingAreaProductSearch", "bun");
        QTRY_COMPARE_WITH_TIMEOUT(form->searchText(), QStringLiteral("bun"), 5000);
        KMT_WAIT_FOR_ITEM_GONE(*page, "processingAreaProduct_11");
        KMT_SHOWS_HELD(*page, "processingAreaProductSearch", form->searchText());

        if (action == QLatin1String("row")) {
            KMT_CLICK(*page, "processingAreaRow_2");
            KMT_WAIT_FOR_ITEM(*page, "processingAreaProduct_13");
        } else if (action == QLatin1String("save")) {
            form->save();
            QTRY_COMPARE(page->server.requestsTo("POST", ProcessingAreaUrl::update).size(), 1);
            QTRY_VERIFY(!form->hasArea());
        } else {
            form->remove();
            const auto asked = page->feedback.callsOf("confirm");
            QCOMPARE(asked.size(), 1);
            asked.first().action();
            QTRY_COMPARE(page->server.requestsTo("POST", ProcessingAreaUrl::remove + "/1").size(), 1);
            QTRY_VERIFY(!form->hasArea());
        }
        QCOMPARE(form->searchText(), QString());
        KMT_SHOWS_HELD(*page, "processingAreaProductSearch", form->searchText());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The picker's search that finds no product leaves the sheet blank: no text, as its empty page.
    void thePickersSearchThatFindsNothingShowsNoText_data() { test::layouts(); }
    void thePickersSearchThatFindsNothingShowsNoText() {
        QFETCH(bool, tablet);
        ProcessingAreaDetailCtrl* form = nullptr;
        if (tablet) {
            auto* list =
                page->start(new ProcessingAreaCtrlImp(ProcessingAreaServices::with(page->services(true))));
            QVERIFY(page->show(listTablet, list, true));
            KMT_WAIT_FOR_ITEM(*page, "processingAreaRow_1");
            QTRY_COMPARE(list->runningActions(), 0);
            KMT_CLICK(*page, "processingAreaRow_1");
            KMT_WAIT_FOR_ITEM(*page, "processingAreaProduct_12");
            form = list->detail();
        } else {
            form = page->start(
                new ProcessingAreaDetailCtrlImp(ProcessingAreaServices::with(page->services(false)),
                                                AreaModel::fromJson(pageArea(1, "Bếp nóng")), false));
            QVERIFY(page->show(formPhone, form, false));
            KMT_WAIT_FOR_ITEM(*page, "processingAreaProduct_12");
        }
        QTRY_COMPARE(form->runningActions(), 0);
        KMT_CLICK(*page, "processingAreaProductAdd");
        KMT_WAIT_FOR_ITEM(*page, "pickerRow_201");
        QTRY_VERIFY(form->pickerOpen() && form->picker()->runningActions() == 0);
        page->server.on("GET", ProcessingAreaUrl::products, test::FakeReply::json(200, pageList({})));
        form->picker()->search(QStringLiteral("không có"));
        QTRY_COMPARE(form->picker()->runningActions(), 0);
        QVERIFY(form->picker()->isSearchText());
        KMT_WAIT_FOR_ITEM_GONE(*page, "pickerRow_201");
        QQuickItem* empty = page->find("pickerEmpty");
        QVERIFY(empty);
        QCOMPARE(empty->property("text").toString(), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theFormOnAPhone() {
        auto* form =
            page->start(new ProcessingAreaDetailCtrlImp(ProcessingAreaServices::with(page->services(false)),
                                                        AreaModel::fromJson(pageArea(1, "Bếp nóng")), false));
        QVERIFY(page->show(formPhone, form, false));
        KMT_WAIT_FOR_ITEM(*page, "processingAreaProduct_12");
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(page->find("processingAreaName_input_field")->property("text").toString(),
                 QStringLiteral("Bếp nóng"));
        // The bar's delete button: its icon shows on its white circle.
        QQuickItem* circle = page->find("processingAreaDeleteCircle");
        QVERIFY(circle && circle->isVisible());
        QVERIFY(!circle->childItems().isEmpty());
        QVERIFY(circle->childItems().first()->property("color").value<QColor>() !=
                circle->property("color").value<QColor>());
        // A product removed after its confirmation.
        KMT_CLICK(*page, "processingAreaProductRemove_12");
        const auto asked = page->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        asked.first().action();
        KMT_WAIT_FOR_ITEM_GONE(*page, "processingAreaProduct_12");
        QVERIFY(form->isDataChanged());
        // The picker's sheet: the area's product ticked, another ticked by a tap, then done.
        KMT_CLICK(*page, "processingAreaProductAdd");
        KMT_WAIT_FOR_ITEM(*page, "pickerRow_201");
        QTRY_VERIFY(form->pickerOpen() && form->picker()->runningActions() == 0);
        QVERIFY(page->find("pickerTick_101")->property("checked").toBool());
        QVERIFY(!page->find("pickerTick_201")->property("checked").toBool());
        KMT_CLICK(*page, "pickerTick_201");
        QTRY_VERIFY(page->find("pickerTick_201")->property("checked").toBool());
        KMT_SCREENSHOT(*page, QStringLiteral("processing_area_picker_phone"));
        KMT_CLICK(*page, "pickerDone");
        QTRY_VERIFY(!form->pickerOpen());
        QCOMPARE(form->listProductOfArea().size(), 2);
        QCOMPARE(form->listProductOfArea().first().productProductUnitId, 201);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

QTEST_MAIN(TestProcessingAreaPages)
#include "tst_processing_area_pages.moc"
