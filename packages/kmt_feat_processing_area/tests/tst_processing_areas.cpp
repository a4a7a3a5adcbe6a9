// The processing areas against a server on loopback: the list query and its paging, the form of
// one area (its changes, its checks, its save and delete, a late reply, the local search) and the
// product picker (ticks across searches and pages, the order it hands back).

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
#include "support/map_translator.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::processing_area;

namespace {

QJsonObject areaJson(qint64 id, const QString& name, int setting = 1, int active = 1) {
    return {{"id", id},           {"comId", 2001},    {"name", name},
            {"setting", setting}, {"active", active}, {"createTime", "2024-01-05T08:00:00"}};
}

QJsonObject productJson(qint64 id, qint64 unitId, const QString& name, qint64 areaId = 1) {
    return {{"id", id},
            {"comId", 2001},
            {"processingAreaId", areaId},
            {"productProductUnitId", unitId},
            {"code2", QStringLiteral("SP%1").arg(unitId)},
            {"name", name},
            {"unit", " Ly "}};
}

QJsonObject listReply(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

QJsonObject detailReply(const QJsonObject& area, const QJsonArray& products) {
    return test::accepted(
        QJsonObject{{"processingArea", area}, {"processingAreaProductItemResponses", products}});
}

QJsonObject writeReply(bool ok, const QString& text) {
    const QJsonArray messages{test::message("C", text)};
    return ok ? test::accepted(QJsonValue::Null, messages) : test::refused("Lỗi", messages);
}

AreaModel areaOf(qint64 id, const QString& name) {
    return AreaModel::fromJson(areaJson(id, name));
}

QJsonArray drinks() {
    return {productJson(11, 101, "Đồ uống có ga"), productJson(12, 102, "Bánh mì"),
            productJson(13, 103, "Trà đá")};
}

} // namespace

class TestProcessingAreas : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    ProcessingAreaServices servicesFor(bool tablet) {
        return ProcessingAreaServices::with(page->services(tablet));
    }

