// The product editor's choices against a server on loopback: the product groups and the toppings
// with their picking sheets, the processing-area picker (in the product editor and in the
// conversion-unit editor), and what the editor's load, reset and save take from them. Pages the
// controllers open are stand-ins on the fixture's navigator, answered by the test.

#include "kmt_feat_product/controller/group_of_product_ctrl.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_processing_area_ctrl.h"
#include "kmt_feat_product/controller/product_unit_ctrl.h"
#include "kmt_feat_product/controller/topping_of_product_ctrl.h"
#include "kmt_feat_product/controller/unit_of_product_ctrl.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

// The fake server answers by method and path, so each constant must match the request exactly. The
// trailing 5 here is the product id that editor() opens by default; a test that opens another id
// needs its own reply.
const QString choiceByIdPath = QStringLiteral("/api/client/page/product/by-id/5");
const QString choiceUpdatePath = QStringLiteral("/api/client/page/product/update1");
const QString choiceCreatePath = QStringLiteral("/api/client/page/product/create1");
const QString choiceGroupsPath = QStringLiteral("/api/client/page/product-group/get-with-paging");
const QString choiceToppingsPath = QStringLiteral("/api/client/page/product/get-all-product-topping");
const QString choiceAreasPath = QStringLiteral("/api/client/page/processing-area/get-with-paging");
const QString choiceUnitsPath = QStringLiteral("/api/client/page/product/get-all-product-unit");

// The id ends up in the chips, the ticked rows and the saved "groups" parts; the name is what the
// chips show.
QJsonObject choiceGroup(qint64 id, const QString& name) {
    return {{"id", id}, {"name", name}, {"description", ""}};
}

// isTopping tells a single topping (true) from a topping group (false). The save has to send the
// flag back with the id, so 460 and 501 differ in it on purpose.
QJsonObject choiceTopping(qint64 id, const QString& name, bool isTopping) {
    return {{"id", id}, {"name", name}, {"imageUrl", ""}, {"salePrice", 5000}, {"isTopping", isTopping}};
}

QJsonObject choiceArea(qint64 id, const QString& name) {
    return {{"id", id}, {"name", name}};
}

// Product 5 in groups 3 and 7 (group 3 listed twice by the server), with topping 460 and topping
// group 501, prepared in area 2.
QJsonObject choiceProduct() {
    // Topping 460 is repeated as well as group 3, so the load has to drop duplicates in both
    // lists: 3, 7, 3 becomes 3, 7 and 460, 501, 460 becomes 460, 501.
    return {{"id", 5},
            {"name", "Trà sữa"},
            {"unitId", 1},
            {"unit", "Ly"},
            {"salePrice", 30000},
            {"groups", QJsonArray{choiceGroup(3, "Trà"), choiceGroup(7, "Sữa"), choiceGroup(3, "Trà")}},
            {"toppings", QJsonArray{choiceTopping(460, "Kem cheese", true), choiceTopping(501, "Thêm", false),
                                    choiceTopping(460, "Kem cheese", true)}},
            {"processingArea", choiceArea(2, "Bếp")},
            {"conversionUnits", QJsonArray{}}};
}

// The parts of a multipart body named `name`, in their order.
QStringList choiceParts(const QByteArray& body, const QString& name) {
    // An absent part gives an empty list, while a part with no content gives a list holding one
    // empty string. The save test relies on that difference.
    QStringList out;
    // Matches a part whose header ends with the name and is followed at once by the blank line, so
    // a part with more header text after the name is passed over. The value runs up to the next
    // carriage return: a "groups" part holding 3 yields "3". The name goes into the pattern
    // unescaped and must hold no regular-expression characters.
    const QRegularExpression part(QStringLiteral("name=\"%1\"\\r\\n\\r\\n([^\\r]*)\\r\\n").arg(name));
    // The match iterator keeps its own shared copy of the decoded text, so the temporary string
    // may end with the loop's initialiser.
    for (auto it = part.globalMatch(QString::fromUtf8(body)); it.hasNext();)
        out.append(it.next().captured(1));
    return out;
}

} // namespace

