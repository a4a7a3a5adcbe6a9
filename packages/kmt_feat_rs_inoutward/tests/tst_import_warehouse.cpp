// The goods receipt: totals and discount, the other costs, the checks, the payment and the save,
// the reset; the product picker with groups, search, pages, the merge of chosen lines, the line
// editor and switching stock tracking on; against a server on loopback.

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/warehouse/repository/warehouse_repository.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::rs_inoutward;

namespace {

// The ids are derived from ppu: product(1, ...) has productId 10 and code "SP1". Tests tell lines
// apart by these numbers. An untracked product opens the stock sheet instead of the line editor,
// and an isDefault one is left out of the list.
QJsonObject product(qint64 ppu, double price, bool tracked = true, bool isDefault = false) {
    return {{"productProductUnitId", ppu},
            {"productId", ppu * 10},
            {"productCode", QStringLiteral("SP%1").arg(ppu)},
            {"productName", QStringLiteral("Sản phẩm %1").arg(ppu)},
            {"unit", "Cái"},
            {"unitId", 3},
            {"purchasePrice", price},
            {"inventoryTracking", tracked},
            {"inventoryCount", 5},
            {"isPrimary", true},
            {"isDefault", isDefault}};
}

// Type 3 is the type the form asks for in its supplier query. The code decides which row becomes
// the default supplier: the one equal to the translated text "KH1".
QJsonObject supplierRow(qint64 id, const QString& code, const QString& phone = {}) {
    return {{"id", id},     {"comId", 2001},        {"name", QStringLiteral("NCC %1").arg(id)},
            {"code", code}, {"phoneNumber", phone}, {"type", 3}};
}

// Answers the form's sheets as a test scripts them.
class ScriptedSheets : public ImportWarehouseSheets {
public:
    // Left empty, supplier and discount stand for a sheet closed without a choice.
    std::optional<CustomerResponse> supplier;
    std::optional<DiscountModel> discount;
    // Holds what the form passed to the discount sheet, so a test can check the maximum and the
    // percentage it was opened with.
    std::optional<DiscountModel> discountAsked;
    QStringList pages;
    int closed = 0;
    QStringList closedRoutes;

    QCoro::Task<std::optional<CustomerResponse>> openSupplier() override { co_return supplier; }
    // Records the model before answering; the coroutine never suspends, so the form gets its
    // answer at once.
    QCoro::Task<std::optional<DiscountModel>> openDiscount(DiscountModel model) override {
        discountAsked = model;
        co_return discount;
    }
    QCoro::Task<> openPage(QString route) override {
        pages.append(route);
        co_return;
    }
    void closePage(QString route) override {
        ++closed;
        closedRoutes.append(route);
    }
};

// Stock documents that keep the receipts created and can lose a create's answer, after or before
// they made the receipt. The day's list gives rows as the server does; each reads in full by id.
struct LosingStock {
    // Dropped closes the connection, BadGateway answers 502 with a body that is not JSON, and Late
    // sends a good answer after the client has stopped waiting.
    enum class Loss { Dropped, BadGateway, Late };
    QList<QJsonObject> receipts;
    // Another till's receipt of the same moment and figures, of another product: read in full, it
    // is not the one sent.
    QList<QJsonObject> others;
    Loss loss = Loss::Dropped;
    // Counts down with each create, so by default the first one loses its answer and the second is
    // answered normally.
    int lossesLeft = 1;
    // True: the receipt is stored and then the answer is lost. False: the answer is lost and
    // nothing is stored. The client sees the same failure both ways, which is why it has to ask
    // the server.
    bool actsBeforeLoss = true;
    bool listFails = false;

    test::FakeReply lost() const {
        switch (loss) {
        case Loss::Dropped:
            return test::FakeReply::dropped();
        case Loss::BadGateway:
            return test::FakeReply::raw(502, "<html>Bad Gateway</html>");
        case Loss::Late:
            break;
        }
        // Two seconds is well past the 500 ms receive time-out set by losingStock(), so the client
        // gives up although the answer is a success.
        return test::FakeReply::json(200, test::accepted(), 2000);
    }

    // Cuts a full document down to a list row. The row must keep id, no, productTypes, quantity
    // and totalAmount, because the list model refuses a reply without them. The type is fixed at 1
    // as this stock holds receipts only, and productTypes is the number of detail lines.
    static QJsonObject row(const QJsonObject& d) {
        return {{"id", d.value("id")},
                {"type", 1},
                {"date", d.value("date")},
                {"no", d.value("no")},
                {"productTypes", d.value("detail").toArray().size()},
                {"quantity", d.value("quantity")},
                {"totalAmount", d.value("totalAmount")},
                {"customerName", d.value("customerName")}};
    }