    ProcessingAreaDetailCtrlImp* form(std::optional<AreaModel> area, bool tablet = false) {
        auto* ctrl =
            page->start(new ProcessingAreaDetailCtrlImp(servicesFor(tablet), std::move(area), false));
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    static QStringList names(const QList<ProductAreaModel>& products) {
        QStringList out;
        for (const ProductAreaModel& product : products)
            out.append(product.name);
        return out;
    }

    QStringList shown(const QString& kind) const {
        QStringList out;
        for (const auto& call : page->feedback.callsOf(kind))
            out.append(call.text);
        return out;
    }

    void confirmLast() {
        const auto asked = page->feedback.callsOf("confirm");
        QVERIFY(!asked.isEmpty());
        asked.last().action();
    }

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
            test::FakeReply::json(200, listReply({areaJson(1, "Bếp nóng"), areaJson(2, "Quầy đồ uống")})));
        page->server.on("GET", ProcessingAreaUrl::list + "?page=1",
                        test::FakeReply::json(200, listReply({})));
        page->server.on("GET", ProcessingAreaUrl::find + "/1",
                        test::FakeReply::json(200, detailReply(areaJson(1, "Bếp nóng"), drinks())));
        page->server.on("POST", ProcessingAreaUrl::create,
                        test::FakeReply::json(200, writeReply(true, "Đã tạo")));
        page->server.on("POST", ProcessingAreaUrl::update,
                        test::FakeReply::json(200, writeReply(true, "Đã lưu")));
        page->server.on("POST", ProcessingAreaUrl::remove + "/1",
                        test::FakeReply::json(200, writeReply(true, "Đã xoá")));
        page->server.on("GET", ProcessingAreaUrl::products,
                        test::FakeReply::json(200, listReply({productJson(21, 101, "Đồ uống có ga", 1),
                                                              productJson(22, 201, "Bánh bao", 2),
                                                              productJson(23, 202, "Bánh cuốn", 0)})));
        page->navigator.addRoutes(
            {{RoutePageProcessingArea::processingAreaDetail,
              QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")),
              {},
              [](Registry&, const QVariantMap&) -> BaseController* { return new BaseController(); }}});
    }
    void cleanup() { page.reset(); }

    // ---- the list -----------------------------------------------------------------------------

    void theListAsksByTrimmedNameWithBareFilters() {
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(false)));
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(list->rows()->rows().size(), 2);
        list->search(QStringLiteral("  bếp "));
        QTRY_COMPARE(list->runningActions(), 0);
        const test::RecordedRequest asked = page->server.requestsTo("GET", ProcessingAreaUrl::list).last();
        QCOMPARE(asked.query.queryItemValue("name", QUrl::FullyDecoded), QStringLiteral("bếp"));
        QCOMPARE(asked.query.queryItemValue("comId"), QStringLiteral("2001"));
        QCOMPARE(asked.query.queryItemValue("size"), QStringLiteral("10"));
        // "setting" and "active" go as bare keys: no filter.
        QVERIFY(asked.rawQuery.split('&').contains("setting"));
        QVERIFY(asked.rawQuery.split('&').contains("active"));
    }

    void offlineTheListLoadsNothingAndItsIndicatorsEnd() {
        page->link.set(false);
        test::await(page->connectivity.checkConnect(false));
        QVERIFY(page->connectivity.isOffline());
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(false)));
        QTRY_COMPARE(list->runningActions(), 0);
        list->loadMore();
        list->refresh();
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("GET", ProcessingAreaUrl::list).size(), 0);
        QVERIFY(!list->isRefreshing());
        QVERIFY(!list->isLoadingMore());
        QCOMPARE(list->pageIndex(), 0);
    }

    void aRefusedFirstPageKeepsTheRowsAndSaysWhy() {
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(false)));
        QTRY_COMPARE(list->runningActions(), 0);
        page->server.on("GET", ProcessingAreaUrl::list,
                        test::FakeReply::json(200, writeReply(false, "Hết phiên")));
        list->refresh();
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(list->rows()->rows().size(), 2);
        QCOMPARE(shown("snackBar"), QStringList{"Hết phiên"});
        QVERIFY(!list->isRefreshing());
    }

    // Every pull asks the next page number: an empty page raises the page index each time.
    void anEmptyNextPageRaisesThePageIndex() {
        page->server.on("GET", ProcessingAreaUrl::list + "?page=2",
                        test::FakeReply::json(200, listReply({})));
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(false)));
        QTRY_COMPARE(list->runningActions(), 0);
        for (int pull = 1; pull <= 2; ++pull) {
            list->loadMore();
            QTRY_COMPARE(list->runningActions(), 0);
            QCOMPARE(page->server.requestsTo("GET", ProcessingAreaUrl::list)
                         .constLast()
                         .query.queryItemValue("page"),
                     QString::number(pull));
            QCOMPARE(list->pageIndex(), pull);
            QVERIFY(list->isEndOfList());
            QCOMPARE(list->rows()->rows().size(), 2);
        }
    }

    void aDeletedAreaLeavesTheListWithoutAReload() {
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(false)));
        QTRY_COMPARE(list->runningActions(), 0);
        const int asked = int(page->server.requestsTo("GET", ProcessingAreaUrl::list).size());
        list->onDeleteArea(1);
        QCOMPARE(list->rows()->rows().size(), 1);
        QCOMPARE(list->rows()->at(0).area.id, 2);
        QCOMPARE(page->server.requestsTo("GET", ProcessingAreaUrl::list).size(), asked);
    }

    void aRowOpensItsFormByLayout_data() { test::layouts(); }
    void aRowOpensItsFormByLayout() {
        QFETCH(bool, tablet);
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(tablet)));
        QTRY_COMPARE(list->runningActions(), 0);
        list->openAt(0);
        QTRY_COMPARE(list->runningActions(), 0);
        if (tablet) {
            auto* detail = qobject_cast<ProcessingAreaDetailCtrlImp*>(list->detail());
            QVERIFY(detail);
            QTRY_COMPARE(detail->runningActions(), 0);
            QVERIFY(!detail->showDefaultScreen());
            QCOMPARE(detail->nameController()->text(), QStringLiteral("Bếp nóng"));
            QCOMPARE(detail->listProductOfArea().size(), 3);
            QVERIFY(page->navigator.currentRoute() != RoutePageProcessingArea::processingAreaDetail);
        } else {
            QVERIFY(!list->detail());
            QTRY_COMPARE(page->navigator.currentRoute(), RoutePageProcessingArea::processingAreaDetail);
        }
    }

    void theTabletFormStartsWithItsHintUnlessAskedForANewArea_data() {
        QTest::addColumn<bool>("showDefaultScreen");
        QTest::newRow("from the home page") << true;
        QTest::newRow("from the product editor") << false;
    }
    void theTabletFormStartsWithItsHintUnlessAskedForANewArea() {
        QFETCH(bool, showDefaultScreen);
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(true), showDefaultScreen));
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(list->detail()->showDefaultScreen(), showDefaultScreen);
        QVERIFY(!list->detail()->hasArea());
    }

    // ---- the form -----------------------------------------------------------------------------

    void unsavedChanges_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changed");
        QTest::newRow("new area with a name") << false << "rename" << false;
        QTest::newRow("untouched") << true << "" << false;
        QTest::newRow("renamed") << true << "rename" << true;
        QTest::newRow("spaces around the name") << true << "pad" << false;
        QTest::newRow("a product removed") << true << "remove" << true;
        QTest::newRow("another product set") << true << "swap" << true;
        QTest::newRow("reordered") << true << "reorder" << false;
    }
    void unsavedChanges() {
        QFETCH(bool, existing);
        QFETCH(QString, change);
        QFETCH(bool, changed);
        auto* ctrl = form(existing ? std::optional<AreaModel>(areaOf(1, "Bếp nóng")) : std::nullopt);
        QList<ProductAreaModel> products = ctrl->listProductOfArea();
        if (change == "rename")
            ctrl->nameController()->setText("Bếp lạnh");
        else if (change == "pad")
            ctrl->nameController()->setText("  Bếp nóng ");
        else if (change == "remove")
            ctrl->deleteProductArea(12);
        else if (change == "swap") {
            products.replace(0, ProductAreaModel::fromJson(productJson(99, 999, "Khác")));
            ctrl->updateListProductOfArea(products);
        } else if (change == "reorder") {
            std::reverse(products.begin(), products.end());
            ctrl->updateListProductOfArea(products);
        }
        QCOMPARE(ctrl->isDataChanged(), changed);
    }

    void theLastProductOfAnExistingAreaStays() {
        page->server.on(
            "GET", ProcessingAreaUrl::find + "/1",
            test::FakeReply::json(200, detailReply(areaJson(1, "Bếp nóng"), {productJson(11, 101, "Phở")})));
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        ctrl->deleteProductArea(11);
        QCOMPARE(ctrl->listProductOfArea().size(), 1);
        QCOMPARE(shown("snackBar"),
                 QStringList{kmt::tr("processingArea_cannotDeleleLastProduct", {{"productName", "Phở"}})});
    }

    void aNewAreaMayLoseItsLastProductButNotSaveWithout() {
        auto* ctrl = form(std::nullopt);
        ctrl->updateListProductOfArea({ProductAreaModel::fromJson(productJson(11, 101, "Phở"))});
        ctrl->deleteProductArea(11);
        QVERIFY(ctrl->listProductOfArea().isEmpty());
        ctrl->nameController()->setText("Bếp mới");
        QVERIFY(!ctrl->createUpdateArea());
        QCOMPARE(shown("snackBar"), QStringList{kmt::tr("processingArea_listProductMustNotBeEmpty")});
        QCOMPARE(page->server.requestsTo("POST", ProcessingAreaUrl::create).size(), 0);
    }

    void oneRowsDeleteRemovesEveryProductWithItsId() {
        auto* ctrl = form(std::nullopt);
        ctrl->updateListProductOfArea({ProductAreaModel::fromJson(productJson(11, 101, "Phở")),
                                       ProductAreaModel::fromJson(productJson(12, 102, "Bún")),
                                       ProductAreaModel::fromJson(productJson(11, 103, "Phở gà"))});
        ctrl->deleteProductAt(0);
        confirmLast();
        QCOMPARE(names(ctrl->listProductOfArea()), QStringList{"Bún"});
        QCOMPARE(ctrl->shown()->rows().size(), 1);
    }

    void aBlankNameFailsTheCheck() {
        const kmt::test::MapTranslator texts({{"processingArea_areaName", QStringLiteral("Tên khu vực")},
                                              {"bills_errorEmpty", QStringLiteral(" không được để trống!")}});
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        ctrl->nameController()->setText("   ");
        QVERIFY(!ctrl->createUpdateArea());
        QCOMPARE(ctrl->nameError(), QStringLiteral("Tên khu vực không được để trống!"));
        QCOMPARE(page->server.requestsTo("POST", ProcessingAreaUrl::update).size(), 0);
    }

    void theSaveSendsTheTrimmedNameAndTheProductsInOrder() {
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        ctrl->nameController()->setText("  Bếp chính ");
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto sent = page->server.requestsTo("POST", ProcessingAreaUrl::update);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(
            sent.first().body,
            QByteArray(
                R"({"id":1,"comId":2001,"name":"Bếp chính","setting":1,"active":1,"listProduct":[101,102,103]})"));
        QCOMPARE(shown("snackBar"), QStringList{"Đã lưu"});
        QCOMPARE(page->feedback.callsOf("snackBar").first().isSuccess, std::optional<bool>(true));
    }

    // A save or delete the server accepts without a message says the action's own success, in
    // green; never the generic failure text.
    void anAcceptedWriteWithoutAMessageShowsItsOwnSuccess_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QString>("text");
        QTest::newRow("save, the server's text") << false << true << "Đã lưu";
        QTest::newRow("save, no message") << false << false << kmt::tr("processingArea_saveSuccess");
        QTest::newRow("delete, the server's text") << true << true << "Đã lưu";
        QTest::newRow("delete, no message") << true << false << kmt::tr("processingArea_deleteSuccess");
    }
    void anAcceptedWriteWithoutAMessageShowsItsOwnSuccess() {
        QFETCH(bool, remove);
        QFETCH(bool, withMessage);
        QFETCH(QString, text);
        QJsonObject accepted = writeReply(true, "Đã lưu");
        if (!withMessage)
            accepted["message"] = QJsonArray{};
        page->server.on("POST", ProcessingAreaUrl::update, test::FakeReply::json(200, accepted));
        page->server.on("POST", ProcessingAreaUrl::remove + "/1", test::FakeReply::json(200, accepted));
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        if (remove) {
            ctrl->remove();
            confirmLast();
        } else {
            ctrl->save();
        }
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(shown("snackBar"), QStringList{text});
        QVERIFY(text != kmt::BaseController::failureTextOf({}));
        QCOMPARE(page->feedback.callsOf("snackBar").first().isSuccess, std::optional<bool>(true));
    }

    void aNewAreaIsCreatedAsAnActivePrinterArea() {
        auto* ctrl = form(std::nullopt);
        ctrl->nameController()->setText("Quầy bánh");
        ctrl->updateListProductOfArea({ProductAreaModel::fromJson(productJson(11, 101, "Bánh"))});
        ctrl->save();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        const auto sent = page->server.requestsTo("POST", ProcessingAreaUrl::create);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(
            sent.first().body,
            QByteArray(
                R"({"id":null,"comId":2001,"name":"Quầy bánh","setting":0,"active":1,"listProduct":[101]})"));
    }

    void aSaveOrDeleteWhileLoadingDoesNothing() {
        page->server.on("GET", ProcessingAreaUrl::find + "/1",
                        test::FakeReply::json(200, detailReply(areaJson(1, "Bếp nóng"), drinks()), 400));
        auto* ctrl =
            page->start(new ProcessingAreaDetailCtrlImp(servicesFor(false), areaOf(1, "Bếp nóng"), false));
        QVERIFY(ctrl->isLoading());
        QVERIFY(!ctrl->createUpdateArea());
        ctrl->deleteArea();
        QCOMPARE(page->feedback.callsOf("confirm").size(), 0);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("POST", ProcessingAreaUrl::update).size(), 0);
    }

    void oneSaveAtATime() {
        page->server.on("POST", ProcessingAreaUrl::update,
                        test::FakeReply::json(200, writeReply(true, "Đã lưu"), 300));
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        QVERIFY(ctrl->createUpdateArea());
        QVERIFY(!ctrl->createUpdateArea());
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("POST", ProcessingAreaUrl::update).size(), 1);
    }

    void aLateReplyForAnEarlierAreaChangesNothing() {
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(true)));
        QTRY_COMPARE(list->runningActions(), 0);
        auto* detail = qobject_cast<ProcessingAreaDetailCtrlImp*>(list->detail());
        page->server.on("GET", ProcessingAreaUrl::find + "/1",
                        test::FakeReply::json(200, detailReply(areaJson(1, "Bếp nóng"), drinks()), 400));
        page->server.on("GET", ProcessingAreaUrl::find + "/2",
                        test::FakeReply::json(200, detailReply(areaJson(2, "Quầy đồ uống"),
                                                               {productJson(31, 301, "Cà phê", 2)})));
        detail->selectArea(areaOf(1, "Bếp nóng"));
        detail->selectArea(areaOf(2, "Quầy đồ uống"));
        QTRY_COMPARE(detail->runningActions(), 0);
        QCOMPARE(detail->nameController()->text(), QStringLiteral("Quầy đồ uống"));
        QCOMPARE(names(detail->listProductOfArea()), QStringList{"Cà phê"});
    }

    void aSearchWithoutAccentsFindsAccentedNames() {
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        ctrl->search(QStringLiteral(" do UONG "));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(names(ctrl->shown()->rows()), QStringList{"Đồ uống có ga"});
        // The filter never changes what is saved.
        QCOMPARE(ctrl->createUpdateRequest().listProduct, (QList<qint64>{101, 102, 103}));
        ctrl->search(QString());
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->shown()->rows().size(), 3);
    }

    void theWorkerDecodesTheDetailAsTheGuiThreadWould() {
        QJsonArray many;
        for (int i = 0; i < 300; ++i)
            many.append(productJson(1000 + i, 5000 + i, QStringLiteral("Món số %1").arg(i)));
        const QJsonObject body = detailReply(areaJson(1, "Bếp nóng"), many);
        page->server.on("GET", ProcessingAreaUrl::find + "/1", test::FakeReply::json(200, body));
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        const auto inline_ = ProcessingAreaDetailRepository::decodeDetail(body);
        QCOMPARE(ctrl->listProductOfArea(), inline_.data->processingAreaProductItemResponses);
        QCOMPARE(ctrl->listProductOfArea().size(), 300);
        QCOMPARE(ctrl->listProductOfArea().at(7).searchName, QStringLiteral("mon so 7"));
    }

    void aDeleteTellsTheListAndShowsTheHintAgain() {
        auto* list = page->start(new ProcessingAreaCtrlImp(servicesFor(true)));
        QTRY_COMPARE(list->runningActions(), 0);
        auto* detail = qobject_cast<ProcessingAreaDetailCtrlImp*>(list->detail());
        list->openAt(0);
        QTRY_COMPARE(detail->runningActions(), 0);
        detail->remove();
        confirmLast();
        QTRY_COMPARE(detail->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("POST", ProcessingAreaUrl::remove + "/1").size(), 1);
        QCOMPARE(list->rows()->rows().size(), 1);
        QVERIFY(detail->showDefaultScreen());
        QVERIFY(!detail->hasArea());
        QVERIFY(page->feedback.callsOf("confirm").first().text ==
                "processingArea_messageDeleteAreaHasProduct");
    }

    // ---- the picker ---------------------------------------------------------------------------

    void thePickerTicksByProductUnitAcrossSearches() {
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        ctrl->openAddProductBottomSheet();
        auto* picker = qobject_cast<AddProductProcessingAreaCtrlImp*>(ctrl->picker());
        QVERIFY(picker);
        QTRY_COMPARE(picker->runningActions(), 0);
        const auto asked = page->server.requestsTo("GET", ProcessingAreaUrl::products).last();
        QCOMPARE(asked.query.queryItemValue("isCountAll"), QStringLiteral("true"));
        QCOMPARE(asked.query.queryItemValue("size"), QStringLiteral("10"));
        // 101 is in the area (another record of it); 201 and 202 are not.
        QVERIFY(picker->rows()->at(0).isSelected);
        QVERIFY(!picker->rows()->at(1).isSelected);
        picker->toggleAt(1); // 201 ticked
        picker->search(QStringLiteral("bánh"));
        QTRY_COMPARE(picker->runningActions(), 0);
        QCOMPARE(page->server.requestsTo("GET", ProcessingAreaUrl::products)
                     .last()
                     .query.queryItemValue("keyword", QUrl::FullyDecoded),
                 QStringLiteral("bánh"));
        QVERIFY(picker->rows()->at(1).isSelected);
        QVERIFY(!picker->rows()->at(2).isSelected);
        picker->toggleAt(2); // 202 ticked
        picker->toggleAt(0); // 101 unticked
        picker->submit();
        QVERIFY(!ctrl->pickerOpen());
        // Newest first, then what was there, in its order.
        QList<qint64> units;
        for (const ProductAreaModel& product : ctrl->listProductOfArea())
            units.append(product.productProductUnitId);
        QCOMPARE(units, (QList<qint64>{202, 201, 102, 103}));
        // The picker's record stands in the form.
        QCOMPARE(ctrl->listProductOfArea().first().id, 23);
        QVERIFY(ctrl->isDataChanged());
    }

    void unselectAllThenDoneLeavesNothingToSave() {
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        ctrl->openAddProductBottomSheet();
        auto* picker = qobject_cast<AddProductProcessingAreaCtrlImp*>(ctrl->picker());
        QTRY_COMPARE(picker->runningActions(), 0);
        picker->unSelectAll();
        QVERIFY(!picker->rows()->at(0).isSelected);
        picker->submit();
        QVERIFY(ctrl->listProductOfArea().isEmpty());
        QVERIFY(!ctrl->createUpdateArea());
        QCOMPARE(shown("snackBar"), QStringList{kmt::tr("processingArea_listProductMustNotBeEmpty")});
    }

    void closingThePickerLeavesTheFormAlone() {
        auto* ctrl = form(areaOf(1, "Bếp nóng"));
        ctrl->openAddProductBottomSheet();
        auto* picker = qobject_cast<AddProductProcessingAreaCtrlImp*>(ctrl->picker());
        QTRY_COMPARE(picker->runningActions(), 0);
        picker->unSelectAll();
        ctrl->closePicker();
        QCOMPARE(ctrl->listProductOfArea().size(), 3);
        QVERIFY(!ctrl->isDataChanged());
    }
};

QTEST_MAIN(TestProcessingAreas)
#include "tst_processing_areas.moc"