// Drives the real controllers against the fixture's fake server and navigator. Qt Test runs each
// private slot as a test, once per row where a slot of the same name ending in _data supplies
// rows, with init() and cleanup() around each run. Tests act on a controller, wait with settle()
// until no action is running, and then compare its state and the requests the server recorded.
// Expected values come from choiceProduct() and the replies set in init(), so changing those
// changes many tests.
class TestProductChoices : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // The arguments the processing-area pages were last opened with.
    QVariantMap areaPageArgs;

    // Starts a product editor and returns it once its opening requests are done. Tests that need
    // other replies for the opening must register them before calling this. Route id 0 stands for
    // a new product.
    ProductDetailCtrlImp* editor(qint64 routeId = 5, bool tablet = false) {
        auto* ctrl = page->start(new ProductDetailCtrlImp(page->services(tablet), routeId));
        // QTRY_COMPARE leaves its function with a plain return, which would not compile in a
        // function returning a pointer, hence the void lambda. On a timeout the failure is
        // recorded but the controller is still returned.
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    // Call it after the step that starts the work: with no action running it passes at once. A
    // timeout is recorded as a failure here, but the calling test goes on.
    void settle(BaseController* ctrl) { QTRY_COMPARE(ctrl->runningActions(), 0); }

    // Answers the page on top of the navigator once it is there.
    void answerTop(const QString& route, const QVariant& result) {
        // The page opens asynchronously, so closing before it is on top would hit the wrong page.
        // If it does not come, the macro returns and back() is not called.
        QTRY_COMPARE(page->navigator.currentRoute(), route);
        page->navigator.back(result);
    }

    // Keeps the list's order, so comparisons also check the order of the chips. A group without an
    // id shows up as 0 instead of being skipped.
    static QList<qint64> groupIds(const QList<ProductGroupModel>& groups) {
        QList<qint64> out;
        for (const ProductGroupModel& group : groups)
            out.append(group.id.value_or(0));
        return out;
    }

    // Same reading for toppings: order kept, a missing id as 0.
    static QList<qint64> toppingIds(const QList<ToppingOfProductResponseList>& toppings) {
        QList<qint64> out;
        for (const ToppingOfProductResponseList& topping : toppings)
            out.append(topping.id.value_or(0));
        return out;
    }

    // Gives ids in row order, not in the order they were ticked; compare with the chips only after
    // sorting or when both orders agree.
    static QList<qint64> tickedRows(const QList<PickRow>& rows) {
        QList<qint64> out;
        for (const PickRow& row : rows)
            if (row.isSelected)
                out.append(row.id);
        return out;
    }

    // The controllers take row positions while the tests name ids, and a row's position changes
    // with a search or another page. Gives -1 when the id is not in the list shown.
    static int rowOf(const QList<PickRow>& rows, qint64 id) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).id == id)
                return i;
        return -1;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        // A new fixture for each run, data rows included, so replies that one test replaces and
        // requests it sends do not reach the next.
        page = std::make_unique<test::PageFixture>();
        // The user and the company share one id, which the area picker's query must carry as
        // comId=2001.
        page->appInfor.lastUser.comId = 2001;
        page->appInfor.lastCompany.id = 2001;
        // These are the default replies. A test registers the same method and path again to
        // replace one, before the request it is meant for.
        page->server.on("GET", choiceUnitsPath, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        page->server.on("GET", choiceByIdPath, test::FakeReply::json(200, test::accepted(choiceProduct())));
        page->server.on("PUT", choiceUpdatePath, test::FakeReply::json(200, test::accepted(choiceProduct())));
        page->server.on("POST", choiceCreatePath, test::FakeReply::json(200, test::accepted()));
        // A create first reads the products under its barcode: none.
        page->server.on("GET", QStringLiteral("/api/client/page/product/category-get-with-paging"),
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        // The product's groups 3 and 7 are in the list along with 5, which is the one left for
        // tests to tick.
        page->server.on(
            "GET", choiceGroupsPath,
            test::FakeReply::json(200, test::accepted(QJsonArray{choiceGroup(3, "Trà"), choiceGroup(7, "Sữa"),
                                                                 choiceGroup(5, "Bánh")})));
        // The query part narrows the match to requests carrying that keyword, given
        // percent-encoded as UTF-8 (á is C3 A1). The reply has group 5 alone, so during this
        // search the picks 3 and 7 are out of sight.
        page->server.on("GET", choiceGroupsPath + "?keyword=B%C3%A1nh",
                        test::FakeReply::json(200, test::accepted(QJsonArray{choiceGroup(5, "Bánh")})));
        // The second page is empty, so the three groups above are the whole list unless a test
        // says otherwise.
        page->server.on("GET", choiceGroupsPath + "?page=1",
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        // 460 and 501 are already on the product; 502 is the one free to tick.
        page->server.on(
            "GET", choiceToppingsPath,
            test::FakeReply::json(200, test::accepted(QJsonArray{choiceTopping(460, "Kem cheese", true),
                                                                 choiceTopping(501, "Thêm", false),
                                                                 choiceTopping(502, "Thạch", false)})));
        // This search leaves 502 alone in the list and hides the attached 460 and 501.
        page->server.on(
            "GET", choiceToppingsPath + "?keyword=Th%E1%BA%A1ch",
            test::FakeReply::json(200, test::accepted(QJsonArray{choiceTopping(502, "Thạch", false)})));
        // The order matters: row 0 is area 1 and row 1 is area 2, and the picker's tests tap by
        // row number.
        page->server.on("GET", choiceAreasPath,
                        test::FakeReply::json(200, test::accepted(QJsonArray{choiceArea(1, "Quầy pha chế"),
                                                                             choiceArea(2, "Bếp")})));
        const QUrl blank(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
        // A marker that no test expects. The phone case expects an empty map, which an untouched
        // member would match by accident if it started out empty.
        areaPageArgs = {{"opened", false}};
        // Builds a plain controller for the area pages and keeps the arguments they were opened
        // with, so a test can check the call without the real pages.
        const auto recordArgs = [this](Registry&, const QVariantMap& args) -> BaseController* {
            areaPageArgs = args;
            return new BaseController();
        };
        // The first three routes need no recorder: tests wait for them by route name and close
        // them with an answer.
        page->navigator.addRoutes({{RoutePageProduct::productProcessingArea, blank},
                                   {RoutePageProduct::libraryDetail, blank},
                                   {RoutePageProduct::productToppingDetail, blank},
                                   {QString(route_names::processingAreaList), blank, {}, recordArgs},
                                   {QString(route_names::processingAreaDetail), blank, {}, recordArgs}});
    }
    // Controllers started through the fixture must not be used after this; init() builds the next
    // one.
    void cleanup() { page.reset(); }

    // ---- the editor's load and save ------------------------------------------------------------

    void aLoadedProductShowsEachGroupAndToppingOnce() {
        auto* ctrl = editor();
        // Both lists keep the first occurrence of a repeated id and the server's order.
        QCOMPARE(groupIds(ctrl->groups()->chosenGroups), (QList<qint64>{3, 7}));
        QCOMPARE(toppingIds(ctrl->toppings()->listToppingOfProduct), (QList<qint64>{460, 501}));
        QCOMPARE(ctrl->processingAreaName(), QStringLiteral("Bếp"));
        // The rows handed to the view must agree with the chosen groups, so the repeated group
        // must not come back as a third chip.
        QCOMPARE(ctrl->groups()->chosenGroupRows().size(), 2);
    }

    // The start asks the groups' first page and the topping offer beside the product, before any
    // sheet opens; the overlay stays until the last of them has come, a refused one included.
    void theStartLoadsTheGroupsAndTheOfferBesideTheProduct_data() {
        // Both rows hold the offer back; they differ in whether it then succeeds. A refusal has to
        // release the overlay just as a success does.
        QTest::addColumn<bool>("offerRefused");
        QTest::newRow("the offer comes last") << false;
        QTest::newRow("the offer is refused last") << true;
    }
    void theStartLoadsTheGroupsAndTheOfferBesideTheProduct() {
        QFETCH(bool, offerRefused);
        const QJsonObject offer = offerRefused
                                      ? test::refused("Lỗi")
                                      : test::accepted(QJsonArray{choiceTopping(460, "Kem cheese", true)});
        // Replaces the default offer with a late one, so that the groups and the product arrive
        // while it is still outstanding.
        page->server.on("GET", choiceToppingsPath, test::FakeReply::json(200, offer, 1500));
        // Started directly and not through editor(), which would wait for the offer and miss the
        // state in between.
        auto* ctrl = page->start(new ProductDetailCtrlImp(page->services(false), 5));
        QVERIFY(ctrl->isLoadingOverlay());
        QTRY_COMPARE(ctrl->groups()->rows().size(), 3);
        QTRY_VERIFY(ctrl->product.has_value());
        // Groups and product are in by now but the offer is not. An overlay tied to the product's
        // reply alone would already be gone here.
        QVERIFY(ctrl->isLoadingOverlay());
        settle(ctrl);
        QVERIFY(!ctrl->isLoadingOverlay());
        // A refused offer leaves the topping list empty and does not disturb the rest of the form.
        QCOMPARE(ctrl->toppings()->rows().size(), offerRefused ? 0 : 1);
        const auto groupPages = page->server.requestsTo("GET", choiceGroupsPath);
        // Exactly one request, for page 0: the groups must not be asked a second time when the
        // product arrives.
        QCOMPARE(groupPages.size(), 1);
        QCOMPARE(groupPages.first().query.queryItemValue("page"), QStringLiteral("0"));
        QCOMPARE(page->server.requestsTo("GET", choiceToppingsPath).size(), 1);
        // The product still filled the form.
        QCOMPARE(groupIds(ctrl->groups()->chosenGroups), (QList<qint64>{3, 7}));
    }

    // Groups travel as one part per id, the toppings as a single JSON text, and the area as one
    // part with its id. With nothing chosen, the groups and the area have no part at all, but the
    // toppings are still sent as "[]".
    void theSaveSendsGroupsToppingsAndAreaAsChosen_data() {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("toppings");
        QTest::addColumn<QStringList>("area");
        // The toppings are compared as text, so key order and spacing count. Groups 3, 7, 3 from
        // the server go out as 3, 7.
        QTest::newRow("the loaded product's")
            << false << QStringList{"3", "7"}
            << R"([{"id":460,"isTopping":true},{"id":501,"isTopping":false}])" << QStringList{"2"};
        QTest::newRow("a new product: none, and an empty list")
            << true << QStringList{} << "[]" << QStringList{};
    }
    void theSaveSendsGroupsToppingsAndAreaAsChosen() {
        QFETCH(bool, reset);
        QFETCH(QStringList, groups);
        QFETCH(QString, toppings);
        QFETCH(QStringList, area);
        auto* ctrl = editor();
        if (reset) {
            // The same controller turns from editing product 5 to creating a new one. Nothing
            // loaded for product 5 may remain, or the new product would be saved with its groups,
            // toppings or area.
            ctrl->resetController();
            ctrl->setIsCreate(true);
            QVERIFY(ctrl->groups()->chosenGroups.isEmpty());
            QVERIFY(ctrl->toppings()->listToppingOfProduct.isEmpty());
            QCOMPARE(ctrl->processingAreaName(), QString());
        }
        // Filled in for both rows, since the reset form has no product behind it. The values
        // repeat the loaded product's: "30.000" is 30000 with a thousands dot.
        ctrl->setNameText(QStringLiteral("Trà sữa"));
        ctrl->setOutPriceText(QStringLiteral("30.000"));
        // addMore() is what triggers the save here: a PUT for the loaded product, a POST after the
        // switch to create.
        ctrl->addMore();
        settle(ctrl);
        const auto sent =
            page->server.requestsTo(reset ? "POST" : "PUT", reset ? choiceCreatePath : choiceUpdatePath);
        // One request exactly, so a doubled save fails before the parts are read.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(choiceParts(sent.first().body, "groups"), groups);
        QCOMPARE(choiceParts(sent.first().body, "toppings"), QStringList{toppings});
        // An empty expected list means no "processingArea" part was sent, not a part with an empty
        // value.
        QCOMPARE(choiceParts(sent.first().body, "processingArea"), area);
    }

    // ---- groups ---------------------------------------------------------------------------------

    // Steps: "open", "tick:<id>" (flips the row), "search:<text>", "unselect", "done",
    // "dismiss" (the sheet closes without done), "chip:<id>" (a chip's tap).
    void theGroupSheetAppliesOnlyOnDone_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qint64>>("chips");
        // A newly ticked group goes to the end of the chips, hence 3, 7, 5.
        QTest::newRow("tick then done") << QStringList{"open", "tick:5", "done"} << QList<qint64>{3, 7, 5};
        QTest::newRow("untick then done") << QStringList{"open", "tick:3", "done"} << QList<qint64>{7};
        QTest::newRow("untick then dismiss")
            << QStringList{"open", "tick:3", "dismiss"} << QList<qint64>{3, 7};
        // Removing a chip works on the chosen groups directly and needs neither the sheet nor
        // done.
        QTest::newRow("chip tap") << QStringList{"chip:3"} << QList<qint64>{7};
        // The search lists group 5 alone, yet unselect must also clear 3 and 7, which are not in
        // the rows at that moment. Done then leaves no chip.
        QTest::newRow("unselect-all during a search drops the hidden picks")
            << QStringList{"open", "search:Bánh", "unselect", "done"} << QList<qint64>{};
        // The tick on 5 is made in the narrowed list, and the empty search brings the full list
        // back. Picks are kept apart from the rows shown, so done gives 3, 7, 5.
        QTest::newRow("ticks survive a search")
            << QStringList{"open", "search:Bánh", "tick:5", "search:", "done"} << QList<qint64>{3, 7, 5};
    }
    void theGroupSheetAppliesOnlyOnDone() {
        QFETCH(QStringList, steps);
        QFETCH(QList<qint64>, chips);
        auto* ctrl = editor();
        GroupOfProductCtrlImp* groups = ctrl->groups();
        QSignalSpy opened(groups, &GroupOfProductCtrl::sheetRequested);
        // "dismiss" has no branch below: closing without done means that
        // showProductGroupIsSelect() is not called.
        for (const QString& step : steps) {
            // Takes what follows the first colon: "tick:5" gives "5", while "search:" and "open"
            // give an empty text, which for a search means the full list.
            const QString arg = step.section(u':', 1);
            if (step == u"open") {
                groups->onTapProductGroup();
                // The rows come from the server, so a tick has to wait for them.
                settle(groups);
            } else if (step.startsWith(u"tick:")) {
                const int row = rowOf(groups->rows(), arg.toLongLong());
                QVERIFY(row >= 0);
                // The call takes the wanted state, not a toggle, so the test passes the opposite
                // of the present one.
                groups->selectProductGroup(row, !groups->rows().at(row).isSelected);
            } else if (step.startsWith(u"search:")) {
                groups->search(arg);
                settle(groups);
            } else if (step == u"unselect") {
                groups->unSelectAllProductGroup();
            } else if (step == u"done") {
                groups->showProductGroupIsSelect();
            } else if (step.startsWith(u"chip:")) {
                // Takes the chip's position, not the group's id: "chip:3" becomes position 0.
                groups->removeChosenGroup(int(groupIds(groups->chosenGroups).indexOf(arg.toLongLong())));
            }
        }
        QCOMPARE(groupIds(groups->chosenGroups), chips);
        // One opening, one request for the sheet. The chip-tap row does not open the sheet before
        // this point.
        if (steps.contains(u"open"))
            QCOMPARE(opened.size(), 1);
        // The next opening starts again from the chips.
        groups->onTapProductGroup();
        // After a dismissed untick of 3, this opening has to show 3 and 7 ticked again; the
        // abandoned picks must not carry over.
        settle(groups);
        QList<qint64> ticked = tickedRows(groups->rows());
        // Rows follow the list and chips follow the order of picking, so both are sorted and only
        // membership is compared.
        std::sort(ticked.begin(), ticked.end());
        QList<qint64> expected = chips;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(ticked, expected);
    }

    void aGroupOnALaterPageIsTickedWhenItArrives() {
        // Group 7, chosen on the product, is left off the first page, so its tick cannot show
        // until page 1 is loaded.
        page->server.on("GET", choiceGroupsPath,
                        test::FakeReply::json(
                            200, test::accepted(QJsonArray{choiceGroup(3, "Trà"), choiceGroup(5, "Bánh")})));
        page->server.on("GET", choiceGroupsPath + "?page=1",
                        test::FakeReply::json(200, test::accepted(QJsonArray{choiceGroup(7, "Sữa")})));
        auto* ctrl = editor();
        GroupOfProductCtrlImp* groups = ctrl->groups();
        groups->onTapProductGroup();
        settle(groups);
        // Group 7 is still chosen although no row shows it.
        QCOMPARE(tickedRows(groups->rows()), (QList<qint64>{3}));
        groups->loadMore();
        settle(groups);
        QCOMPARE(groups->pageIndex(), 1);
        // The rows are now 3, 5, 7. The new row is ticked from the kept picks.
        QCOMPARE(tickedRows(groups->rows()), (QList<qint64>{3, 7}));
        groups->selectProductGroup(rowOf(groups->rows(), 5), true);
        groups->showProductGroupIsSelect();
        // Position 2 is Bánh although its row stands before that of group 7: done appends new
        // picks after the existing chips and does not re-sort by row.
        QCOMPARE(groups->chosenGroupRows().at(2).toMap().value("name").toString(), QStringLiteral("Bánh"));
        ctrl->addMore();
        settle(ctrl);
        const auto sent = page->server.requestsTo("PUT", choiceUpdatePath);
        QCOMPARE(sent.size(), 1);
        // The saved order is the chip order, and group 7 is saved although it came with a later
        // page.
        QCOMPARE(choiceParts(sent.first().body, "groups"), (QStringList{"3", "7", "5"}));
    }

    void aRefusedGroupPageLeavesTheRowsAndThePageIndex() {
        auto* ctrl = editor();
        GroupOfProductCtrlImp* groups = ctrl->groups();
        groups->onTapProductGroup();
        settle(groups);
        // Registered after the opening but before loadMore(), the first call here that asks for
        // page 1.
        page->server.on("GET", choiceGroupsPath + "?page=1",
                        test::FakeReply::json(200, test::refused("Lỗi")));
        groups->loadMore();
        settle(groups);
        // The index moves with an accepted page. Had it moved on the refusal, the next pull would
        // skip page 1 and its groups would never be listed.
        QCOMPARE(groups->pageIndex(), 0);
        QCOMPARE(groups->rows().size(), 3);
    }

    void aCompanyWithoutGroupsIsOfferedToMakeOne() {
        // Set before the editor starts, because the opening already reads the first page.
        page->server.on("GET", choiceGroupsPath, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        auto* ctrl = editor();
        QSignalSpy opened(ctrl->groups(), &GroupOfProductCtrl::sheetRequested);
        ctrl->groups()->onTapProductGroup();
        settle(ctrl->groups());
        const auto asked = page->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("productDetail_messageCreateProductGroup"));
        // With nothing to pick from, the question takes the place of the sheet.
        QCOMPARE(opened.size(), 0);
        // Confirming opens the group form; when it closes the sheet opens on the reloaded list.
        page->server.on("GET", choiceGroupsPath,
                        test::FakeReply::json(200, test::accepted(QJsonArray{choiceGroup(9, "Mới")})));
        // Runs what the user's confirmation would run. The new reply above must already be in
        // place, as the reload follows the closing of the form.
        asked.first().action();
        answerTop(RoutePageProduct::libraryDetail, QStringLiteral("ok"));
        settle(ctrl->groups());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(ctrl->groups()->rows().size(), 1);
        // A group just made is listed but not picked; the user still has to tick it.
        QVERIFY(!ctrl->groups()->rows().first().isSelected);
    }

    // On a tablet the new group is made in a sheet over the editor, using a form controller the
    // group controller owns access to, instead of a separate page.
    void aTabletEditorOfItsOwnQuickAddsAGroupInASheet() {
        page->server.on("POST", "/api/client/page/product-group/create",
                        test::FakeReply::json(200, test::accepted(choiceGroup(9, "Mới"))));
        // Granted before the editor is started, so its opening already runs with these
        // permissions.
        page->permission.grantFromLogin(Permission::knownCodes());
        auto* ctrl = editor(0, true);
        GroupOfProductCtrlImp* groups = ctrl->groups();
        QVERIFY(groups->quickAddForm());
        QVERIFY(ctrl->toppings()->quickAddForm());
        QSignalSpy sheet(groups, &GroupOfProductCtrl::quickAddSheetRequested);
        QSignalSpy reopened(groups, &GroupOfProductCtrl::sheetRequested);
        groups->onTapQuickAddProductGroup(false);
        settle(groups);
        QCOMPARE(sheet.size(), 1);
        // The form has to be in create mode before it is filled, so that saving goes to the create
        // path.
        QVERIFY(groups->quickAddForm()->isCreate());
        // The spy must exist before save(), or the signal could be missed.
        QSignalSpy done(groups->quickAddForm(), &ProductGroupDetailCtrl::sheetDone);
        groups->quickAddForm()->setName(QStringLiteral("Mới"));
        groups->quickAddForm()->save(true);
        // The signal follows the server's reply, so it is awaited rather than checked at once.
        QTRY_COMPARE(done.size(), 1);
        // The sheet closed: the group sheet opens (the offer led here) on the reloaded list.
        const qsizetype listed = page->server.requestsTo("GET", choiceGroupsPath).size();
        // The test makes this call where the view would report its sheet as closed. The request
        // count is taken just before it, so the single extra request belongs to this reload.
        groups->quickAddClosed();
        settle(groups);
        QCOMPARE(reopened.size(), 1);
        QCOMPARE(page->server.requestsTo("GET", choiceGroupsPath).size(), listed + 1);
    }

    // ---- toppings -------------------------------------------------------------------------------

    void theToppingSheetAppliesOnlyOnDone_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qint64>>("attached");
        // Same rule as for groups: a new pick goes behind those already attached, giving 460, 501,
        // 502.
        QTest::newRow("tick then done")
            << QStringList{"open", "tick:502", "done"} << QList<qint64>{460, 501, 502};
        QTest::newRow("untick then done") << QStringList{"open", "tick:501", "done"} << QList<qint64>{460};
        QTest::newRow("untick then dismiss")
            << QStringList{"open", "tick:501", "dismiss"} << QList<qint64>{460, 501};
        QTest::newRow("chip tap") << QStringList{"chip:460"} << QList<qint64>{501};
        // Only 502 is listed during the search, yet the hidden 460 and 501 must be cleared too.
        QTest::newRow("unselect-all during a search drops the hidden picks")
            << QStringList{"open", "search:Thạch", "unselect", "done"} << QList<qint64>{};
    }
    void theToppingSheetAppliesOnlyOnDone() {
        QFETCH(QStringList, steps);
        QFETCH(QList<qint64>, attached);
        auto* ctrl = editor();
        ToppingOfProductCtrlImp* toppings = ctrl->toppings();
        for (const QString& step : steps) {
            const QString arg = step.section(u':', 1);
            if (step == u"open") {
                toppings->onTapTopping();
                settle(toppings);
                // Each opening starts with the attached toppings ticked, here both of the
                // product's.
                QCOMPARE(tickedRows(toppings->rows()), (QList<qint64>{460, 501}));
            } else if (step.startsWith(u"tick:")) {
                // Unlike the group call, this one takes no wanted state; it flips the row itself,
                // so the same step ticks 502 and unticks 501.
                toppings->chooseToppingBottomSheet(rowOf(toppings->rows(), arg.toLongLong()));
            } else if (step.startsWith(u"search:")) {
                toppings->search(arg);
                settle(toppings);
            } else if (step == u"unselect") {
                toppings->unSelectAllToppingGroup();
            } else if (step == u"done") {
                toppings->mapFromBottomSheet();
            } else if (step.startsWith(u"chip:")) {
                // By position in the attached list: "chip:460" is position 0.
                toppings->removeTopping(
                    int(toppingIds(toppings->listToppingOfProduct).indexOf(arg.toLongLong())));
            }
        }
        QCOMPARE(toppingIds(toppings->listToppingOfProduct), attached);
        // The opening asked the offer again, for this product.
        const auto asked = page->server.requestsTo("GET", choiceToppingsPath);
        // Checked for rows that opened the sheet, since the last request is then the opening or a
        // search made from it, and both must name the product.
        if (steps.contains(u"open"))
            QCOMPARE(asked.last().query.queryItemValue("id"), QStringLiteral("5"));
    }

    void aNewProductAsksTheOfferWithoutAnIdAndIsOfferedToCreateWhenEmpty() {
        // In place before the start, which already asks for the offer once.
        page->server.on("GET", choiceToppingsPath, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        auto* ctrl = editor(0);
        QSignalSpy opened(ctrl->toppings(), &ToppingOfProductCtrl::sheetRequested);
        ctrl->toppings()->onTapTopping();
        settle(ctrl->toppings());
        // Asked at the start and again by the tap.
        const auto sent = page->server.requestsTo("GET", choiceToppingsPath);
        QCOMPARE(sent.size(), 2);
        // Compared raw to tell a key without a value from one with an empty value: a new product
        // sends a bare "id", while the keyword is present but empty.
        QCOMPARE(sent.last().rawQuery, QStringLiteral("id&keyword="));
        const auto asked = page->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("productDetail_messageCreateTopping"));
        // Confirming opens the topping-group page; when it closes the sheet opens on the new offer.
        page->server.on(
            "GET", choiceToppingsPath,
            test::FakeReply::json(200, test::accepted(QJsonArray{choiceTopping(510, "Mới", false)})));
        asked.first().action();
        // Closed without any result, and the sheet must open all the same: the offer is asked
        // again whatever the page answers.
        answerTop(RoutePageProduct::productToppingDetail, QVariant());
        settle(ctrl->toppings());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(ctrl->toppings()->rows().size(), 1);
    }

    // The offer comes as one whole list, so there is no next page to ask for. A request sent by
    // mistake would be waited for by settle() and show up in the count.
    void pullUpInTheToppingSheetChangesNothing() {
        auto* ctrl = editor();
        ctrl->toppings()->onTapTopping();
        settle(ctrl->toppings());
        const qsizetype asked = page->server.requestsTo("GET", choiceToppingsPath).size();
        ctrl->toppings()->loadMore();
        settle(ctrl->toppings());
        QCOMPARE(page->server.requestsTo("GET", choiceToppingsPath).size(), asked);
        QCOMPARE(ctrl->toppings()->rows().size(), 3);
    }

    // ---- the processing-area picker ------------------------------------------------------------

    void thePickerAsksTenActiveAreasByTheTrimmedName() {
        // Started without an area, as for a product that has none chosen.
        auto* picker = page->start(new ProductProcessingAreaCtrlImp(page->services(true), std::nullopt));
        settle(picker);
        picker->search(QStringLiteral("  Bếp "));
        settle(picker);
        const auto sent = page->server.requestsTo("GET", choiceAreasPath);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.first().rawQuery, QStringLiteral("comId=2001&page=0&size=10&name=&setting&active=1"));
        // The spaces around the name are gone, ế is sent as its three UTF-8 bytes E1 BA BF, and
        // the page is 0. "setting" must stay a bare key without a value.
        QCOMPARE(sent.last().rawQuery,
                 QStringLiteral("comId=2001&page=0&size=10&name=B%E1%BA%BFp&setting&active=1"));
    }

    // One area at most is chosen. Tapping another row replaces the choice and tapping the chosen
    // one clears it: from area 2, row 0 gives area 1, and row 0 twice gives none.
    void thePickerTogglesByIdAndDoneAnswersTheChoice_data() {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QVariant>("chosen");
        QTest::newRow("untouched: the product's area") << QList<int>{} << QVariant(qint64(2));
        QTest::newRow("its row tapped: none") << QList<int>{1} << QVariant();
        QTest::newRow("another row") << QList<int>{0} << QVariant(qint64(1));
        QTest::newRow("another row twice: none") << QList<int>{0, 0} << QVariant();
    }
    void thePickerTogglesByIdAndDoneAnswersTheChoice() {
        QFETCH(QList<int>, taps);
        QFETCH(QVariant, chosen);
        ProcessingAreaModel initial;
        initial.id = 2;
        // The name differs from the server's "Bếp" on purpose: the row must be matched by id, or
        // row 1 would not count as the chosen one.
        initial.name = QStringLiteral("Bếp (cũ)");
        auto* picker = page->start(new ProductProcessingAreaCtrlImp(page->services(false), initial));
        settle(picker);
        QCOMPARE(picker->rows().size(), 2);
        for (int tap : taps)
            picker->selectTempArea(tap);
        // No choice is an invalid variant, not 0.
        QCOMPARE(picker->selectedAreaId(), chosen);
        // "Xong" closes the picker with the choice.
        auto result = page->navigator.toNamed(RoutePageProduct::libraryDetail);
        // The page just opened takes the place of the picker's own, so that submitArea() has a
        // page to close and its result can be awaited. It must be on top first.
        QTRY_COMPARE(page->navigator.currentRoute(), RoutePageProduct::libraryDetail);
        picker->submitArea();
        const auto answer = ProcessingAreaPickerResult::fromResult(test::await(std::move(result)));
        // Done always yields a result, even with no area chosen; that is what sets it apart from a
        // dismissal.
        QVERIFY(answer);
        QCOMPARE(answer->selectedArea ? QVariant(answer->selectedArea->id) : QVariant(), chosen);
    }

    // Three answers for each of the two editors: a result with an area sets it, a result without
    // one clears it, and an invalid variant, the dismissed page, leaves "Bếp" as it was.
    void theEditorsTakeThePickersAnswer_data() {
        QTest::addColumn<bool>("unitEditor");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("areaName");
        const QVariant kitchen =
            ProcessingAreaPickerResult{ProcessingAreaModel{1, QStringLiteral("Quầy pha chế")}}.toResult();
        const QVariant none = ProcessingAreaPickerResult{}.toResult();
        for (bool unit : {false, true}) {
            const char* who = unit ? "unit editor: " : "product editor: ";
            // newRow() copies the name, so the temporary byte array need not outlive the
            // statement.
            QTest::newRow(QByteArray(who).append("done with an area").constData())
                << unit << kitchen << "Quầy pha chế";
            QTest::newRow(QByteArray(who).append("done with none clears").constData()) << unit << none << "";
            QTest::newRow(QByteArray(who).append("dismissed keeps").constData())
                << unit << QVariant() << "Bếp";
        }
    }
    void theEditorsTakeThePickersAnswer() {
        QFETCH(bool, unitEditor);
        QFETCH(QVariant, answer);
        QFETCH(QString, areaName);
        auto* ctrl = editor();
        // The product editor starts from area 2 out of the loaded product, which is why a
        // dismissal is expected to keep "Bếp".
        if (!unitEditor) {
            ctrl->onTapProcessingArea();
            answerTop(RoutePageProduct::productProcessingArea, answer);
            settle(ctrl);
            QCOMPARE(ctrl->processingAreaName(), areaName);
            return;
        }
        ConversionUnit unit;
        unit.unitName = QStringLiteral("Thùng");
        // The same area as the product's, so both editors share the expected names.
        unit.processingArea = ProcessingAreaModel{2, QStringLiteral("Bếp")};
        // The unit is put in the editor's list before the unit editor is started from it.
        ctrl->units()->listConversionUnit = {unit};
        auto* unitCtrl =
            page->start(new ProductUnitCtrlImp(page->services(false), ctrl->getModelTransfer(unit, 0)));
        settle(unitCtrl);
        // Checked before the picker opens; otherwise "dismissed keeps" could not tell a kept area
        // from one that was set late.
        QCOMPARE(unitCtrl->processingAreaName(), QStringLiteral("Bếp"));
        unitCtrl->onTapProcessingArea();
        answerTop(RoutePageProduct::productProcessingArea, answer);
        settle(unitCtrl);
        QCOMPARE(unitCtrl->processingAreaName(), areaName);
    }

    // The phone goes straight to the area's form without arguments, while the tablet opens the
    // list page and asks it not to show its default screen.
    void theAddButtonOpensTheAreaPagesAndReloadsWhenTheyClose_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("phone") << false << QString(route_names::processingAreaDetail) << QVariantMap{};
        QTest::newRow("tablet") << true << QString(route_names::processingAreaList)
                                << QVariantMap{{"showDefaultScreen", false}};
    }
    void theAddButtonOpensTheAreaPagesAndReloadsWhenTheyClose() {
        QFETCH(bool, tablet);
        QFETCH(QString, route);
        QFETCH(QVariantMap, args);
        auto* picker = page->start(new ProductProcessingAreaCtrlImp(page->services(tablet), std::nullopt));
        settle(picker);
        picker->goToCreateProcessingAreaPage();
        QTRY_COMPARE(page->navigator.currentRoute(), route);
        // The recorder has run by now, so an empty map here really came from the call.
        QCOMPARE(areaPageArgs, args);
        page->navigator.back();
        settle(picker);
        // One request at the start and one after the page closed. It closes without a result, so
        // the reload must not depend on one.
        QCOMPARE(page->server.requestsTo("GET", choiceAreasPath).size(), 2);
    }

    void offlineThePickerSendsNothing() {
        page->link.set(false);
        // Cutting the link is not enough: the state changes when it is checked, and this must
        // happen before the picker starts.
        test::await(page->connectivity.checkConnect(false));
        QVERIFY(page->connectivity.isOffline());
        auto* picker = page->start(new ProductProcessingAreaCtrlImp(page->services(false), std::nullopt));
        settle(picker);
        picker->refresh();
        picker->loadMore();
        picker->goToCreateProcessingAreaPage();
        // Closes whatever the add button may have opened, so that a reload on return would be
        // caught by the count as well.
        page->navigator.back();
        settle(picker);
        QCOMPARE(page->server.requestsTo("GET", choiceAreasPath).size(), 0);
        // loadMore() must not move on to a page that was not asked for.
        QCOMPARE(picker->pageIndex(), 0);
        // The refresh indicator has to be put out even though no reply will ever come to end it.
        QVERIFY(!picker->isRefreshing());
    }

    void thePickersPageIndexMovesOnlyWhenAPageArrived() {
        auto* picker = page->start(new ProductProcessingAreaCtrlImp(page->services(false), std::nullopt));
        settle(picker);
        page->server.on("GET", choiceAreasPath + "?page=1", test::FakeReply::json(200, test::refused("Lỗi")));
        picker->loadMore();
        settle(picker);
        // The refusal keeps the index at 0, which makes the next pull ask for page 1 again and not
        // page 2.
        QCOMPARE(picker->pageIndex(), 0);
        QCOMPARE(picker->rows().size(), 2);
        page->server.on("GET", choiceAreasPath + "?page=1",
                        test::FakeReply::json(200, test::accepted(QJsonArray{choiceArea(4, "Quầy bar")})));
        picker->loadMore();
        settle(picker);
        QCOMPARE(picker->pageIndex(), 1);
        // The two rows of the first page stay and the one from page 1 is added behind them.
        QCOMPARE(picker->rows().size(), 3);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc file has to be included after
// it; without that the meta-object code is missing at link time.
QTEST_MAIN(TestProductChoices)
#include "tst_product_choices.moc"