    // Each handler that needs the stock holds the shared pointer, so the stock stays alive as long
    // as the server may call it.
    void serve(test::AppFixture& app, const std::shared_ptr<LosingStock>& self) {
        app.server.on("POST", WarehouseUrl::create, [self](const test::RecordedRequest& r) {
            // Decided before the counter goes down: with lossesLeft at 1 this create still loses
            // its answer, and the next one does not.
            const bool losing = self->lossesLeft > 0;
            if (losing)
                --self->lossesLeft;
            // Leaves before anything is stored, so a later lookup finds no receipt.
            if (losing && !self->actsBeforeLoss)
                return self->lost();
            QJsonObject d = r.jsonBody();
            // Both texts use the size before the append: the first receipt gets id 300 and number
            // "NK300", the second 301 and "NK301".
            d.insert("id", 300 + self->receipts.size());
            d.insert("no", QStringLiteral("NK%1").arg(300 + self->receipts.size()));
            self->receipts.append(d);
            return losing ? self->lost() : test::FakeReply::json(200, test::accepted());
        });
        app.server.on("GET", WarehouseUrl::getAll, [self](const test::RecordedRequest& r) {
            if (self->listFails)
                return test::FakeReply::raw(502, "<html>Bad Gateway</html>");
            // "2024-03-05 00:00" is cut to "2024-03-05", which a stored date such as "2024-03-05
            // 10:20:35" starts with. The other query values are ignored, so the list is filtered
            // by day alone.
            const QString day = r.query.queryItemValue("fromDate", QUrl::FullyDecoded).left(10);
            QJsonArray rows;
            for (const QJsonObject& d : self->others + self->receipts)
                if (d.value("date").toString().startsWith(day))
                    rows.append(row(d));
            return test::FakeReply::json(200, test::accepted(QJsonObject{{"inOutWardList", rows}}));
        });
        // Covers 299, the id the tests give to another till's receipt, and 300 to 304 for receipts
        // made here. A test that creates more than five receipts has to raise the limit.
        for (qint64 id = 299; id < 305; ++id)
            app.server.on(
                "GET", WarehouseUrl::urlGetWarehouseDetail(id), [self, id](const test::RecordedRequest&) {
                    for (const QJsonObject& d : self->others + self->receipts)
                        if (d.value("id").toInteger() == id)
                            return test::FakeReply::json(200, test::accepted(d));
                    // An id without a document answers HTTP 200 with a refusal in the envelope,
                    // not an HTTP error.
                    return test::FakeReply::json(200, test::refused(QStringLiteral("Không tìm thấy phiếu")));
                });
    }
};

} // namespace

Q_DECLARE_METATYPE(LosingStock::Loss)

