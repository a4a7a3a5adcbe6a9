// The voucher page in both layouts, opened through the navigator as the order page opens it, and
// the order panel's voucher block with the lines' gift buttons.

#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_voucher_sheets.h"
#include "kmt_feat_bill/order/create_order/repository/online/order_api_url.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;
using kmt::test::FakeReply;

namespace {

// Builds one tier of a voucher. `minValue` is the order amount the tier starts at, so a tier of
// 500000 stays out of reach for the 200000 order used below, while 0 is always reached. Callers
// give either a percent or a fixed value and leave the other at 0.
Conditions vsTier(double minValue, int percent, qint64 value, QString desc) {
    Conditions c;
    c.minValue = minValue;
    c.discountPercent = percent;
    c.discountValue = value;
    c.desc = std::move(desc);
    return c;
}

// The id also makes the code and the name, so id 2 gives "MA2" and "Ưu đãi 2", which the tests
// compare against.
Voucher vsVoucher(qint64 id, int type, QList<Conditions> conditions) {
    Voucher v;
    v.id = id;
    v.type = type;
    v.code = QStringLiteral("MA%1").arg(id);
    v.name = QStringLiteral("Ưu đãi %1").arg(id);
    // Every tier takes its voucher's type, so callers state it once. `conditions` is the
    // function's own copy, and the caller's list stays as it was.
    for (Conditions& c : conditions)
        c.type = type;
    v.conditions = std::move(conditions);
    return v;
}

// Rows are written with the model's own `toJson`, so the fake answer uses the same keys as the
// model. An empty list still gives a full envelope around an empty array.
QJsonObject vsList(const QList<Voucher>& vouchers) {
    QJsonArray rows;
    for (const Voucher& v : vouchers)
        rows.append(v.toJson());
    return test::accepted(rows);
}

// Only the amount varies, since it decides which tiers can be chosen. The customer and the VAT
// rate stay fixed.
VoucherArgument vsArgument(double amount) {
    VoucherArgument a;
    a.customerId = 5;
    a.orderAmount = amount;
    a.vatRateVoucher = 0;
    return a;
}

// Keeps the list's order, so comparing the result checks the order of the vouchers as well as
// which ones are there.
QList<qint64> vsIds(const QList<Voucher>& vouchers) {
    QList<qint64> out;
    for (const Voucher& v : vouchers)
        out.append(v.id);
    return out;
}

// The same controller is shown in either page, and the `tablet` flag of the data row picks the
// URL.
const QUrl kVsPhonePage(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPage.qml"));
const QUrl kVsTabletPage(QStringLiteral("qrc:/Kmt/Feat/Bill/order/create_order/ui/CreateOrderPageW.qml"));

DisplayConfigModel vsEntry(const QString& code, const QString& name) {
    DisplayConfigModel e;
    e.code = code;
    e.displayName = name;
    e.active = true;
    return e;
}

// A missing item gives an empty string, so a comparison with real text fails with a message
// instead of crashing. Where empty text is the expected value, the item has to be checked for null
// first.
QString vsText(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// The voucher page answered by the test.
class VsScriptedVouchers : public OrderVoucherSheets {
public:
    // One entry for each opening, in order. The tests count these to tell a tap that went through
    // from one that was held back.
    QList<VoucherArgument> opened;
    // The argument is taken by value because a coroutine keeps its parameters in its own frame,
    // where a reference could outlive the caller's object. The answer is `nullopt` without any
    // waiting, as when a page closes with nothing chosen.
    QCoro::Task<std::optional<VoucherArgument>> openVoucherPage(VoucherArgument argument) override {
        opened.append(argument);
        co_return std::nullopt;
    }
};

} // namespace

// The page itself, opened through the navigator in each layout.
class TestVoucherPageScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // Set by `openHost` and cleared in `cleanup` before the fixture goes, so it does not point at
    // an item of an earlier row.
    QQuickItem* host = nullptr;

    // Call it after the server's answers are registered and before a voucher page is opened on
    // `page->navigator`.
    bool openHost(bool tablet) {
        host = page->showNavigator(tablet, RoutePageOrderVoucher::route());
        return host != nullptr;
    }

    // An order page whose panel shows the voucher block ("KM/BH" active as "Khuyến mại"), its
    // voucher page answered by `vouchers`.
    CreateOrderCtrlImp* panelPage(bool tablet, std::shared_ptr<OrderVoucherSheets> vouchers = nullptr) {
        page->appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        page->appInfor.listDisplayConfig = {vsEntry("KM/BH", "Khuyến mại")};
        // Has to follow the assignment of the list, since the map is made from it. The block's
        // title "Khuyến mại" comes from this entry.
        page->appInfor.convertListDisplayConfigToMap();
        CreateOrderServices s;
        s.features = page->services(tablet);
        s.connectivity = &page->connectivity;
        // The fixture's clock stands still until a test advances it, which lets `panelBlock` step
        // past the tap guard without a real wait.
        s.clock = &page->clock;
        // Stays null for the tests that only look at the block and do not tap it.
        s.vouchers = std::move(vouchers);
        // The fixture takes the controller over, so the tests use the returned pointer without
        // deleting it.
        auto* ctrl = page->adopt(new CreateOrderCtrlImp(s));
        ctrl->setFeedback(&page->feedback);
        ctrl->initControllers();
        return ctrl;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test runs this before each data row, so the phone and tablet rows share no server
    // answers, clock or controller.
    void init() {
        page = std::make_unique<test::PageFixture>();
        // With 0 here the panel hides its voucher block, which the end of `panelBlock` checks.
        page->appInfor.lastCompany.voucherApply = 1;
        // `choosesAndApplies` picks two vouchers together under this setting.
        page->appInfor.lastCompany.combineVoucherApply = 1;
    }
    // Also runs after a row that failed, so a broken row leaves nothing behind for the next one.
    void cleanup() {
        host = nullptr;
        page.reset();
    }

    // A voucher with two tiers makes two cards; the grey tier's mark does nothing; the chosen
    // voucher goes back with the apply button.
    void choosesAndApplies_data() { test::layouts(); }
    // Cards are numbered across vouchers: voucher 1 gives cards 0 (from 500000) and 1 (from 0),
    // voucher 2 gives card 2. With an order of 200000 only cards 1 and 2 can be chosen.
    void choosesAndApplies() {
        QFETCH(bool, tablet);
        page->server.on("GET", OrderApiUrl::getVouchersForBill,
                        FakeReply::json(200, vsList({vsVoucher(1, 100,
                                                               {vsTier(500000, 10, 0, "Trên 500k"),
                                                                vsTier(0, 0, 20000, "Giảm 20k")}),
                                                     vsVoucher(2, 300, {vsTier(0, 5, 0, "Mã 5%")})})));
        QVERIFY(openHost(tablet));
        NavigatorOrderVoucherSheets sheets(&page->navigator);
        // The task is kept and not awaited yet, because it finishes only when the page closes, and
        // the clicks that close it come further down.
        auto closed = sheets.openVoucherPage(vsArgument(200000));
        // The last of the three cards, so once it is there the whole answer has been laid out.
        KMT_WAIT_FOR_ITEM(*page, "voucherRow2");
        QCOMPARE(page->find("voucherName0")->property("text").toString(), QStringLiteral("Ưu đãi 1"));
        QCOMPARE(page->find("voucherDesc1")->property("text").toString(), QStringLiteral("Giảm 20k"));
        QVERIFY(!page->find("voucherEmpty")->isVisible());
        QVERIFY(page->find("voucherButtonBlock")->isVisible());
        KMT_CLICK(*page, "voucherMark0"); // grey: below its tier
        // Card 1 belongs to the same voucher as the grey card 0, so a voucher with one tier out of
        // reach can still be chosen by another.
        KMT_CLICK(*page, "voucherMark1");
        KMT_CLICK(*page, "voucherMark2");
        QTRY_VERIFY(page->find("voucherAppliedCodes")->isVisible());
        QVERIFY(page->find("voucherContentBlock")->isVisible());
        KMT_SCREENSHOT(*page, QStringLiteral("voucher_page_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(*page, "voucherApply");
        const std::optional<VoucherArgument> result = test::await(std::move(closed));
        QVERIFY(result);
        // Voucher 1 comes back once although it made two cards.
        QCOMPARE(vsIds(*result->listVoucherSelected), (QList<qint64>{1, 2}));
        // The descriptions of the chosen tiers joined with " + ". "Trên 500k" is absent, which
        // shows that the tap on the grey mark had no effect.
        QCOMPARE(result->discountContent, QStringLiteral("Giảm 20k + Mã 5%"));
        // Polled, as the page may leave the navigator a little after its answer has arrived.
        QTRY_COMPARE(page->navigator.depth(), 0);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The discount content's sheet: its field is labelled and is the page's text, so what was
    // typed stays however the sheet closes, and goes with the applied vouchers.
    void typedContentStaysHoweverTheSheetCloses_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("closing");
        // Two layouts by three ways of closing make six rows. The values follow the order in which
        // the columns were added, with `closing` last.
        for (bool tablet : {false, true})
            for (const char* closing : {"confirm", "escape", "tap outside"})
                test::layoutRow(tablet, closing) << QString::fromLatin1(closing);
    }
    // Choosing the voucher fills in "Mã 5%", and typing " Tết" adds to it, so "Mã 5% Tết" is
    // expected on the page and in the result whichever way the sheet closes.
    void typedContentStaysHoweverTheSheetCloses() {
        QFETCH(bool, tablet);
        QFETCH(QString, closing);
        page->server.on("GET", OrderApiUrl::getVouchersForBill,
                        FakeReply::json(200, vsList({vsVoucher(2, 300, {vsTier(0, 5, 0, "Mã 5%")})})));
        QVERIFY(openHost(tablet));
        NavigatorOrderVoucherSheets sheets(&page->navigator);
        auto closed = sheets.openVoucherPage(vsArgument(200000));
        KMT_WAIT_FOR_ITEM(*page, "voucherRow0");
        KMT_CLICK(*page, "voucherMark0");
        QTRY_VERIFY(page->find("voucherContentRow")->isVisible());
        QCOMPARE(vsText(page->find("voucherContentText")), QStringLiteral("Mã 5%"));
        KMT_CLICK(*page, "voucherContentRow");
        KMT_WAIT_FOR_ITEM(*page, "voucherContent_input_field");
        QVERIFY(test::atRest(page->find("voucherContentBox")));
        // Compared with the translation of the id, not with fixed words, so the check does not
        // depend on the language loaded.
        QCOMPARE(vsText(page->find("voucherContent_label")), qtTrId("order_discountContent"));
        QCOMPARE(vsText(page->find("voucherContent_input_field")), QStringLiteral("Mã 5%"));
        KMT_TYPE_TEXT(*page, "voucherContent_input_field", " Tết");
        // Looked up while the sheet is open, so the check after closing is made on this same item.
        QQuickItem* box = page->find("voucherContentBox");
        if (closing == QLatin1String("confirm")) {
            KMT_CLICK(*page, "voucherContentConfirm");
        } else if (closing == QLatin1String("escape")) {
            QTest::keyClick(&page->window(), Qt::Key_Escape);
        } else {
            // The window's top left corner, which lies outside the sheet's box in both layouts.
            QTest::mouseClick(&page->window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        }
        // The sheet has to be gone before the apply button is clicked, as it would otherwise lie
        // over the page.
        QTRY_VERIFY(!box->isVisible());
        QTRY_COMPARE(vsText(page->find("voucherContentText")), QStringLiteral("Mã 5% Tết"));
        KMT_CLICK(*page, "voucherApply");
        const std::optional<VoucherArgument> result = test::await(std::move(closed));
        QVERIFY(result);
        QCOMPARE(result->discountContent, QStringLiteral("Mã 5% Tết"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void emptyAnswer_data() { test::layouts(); }
    void emptyAnswer() {
        QFETCH(bool, tablet);
        page->server.on("GET", OrderApiUrl::getVouchersForBill, FakeReply::json(200, vsList({})));
        QVERIFY(openHost(tablet));
        NavigatorOrderVoucherSheets sheets(&page->navigator);
        auto closed = sheets.openVoucherPage(vsArgument(200000));
        KMT_WAIT_FOR_ITEM(*page, "voucherEmpty");
        // The wait above is for the item, this one for its being shown.
        QTRY_VERIFY(page->find("voucherEmpty")->isVisible());
        QVERIFY(!page->find("voucherButtonBlock")->isVisible());
        // A search that finds nothing shows the same row and no text of the list's own.
        auto* ctrl = page->registry.find<VoucherCtrl>();
        QVERIFY(ctrl);
        ctrl->search(QStringLiteral("Tết"));
        // The search runs asynchronously, so the checks below wait until no action is left
        // running.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Makes sure the empty row now stands for a search without results and not for the first
        // empty answer.
        QVERIFY(ctrl->isSearchText());
        QQuickItem* section = page->find("voucherList");
        // Climbs from the list to the nearest ancestor that declares `noResultText`. An undeclared
        // property reads as an invalid QVariant, and without such an ancestor the loop ends on
        // null, which the next check catches.
        while (section && !section->property("noResultText").isValid())
            section = section->parentItem();
        QVERIFY(section);
        // Searched from the section down, because the page's own empty row has the same name and a
        // search of the whole page could return that one.
        QQuickItem* listsOwn = test::QmlHarness::findItem(section, QStringLiteral("voucherEmpty"));
        QVERIFY(listsOwn);
        QCOMPARE(listsOwn->property("text").toString(), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The order panel's block: the applied vouchers as a chip, the amount without its sign; the
    // tap opens the voucher page for the order, a line's gift button for that line.
    void panelBlock_data() { test::layouts(); }
    void panelBlock() {
        QFETCH(bool, tablet);
        // Shared with the controller, so the test can read `opened` while the controller calls it.
        auto vouchers = std::make_shared<VsScriptedVouchers>();
        CreateOrderCtrlImp* ctrl = panelPage(tablet, vouchers);
        OrderProductMB line;
        line.productProductUnitId = 7;
        line.productName = QStringLiteral("Cà phê");
        line.salePrice = 30000;
        line.quantity = 3;
        line.isSelected = true;
        // This type 200 condition gives the line its gift button, and tapping that button opens
        // the page with `isType200` set.
        Conditions tier;
        tier.type = 200;
        tier.idVoucher = 60;
        tier.customerId = 0;
        line.listCondition = QList<Conditions>{tier};
        ctrl->calc.listProductOrder = {line};
        ctrl->calc.listVoucher = {vsVoucher(1, 100, {vsTier(0, 10, 0, "A")}),
                                  vsVoucher(2, 300, {vsTier(0, 0, 5000, "B")})};
        // Held as a negative amount. The block shows 15000, without the sign.
        ctrl->calc.orderModel.voucherAmount = -15000;
        ctrl->setIsSelectProduct(false);
        // The fields of `calc` are written directly, so nothing reaches the page until this call.
        ctrl->publish();
        QVERIFY(page->show(tablet ? kVsTabletPage : kVsPhonePage, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderVoucherBlock");
        QTRY_VERIFY(page->find("orderVoucherBlock")->isVisible());
        QCOMPARE(vsText(page->find("orderVoucherTitle")), QStringLiteral("Khuyến mại"));
        QVERIFY(page->find("orderVoucherChip")->isVisible());
        QCOMPARE(ctrl->voucherInfo().value("names").toString(), QStringLiteral("Ưu đãi 1, Ưu đãi 2"));
        QVERIFY(page->find("orderVoucherAmount")->isVisible());
        QCOMPARE(page->find("orderVoucherAmount")->property("value").toDouble(), 15000.0);
        KMT_CLICK(*page, "orderVoucherTap");
        QTRY_COMPARE(vouchers->opened.size(), 1);
        QVERIFY(!vouchers->opened.first().isType200);
        // A second tap within the tap guard's 2 s opens nothing more, on the block and on a gift.
        KMT_CLICK(*page, "orderVoucherTap");
        // A tap that opens nothing leaves no signal to wait for, so a short fixed wait gives a
        // wrong second opening time to show up in the count.
        QTest::qWait(50);
        QCOMPARE(vouchers->opened.size(), 1);
        KMT_WAIT_FOR_ITEM(*page, "orderLineGift0");
        // The clock has not moved since the block was tapped, yet this opens the page: the guard
        // on the block does not hold back a gift button.
        KMT_CLICK(*page, "orderLineGift0");
        QTRY_COMPARE(vouchers->opened.size(), 2);
        QVERIFY(vouchers->opened.last().isType200);
        // The gift's line is known by its unit id, 7 as set above. The field is optional, so the
        // expected value is wrapped to match its type.
        QCOMPARE(vouchers->opened.last().productProductUnitId, std::optional<qint64>(7));
        KMT_CLICK(*page, "orderLineGift0");
        QTest::qWait(50);
        QCOMPARE(vouchers->opened.size(), 2);
        // Past the 2 s, the block opens the page again.
        page->clock.advance(2100);
        // The clock now stands 2100 ms after the first tap, just past the guard's 2000 ms.
        KMT_CLICK(*page, "orderVoucherTap");
        QTRY_COMPARE(vouchers->opened.size(), 3);
        KMT_SCREENSHOT(*page, QStringLiteral("voucher_block_%1").arg(QTest::currentDataTag()));
        // A store that does not apply vouchers shows no block.
        page->appInfor.lastCompany.voucherApply = 0;
        // The changed setting shows in the panel only after the controller publishes again.
        ctrl->publish();
        QTRY_VERIFY(!page->find("orderVoucherBlock")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A bill whose only lines left are its voucher discount ("SP1") and its VAT-reduction note
    // ("SPGC") still carries its voucher: the block stays, with the voucher's chip, so it can be
    // seen and taken off; an order without any line shows none.
    void panelBlockFollowsTheOrdersOwnLines_data() { test::layouts(); }
    void panelBlockFollowsTheOrdersOwnLines() {
        QFETCH(bool, tablet);
        CreateOrderCtrlImp* ctrl = panelPage(tablet);
        OrderProductMB discount;
        discount.productProductUnitId = 9001;
        discount.productCode = QStringLiteral("SP1");
        discount.productName = QStringLiteral("Chiết khấu");
        discount.feature = 3;
        OrderProductMB note;
        note.productProductUnitId = 9003;
        note.productCode = QStringLiteral("SPGC");
        note.productName = QStringLiteral("Giảm thuế");
        note.feature = 4;
        ctrl->calc.listProductOrder = {discount, note};
        ctrl->calc.listVoucher = {vsVoucher(1, 100, {vsTier(0, 10, 0, "A")})};
        ctrl->calc.orderModel.voucherAmount = -5000;
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        // Neither line counts as a cart row, so the block's visibility cannot be taken from the
        // row count: here it is 0 and the block is still shown.
        QCOMPARE(ctrl->cartModel()->rowCount(), 0);
        QVERIFY(ctrl->voucherInfo().value("visible").toBool());
        QVERIFY(page->show(tablet ? kVsTabletPage : kVsPhonePage, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderVoucherBlock");
        QTRY_VERIFY(page->find("orderVoucherBlock")->isVisible());
        QVERIFY(page->find("orderVoucherChip")->isVisible());
        QCOMPARE(page->find("orderVoucherAmount")->property("value").toDouble(), 5000.0);
        // Only the lines are removed. The voucher and its -5000 stay in place, so it is the lack
        // of lines that hides the block.
        ctrl->calc.listProductOrder.clear();
        ctrl->publish();
        QVERIFY(!ctrl->voucherInfo().value("visible").toBool());
        QTRY_VERIFY(!page->find("orderVoucherBlock")->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The panel's voucher chip with long names lies whole inside the window, beside its whole
    // title, in both layouts.
    void panelChipLiesInsideTheWindow_data() { test::layouts(); }
    void panelChipLiesInsideTheWindow() {
        QFETCH(bool, tablet);
        CreateOrderCtrlImp* ctrl = panelPage(tablet);
        OrderProductMB line;
        line.productProductUnitId = 7;
        line.productName = QStringLiteral("Cà phê");
        line.salePrice = 30000;
        line.quantity = 1;
        line.isSelected = true;
        ctrl->calc.listProductOrder = {line};
        Voucher first = vsVoucher(1, 100, {vsTier(0, 10, 0, "A")});
        // Replaces the short made-up name, as "Ưu đãi 1" would fit on the panel without putting
        // the layout to the test.
        first.name = QStringLiteral("Khuyến mãi cuối tuần cho khách hàng thân thiết");
        Voucher second = vsVoucher(2, 300, {vsTier(0, 0, 5000, "B")});
        second.name = QStringLiteral("Giảm 5.000 đồng cho hóa đơn từ 100.000 đồng");
        ctrl->calc.listVoucher = {first, second};
        ctrl->setIsSelectProduct(false);
        ctrl->publish();
        QVERIFY(page->show(tablet ? kVsTabletPage : kVsPhonePage, ctrl, tablet));
        KMT_WAIT_FOR_ITEM(*page, "orderVoucherChip");
        QTRY_VERIFY(page->find("orderVoucherChip")->isVisible());
        QQuickItem* chip = page->find("orderVoucherChip");
        // Scene coordinates start at the window's top left corner, so the result can be compared
        // with the window's width directly.
        const QRectF inWindow = chip->mapRectToScene(QRectF(0, 0, chip->width(), chip->height()));
        QVERIFY2(inWindow.left() >= 0 && inWindow.right() <= page->window().width(),
                 qPrintable(QStringLiteral("%1..%2 in %3")
                                .arg(inWindow.left())
                                .arg(inWindow.right())
                                .arg(page->window().width())));
        // A chip squeezed to no width would pass the check of its edges, so its width is checked
        // too.
        QVERIFY(chip->width() > 0);
        // It leaves the title whole.
        QQuickItem* title = page->find("orderVoucherTitle");
        // Measures the width of the text itself, as the item may be wider or narrower than what it
        // draws. The height of 1 has no part in the check, which uses only the right edge.
        QVERIFY(title->mapRectToScene(QRectF(0, 0, title->property("contentWidth").toReal(), 1)).right() <
                inWindow.left());
        KMT_SCREENSHOT(*page, QStringLiteral("voucher_chip_%1").arg(QTest::currentDataTag()));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Supplies `main` with a GUI application. The moc file is included after it because the class with
// `Q_OBJECT` is declared in this source file and not in a header.
QTEST_MAIN(TestVoucherPageScreen)
#include "tst_voucher_page_screen.moc"
