// The promotion list page in both layouts: the cards with their chips, period and type, the
// empty text, and on tablets the right half and the marked card.

#include "foot_bar_check.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_feat_voucher/promotion/util/date_time_range.h"
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "menu_gate_check.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/qml_harness.h"
#include "support/search_outline.h"
#include "support/test_env.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

namespace promo = kmt::voucher::promotion;
using kmt::test::FakeReply;
using promo::PromotionCondition;
using promo::PromotionExtTimeCondition;
using promo::ReadContext;
using promo::VoucherDetailControllerImp;
using promo::VoucherListController;
using promo::VoucherListControllerImp;
using promo::VoucherResponse;

namespace {

// The fake server matches a reply by method and path, so every test that fakes the promotion list
// takes the path from here, and a changed path needs only one edit.
const QString kPromoPagesPath = QStringLiteral("/api/client/page/voucher/get-with-paging");

// The order of the rows matters: the item names on the list page end in the row's index, the
// detail tests take the first row and emptyDetail the second. Row 0 has its start and end in two
// different time formats, rows 1 and 2 have no end, row 1 has status 0, and the type of row 2
// (150) has no title of its own. None of them carries conditions or a usage history; the tests
// that need these insert them.
QJsonArray promoPagesRows() {
    return {QJsonObject{{"id", 11},
                        {"code", "KM11"},
                        {"name", "Giảm 5% cho hoá đơn từ 100.000đ"},
                        {"status", 1},
                        {"type", 100},
                        {"startTime", "2025-03-01 00:00:00"},
                        {"endTime", "2025-04-30T00:00:00Z"}},
            QJsonObject{{"id", 12},
                        {"code", "KM12"},
                        {"name", "Tặng bánh"},
                        {"status", 0},
                        {"type", 102},
                        {"startTime", "2025-05-01"}},
            QJsonObject{{"id", 13},
                        {"code", "KM13"},
                        {"name", "Loại lạ"},
                        {"status", 2},
                        {"type", 150},
                        {"startTime", "2025-05-01"}}};
}

// One turn of the mouse wheel over `item`, in eighths of a degree (120: one notch away from the
// user).
void turnPromoWheel(QQuickWindow& window, QQuickItem* item, int angle) {
    // The position is the middle of the item in scene coordinates, because a wheel event goes to
    // what lies under its position and not to a named item. The item must therefore be in sight
    // and not covered when this is called.
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The pixel delta is left empty, so the receiver can go only by the angle, and the scroll
    // phase is none, as a plain mouse wheel reports it. A touchpad would send both.
    QWheelEvent event(at, window.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once and takes no ownership, which is why the event may live on the
    // stack. Animations that it starts still need a waiting check afterwards.
    QGuiApplication::sendEvent(&window, &event);
}

// A null item reads as an empty text. A comparison with a real text then fails with a readable
// message instead of a crash, but a comparison with an empty text also holds for an item that does
// not exist, so where that matters the test checks for the item first.
QString promoText(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

// Scrolls the form so that the item named `name` stands near its top.
bool revealPromo(kmt::test::PageFixture& app, const char* name) {
    QQuickItem* scroll = app.find("voucherCreateScroll");
    QQuickItem* target = app.find(name);
    // False means that the page has no such scroll area or no such item. Callers wrap the call in
    // QVERIFY, so a wrong name stops the test here and not at a later click.
    if (!scroll || !target)
        return false;
    auto* content = scroll->property("contentItem").value<QQuickItem*>();
    // The position is taken in the content item, which moves along with the scrolling, so the
    // result is the same wherever the form stands now. An item at 500 sets contentY to 460 and
    // ends up 40 below the top edge; one at 20 would give -20 and is held at 0.
    const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
    scroll->setProperty("contentY", std::max<qreal>(0, y - 40));
    return true;
}

QUrl promoPage() {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Voucher/ui/VoucherListPage.qml"));
}

// A promotion's page in the layout: "VoucherCreatePage" or "VoucherDetailPage", "W" on tablets.
QUrl promoPageOf(const char* name, bool tablet) {
    // Both places are filled in one call: "VoucherCreatePage" on a tablet gives
    // VoucherCreatePageW.qml, on a phone VoucherCreatePage.qml. Both layouts thus need a page file
    // of their own, unlike the list page, which is one file with a tablet property.
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Voucher/ui/%1%2.qml")
                    .arg(QLatin1String(name), tablet ? QStringLiteral("W") : QString()));
}

// The promotion of `json` (a new one without it) on the page `name` of the layout; none when the
// page did not load.
VoucherDetailControllerImp* showPromotion(kmt::test::PageFixture& app, const char* name, bool tablet,
                                          const std::optional<QJsonObject>& json = std::nullopt) {
    // Left empty, this tells the controller that the promotion is a new one. The JSON is read with
    // the time of the fixture's clock, so a test that needs a fixed date must call
    // app.clock.setNow before it calls this function.
    std::optional<VoucherResponse> promotion;
    if (json)
        promotion = VoucherResponse::fromJson(*json, {2001, app.clock.now()});
    auto* ctrl = app.start(new VoucherDetailControllerImp(app.services(tablet), &app.clock, promotion));
    // A null result covers every failure to show the page, so the callers need one QVERIFY. The
    // pointer is handed back so that a test can compare the controller's state with what the page
    // shows.
    return app.show(promoPageOf(name, tablet), ctrl, tablet) ? ctrl : nullptr;
}

// The time sections of the promotion of `json` alone; none when they did not load.
VoucherDetailControllerImp* showTimeSections(kmt::test::PageFixture& app, bool tablet,
                                             const QJsonObject& json) {
    // Here the JSON is required: the sections are shown for an existing promotion, with its dates
    // already filled in. As in showPromotion, the clock has to be set beforehand.
    auto* ctrl = app.start(new VoucherDetailControllerImp(
        app.services(tablet), &app.clock, VoucherResponse::fromJson(json, {2001, app.clock.now()})));
    // PromotionTimeSections.qml is a part of the form and not a page, so show gets no controller
    // as its second argument; the sections receive it through their own "ctrl" property, next to
    // "tablet".
    const bool shown = app.show(
        QUrl(QStringLiteral("qrc:/Kmt/Feat/Voucher/ui/PromotionTimeSections.qml")), nullptr, tablet,
        {{QStringLiteral("ctrl"), QVariant::fromValue<QObject*>(ctrl)}, {QStringLiteral("tablet"), tablet}});
    return shown ? ctrl : nullptr;
}

} // namespace

// QTestLib runs each private slot as a test, and a slot with the suffix _data supplies the rows
// for the test of the same name. Every test function builds its own PageFixture, one for each row,
// so the fake server's replies, the clock, the rights and the navigator start afresh each time and
// the tests do not depend on their order. Only the translation installed in initTestCase is
// shared. Items are found by their names in the QML, so renaming an item there breaks the tests
// here.
class TestPromotionPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all the tests. The tests compare translated texts, so without the
    // translation nearly every comparison would fail; QTestLib runs none of the tests when this
    // function fails, which leaves a single clear message.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    void listPage_data() { kmt::test::layouts(); }
    void listPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        // The value is stored and awaited before the controller is made, so that it is there from
        // the controller's first request on. The number is the one that the JSON helpers above
        // pass to fromJson.
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        // The reply must be in place before the controller starts: the rows awaited below arrive
        // without a call to load them.
        app.server.on("GET", kPromoPagesPath,
                      FakeReply::json(200, kmt::test::acceptedPage(promoPagesRows())));
        auto* ctrl = app.start(new VoucherListControllerImp(app.services(tablet), &app.clock));
        // Waits for the data before the page is shown. A failure here lies in the request or in
        // reading the rows, a later one in the page.
        QTRY_COMPARE(ctrl->rows()->rowCount(), 3);
        QVERIFY(app.show(
            promoPage(), nullptr, tablet,
            {{QStringLiteral("ctrl"), QVariant::fromValue(ctrl)}, {QStringLiteral("tablet"), tablet}}));
        QTRY_VERIFY(app.find("promotionCardName0"));
        QCOMPARE(promoText(app.find("promotionCardName0")),
                 QStringLiteral("Giảm 5% cho hoá đơn từ 100.000đ"));
        // The search field's own look: a grey outline, fully rounded.
        const kmt::test::SearchOutline search = kmt::test::searchOutlineOf(app.find("promotionSearch"));
        QCOMPARE(search.color, kmt::AppColors::divider());
        QCOMPARE(search.radius, 25.0);
        // The desktop's "Xem thêm" under the tablet's list.
        QQuickItem* seeMore = app.find("promotionSeeMore");
        // One comparison for both layouts: tablets must have the button and show it, while phones
        // pass with a hidden button as well as with none at all.
        QCOMPARE(seeMore && seeMore->isVisible(), tablet);
        QCOMPARE(app.find("promotionCardCode0")->property("value").toString(), QStringLiteral("KM11"));
        // Both time formats of row 0 are read, "2025-03-01 00:00:00" and "2025-04-30T00:00:00Z",
        // and the card leaves out the year. The next comparison covers a row without an end, where
        // only the "Từ" half remains.
        QCOMPARE(app.find("promotionCardTime0")->property("value").toString(),
                 QStringLiteral("Từ 01/03 đến 30/04"));
        QCOMPARE(app.find("promotionCardTime1")->property("value").toString(), QStringLiteral("Từ 01/05"));
        QCOMPARE(app.find("promotionCardType0")->property("value").toString(),
                 QStringLiteral("Giảm giá theo tổng tiền"));
        // A type without a title, 150 here, falls back to the text that the create form shows
        // while no type is chosen. The card neither stays empty nor shows the number.
        QCOMPARE(app.find("promotionCardType2")->property("value").toString(),
                 QStringLiteral("Chọn hình thức"));
        QCOMPARE(app.find("promotionCardStatus1")->property("color").value<QColor>(),
                 QColor(0xFF, 0xC7, 0xC7));
        // The border is a grouped property, an object of its own, so its width takes a second
        // lookup through a QObject pointer. Width 0 means not marked; the tablet branch below
        // expects 1 after a tap.
        QCOMPARE(
            app.find("promotionCardFrame0")->property("border").value<QObject*>()->property("width").toInt(),
            0);
        // Only tablets have the right half. The prompt stands there until a card is tapped; then
        // the tapped card is marked by its promotion's id (row 1 has id 12) and the detail takes
        // the prompt's place.
        if (tablet) {
            QVERIFY(app.find("promotionPanePrompt")->isVisible());
            KMT_CLICK(app, "promotionCard1");
            QTRY_COMPARE(ctrl->markedId(), qint64(12));
            QTRY_COMPARE(app.find("promotionCardFrame1")
                             ->property("border")
                             .value<QObject*>()
                             ->property("width")
                             .toInt(),
                         1);
            // The right half shows the promotion's detail.
            QTRY_VERIFY(app.find("voucherDetailBody"));
            QCOMPARE(promoText(app.find("promotionInfoValue0")), QStringLiteral("KM12"));
            QVERIFY(!app.find("promotionPanePrompt")->isVisible());
        }
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_list_tablet")
                                   : QStringLiteral("promotion_list_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void emptyList_data() { kmt::test::layouts(); }
    void emptyList() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.server.on("GET", kPromoPagesPath, FakeReply::json(200, kmt::test::acceptedPage({})));
        auto* ctrl = app.start(new VoucherListControllerImp(app.services(tablet), &app.clock));
        // The row count is 0 both before and after an empty reply, so it cannot tell that loading
        // is over. The number of running actions can, which is why it is awaited here and again
        // after the search.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(app.show(
            promoPage(), nullptr, tablet,
            {{QStringLiteral("ctrl"), QVariant::fromValue(ctrl)}, {QStringLiteral("tablet"), tablet}}));
        QTRY_VERIFY(app.find("promotionEmpty") && app.find("promotionEmpty")->isVisible());
        QCOMPARE(app.find("promotionEmpty")->property("text").toString(), qtTrId("promotion_nonePromotion"));
        // A search that finds nothing says the same.
        ctrl->search(QStringLiteral("Tết"));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The empty text is the same with and without a search, so the text alone would not show
        // that the search took effect. The controller's own state does.
        QVERIFY(ctrl->isSearchText());
        QTRY_VERIFY(app.find("promotionEmpty")->isVisible());
        QCOMPARE(app.find("promotionEmpty")->property("text").toString(), qtTrId("promotion_nonePromotion"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void createPage_data() { kmt::test::layouts(); }
    void createPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        // The clock is set before the controller is made, because the controller receives the
        // clock when it is constructed and a new promotion takes its first dates from it.
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        auto* ctrl = showPromotion(app, "VoucherCreatePage", tablet);
        QVERIFY(ctrl);
        QTRY_VERIFY(app.find("promotionCodeInput"));
        // Phones: an app bar and no cancel; tablets the other way round.
        QCOMPARE(app.find("voucherCreateAppBar")->isVisible(), !tablet);
        QCOMPARE(app.find("promotionCancelButton")->isVisible(), tablet);
        // The foot bar: tablets "cancel" outlined in blue on the left of the filled save button.
        if (tablet) {
            // The buttons are listed from left to right, as they stand on the bar. Phones have
            // only the save button, so the other branch passes a list of one.
            kmt::test::checkVoucherFootBar(
                {app.find("promotionCancelButton"), app.find("promotionSaveButton")});
            // The engine appends a generated suffix to the class name of a QML type, so only the
            // beginning of the name can be compared.
            QVERIFY(QByteArray(app.find("promotionCancelButton")->metaObject()->className())
                        .startsWith("KMTButtonBorder"));
            QCOMPARE(app.find("promotionCancelButton")->property("textColor").value<QColor>(),
                     kmt::AppColors::primary());
        } else {
            kmt::test::checkVoucherFootBar({app.find("promotionSaveButton")});
        }
        // A failed check inside a helper function returns only from that helper. Without this
        // query the test would run on and bury the first failure under others that follow from it.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(promoText(app.find("promotionTypeInput_input_field")), QStringLiteral("Chọn hình thức"));
        // No tier before a type is confirmed; a dismissed sheet changes nothing.
        QVERIFY(!app.find("promotionTier0"));
        // The whole path through the sheet: open it, tap a row, confirm. The later type changes in
        // this test call chooseType directly, since the sheet itself has been covered by then.
        KMT_CLICK(app, "promotionTypeInput");
        KMT_WAIT_FOR_ITEM(app, "promotionTypeRow200");
        KMT_CLICK(app, "promotionTypeRow200");
        KMT_CLICK(app, "promotionTypeConfirm");
        // The sheet's modal shade takes taps until it has gone.
        KMT_WAIT_FOR_ITEM_GONE(app, "promotionTypeConfirm");
        QTRY_VERIFY(app.find("promotionTier0"));
        QVERIFY(!ctrl->untouched());
        QCOMPARE(promoText(app.find("promotionTypeInput_input_field")),
                 QStringLiteral("Mua hàng khuyến mại hàng"));
        // The three types used in this test cover the combinations of the two boxes: 200 shows the
        // fixed quantity only, 100 the automatic use only, and 102 neither of them.
        QVERIFY(app.find("promotionFixedQuantity")->isVisible());
        QVERIFY(!app.find("promotionAutoApply")->isVisible());
        // One tier: no close; the add button checks the card's required inputs first.
        QVERIFY(!app.find("promotionTier0Close")->isVisible());
        // The add button fills the card; on tablets it keeps a fifth of the window's width free
        // on its right.
        QQuickItem* add = app.find("promotionTier0Add");
        // The width is worked out from the parent and the window, so it holds for any window size.
        // In a tablet window 1000 wide with a card of 900 the button is 900 - 200 = 700 wide; on
        // phones it would take the full 900.
        QCOMPARE(add->width(), add->parentItem()->width() - (tablet ? app.window().width() / 5.0 : 0.0));
        // "Thêm mới giá trị" under a plus.
        QCOMPARE(promoText(kmt::test::QmlHarness::findItem(add, "buttonTitle")),
                 QStringLiteral("Thêm mới giá trị"));
        // The glyph is looked up inside the add button and not in the whole page, because
        // "buttonGlyph" is a name inside the button and other buttons may carry it too.
        const QQuickItem* plus = kmt::test::QmlHarness::findItem(add, "buttonGlyph");
        QVERIFY(plus && plus->isVisible());
        QCOMPARE(plus->property("name").toString(), QStringLiteral("add"));
        QVERIFY(revealPromo(app, "promotionTier0Add"));
        KMT_CLICK(app, "promotionTier0Add");
        // Only the first message is awaited; the other two are read straight away. This demands
        // that one tap checks all the required inputs together and does not stop at the first
        // empty one.
        QTRY_COMPARE(promoText(app.find("promotionTier0BuyQuantityInput_input_error")),
                     QStringLiteral("Tổng số lượng hàng mua không được để trống!"));
        QCOMPARE(promoText(app.find("promotionTier0BuyItems_input_error")),
                 QStringLiteral("Nhóm/Sản phẩm mua không được để trống!"));
        QCOMPARE(promoText(app.find("promotionTier0GetItems_input_error")),
                 QStringLiteral("Nhóm/Sản phẩm khuyến mại không được để trống!"));
        // A refused add must leave the list of tiers as it was; the messages alone would not prove
        // that.
        QCOMPARE(ctrl->tierCount(), 1);
        // A percent above 100 becomes 100 in the input and the tier.
        QVERIFY(revealPromo(app, "promotionTier0DiscountInput"));
        KMT_TYPE_TEXT(app, "promotionTier0DiscountInput", "250");
        // 250 lies above the limit, so both sides have to show 100: the field the user sees and
        // the value the tier keeps. Correcting only one of them would let the saved percent differ
        // from the shown one.
        QTRY_COMPARE(promoText(app.find("promotionTier0DiscountInput_input_field")), QStringLiteral("100"));
        QCOMPARE(ctrl->conditions.first().discountPercent, std::optional<qint64>(100));
        // The money button empties the input.
        QVERIFY(revealPromo(app, "promotionTier0Money"));
        KMT_CLICK(app, "promotionTier0Money");
        // The 100 typed as a percent must not live on as an amount of money, so the change of mode
        // leaves the field empty.
        QTRY_COMPARE(promoText(app.find("promotionTier0DiscountInput_input_field")), QString());
        // Type 100: the automatic-use box, a bill range.
        ctrl->chooseType(100);
        QTRY_VERIFY(app.find("promotionAutoApply")->isVisible());
        QVERIFY(!app.find("promotionFixedQuantity")->isVisible());
        // A change of type rebuilds what the tier card offers, so the input may be missing for a
        // moment. The first half of the condition keeps the second from using a null pointer while
        // the check is repeated.
        QTRY_VERIFY(app.find("promotionTier0MinInput") && app.find("promotionTier0MinInput")->isVisible());
        ctrl->chooseType(102);
        QTRY_VERIFY(!app.find("promotionAutoApply")->isVisible());
        QVERIFY(!app.find("promotionFixedQuantity")->isVisible());
        // The save button checks the header.
        QVERIFY(revealPromo(app, "promotionCodeInput"));
        // The type is confirmed and a tier exists, but the code was never filled in, so the save
        // has to stop at the header with a message at the code.
        KMT_CLICK(app, "promotionSaveButton");
        QTRY_COMPARE(promoText(app.find("promotionCodeError")),
                     QStringLiteral("Mã chương trình không được để trống!"));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_create_tablet")
                                   : QStringLiteral("promotion_create_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // What a tier's number input shows is what the tier holds: each text typed key by key goes
    // through the money formatter (grouped thousands, no letters), the tier reads the shown text.
    void typedAmountIsWhatIsSaved_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The column is optional because no value and zero are different results: "abc" leaves the
        // tier without a value, while "-" stores 0.
        QTest::addColumn<std::optional<qint64>>("stored");
        using V = std::optional<qint64>;
        // A string literal is streamed into a QString column by an overload of QTestLib. No such
        // help exists for the last column: the streamed type must be exactly the column's, hence
        // V(...) around each number.
        QTest::newRow("digits grouped") << 100 << "Min"
                                        << "1500000"
                                        << "1,500,000" << V(1500000);
        QTest::newRow("grouping typed") << 100 << "Min"
                                        << "1,500,000"
                                        << "1,500,000" << V(1500000);
        // The point is dropped like any other character that is not a digit. "100.000" leaves the
        // digits 100000, which are then grouped with a comma, so the user ends up with the amount
        // that was meant.
        QTest::newRow("a point is no grouping") << 100 << "Max"
                                                << "100.000"
                                                << "100,000" << V(100000);
        QTest::newRow("a letter is refused") << 102 << "GetQuantity"
                                             << "15k"
                                             << "15" << V(15);
        // Every key is refused, so the field stays empty and the tier holds no value rather than
        // 0.
        QTest::newRow("letters only") << 102 << "Min"
                                      << "abc"
                                      << "" << V();
        // The dash is the one input here that is turned into a different character: the field
        // shows "0", and the tier must hold that 0 because it follows the shown text.
        QTest::newRow("a dash alone") << 102 << "Min"
                                      << "-"
                                      << "0" << V(0);
        // The same rule as for "100.000", with a less obvious outcome: without its point 12.5
        // becomes 125. The tier must hold the 125 that the user can see, not 12 or 12.5.
        QTest::newRow("a fraction") << 200 << "BuyQuantity"
                                    << "12.5"
                                    << "125" << V(125);
        // The test body switches the tier to money for this input. In percent mode 50000 would be
        // cut to 100, as createPage shows.
        QTest::newRow("money discount") << 100 << "Discount"
                                        << "50.000"
                                        << "50,000" << V(50000);
    }
    void typedAmountIsWhatIsSaved() {
        QFETCH(int, type);
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(std::optional<qint64>, stored);
        kmt::test::PageFixture app;
        auto* ctrl = app.start(new VoucherDetailControllerImp(app.services(false), &app.clock, std::nullopt));
        // The type comes before the page, because a new promotion has no tier until a type is
        // chosen, and the input to type into belongs to tier 0.
        ctrl->chooseType(type);
        if (input == QLatin1String("Discount"))
            ctrl->setDiscountMode(0, PromotionCondition::money);
        QVERIFY(
            app.show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Voucher/ui/VoucherCreatePage.qml")), ctrl, false));
        // "Min" becomes "promotionTier0MinInput". The short name from the table also picks the
        // tier's field further down, so both uses have to stay in step.
        const QString name = QStringLiteral("promotionTier0") + input + QStringLiteral("Input");
        KMT_WAIT_FOR_ITEM(app, name);
        QVERIFY(revealPromo(app, qPrintable(name)));
        KMT_TYPE_TEXT(app, name, typed);
        // The tier is looked up after the typing, so the reference points into the list as it is
        // then. One taken earlier could dangle if the typing replaced the list.
        const PromotionCondition& tier = ctrl->conditions.first();
        // Maps the input's short name to the field of the tier that it fills. Whatever is not
        // listed falls through to discountValue, so a new input in the table needs a branch of its
        // own here, or its row would compare the wrong field.
        const std::optional<qint64> held = input == QLatin1String("Min")           ? tier.minValue
                                           : input == QLatin1String("Max")         ? tier.maxValue
                                           : input == QLatin1String("GetQuantity") ? tier.getQuantity
                                           : input == QLatin1String("BuyQuantity") ? tier.buyQuantity
                                                                                   : tier.discountValue;
        QCOMPARE(held, stored);
        QCOMPARE(promoText(app.find(name + QStringLiteral("_input_field"))), shown);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The form's pickers are the shared labelled input, through the create route: its label line
    // with the required mark where the field must be filled, its hint, read only, and a tap on the
    // field opens the field's sheet.
    void pickerInputs_data() {
        // The shared helper adds its own columns first; the columns of this test follow. The rows
        // below must stream their values in this same order.
        kmt::test::layoutColumns();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("opens");
        struct Field {
            const char* name;
            const char* label;
            bool required;
            const char* hint;
            // The name of an item inside the sheet that a tap on the field must bring up. Its
            // beginning also decides in the test whether the foot bar is checked.
            const char* opens;
        };
        const Field fields[] = {
            {"promotionTypeInput", "Hình thức", true, "Chọn hình thức", "promotionTypeConfirm"},
            {"promotionTier0BuyItems", "Nhóm/Sản phẩm mua", true, "Chọn sản phẩm/nhóm sản phẩm",
             "promotionPickerConfirm"},
            {"promotionTier0GetItems", "Nhóm/Sản phẩm khuyến mại", true, "Chọn sản phẩm/nhóm sản phẩm",
             "promotionPickerConfirm"},
            {"promotionStart", "Hiệu lực từ", true, "", "dateSheetConfirm"},
            {"promotionEnd", "Đến ngày", false, "", "dateSheetConfirm"},
            {"promotionMonths", "Theo tháng", false, "", "promotionChoiceConfirm"},
            {"promotionDays", "Theo ngày", false, "", "promotionChoiceConfirm"},
            {"promotionWeekdays", "Theo thứ", false, "", "promotionChoiceConfirm"},
            {"promotionSlotStart0", "Theo giờ", false, "", "promotionTimePickerHours"},
            {"promotionSlotEnd0", "", false, "", "promotionTimePickerHours"},
        };
        // Ten fields in two layouts give twenty rows. Labels and hints contain letters outside
        // Latin-1 and need fromUtf8; the item names are plain ASCII.
        for (const bool tablet : {false, true})
            for (const Field& field : fields)
                kmt::test::layoutRow(tablet, field.name)
                    << QString::fromLatin1(field.name) << QString::fromUtf8(field.label) << field.required
                    << QString::fromUtf8(field.hint) << QString::fromLatin1(field.opens);
    }
    void pickerInputs() {
        QFETCH(bool, tablet);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(bool, required);
        QFETCH(QString, hint);
        QFETCH(QString, opens);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin({QStringLiteral("0901")});
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        // The list, the groups and the products all answer with an empty page, so the pickers can
        // open and load without any data. The test looks only at the inputs and at the sheets they
        // open.
        app.server.on("GET", kPromoPagesPath, FakeReply::json(200, kmt::test::acceptedPage({})));
        app.server.on("GET", QStringLiteral("/api/client/page/product-group/get-with-paging"),
                      FakeReply::json(200, kmt::test::acceptedPage({})));
        app.server.on("GET", QStringLiteral("/api/client/page/product/get-with-paging2"),
                      FakeReply::json(200, kmt::test::acceptedPage({})));
        QVERIFY(app.showNavigator(tablet, kmt::voucher::RoutePageVoucher::route()));
        app.navigator.open(kmt::voucher::RoutePageVoucher::promotionCreate);
        // Type 200 has both item inputs.
        KMT_WAIT_FOR_ITEM(app, "promotionTypeInput");
        KMT_CLICK(app, "promotionTypeInput");
        KMT_WAIT_FOR_ITEM(app, "promotionTypeRow200");
        KMT_CLICK(app, "promotionTypeRow200");
        KMT_CLICK(app, "promotionTypeConfirm");
        // The sheet has to be gone before the next tap, because its shade would swallow the click
        // on the field under test.
        KMT_WAIT_FOR_ITEM_GONE(app, "promotionTypeConfirm");
        KMT_WAIT_FOR_ITEM(app, "promotionTier0");

        QQuickItem* input = app.find(name);
        QVERIFY(input);
        bool shared = false;
        // Walks up the chain of base classes, since a QML component built on the shared input has
        // a class name of its own and shows the shared one only as an ancestor. If none matches,
        // the message names the input's actual class.
        for (const QMetaObject* type = input->metaObject(); type; type = type->superClass())
            shared = shared || QByteArray(type->className()).startsWith("KMTInputWithLabel");
        QVERIFY2(shared, input->metaObject()->className());
        QCOMPARE(promoText(app.find(name + QStringLiteral("_label"))), label);
        // The mark is a separate text with a leading space, " *". For a field that may stay empty,
        // an empty mark and a missing one count the same, since promoText returns an empty text
        // for both.
        QCOMPARE(promoText(app.find(name + QStringLiteral("_required"))),
                 required ? QStringLiteral(" *") : QString());
        const QString fieldName = name + QStringLiteral("_input_field");
        QQuickItem* field = app.find(fieldName);
        QVERIFY(field);
        QVERIFY(field->property("readOnly").toBool());
        QCOMPARE(field->property("placeholderText").toString(), hint);
        // Lower fields such as the time slots may lie outside the window, where a click would not
        // reach them, so the form is scrolled first.
        QVERIFY(revealPromo(app, qPrintable(name)));
        KMT_CLICK(app, fieldName);
        KMT_WAIT_FOR_ITEM(app, opens);
        // The package's own sheets confirm from its foot bar; the date and time pickers have
        // their own buttons.
        if (!opens.startsWith(QLatin1String("dateSheet")) &&
            !opens.startsWith(QLatin1String("promotionTimePicker"))) {
            // The sheet is still moving when its button first appears. The foot bar check measures
            // positions, so it has to wait until the button stands still.
            QTRY_VERIFY(kmt::test::atRest(app.find(opens)));
            kmt::test::checkVoucherFootBar({app.find(opens)});
            if (QTest::currentTestFailed())
                return;
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The form's time sections stand in this order: dates, months, days, birthday, weekdays,
    // time slots, excluded dates.
    void timeSectionsInOrder_data() { kmt::test::layouts(); }
    void timeSectionsInOrder() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        QVERIFY(showPromotion(app, "VoucherCreatePage", tablet));
        QQuickItem* form = app.find("voucherCreateForm");
        QVERIFY(form);
        // Starts below zero so that the first section may stand at the very top of the form, at y
        // = 0.
        qreal previous = -1;
        for (const char* name : {"promotionStart", "promotionMonths", "promotionDays", "promotionBirthday",
                                 "promotionWeekdays", "promotionSlotStart0", "promotionIgnoreField"}) {
            QQuickItem* item = app.find(QString::fromLatin1(name));
            QVERIFY2(item && item->isVisible(), name);
            // Measured in the form and not in the window, so the scroll position has no influence.
            // Each section must begin strictly below the one before; two sections on the same line
            // would fail, with the name of the second one as the message.
            const qreal y = item->mapToItem(form, QPointF(0, 0)).y();
            QVERIFY2(y > previous, name);
            previous = y;
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    void detailPage_data() { kmt::test::layouts(); }
    void detailPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin({QStringLiteral("0904")});
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        QJsonObject json = promoPagesRows().first().toObject();
        // The tier has no maxValue on purpose, so that its card has an empty second value to
        // check. The list row itself has neither conditions nor a history; without these two
        // inserts both tabs would show their empty texts, which is the case emptyDetail covers.
        json.insert(u"conditions", QJsonArray{QJsonObject{{"type", 100},
                                                          {"minValue", 100000},
                                                          {"discountType", true},
                                                          {"discountPercent", 10},
                                                          {"desc", "Ghi chú"}}});
        json.insert(u"historyUsage", QJsonArray{QJsonObject{{"billCode", "HD0009"},
                                                            {"billValue", 250000},
                                                            {"voucherValue", 25000},
                                                            {"customerName", "Lan"}}});
        QVERIFY(showPromotion(app, "VoucherDetailPage", tablet, json));
        QTRY_VERIFY(app.find("promotionInfoValue0"));
        QCOMPARE(promoText(app.find("promotionInfoValue0")), QStringLiteral("KM11"));
        // The detail writes the period with its years, while the list card shortens the same dates
        // to "Từ 01/03 đến 30/04".
        QCOMPARE(promoText(app.find("promotionInfoValue3")), QStringLiteral("Từ 01/03/2025 đến 30/04/2025"));
        QVERIFY(app.find("promotionInfoAutoApply")->isVisible());
        QVERIFY(!app.find("promotionInfoFixedQuantity")->isVisible());
        KMT_CLICK(app, "promotionDetailTab1");
        // Waits for the item of the missing maximum. Its text is expected to be empty below, and
        // since promoText also returns an empty text for a missing item, that comparison means
        // something only because the item was found here.
        QTRY_VERIFY(app.find("promotionTierCard0Value1"));
        QCOMPARE(promoText(app.find("promotionTiersType")),
                 QStringLiteral("Khuyến mại theo đơn hàng - Giảm giá theo tổng tiền"));
        QCOMPARE(promoText(app.find("promotionTierCard0Value0")), QStringLiteral("100,000 ₫"));
        QCOMPARE(promoText(app.find("promotionTierCard0Value1")), QString());
        // discountType true makes the card show discountPercent, so 10 reads "10%"; the minimum
        // above it is formatted as money, "100,000 ₫".
        QCOMPARE(promoText(app.find("promotionTierCard0Value2")), QStringLiteral("10%"));
        KMT_CLICK(app, "promotionDetailTab2");
        QTRY_VERIFY(app.find("promotionHistoryCard0Label0"));
        QCOMPARE(promoText(app.find("promotionHistoryCard0Label0")), QStringLiteral("Mã chương trình"));
        QCOMPARE(promoText(app.find("promotionHistoryCard0Value0")), QStringLiteral("HD0009"));
        QVERIFY(!app.find("promotionHistoryEmpty")->isVisible());
        // The menu: the app bar's button on phones, the floating one on tablets.
        KMT_CLICK(app, tablet ? "promotionMenuButton" : "promotionAppBarMenu");
        KMT_WAIT_FOR_ITEM(app, "promotionMenuDelete");
        QVERIFY(app.find("promotionMenuApply"));
        KMT_CLICK(app, "promotionMenuDelete");
        // The menu entry must first ask, exactly once. The fixture's feedback records the question
        // under its text id, so the id is compared here and not a translated text as elsewhere.
        QTRY_COMPARE(app.feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        QCOMPARE(app.feedback.callsOf(QStringLiteral("confirm")).first().text,
                 QStringLiteral("promotion_confirmDelete"));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_detail_tablet")
                                   : QStringLiteral("promotion_detail_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The detail's tabs read as the table writes them, and whole: on phones each tab is as wide as
    // its title and the bar brings the chosen one into sight.
    void detailTabsReadWhole_data() { kmt::test::layouts(); }
    void detailTabsReadWhole() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        QVERIFY(showPromotion(app, "VoucherDetailPage", tablet, promoPagesRows().first().toObject()));
        KMT_WAIT_FOR_ITEM(app, "promotionDetailTab2");
        QQuickItem* bar = app.find("promotionDetailTabs");
        // The expected titles in the order of the tabs; the index in the loop is also the number
        // at the end of the tab's item name.
        const QStringList titles{QStringLiteral("Chi tiết khuyến mại"),
                                 QStringLiteral("Điều kiện khuyến mại"),
                                 QStringLiteral("Lịch sử khuyến mại")};
        for (int i = 0; i < titles.size(); ++i) {
            const QString name = QStringLiteral("promotionDetailTab%1").arg(i);
            KMT_CLICK(app, name);
            // Choosing a tab can make the bar scroll. Until it rests, the tab may still be partly
            // outside the bar, and the check for whole titles would fail by chance.
            KMT_TRY_AT_REST(app.find(name));
            QCOMPARE(kmt::test::shownText(app.find(name)), titles.at(i));
            // An empty string is the good result here. Comparing strings rather than a bool puts
            // the returned text into the failure message.
            QCOMPARE(kmt::test::notWhole(app.find(name), bar), QString());
        }
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A menu action passes its rights check before the menu closes: refused, the menu stays with
    // the gate's word; allowed, it closes and the action goes on.
    void menuClosesOnlyPastTheRightsCheck_data() { kmt::test::menuGateRows("promotion"); }
    void menuClosesOnlyPastTheRightsCheck() {
        QFETCH(bool, tablet);
        QFETCH(QString, item);
        QFETCH(QString, granted);
        QFETCH(bool, closes);
        kmt::test::PageFixture app;
        // Each row logs in with a single right, so whether the menu closes depends on that right
        // and the chosen entry alone.
        app.permission.grantFromLogin({granted});
        QVERIFY(showPromotion(app, "VoucherDetailPage", tablet, promoPagesRows().first().toObject()));
        QTRY_VERIFY(app.find("promotionInfoValue0"));
        kmt::test::checkMenuGate(app, tablet ? "promotionMenuButton" : "promotionAppBarMenu", item, closes);
        if (QTest::currentTestFailed())
            return;
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Has no _data function, so it runs once, in the phone layout.
    void emptyDetail() {
        kmt::test::PageFixture app;
        // The second row carries neither conditions nor a usage history, so both tabs have nothing
        // to list and must say so, each with its own text.
        QJsonObject json = promoPagesRows().at(1).toObject();
        QVERIFY(showPromotion(app, "VoucherDetailPage", false, json));
        KMT_CLICK(app, "promotionDetailTab1");
        QTRY_VERIFY(app.find("promotionTiersEmpty") && app.find("promotionTiersEmpty")->isVisible());
        QCOMPARE(promoText(app.find("promotionTiersEmpty")), QStringLiteral("Trống"));
        KMT_CLICK(app, "promotionDetailTab2");
        QTRY_VERIFY(app.find("promotionHistoryEmpty") && app.find("promotionHistoryEmpty")->isVisible());
        QCOMPARE(promoText(app.find("promotionHistoryEmpty")), QStringLiteral("Không có dữ liệu"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void productPicker_data() { kmt::test::layouts(); }
    void productPicker() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        app.server.on(
            "POST", QStringLiteral("/api/client/page/product/get-with-paging2"),
            FakeReply::json(200, kmt::test::acceptedPage({QJsonObject{{"productProductUnitId", 4101},
                                                                      {"productCode", "CF01"},
                                                                      {"productName", "Cà phê sữa đá"},
                                                                      {"unit", "Ly"},
                                                                      {"salePrice", 29000}}})));
        app.server.on(
            "GET", QStringLiteral("/api/client/page/product-group/get-with-paging"),
            FakeReply::json(200, kmt::test::acceptedPage({QJsonObject{{"id", 301}, {"name", "Cà phê"}}})));
        QVERIFY(app.showNavigator(tablet, kmt::voucher::RoutePageVoucher::route()));
        promo::ProductListArgs args;
        kmt::OrderProductMB chosen;
        chosen.productProductUnitId = 4101;
        chosen.productName = QStringLiteral("Cà phê sữa đá");
        // The picker is opened with a product already chosen. It has the same productProductUnitId
        // as the product in the server's reply, 4101, so its row must come up ticked.
        args.selectedProducts = {chosen};
        QVariant result = QStringLiteral("none yet");
        bool done = false;
        // The picker answers through the value its route returns when it closes. The lambda holds
        // references to result and done, so both are declared before the call and outlive the
        // picker; done tells a delivered answer from the text that result starts with.
        app.navigator.toNamed(kmt::voucher::RoutePageVoucher::promotionProductList, args.toArgs())
            .then([&](const QVariant& r) {
                result = r;
                done = true;
            });
        KMT_WAIT_FOR_ITEM(app, "promotionPickerTitle0");
        QCOMPARE(promoText(app.find("promotionPickerTitle0")), QStringLiteral("Cà phê sữa đá"));
        QVERIFY(app.find("promotionPickerTick0")->property("checked").toBool());
        // The group kind is off while products are ticked.
        QVERIFY(!app.find("promotionPickerGroups")->isEnabled());
        // The second tap on a ticked row takes the product out of the choice. Only then may the
        // kind change, so an answer can never hold products and groups together; the checks at the
        // end rely on that.
        KMT_CLICK(app, "promotionPickerRow0");
        QTRY_VERIFY(!app.find("promotionPickerTick0")->property("checked").toBool());
        QTRY_VERIFY(app.find("promotionPickerGroups")->isEnabled());
        KMT_CLICK(app, "promotionPickerGroups");
        QTRY_COMPARE(promoText(app.find("promotionPickerTitle0")), QStringLiteral("Cà phê"));
        KMT_CLICK(app, "promotionPickerRow0");
        QTRY_VERIFY(app.find("promotionPickerTick0")->property("checked").toBool());
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_picker_tablet")
                                   : QStringLiteral("promotion_picker_phone"));
        KMT_CLICK(app, "promotionPickerConfirm");
        QTRY_VERIFY(done);
        // If the variant held another type, value() would return a default-made response. The size
        // and the id checked below catch that case.
        const promo::ProductResponse response = result.value<promo::ProductResponse>();
        QCOMPARE(response.type, 0);
        QCOMPARE(response.productGroups.size(), 1);
        QCOMPARE(response.productGroups.first().id, qint64(301));
        QVERIFY(response.products.isEmpty());
        KMT_VERIFY_QML_CLEAN(app);
    }

    void timeSections_data() { kmt::test::layouts(); }
    void timeSections() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        QJsonObject json = promoPagesRows().first().toObject();
        // Saturday is given before Monday, and the field shows the days in the order received.
        // After the sheet has been confirmed the controller must hold Monday alone.
        json.insert(
            u"extTimeConditions",
            QJsonArray{QJsonObject{{"type", "days_of_the_week"}, {"values", QJsonArray{"SAT", "MON"}}},
                       QJsonObject{{"type", "ignore_days"}, {"values", QJsonArray{"2025-03-20"}}}});
        auto* ctrl = showTimeSections(app, tablet, json);
        QVERIFY(ctrl);
        QTRY_VERIFY(app.find("promotionStart_input_field"));
        QCOMPARE(promoText(app.find("promotionStart_input_field")), QStringLiteral("01/03/2025"));
        QCOMPARE(promoText(app.find("promotionEnd_input_field")), QStringLiteral("30/04/2025"));
        // A letter with accents can be stored as one character or as a base letter with marks. The
        // two look alike but compare unequal, so the shown text is brought to the composed form of
        // the literal.
        QCOMPARE(
            promoText(app.find("promotionWeekdays_input_field")).normalized(QString::NormalizationForm_C),
            QStringLiteral("Thứ 7, Thứ 2"));
        QCOMPARE(promoText(app.find("promotionIgnoreChip0")), QStringLiteral("20/03/2025"));
        // The sections stand 8 apart: the dates, then the months.
        const QQuickItem* start = app.find("promotionStart");
        const QQuickItem* months = app.find("promotionMonths");
        QVERIFY(start && months);
        // From the lower edge of the start field to the upper edge of the months field, both in
        // scene coordinates. The check is repeated because the layout may still settle.
        QTRY_COMPARE(months->mapToScene({0, 0}).y() - start->mapToScene({0, start->height()}).y(), 8.0);
        // The weekdays sheet: Monday only, confirmed, kept Monday first.
        KMT_CLICK(app, "promotionWeekdays");
        KMT_WAIT_FOR_ITEM(app, "promotionChoice0");
        // The sheet has the normal size: the window's height divided by 1.1 on phones, 1.2 on
        // tablets.
        QTRY_COMPARE(qRound(app.find("promotionChoiceSheet")->height()),
                     qRound(app.window().height() / (tablet ? 1.2 : 1.1)));
        // The choices count from Monday as 0, so 5 is Saturday. It came ticked from the JSON, this
        // tap takes it out, and Monday remains.
        KMT_CLICK(app, "promotionChoice5");
        KMT_CLICK(app, "promotionChoiceConfirm");
        QTRY_COMPARE(ctrl->weekdays(),
                     QStringList{kmt::voucher::promotion::date_time_range::weekdayLabels().first()});
        KMT_WAIT_FOR_ITEM_GONE(app, "promotionChoice0");
        // The empty slot row shows neither remove nor add; a complete one shows both.
        QVERIFY(!app.find("promotionSlotRemove0")->isVisible());
        // The slots are filled through the controller, which leaves the time picker for its own
        // check further down. A complete row reads "08:00-12:00" and the row added after it, still
        // empty, reads "-".
        ctrl->setSlotStart(0, QStringLiteral("08:00"));
        ctrl->setSlotEnd(0, QStringLiteral("12:00"));
        QTRY_VERIFY(app.find("promotionSlotAdd") && app.find("promotionSlotAdd")->isVisible());
        KMT_CLICK(app, "promotionSlotAdd");
        QTRY_COMPARE(ctrl->timeSlots(), (QStringList{"08:00-12:00", "-"}));
        // The rows stand 8 apart.
        QTRY_VERIFY(app.find("promotionSlotRow1"));
        const QQuickItem* firstSlot = app.find("promotionSlotRow0");
        QTRY_COMPARE(app.find("promotionSlotRow1")->y() - (firstSlot->y() + firstSlot->height()), 8.0);
        KMT_CLICK(app, "promotionIgnoreRemove0");
        QTRY_VERIFY(ctrl->ignoreDays().isEmpty());
        KMT_CLICK(app, "promotionEndClear");
        QTRY_COMPARE(promoText(app.find("promotionEnd_input_field")), QString());
        // The button at the field's end only takes the end away: no date sheet.
        QVERIFY(!app.find("dateSheetConfirm") || !app.find("dateSheetConfirm")->isVisible());
        // The time picker opens at the current time, not at the row's 08:00.
        const int hourBefore = QTime::currentTime().hour();
        KMT_CLICK(app, "promotionSlotStart0");
        KMT_WAIT_FOR_ITEM(app, "promotionTimePickerHours");
        const int shownHour = app.find("promotionTimePickerHours")->property("currentIndex").toInt();
        // The picker goes by the real time of day, not by the fixture's clock, which stands at
        // 10:30. The hour is therefore read before the picker opens and again now, and either one
        // is accepted: if it opens at 10:59 and this line runs at 11:00, the test still passes.
        QVERIFY2(shownHour == hourBefore || shownHour == QTime::currentTime().hour(),
                 qPrintable(QString::number(shownHour)));
        // On a desktop: a notch of the mouse wheel towards the user shows the next hour, and a
        // click on the hour under the middle one brings it to the middle.
        QQuickItem* hours = app.find("promotionTimePickerHours");
        turnPromoWheel(app.window(), hours, -120);
        // The hours run in a ring: after 23 comes (23 + 1) % 24 = 0. Without the remainder the
        // test would fail late in the evening.
        QTRY_COMPARE(hours->property("currentIndex").toInt(), (shownHour + 1) % 24);
        const QString below = QStringLiteral("promotionTimePickerHoursValue%1").arg((shownHour + 2) % 24);
        // The item has to stand still before the click, or the click could land on the hour that
        // moves into its place.
        KMT_TRY_AT_REST(app.find(below));
        KMT_CLICK(app, below);
        QTRY_COMPARE(hours->property("currentIndex").toInt(), (shownHour + 2) % 24);
        KMT_TRY_AT_REST(app.find(below));
        KMT_CLICK(app, "promotionTimePickerConfirm");
        // The hour is padded to two digits: opened at 7, the picker ends at 9 and the slot starts
        // with "09:". Only the hour is compared, as the minutes depend on when the test runs.
        QTRY_VERIFY(ctrl->timeSlots().first().startsWith(
            QStringLiteral("%1:").arg((shownHour + 2) % 24, 2, 10, QLatin1Char('0'))));
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_time_tablet")
                                   : QStringLiteral("promotion_time_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Chọn ngày": the excluded dates several at once, the current ones chosen when it opens,
    // within the span; the start and the end one date each, the end not before the start.
    // Only "Xác nhận" changes the editor.
    void dateSheets_data() { kmt::test::layouts(); }
    void dateSheets() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        QJsonObject json = promoPagesRows().first().toObject();
        json.insert(u"extTimeConditions",
                    QJsonArray{QJsonObject{{"type", "ignore_days"}, {"values", QJsonArray{"2025-03-20"}}}});
        auto* ctrl = showTimeSections(app, tablet, json);
        QVERIFY(ctrl);
        KMT_WAIT_FOR_ITEM(app, "promotionIgnoreField");
        const auto buttonText = [&app](const char* name) {
            return promoText(kmt::test::QmlHarness::findItem(app.find(name), "buttonTitle"));
        };
        // A day without a mark item, for example one that the shown month does not have, counts as
        // not marked, just like a hidden mark.
        const auto marked = [&app](int day) {
            QQuickItem* mark = app.find(QStringLiteral("dateSheetMark%1").arg(day));
            return mark && mark->isVisible();
        };

        // The excluded dates: 20 March chosen, the calendar on March, nothing before the start.
        KMT_CLICK(app, "promotionIgnoreField");
        KMT_WAIT_FOR_ITEM(app, "dateSheetConfirm");
        QCOMPARE(promoText(app.find("sheetTitle")), QStringLiteral("Chọn ngày"));
        QCOMPARE(buttonText("dateSheetCancel"), QStringLiteral("Huỷ bỏ"));
        QCOMPARE(buttonText("dateSheetConfirm"), QStringLiteral("Xác nhận"));
        QCOMPARE(promoText(app.find("dateSheetMonth")), QStringLiteral("Tháng 3/2025"));
        QVERIFY(marked(20));
        QVERIFY(!marked(21));
        QVERIFY(!app.find("dateSheetPrevious")->isEnabled());
        // A tap switches a day on or off: 21 and 25 are added and 20, chosen when the sheet
        // opened, is taken out. Waiting for the last tap's effect is enough, since the taps are
        // handled in order.
        KMT_CLICK(app, "dateSheetDay21");
        KMT_CLICK(app, "dateSheetDay25");
        KMT_CLICK(app, "dateSheetDay20");
        QTRY_VERIFY(!marked(20));
        QVERIFY(marked(21) && marked(25));
        KMT_CLICK(app, "dateSheetNext");
        QTRY_COMPARE(promoText(app.find("dateSheetMonth")), QStringLiteral("Tháng 4/2025"));
        KMT_CLICK(app, "dateSheetDay2");
        // The span ends on 30 April.
        QVERIFY(!app.find("dateSheetNext")->isEnabled());
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_dates_tablet")
                                   : QStringLiteral("promotion_dates_phone"));
        KMT_CLICK(app, "dateSheetConfirm");
        // The choice spans two months: the days tapped in March must survive the step to April.
        // The controller keeps the dates as year-month-day, the chips show them as day/month/year.
        QTRY_COMPARE(ctrl->ignoreDays(), (QStringList{"2025-03-21", "2025-03-25", "2025-04-02"}));
        KMT_WAIT_FOR_ITEM_GONE(app, "dateSheetConfirm");
        QTRY_COMPARE(promoText(app.find("promotionIgnoreChip2")), QStringLiteral("02/04/2025"));

        // A choice cancelled changes nothing.
        KMT_CLICK(app, "promotionIgnoreField");
        KMT_WAIT_FOR_ITEM(app, "dateSheetConfirm");
        // The sheet opens again with what the last confirm stored. Day 26, tapped next, must be
        // lost with the cancel and leave the three dates untouched.
        QVERIFY(marked(21) && marked(25));
        KMT_CLICK(app, "dateSheetDay26");
        KMT_CLICK(app, "dateSheetCancel");
        KMT_WAIT_FOR_ITEM_GONE(app, "dateSheetConfirm");
        QCOMPARE(ctrl->ignoreDays(), (QStringList{"2025-03-21", "2025-03-25", "2025-04-02"}));

        // The start: one date, the current one chosen.
        KMT_CLICK(app, "promotionStart");
        KMT_WAIT_FOR_ITEM(app, "dateSheetConfirm");
        QCOMPARE(promoText(app.find("sheetTitle")), QStringLiteral("Chọn ngày"));
        QVERIFY(marked(1));
        KMT_CLICK(app, "dateSheetDay10");
        QTRY_VERIFY(marked(10));
        // With a single date a tap moves the mark instead of adding one, unlike in the sheet for
        // the excluded dates.
        QVERIFY(!marked(1));
        KMT_CLICK(app, "dateSheetConfirm");
        QTRY_COMPARE(promoText(app.find("promotionStart_input_field")), QStringLiteral("10/03/2025"));
        KMT_WAIT_FOR_ITEM_GONE(app, "dateSheetConfirm");

        // The end: opens on its month; no day before the start.
        KMT_CLICK(app, "promotionEnd");
        KMT_WAIT_FOR_ITEM(app, "dateSheetConfirm");
        QCOMPARE(promoText(app.find("dateSheetMonth")), QStringLiteral("Tháng 4/2025"));
        QVERIFY(marked(30));
        KMT_CLICK(app, "dateSheetPrevious");
        QTRY_COMPARE(promoText(app.find("dateSheetMonth")), QStringLiteral("Tháng 3/2025"));
        // The limit follows the start set a moment ago, 10 March: the 9th is off, although the
        // promotion began on the 1st when it was loaded.
        QVERIFY(!app.find("dateSheetDay9")->isEnabled());
        KMT_CLICK(app, "dateSheetDay28");
        QTRY_VERIFY(marked(28));
        KMT_CLICK(app, "dateSheetConfirm");
        QTRY_COMPARE(promoText(app.find("promotionEnd_input_field")), QStringLiteral("28/03/2025"));
        // An excluded date after the new end goes.
        QCOMPARE(ctrl->ignoreDays(), (QStringList{"2025-03-21", "2025-03-25"}));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A new promotion through its route: the form's excluded dates are chosen in the sheet and go
    // to the server with the save.
    void excludedDatesAreSaved_data() { kmt::test::layouts(); }
    void excludedDatesAreSaved() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.permission.grantFromLogin({QStringLiteral("0901")});
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        const QString createPath = QStringLiteral("/api/client/page/voucher/create");
        // The reply is in place before the save, so the request counted below gets an accepted
        // answer.
        app.server.on("POST", createPath, FakeReply::json(200, kmt::test::accepted()));
        app.server.on("GET", kPromoPagesPath, FakeReply::json(200, kmt::test::acceptedPage({})));
        QVERIFY(app.showNavigator(tablet, kmt::voucher::RoutePageVoucher::route()));
        app.navigator.open(kmt::voucher::RoutePageVoucher::promotionCreate);
        KMT_WAIT_FOR_ITEM(app, "promotionCodeInput");
        // From here on the test fills in what the save demands: code, name, type, the tier's
        // minimum and its discount. The start date is not entered, as a new promotion already has
        // one. A field that becomes required later must be filled in here too, or no request is
        // sent.
        KMT_TYPE_TEXT(app, "promotionCodeInput", "KM20");
        KMT_TYPE_TEXT(app, "promotionNameInput", "Giảm 10% cuối tuần");
        KMT_CLICK(app, "promotionTypeInput");
        KMT_WAIT_FOR_ITEM(app, "promotionTypeRow100");
        KMT_CLICK(app, "promotionTypeRow100");
        KMT_CLICK(app, "promotionTypeConfirm");
        KMT_WAIT_FOR_ITEM_GONE(app, "promotionTypeConfirm");
        KMT_WAIT_FOR_ITEM(app, "promotionTier0MinInput");
        QVERIFY(revealPromo(app, "promotionTier0MinInput"));
        KMT_TYPE_TEXT(app, "promotionTier0MinInput", "100000");
        QVERIFY(revealPromo(app, "promotionTier0DiscountInput"));
        // The money button is not pressed, so this is 10 percent and stays under the limit of 100.
        KMT_TYPE_TEXT(app, "promotionTier0DiscountInput", "10");
        QVERIFY(revealPromo(app, "promotionIgnoreField"));
        KMT_CLICK(app, "promotionIgnoreField");
        KMT_WAIT_FOR_ITEM(app, "dateSheetConfirm");
        // The span starts today: earlier days are off.
        QVERIFY(!app.find("dateSheetDay14")->isEnabled());
        // The later day is tapped first on purpose: the first chip and the request must both put
        // the 16th before the 22nd, whatever the order of the taps.
        KMT_CLICK(app, "dateSheetDay22");
        KMT_CLICK(app, "dateSheetDay16");
        KMT_CLICK(app, "dateSheetConfirm");
        KMT_WAIT_FOR_ITEM_GONE(app, "dateSheetConfirm");
        QTRY_COMPARE(promoText(app.find("promotionIgnoreChip0")), QStringLiteral("16/03/2025"));
        KMT_CLICK(app, "promotionSaveButton");
        // Exactly one request: none would mean that a check held the save back, two that a single
        // tap saved twice.
        QTRY_COMPARE(app.server.requestsTo("POST", createPath).size(), 1);
        const QJsonObject body =
            QJsonDocument::fromJson(app.server.requestsTo("POST", createPath).first().body).object();
        QCOMPARE(body.value(u"code").toString(), QStringLiteral("KM20"));
        QJsonArray ignored;
        // The conditions are searched by type, so their order and any further conditions in the
        // request do not matter. If there is no such condition, the array stays empty and the
        // comparison below fails.
        for (const QJsonValue& condition : body.value(u"extTimeConditions").toArray())
            if (condition.toObject().value(u"type").toString() == QLatin1String("ignore_days"))
                ignored = condition.toObject().value(u"values").toArray();
        QCOMPARE(ignored, (QJsonArray{"2025-03-16", "2025-03-22"}));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// The class with Q_OBJECT stands in a source file and not in a header, so the code that moc
// generates for it has to be included here, after the class is complete.
QTEST_MAIN(TestPromotionPages)
#include "tst_promotion_pages.moc"