class TestImportWarehouse : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::shared_ptr<ScriptedSheets> sheets;
    // The default supplier's code and the fields' starting text, as the program's table has them.
    std::unique_ptr<test::MapTranslator> texts;

    // The services hold plain pointers into the fixture, so a form must be destroyed before app is
    // reset. The tests keep their form in a local variable, which ends before cleanup() runs.
    RsInOutWardServices formServices(bool tablet = false) {
        RsInOutWardServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.tablet = tablet;
        s.clock = &app->clock;
        return s;
    }

    std::unique_ptr<CreateImportWarehouseCtrlImp> startForm(bool tablet = false) {
        auto form = std::make_unique<CreateImportWarehouseCtrlImp>(formServices(tablet), sheets);
        // Set before onInit() so that messages raised by the first loads are recorded too.
        form->setFeedback(&app->feedback);
        form->onInit();
        // QTRY_COMPARE leaves its function with a bare return when it fails, which a function
        // returning a value cannot do; the lambda gives it a void function to leave. The form is
        // returned even after such a failure.
        [&] { QTRY_COMPARE(form->runningActions(), 0); }();
        return form;
    }

    // Chooses the shown product at `index` with `quantity` through the line editor.
    static void choose(CreateImportWarehouseCtrlImp& form, int index, const QString& quantity,
                       const QString& price = {}) {
        // The index counts the shown rows, not the server's. With the default answers, rows 0 to 3
        // are products 1, 2, 3 and 5, because product 4 is special. Row 3 is untracked and opens
        // another sheet, so it cannot be chosen through this helper.
        form.openProduct(index);
        QCOMPARE(form.sheet(), QStringLiteral("lineEditor"));
        if (!price.isEmpty())
            form.typeInPrice(price);
        form.typeQuantity(quantity);
        form.updateLine();
    }

    // The texts stand in the order they were shown, so last() is the newest. Texts the translator
    // does not know appear as their keys, which is what the tests compare with.
    QStringList snackTexts() const {
        QStringList out;
        for (const auto& call : app->feedback.callsOf("snackBar"))
            out.append(call.text);
        return out;
    }

    std::shared_ptr<LosingStock> losingStock(LosingStock::Loss loss = LosingStock::Loss::Dropped) {
        auto stock = std::make_shared<LosingStock>();
        stock->loss = loss;
        stock->serve(*app, stock);
        // The receive time-out must stay below the 2000 ms of a late answer, or the time-out case
        // would end in an ordinary success.
        app->request.setDefaultOptions({.connectTimeoutMs = 3000, .receiveTimeoutMs = 500});
        return stock;
    }

    // A receipt of one line saved, its answer lost: the failure is said as every request failure
    // is, and the form keeps its line.
    void saveReceiptUnanswered(CreateImportWarehouseCtrlImp& form) {
        // Two of product 1 at 500,000 each, 1,000,000 in all. Another till's receipt with the same
        // figures is built on these numbers.
        choose(form, 0, "2");
        form.openPayment();
        form.confirmPayment();
        // A longer wait than the default, since the save ends only when the connection fails or
        // the receive time-out runs out.
        QTRY_COMPARE_WITH_TIMEOUT(form.runningActions(), 0, 5000);
        QVERIFY(!app->feedback.calls().isEmpty());
        QCOMPARE(form.selectedCount(), 1);
        QCOMPARE(sheets->closed, 0);
        // Cleared so that later checks see only what the second attempt says. A failed check above
        // returns from this helper alone, so callers must ask currentTestFailed() before they go
        // on.
        app->feedback.clear();
    }

    // Moves the clock on by 40 seconds, from 10:20:35 to 10:21:15 on the first call. The repeated
    // receipt therefore carries another date than the stored one, and the form must still
    // recognise it.
    void saveAgain(CreateImportWarehouseCtrlImp& form) {
        // Later than the first send: the form dates each send anew.
        app->clock.setNow(app->clock.now().addSecs(40));
        form.openPayment();
        form.confirmPayment();
        QTRY_COMPARE(form.runningActions(), 0);
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // "KH1" makes supplier 2 of the default answer the default supplier, and "0" is the text
        // the price box of the stock sheet starts with.
        texts = std::make_unique<test::MapTranslator>(
            QHash<QString, QString>{{QStringLiteral("customer_customerCodeDefault"), QStringLiteral("KH1")},
                                    {QStringLiteral("rsInoutward_hintInPrice"), QStringLiteral("0")}});
    }
    void cleanupTestCase() { texts.reset(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // A fixed time, because the receipt's date and the day asked for after a lost save are
        // both compared as text.
        app->clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 35)));
        app->appInfor.lastCompany.id = 2001;
        // Amounts keep 2 decimals, quantities and unit prices 3; the amount preview test depends
        // on the 2.
        app->appInfor.lastCompany.roundScaleAmount = 2;
        app->appInfor.lastCompany.roundScaleQuantity = 3;
        app->appInfor.lastCompany.roundScaleUnitPrice = 3;
        sheets = std::make_shared<ScriptedSheets>();
        app->server.on(
            "GET", WarehouseUrl::customers,
            test::FakeReply::json(200, test::acceptedPage({supplierRow(1, "NCC1"), supplierRow(2, "KH1")})));
        app->server.on(
            "GET", WarehouseUrl::productGroups,
            test::FakeReply::json(
                200, test::acceptedPage({QJsonObject{{"id", 11}, {"comId", 2001}, {"name", "A"}},
                                         QJsonObject{{"id", 12}, {"comId", 2001}, {"name", "B"}}})));
        // Five products but four rows: product 4 is special and not listed, and product 5 is the
        // untracked one at row 3.
        app->server.on(
            "GET", WarehouseUrl::products,
            test::FakeReply::json(
                200, test::acceptedPage({product(1, 500000), product(2, 1000000), product(3, 100000),
                                         product(4, 1, true, true), product(5, 25000, false)})));
        // A narrower answer for group B alone; requests for other groups still get the five
        // products above.
        app->server.on("GET", WarehouseUrl::products + "?groupId=12",
                       test::FakeReply::json(200, test::acceptedPage({product(20, 3000)})));
        app->server.on("POST", WarehouseUrl::create, test::FakeReply::json(200, test::accepted()));
    }
    void cleanup() {
        sheets.reset();
        app.reset();
    }

    // Three groups come from two on the server: the form puts an "all" group without an id in
    // front. Its products are asked with groupId present but empty, so the parameter itself must
    // not be left out.
    void startUpFindsTheDefaultSupplierGroupsAndProducts() {
        auto form = startForm();
        QCOMPARE(form->supplier.id, 2);
        QCOMPARE(form->supplierText(), QStringLiteral("NCC 2"));
        QCOMPARE(form->listProductGroup.size(), 3);
        QCOMPARE(form->listProductGroup.at(0).name, QStringLiteral("wareHouse_all"));
        QVERIFY(!form->listProductGroup.at(0).id);
        // "isDefault" products are never listed.
        QCOMPARE(form->rows().size(), 4);
        const QUrlQuery supplierQuery = app->server.requestsTo("GET", WarehouseUrl::customers).first().query;
        QCOMPARE(supplierQuery.queryItemValue("type"), QStringLiteral("3"));
        QCOMPARE(supplierQuery.queryItemValue("size"), QStringLiteral("10"));
        const QUrlQuery products = app->server.requestsTo("GET", WarehouseUrl::products).first().query;
        QCOMPARE(products.queryItemValue("size"), QStringLiteral("40"));
        QVERIFY(products.hasQueryItem("groupId"));
        QVERIFY(products.queryItemValue("groupId").isEmpty());
    }

    // The default supplier's call getting no answer leaves the supplier to be picked and is said
    // as every lost answer is; the product groups and the first product page are still asked.
    void aStartWhoseSupplierGetsNoAnswerStillLoadsTheProducts() {
        // Takes the place of the answer set in init() and has to come before startForm(), which
        // sends the request.
        app->server.on("GET", WarehouseUrl::customers, test::FakeReply::dropped());
        auto form = startForm();
        QVERIFY(!app->server.requestsTo("GET", WarehouseUrl::customers).isEmpty());
        QCOMPARE(form->supplier.id, 0);
        QVERIFY(form->supplierText().isEmpty());
        // One message exactly: the supplier's failure is told once and the loads that follow add
        // none.
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), 1);
        QCOMPARE(form->listProductGroup.size(), 3);
        QCOMPARE(form->rows().size(), 4);
        QVERIFY(!form->isLoading());
    }

    // The default supplier is looked for on the first page of ten only. Here it is the eleventh
    // row, on page 1, so the form starts without a supplier and refuses to open the payment sheet
    // until one is picked.
    void aDefaultSupplierBeyondTheFirstTenIsNotFound() {
        QJsonArray rows;
        for (int i = 1; i <= 10; ++i)
            rows.append(supplierRow(i, QStringLiteral("NCC%1").arg(i)));
        app->server.on("GET", WarehouseUrl::customers + "?page=0",
                       test::FakeReply::json(200, test::acceptedPage(rows)));
        app->server.on("GET", WarehouseUrl::customers + "?page=1",
                       test::FakeReply::json(200, test::acceptedPage({supplierRow(11, "KH1")})));
        auto form = startForm();
        QCOMPARE(form->supplier.id, 0);
        QVERIFY(form->supplierText().isEmpty());
        choose(*form, 0, "1");
        form->openPayment();
        // An empty sheet name means no sheet is open: the payment was stopped before it showed.
        QCOMPARE(form->sheet(), QString());
        QCOMPARE(snackTexts().last(), QStringLiteral("rsInoutward_errorEmptySupplier"));
    }

    void thePickedSupplierShowsWithItsPhone() {
        auto form = startForm();
        sheets->supplier = CustomerResponse::fromJson(supplierRow(9, "NCC9", "0901"));
        form->openSupplierSheet();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(form->supplier.id, 9);
        QCOMPARE(form->supplierText(), QStringLiteral("NCC 9 - 0901"));
        // From here the sheet closes without a choice, which must leave supplier 9 in place
        // instead of clearing it.
        sheets->supplier.reset();
        form->openSupplierSheet();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(form->supplier.id, 9);
    }

    void aPercentDiscountIsKeptAsAnAmountAfterMoreLines() {
        auto form = startForm();
        choose(*form, 0, "3"); // 3 x 500,000
        QCOMPARE(form->amount(), 1500000.0);
        sheets->discount = DiscountModel{0, std::nullopt, 10.0, 0};
        form->openDiscountSheet();
        QTRY_COMPARE(form->runningActions(), 0);
        // The sheet is told the goods' amount as its upper limit: 3 x 500,000 = 1,500,000.
        QCOMPARE(sheets->discountAsked->customMaxValue, 1500000.0);
        QCOMPARE(form->discountAmount(), 150000.0);
        QCOMPARE(form->discountPercent, 10.0);
        QCOMPARE(form->totalAmount(), 1350000.0);
        choose(*form, 3 - 1, "5"); // 5 x 100,000
        QCOMPARE(form->amount(), 2000000.0);
        // Ten percent was turned into 150,000 when it was confirmed. With goods of 2,000,000 it
        // stays at that and does not grow to 200,000, so 1,850,000 is left to pay.
        QCOMPARE(form->discountAmount(), 150000.0);
        QCOMPARE(form->totalAmount(), 1850000.0);
        sheets->discount.reset();
        form->openDiscountSheet();
        QTRY_COMPARE(form->runningActions(), 0);
        // The percentage is still handed to the sheet when it is reopened, although the discount
        // no longer follows it. Closing the sheet without a choice changes neither.
        QCOMPARE(sheets->discountAsked->currentPercent.value_or(-1), 10.0);
        QCOMPARE(form->discountAmount(), 150000.0);
    }

    // Capped while the goods left are less, the discount confirmed comes back whole with them.
    void aDiscountAboveTheGoodsLeftIsCapped() {
        auto form = startForm();
        choose(*form, 2, "1");              // 100,000
        choose(*form, 1, "0.2", "1000000"); // 200,000
        QCOMPARE(form->amount(), 300000.0);
        // The discount equals the whole goods amount of 300,000, so removing either line must
        // trigger the cap.
        form->updateDiscount(DiscountModel{0, 300000.0, std::nullopt, 0});
        QCOMPARE(form->totalAmount(), 0.0);
        // The first selected line is product 3 at 100,000, which leaves 200,000 of goods.
        form->removeProduct(form->listProductSelected.at(0).productProductUnitId);
        QCOMPARE(form->amount(), 200000.0);
        QCOMPARE(form->discountAmount(), 200000.0);
        QCOMPARE(form->totalAmount(), 0.0);
        // The cap must reach the request too, not just the shown total, or the server would get a
        // discount larger than the goods.
        QCOMPARE(form->buildInWardRequest().discountAmount, 200000.0);
        choose(*form, 2, "1"); // the 100,000 line back
        QCOMPARE(form->amount(), 300000.0);
        // The confirmed 300,000 was remembered beside the capped value; had the cap overwritten
        // it, 200,000 would show here.
        QCOMPARE(form->discountAmount(), 300000.0);
        QCOMPARE(form->totalAmount(), 0.0);
        QCOMPARE(form->buildInWardRequest().discountAmount, 300000.0);
        // More goods: the discount stays as confirmed.
        choose(*form, 0, "1"); // 500,000
        QCOMPARE(form->discountAmount(), 300000.0);
        QCOMPARE(form->totalAmount(), 500000.0);
        // Dropping the last line empties the discount: a new receipt starts without one.
        for (int i = form->selectedCount() - 1; i >= 0; --i)
            form->removeSelectedLine(i);
        // Removing the last line resets the form and starts requests again; the next line is
        // chosen only once they are done.
        QTRY_COMPARE(form->runningActions(), 0);
        choose(*form, 2, "1");
        QCOMPARE(form->discountAmount(), 0.0);
        QCOMPARE(form->totalAmount(), 100000.0);
    }

    void otherCostsAddToTheAmountToPay() {
        auto form = startForm();
        form->openOtherPrice();
        // Other costs need goods first: with no line chosen the sheet stays shut and a message
        // says why.
        QCOMPARE(form->sheet(), QString());
        QCOMPARE(snackTexts().last(), QStringLiteral("rsInoutward_errorAddPrice"));
        choose(*form, 1, "1"); // 1,000,000
        form->openOtherPrice();
        QCOMPARE(form->sheet(), QStringLiteral("otherPrice"));
        form->typeOtherPrice(QStringLiteral("50000"));
        form->confirmOtherPrice();
        QCOMPARE(form->otherPrice(), 50000.0);
        // Costs are added to the goods, 1,000,000 + 50,000, where a discount would be taken off.
        QCOMPARE(form->totalAmount(), 1050000.0);
        QCOMPARE(form->buildInWardRequest().costAmount, 50000.0);
    }

    void droppingTheOnlyLineResetsTheFormButStays() {
        auto form = startForm();
        choose(*form, 0, "1");
        form->updateDiscount(DiscountModel{0, 1000.0, std::nullopt, 0});
        form->setNoteText(QStringLiteral("ghi chú"));
        // Counted before the reset, because the start has already asked for suppliers once.
        const int supplierCalls = app->server.requestsTo("GET", WarehouseUrl::customers).size();
        form->removeSelectedLine(0);
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(form->selectedCount(), 0);
        QCOMPARE(form->discountAmount(), 0.0);
        QVERIFY(form->noteText().isEmpty());
        QCOMPARE(form->totalAmount(), 0.0);
        // The reset looks the default supplier up again, hence one request more.
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::customers).size(), supplierCalls + 1);
        QCOMPARE(sheets->closed, 0);
        QVERIFY(!form->rows().at(0).isChosen);
    }

    void aChosenProductStaysChosenAcrossGroups() {
        auto form = startForm();
        choose(*form, 0, "3");
        const ProductWarehouseModel chosen = form->listProductSelected.at(0);
        // Group 2 is B, since index 0 is "all" and index 1 is A. Its single product replaces the
        // rows, so the chosen product is out of sight for a while.
        form->selectGroup(2); // B
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(form->rows().size(), 1);
        form->selectGroup(0); // all
        QTRY_COMPARE(form->runningActions(), 0);
        // The reloaded rows come fresh from the server, which knows nothing of the choice; the
        // form has to merge the chosen line back in by itself.
        QVERIFY(form->rows().at(0).isChosen);
        QCOMPARE(form->rows().at(0).quantity, 3.0);
        QCOMPARE(form->listProductSelected.at(0).quantity, 3.0);
        QCOMPARE(form->listProductSelected.at(0).totalAmount, chosen.totalAmount);
        QCOMPARE(form->listProductSelected.at(0).position, chosen.position);
    }

    void aSearchListsEveryGroupThenPullUpAsksTheTab() {
        auto form = startForm();
        form->selectGroup(2);
        QTRY_COMPARE(form->runningActions(), 0);
        form->search(QStringLiteral(" sữa "));
        QTRY_COMPARE(form->runningActions(), 0);
        QUrlQuery query = app->server.requestsTo("GET", WarehouseUrl::products).last().query;
        // A search covers every group, so groupId goes out empty although tab B stays selected.
        // The keyword is sent trimmed.
        QVERIFY(query.queryItemValue("groupId").isEmpty());
        QCOMPARE(query.queryItemValue("keyword", QUrl::FullyDecoded), QStringLiteral("sữa"));
        QCOMPARE(form->groupIdSelected().toLongLong(), 12);
        form->loadMore();
        QTRY_COMPARE(form->runningActions(), 0);
        query = app->server.requestsTo("GET", WarehouseUrl::products).last().query;
        // The next page goes back to the selected tab's group while keeping the keyword, so it
        // asks a narrower list than the search did.
        QCOMPARE(query.queryItemValue("groupId"), QStringLiteral("12"));
        QCOMPARE(query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(query.queryItemValue("keyword", QUrl::FullyDecoded), QStringLiteral("sữa"));
    }

    // A page that holds only special ("isDefault") products is still a page of the server's list:
    // it shows nothing, and the next pull asks the page after it rather than the same page again.
    void aPageOfSpecialProductsOnlyMovesOnToTheNext() {
        // Product 6 is special, so this page adds no row although the server's list goes on behind
        // it.
        app->server.on("GET", WarehouseUrl::products + "?page=1",
                       test::FakeReply::json(200, test::acceptedPage({product(6, 1, true, true)})));
        app->server.on("GET", WarehouseUrl::products + "?page=2",
                       test::FakeReply::json(200, test::acceptedPage({product(7, 7000)})));
        auto form = startForm();
        QCOMPARE(form->rows().size(), 4);
        form->loadMore();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(form->rows().size(), 4);
        // The end must be judged by what the server sent, not by the rows left after filtering;
        // otherwise product 7 on page 2 could not be reached.
        QVERIFY(!form->isEndOfList());
        form->loadMore();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::products).last().query.queryItemValue("page"),
                 QStringLiteral("2"));
        QCOMPARE(form->rows().size(), 5);
    }

    void theLineEditorOpensAndCommits() {
        auto form = startForm();
        form->openProduct(0);
        // A product not chosen yet opens with quantity 1, so the preview shows its price: 1 x
        // 500,000.
        QCOMPARE(form->quantityText(), QStringLiteral("1"));
        QCOMPARE(form->amountProductText(), QStringLiteral("500,000"));
        // Quantity 0 on a product not chosen: nothing.
        form->typeQuantity(QStringLiteral("0"));
        form->updateLine();
        QCOMPARE(form->selectedCount(), 0);
        // The editor stays open, so the user can still type a quantity.
        QCOMPARE(form->sheet(), QStringLiteral("lineEditor"));
        // One thousand, shown with a separator, commits 1000.
        form->typeQuantity(QStringLiteral("1000"));
        QCOMPARE(form->quantityText(), QStringLiteral("1,000"));
        form->updateLine();
        // The box shows "1,000" but the line must hold 1000; reading the separator as a decimal
        // point would give 1.
        QCOMPARE(form->listProductSelected.at(0).quantity, 1000.0);
        QCOMPARE(form->sheet(), QString());
        // Reopened: the box shows the quantity; a new price keeps it.
        form->openSelectedLine(0);
        QCOMPARE(form->quantityText(), QStringLiteral("1,000"));
        form->typeInPrice(QStringLiteral("2000"));
        form->updateLine();
        QCOMPARE(form->listProductSelected.at(0).quantity, 1000.0);
        // The amount follows the new price: 1000 x 2000 = 2,000,000.
        QCOMPARE(form->listProductSelected.at(0).amount, 2000000.0);
        // Quantity 0 on a chosen line drops it and the tile loses its check.
        form->openSelectedLine(0);
        form->typeQuantity(QStringLiteral("0"));
        form->updateLine();
        QCOMPARE(form->selectedCount(), 0);
        QVERIFY(!form->rows().at(0).isChosen);
    }

    void theAmountPreviewKeepsTheCompanysDecimals() {
        auto form = startForm();
        form->openProduct(0);
        form->typeInPrice(QStringLiteral("12345.678"));
        form->typeQuantity(QStringLiteral("3"));
        // 37,037.034 cut to the amount scale 2.
        QCOMPARE(form->amountProductText(), QStringLiteral("37,037.03"));
        form->updateLine();
        // The stored amount is the rounded value that was previewed, not the exact 37,037.034, so
        // the line agrees with what the user saw.
        QCOMPARE(form->listProductSelected.at(0).amount, 37037.03);
        QCOMPARE(form->listProductSelected.at(0).totalAmount, 37037.03);
    }

    // A line's position is its place in the receipt, one each: lines edited again, dropped and put
    // back keep the numbers 0, 1, 2, ... in the order the receipt lists them, and the save sends them.
    void positionsAreTheLinesOrder() {
        auto form = startForm();
        // Reads the numbers in the receipt's own order, so one comparison shows both gaps and
        // lines out of order.
        const auto positions = [&] {
            QList<int> out;
            for (const ProductWarehouseModel& line : form->listProductSelected)
                out.append(line.position);
            return out;
        };
        choose(*form, 0, "1");
        choose(*form, 1, "1");
        choose(*form, 2, "1");
        QCOMPARE(positions(), (QList<int>{0, 1, 2}));
        // Edited again: it keeps its place and its number.
        form->openSelectedLine(0);
        form->updateLine();
        // Editing a line must update it where it stands; removing and appending it would put
        // product 2 first.
        QCOMPARE(form->listProductSelected.at(0).productProductUnitId, 1);
        QCOMPARE(positions(), (QList<int>{0, 1, 2}));
        // The first dropped: the others move up.
        form->openSelectedLine(0);
        form->typeQuantity(QStringLiteral("0"));
        form->updateLine();
        // Products 2 and 3 move from 1 and 2 to 0 and 1.
        QCOMPARE(positions(), (QList<int>{0, 1}));
        // Put back: it comes last.
        choose(*form, 0, "2");
        QCOMPARE(positions(), (QList<int>{0, 1, 2}));
        form->openSelectedLine(1);
        form->updateLine();
        // The order is now products 2, 3, 1, and saving the middle line again must not disturb it.
        QCOMPARE(positions(), (QList<int>{0, 1, 2}));
        // The shown tile of a line that moved up carries its new number.
        QCOMPARE(form->rows().at(1).position, 0);

        form->openPayment();
        form->confirmPayment();
        QTRY_COMPARE(form->runningActions(), 0);
        const QList<test::RecordedRequest> creates = app->server.requestsTo("POST", WarehouseUrl::create);
        QCOMPARE(creates.size(), 1);
        QList<int> sent;
        QList<qint64> units;
        for (const QJsonValue& line : creates.first().jsonBody().value("detail").toArray()) {
            // The fallback of -1 makes a missing position visible; a plain toInt() would read it
            // as 0 and pass for the first line.
            sent.append(line.toObject().value("position").toInt(-1));
            units.append(line.toObject().value("productProductUnitId").toInteger());
        }
        QCOMPARE(sent, (QList<int>{0, 1, 2}));
        QCOMPARE(units, (QList<qint64>{2, 3, 1}));
    }

    // Cash and banking send their translated names, which are the keys here as the translator has
    // no text for them. The third method sends what the user typed, blanks included.
    void paymentMethodsAndTheSave_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("cash") << 0 << QString() << "rsInoutward_cash";
        QTest::newRow("banking") << 1 << QString() << "rsInoutward_banking";
        QTest::newRow("other, untrimmed") << 2 << "  Ví điện tử "
                                          << "  Ví điện tử ";
    }
    void paymentMethodsAndTheSave() {
        QFETCH(int, method);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        auto form = startForm();
        choose(*form, 0, "2");
        choose(*form, 2, "1");
        // The blanks around the note are there to be cut: the request must carry "hàng mới",
        // unlike the payment text, which goes out as typed.
        form->setNoteText(QStringLiteral("  hàng mới  "));
        form->openPayment();
        QCOMPARE(form->sheet(), QStringLiteral("payment"));
        form->choosePaymentMethod(method);
        form->setOtherPaymentText(typed);
        form->confirmPayment();
        QTRY_COMPARE(form->runningActions(), 0);
        const QList<test::RecordedRequest> creates = app->server.requestsTo("POST", WarehouseUrl::create);
        QCOMPARE(creates.size(), 1);
        const QJsonObject body = creates.first().jsonBody();
        QCOMPARE(body.value("paymentMethod").toString(), sent);
        QCOMPARE(body.value("comId").toInt(), 2001);
        QCOMPARE(body.value("type").toInt(), 1);
        QCOMPARE(body.value("typeDesc").toString(), QStringLiteral("rsInoutward_inWard"));
        QCOMPARE(body.value("date").toString(), QStringLiteral("2024-03-05 10:20:35"));
        // For a receipt the supplier's id travels as customerId; 2 is the default supplier.
        QCOMPARE(body.value("customerId").toInt(), 2);
        // 2 x 500,000 + 1 x 100,000 = 1,100,000; without discount or costs the total is the same.
        QCOMPARE(body.value("amount").toDouble(), 1100000.0);
        QCOMPARE(body.value("totalAmount").toDouble(), 1100000.0);
        QCOMPARE(body.value("description").toString(), QStringLiteral("hàng mới"));
        QCOMPARE(body.value("detail").toArray().size(), 2);
        QCOMPARE(body.value("detail").toArray().at(1).toObject().value("productProductUnitId").toInt(), 3);
        // Saved: the form empties and its page closes; the method stays.
        QCOMPARE(form->selectedCount(), 0);
        QCOMPARE(sheets->closed, 1);
        // The form names the page it wants closed, and the real sheets go back only while that
        // page is on top.
        QCOMPARE(sheets->closedRoutes, QStringList{RoutePageRsInOutWard::createImportWarehouse});
        QCOMPARE(form->paymentMethod(), method);
        QCOMPARE(app->feedback.callsOf("snackBar").last().isSuccess, std::optional<bool>(true));
        // The server's success brings no text: the form's own.
        QCOMPARE(snackTexts().last(), QStringLiteral("rsInoutward_importSuccess"));
    }

    void anOtherMethodNeedsAText() {
        auto form = startForm();
        choose(*form, 0, "1");
        form->openPayment();
        form->choosePaymentMethod(2);
        form->confirmPayment();
        // The check runs before sending: the payment sheet stays open for the missing text and no
        // create reaches the server.
        QCOMPARE(form->sheet(), QStringLiteral("payment"));
        QCOMPARE(snackTexts().last(), QStringLiteral("rsInoutward_paymentMethodValidate"));
        QVERIFY(app->server.requestsTo("POST", WarehouseUrl::create).isEmpty());
    }

    // The refusal's "reason" is what the user reads, whatever messages come with it.
    void aRefusedSaveKeepsEverythingAndSaysWhy_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonArray>("messages");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a message beside the reason")
            << "Không hợp lệ" << QJsonArray{QJsonObject{{"code", "E1"}, {"message", "Tổng tiền âm"}}}
            << "Không hợp lệ";
        QTest::newRow("an empty message")
            << "Không hợp lệ" << QJsonArray{QJsonObject{{"code", "E1"}, {"message", ""}}} << "Không hợp lệ";
        // With an empty reason the generic failure text is expected, even though a message is
        // there that could have been shown.
        QTest::newRow("no reason: the generic text")
            << "" << QJsonArray{QJsonObject{{"code", "E1"}, {"message", "Tổng tiền âm"}}}
            << BaseController::failureTextOf(QString());
    }
    void aRefusedSaveKeepsEverythingAndSaysWhy() {
        QFETCH(QString, reason);
        QFETCH(QJsonArray, messages);
        QFETCH(QString, shown);
        // The refusal comes with HTTP 200, so the form must look into the envelope and not rely on
        // the status.
        app->server.on("POST", WarehouseUrl::create,
                       test::FakeReply::json(200, test::refused(reason, messages)));
        auto form = startForm();
        choose(*form, 0, "1");
        form->openPayment();
        form->confirmPayment();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(form->selectedCount(), 1);
        QCOMPARE(sheets->closed, 0);
        QCOMPARE(app->feedback.callsOf("snackBar").last().text, shown);
        QCOMPARE(app->feedback.callsOf("snackBar").last().isSuccess, std::optional<bool>(false));
    }

    void aSecondSaveWhileOneIsSentIsDropped() {
        // The 300 ms delay keeps the first save under way while the second is tried; an immediate
        // answer would make this two saves in a row.
        app->server.on("POST", WarehouseUrl::create, test::FakeReply::json(200, test::accepted(), 300));
        auto form = startForm();
        choose(*form, 0, "1");
        form->openPayment();
        form->confirmPayment();
        QVERIFY(form->isBusy(QStringLiteral("save")));
        form->openPayment();
        // Dropped and not queued: one create is all the server gets, even after the first has
        // ended.
        form->confirmPayment();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", WarehouseUrl::create).size(), 1);
        QVERIFY(!form->isBusy(QStringLiteral("save")));
    }

    void switchingStockTrackingOnSendsCountAndPrice() {
        app->server.on("PUT", WarehouseUrl::enableInventoryTracking,
                       test::FakeReply::json(200, test::accepted()));
        auto form = startForm();
        form->openProduct(3); // product 5, untracked
        QCOMPARE(form->sheet(), QStringLiteral("addInventory"));
        // The price box starts with the hint text "0" from the translator, not with the product's
        // own 25,000.
        QCOMPARE(form->inPriceText(), QStringLiteral("0"));
        QVERIFY(!form->isShowInventory());
        form->setIsShowInventory(true);
        form->typeInventoryCount(QStringLiteral("10"));
        form->typeInPrice(QStringLiteral("25000"));
        // Taken just before accepting, so the one load more below is the refresh that a successful
        // switch brings.
        const int loads = app->server.requestsTo("GET", WarehouseUrl::products).size();
        form->acceptInventory();
        QTRY_COMPARE(form->runningActions(), 0);
        const QJsonObject body =
            app->server.requestsTo("PUT", WarehouseUrl::enableInventoryTracking).first().jsonBody();
        QCOMPARE(body.value("productProductUnitId").toInt(), 5);
        QCOMPARE(body.value("inventoryCount").toDouble(), 10.0);
        QCOMPARE(body.value("purchasePrice").toDouble(), 25000.0);
        QCOMPARE(body.value("comId").toInt(), 2001);
        QCOMPARE(form->sheet(), QString());
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::products).size(), loads + 1);
        QCOMPARE(snackTexts().last(), QStringLiteral("rsInoutward_editProductSuccess"));
    }

    void aRefusedStockTrackingKeepsTheSheet() {
        const QJsonArray messages{QJsonObject{{"code", "E2"}, {"message", "Sản phẩm đã khoá"}}};
        app->server.on("PUT", WarehouseUrl::enableInventoryTracking,
                       test::FakeReply::json(200, test::refused("Không được", messages)));
        auto form = startForm();
        form->openProduct(3);
        form->setIsShowInventory(true);
        form->typeInventoryCount(QStringLiteral("10"));
        form->acceptInventory();
        QTRY_COMPARE(form->runningActions(), 0);
        QCOMPARE(form->sheet(), QStringLiteral("addInventory"));
        // The typed count survives the refusal, so the user can try again without entering it
        // anew.
        QCOMPARE(form->inventoryCountText(), QStringLiteral("10"));
        QCOMPARE(snackTexts().last(), QStringLiteral("Không được"));
    }

    void theAddButtonOpensTheCatalogueThenReloads() {
        auto form = startForm(true);
        const int loads = app->server.requestsTo("GET", WarehouseUrl::products).size();
        form->addProduct();
        QTRY_COMPARE(form->runningActions(), 0);
        // The scripted page closes at once, so the form goes straight on to reload the products,
        // which shows as one more request.
        QCOMPARE(sheets->pages, QStringList{QString(route_names::prodDetail)});
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::products).size(), loads + 1);
    }

    // "Lưu" again after a receipt whose answer was lost once the server had made it: the day's
    // receipts are asked first, the receipt is found there, and the form goes on as after a save.
    // One receipt on the server, the stock counted once.
    void aReceiptWhoseAnswerWasLostIsNotSentAgain_data() {
        // Three failures that look different to the request layer but leave the same doubt whether
        // the receipt was made.
        QTest::addColumn<LosingStock::Loss>("loss");
        QTest::newRow("connection closed") << LosingStock::Loss::Dropped;
        QTest::newRow("502") << LosingStock::Loss::BadGateway;
        QTest::newRow("time-out") << LosingStock::Loss::Late;
    }
    void aReceiptWhoseAnswerWasLostIsNotSentAgain() {
        QFETCH(LosingStock::Loss, loss);
        auto stock = losingStock(loss);
        auto form = startForm();
        saveReceiptUnanswered(*form);
        if (QTest::currentTestFailed())
            return;
        // The server holds the receipt although the form was told of a failure; a second create
        // would count the goods twice.
        QCOMPARE(stock->receipts.size(), 1);
        saveAgain(*form);
        // Still the first create alone: the second save was settled by the lookup.
        QCOMPARE(app->server.requestsTo("POST", WarehouseUrl::create).size(), 1);
        QCOMPARE(stock->receipts.size(), 1);
        QCOMPARE(snackTexts().last(), kmt::tr(QStringLiteral("rsInoutward_saveFoundOnServer")));
        QCOMPARE(form->selectedCount(), 0);
        QCOMPARE(sheets->closed, 1);
        const auto lookups = app->server.requestsTo("GET", WarehouseUrl::getAll);
        QVERIFY(!lookups.isEmpty());
        // The lookup begins at midnight of the day of the lost save, so a receipt dated before the
        // second try is within its range.
        QCOMPARE(lookups.constFirst().query.queryItemValue("fromDate", QUrl::FullyDecoded),
                 QStringLiteral("2024-03-05 00:00"));
        QCOMPARE(lookups.constFirst().query.queryItemValue("type"), QStringLiteral("1"));
    }

    // The answer lost before the server made the receipt: not found (another till's receipt of
    // the same moment and figures is read in full and is not it), sent again, once.
    void aReceiptTheServerDidNotTakeIsSentAgainOnce() {
        auto stock = losingStock();
        stock->actsBeforeLoss = false;
        auto form = startForm();
        // Agrees with the lost receipt in date, supplier, quantity and total, 2 x 500,000. Only
        // the detail tells them apart: product id 990 here, 10 in the form's line.
        QJsonObject other{{"id", 299},
                          {"no", "NK299"},
                          {"date", "2024-03-05 10:20:35"},
                          {"customerName", form->supplier.name},
                          {"quantity", 2},
                          {"totalAmount", 1000000},
                          {"description", ""},
                          {"detail", QJsonArray{QJsonObject{{"productId", 990}, {"quantity", 2}}}}};
        stock->others.append(other);
        saveReceiptUnanswered(*form);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(stock->receipts.isEmpty());
        saveAgain(*form);
        // The list row alone could not rule this receipt out, so its detail was read, once.
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::urlGetWarehouseDetail(299)).size(), 1);
        QCOMPARE(app->server.requestsTo("POST", WarehouseUrl::create).size(), 2);
        // Two creates were sent but one receipt exists, as the first left nothing behind.
        QCOMPARE(stock->receipts.size(), 1);
        QCOMPARE(form->selectedCount(), 0);
        // The ordinary success text is due here, since the receipt was made by this save and not
        // found.
        QVERIFY(snackTexts().last() != kmt::tr(QStringLiteral("rsInoutward_saveFoundOnServer")));
    }

    // The stock documents cannot be asked: nothing is sent, the form keeps its lines and says it is
    // not known; once the server answers, the receipt is found.
    void aReceiptWhoseFateCannotBeLearntSendsNothing() {
        auto stock = losingStock();
        auto form = startForm();
        saveReceiptUnanswered(*form);
        if (QTest::currentTestFailed())
            return;
        stock->listFails = true;
        saveAgain(*form);
        QCOMPARE(app->server.requestsTo("POST", WarehouseUrl::create).size(), 1);
        // Compared as a whole list: the earlier messages were cleared, so this must be the only
        // text the second try shows.
        QCOMPARE(snackTexts(), QStringList{kmt::tr(QStringLiteral("rsInoutward_saveStateUnknown"))});
        QCOMPARE(form->selectedCount(), 1);

        stock->listFails = false;
        // The doubt outlasts a failed lookup: the form still remembers the unanswered save and
        // asks again before it sends anything.
        saveAgain(*form);
        QCOMPARE(app->server.requestsTo("POST", WarehouseUrl::create).size(), 1);
        QCOMPARE(stock->receipts.size(), 1);
        QCOMPARE(snackTexts().last(), kmt::tr(QStringLiteral("rsInoutward_saveFoundOnServer")));
        QCOMPARE(form->selectedCount(), 0);
    }

    // A line added after the loss: the first receipt is on the server, and the one the form now
    // holds is a receipt of its own, sent.
    void anotherReceiptMadeAfterALostSaveIsSent() {
        auto stock = losingStock();
        auto form = startForm();
        saveReceiptUnanswered(*form);
        if (QTest::currentTestFailed())
            return;
        // Product 3 joins the line already there, so the form's content no longer matches the
        // receipt on the server.
        choose(*form, 2, "1");
        saveAgain(*form);
        QCOMPARE(app->server.requestsTo("POST", WarehouseUrl::create).size(), 2);
        QCOMPARE(stock->receipts.size(), 2);
        // The second receipt carries both lines, the one of the lost save included.
        QCOMPARE(stock->receipts.last().value("detail").toArray().size(), 2);
    }
};

// Runs with an event loop but without a GUI application; the controllers are driven directly and
// no QML page is loaded.
QTEST_GUILESS_MAIN(TestImportWarehouse)
#include "tst_import_warehouse.moc"
