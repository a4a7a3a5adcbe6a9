// The cash book's pages in both layouts with controllers filled from a server on loopback: the
// list with its totals, tabs and days, the voucher form (its own page on phones, the pane beside
// the list on tablets) and the business-type sheets. With KMT_SCREENSHOT_DIR set, each page is
// written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/controller/receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/sub_controller/type_receipt_payment_ctrl.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::receipt_payment;

namespace {

// Here the number is made from the id, P11 for 11. The name of the business type may be empty, as
// the last voucher of the reply below has it.
QJsonObject pageEntry(qint64 id, int type, const QString& date, double amount, const QString& typeName) {
    return {{"id", id},
            {"type", type},
            {"date", date},
            {"no", QStringLiteral("P%1").arg(id)},
            {"amount", amount},
            {"note", "Ghi chú"},
            {"businessTypeName", typeName}};
}

// Three vouchers on two days: one receipt and one payment on 15 February, and on the 12th a
// payment of zero without a business type. The totals give a balance of 1,500,000 - 250,000 =
// 1,250,000.
QJsonObject cashBookReply() {
    return test::accepted(QJsonObject{
        {"comId", 2001},
        {"receiptAmount", 1500000},
        {"paymentAmount", 250000},
        {"receiptPaymentList", QJsonArray{pageEntry(11, 0, "2024-02-15 09:30:00", 1500000, "Bán hàng"),
                                          pageEntry(12, 1, "2024-02-15 11:00:00", 250000, "Tiền điện"),
                                          pageEntry(13, 1, "2024-02-12 08:00:00", 0, "")}}});
}

// A missing item gives a text that names it, so a failed comparison tells which item was absent
// and doesn't mix it up with an empty label.
QString shownText(test::WindowDriver& harness, const QString& name) {
    QQuickItem* item = harness.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// The text a list section shows when it has no row: the one inside the section that holds the
// list named `list` (a pane beside it may hold an item of the same name).
QString sectionsEmptyText(test::WindowDriver& harness, const QString& list, const QString& empty) {
    // Climbs from the list to the nearest ancestor that has a noResultText property and searches
    // below that one alone, which keeps the result out of the pane beside.
    QQuickItem* section = harness.find(list);
    while (section && !section->property("noResultText").isValid())
        section = section->parentItem();
    QQuickItem* item = section ? test::QmlHarness::findItem(section, empty) : nullptr;
    if (!item)
        return QStringLiteral("<missing %1>").arg(empty);
    // A hidden text counts as no text, just like a visible but empty one. A text item that doesn't
    // exist gives the placeholder above and so fails a check for emptiness.
    return item->isVisible() ? item->property("text").toString() : QString();
}

} // namespace

class TestReceiptPaymentPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    ReceiptPaymentServices pageServices(bool tablet) {
        return ReceiptPaymentServices::with(page->services(tablet));
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The pages show real wording that the tests compare, so the translations are installed
        // once, before any page is built.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        // Fixes today as 15 February 2024, the day of two of the vouchers, so their header reads
        // as today.
        page->clock.setNow(QDateTime(QDate(2024, 2, 15), QTime(10, 20, 35)));
        page->appInfor.lastCompany.id = 2001;
        QList<DisplayConfigModel> entries;
        for (const auto& [code, name, position] :
             {std::tuple{"RECEIPT_PAYMENT", "Sổ quỹ", 1}, std::tuple{"TT", "Phiếu thu", 2},
              std::tuple{"TC", "Phiếu chi", 3}}) {
            DisplayConfigModel e;
            // The codes are plain ASCII, while the names contain Vietnamese letters and have to be
            // read as UTF-8.
            e.code = QString::fromLatin1(code);
            e.displayName = QString::fromUtf8(name);
            e.position = position;
            e.active = true;
            entries.append(e);
        }
        page->appInfor.listDisplayConfig = entries;
        // Tests that change the entries later must call this again, so that the map follows the
        // list.
        page->appInfor.convertListDisplayConfigToMap();
        page->server.on("GET", ReceiptPaymentUrl::getAll, test::FakeReply::json(200, cashBookReply()));
        // Registered without a query, so this voucher is the answer whatever id is asked for. Its
        // business type 7 is the one the sheet marks at first.
        page->server.on(
            "GET", ReceiptPaymentUrl::byId,
            test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 12},
                                                                  {"type", 1},
                                                                  {"date", "2024-02-15 11:00:00"},
                                                                  {"amount", 250000},
                                                                  {"note", "Tiền điện tháng 1"},
                                                                  {"businessType", 7},
                                                                  {"businessTypeName", "Tiền điện"}})));
        // Row 0 of the sheet is id 7, the voucher's own type, and row 1 is id 8, the one a test
        // can switch to.
        page->server.on(
            "GET", ReceiptPaymentUrl::businessTypes,
            test::FakeReply::json(
                200, test::accepted(QJsonArray{
                         QJsonObject{{"id", 7}, {"businessTypeName", "Tiền điện"}, {"type", "1"}},
                         QJsonObject{{"id", 8}, {"businessTypeName", "Tiền nước"}, {"type", "1"}}})));
    }
    void cleanup() { page.reset(); }

    void theCashBook_data() { test::layouts(); }
    void theCashBook() {
        QFETCH(bool, tablet);
        // The controller is started before its page is shown, so the page may be drawn before the
        // reply is in. Hence the checks that wait.
        auto* list = page->start(new ReceiptPaymentCtrlImp(pageServices(tablet)));
        // Each layout has its own QML page over the same controller class, and the item names used
        // below exist in both.
        const QUrl url(
            tablet ? QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/ReceiptPaymentWindowsPage.qml")
                   : QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/ReceiptPaymentPage.qml"));
        QVERIFY(page->show(url, list, tablet));
        QTRY_COMPARE(list->itemCount(), 3);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("receiptPaymentDay_15/02/2024"));
        QCOMPARE(shownText(*page, "receiptPaymentTotalReceive"),
                 QStringLiteral("1,500,000") + qtTrId("receiptPayment_vnd"));
        // The label carries its own colon and blank; the money is joined straight to it.
        QCOMPARE(shownText(*page, "receiptPaymentBalance"), QStringLiteral("Tồn quỹ: 1,250,000₫"));
        // Both vouchers of the day are counted, the receipt and the payment.
        QCOMPARE(shownText(*page, "receiptPaymentDayCount_15/02/2024"), QStringLiteral("(2)"));
        QCOMPARE(shownText(*page, "receiptPaymentDayLabel_15/02/2024"), qtTrId("home_today"));
        // A day of payments only keeps the empty place of its receipts on the all tab.
        QVERIFY(page->find(QStringLiteral("receiptPaymentDayReceipt_12/02/2024"))->isVisible());
        // The place is visible but its text is empty; the check after the tab change shows the
        // place itself going away.
        QCOMPARE(shownText(*page, "receiptPaymentDayReceipt_12/02/2024"), QString());
        // Days start collapsed; a tap opens one.
        QVERIFY(!page->find(QStringLiteral("receiptPaymentEntry_11")));
        KMT_CLICK(*page, "receiptPaymentDay_15/02/2024");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("receiptPaymentEntry_12"));
        // An entry's amount reads once with its sign, on its own colour at a tenth of its strength.
        QCOMPARE(shownText(*page, "receiptPaymentEntryAmount_12"), QStringLiteral("Tổng chi: 250,000 ₫"));
        QCOMPARE(shownText(*page, "receiptPaymentEntryAmount_11"), QStringLiteral("Tổng thu: 1,500,000 ₫"));
        // Voucher 11 is a receipt and 12 a payment, each with its own colour. The colour is stored
        // at full strength and faded by the item's opacity, so the two are checked separately.
        for (const auto& [id, tint] :
             {std::pair{11, QColor(0xEB, 0x56, 0x24)}, std::pair{12, QColor(0x00, 0x74, 0xBD)}}) {
            QQuickItem* tag = page->find(QStringLiteral("receiptPaymentEntryTag_%1").arg(id));
            QVERIFY(tag);
            QCOMPARE(tag->property("color").value<QColor>(), tint);
            QCOMPARE(tag->opacity(), 0.1);
        }
        // The layout is part of the name, so the second run doesn't overwrite the picture of the
        // first.
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("cash_book_tablet") : QStringLiteral("cash_book_phone"));
        if (tablet) {
            // Only the tablet layout has this pane. Until a voucher is chosen it shows its hint,
            // even though the list has entries.
            CreateReceiptPaymentCtrl* form = list->formCtrl();
            QVERIFY(page->find(QStringLiteral("receiptPaymentEmpty"))->isVisible());
            // Beside a full list the pane asks for a choice; it must not say there is no voucher.
            QCOMPARE(shownText(*page, "receiptPaymentEmpty"),
                     QStringLiteral("Chọn một phiếu thu chi để xem chi tiết"));
            KMT_CLICK(*page, "receiptPaymentEntry_12");
            // The tap loads the voucher through a second request, so the amount field fills some
            // time later.
            QTRY_COMPARE(form->amountController()->text(), QStringLiteral("250,000"));
            QTRY_VERIFY(page->find(QStringLiteral("receiptPaymentSave"))->isVisible());
            QVERIFY(page->find(QStringLiteral("receiptPaymentDelete"))->isVisible());
            QCOMPARE(shownText(*page, "receiptPaymentBusinessTypeName"), QStringLiteral("Tiền điện"));
            KMT_SCREENSHOT(*page, QStringLiteral("cash_book_tablet_form"));
        }
        // The payments tab sends its type; on it the empty place of receipts is dropped.
        KMT_CLICK(*page, "receiptPaymentTab_2");
        // Tabs count from 0 with the all tab first, so tab 2 is payments, whose type is 1.
        QTRY_COMPARE(list->selectedType(), QVariant(1));
        QTRY_COMPARE(page->server.requests().constLast().query.queryItemValue("type"), QStringLiteral("1"));
        // The server gives the same reply for every type, so 12 February is still in the list.
        // What hides the empty place is the chosen tab, not a change in the data.
        QTRY_VERIFY(!page->find(QStringLiteral("receiptPaymentDayReceipt_12/02/2024"))->isVisible());
        // Stands at the end so that QML warnings from all the steps above count.
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A range without vouchers shows an empty list and no text, also after a search that finds
    // nothing.
    void anEmptyCashBookShowsNoText_data() { test::layouts(); }
    void anEmptyCashBookShowsNoText() {
        QFETCH(bool, tablet);
        // Takes the place of the reply with three vouchers registered in init(), and has to be set
        // before the controller starts loading.
        page->server.on(
            "GET", ReceiptPaymentUrl::getAll,
            test::FakeReply::json(200, test::accepted(QJsonObject{{"comId", 2001},
                                                                  {"receiptAmount", 0},
                                                                  {"paymentAmount", 0},
                                                                  {"receiptPaymentList", QJsonArray{}}})));
        auto* list = page->start(new ReceiptPaymentCtrlImp(pageServices(tablet)));
        const QUrl url(
            tablet ? QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/ReceiptPaymentWindowsPage.qml")
                   : QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/ReceiptPaymentPage.qml"));
        QVERIFY(page->show(url, list, tablet));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("receiptPaymentList"));
        // An empty list looks the same before and after its reply, so the test waits for the
        // action to end instead of watching the rows.
        QTRY_COMPARE(list->runningActions(), 0);
        QCOMPARE(list->itemCount(), 0);
        QCOMPARE(sectionsEmptyText(*page, "receiptPaymentList", "receiptPaymentEmpty"), QString());
        list->search(QStringLiteral("điện"));
        QTRY_COMPARE(list->runningActions(), 0);
        // Makes sure the list is in its search state; otherwise the check below would just repeat
        // the one made before the search.
        QVERIFY(list->isSearchText());
        QCOMPARE(sectionsEmptyText(*page, "receiptPaymentList", "receiptPaymentEmpty"), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The business types' search that finds none leaves the sheet's list blank.
    void theBusinessTypesSearchThatFindsNothingShowsNoText_data() { test::layouts(); }
    void theBusinessTypesSearchThatFindsNothingShowsNoText() {
        QFETCH(bool, tablet);
        ReceiptPaymentByIdRequest arg;
        arg.comId = 2001;
        arg.type = kPayment;
        arg.id = 12;
        // The form is a page of its own here, so its services are those of a phone even when the
        // window has tablet size. The popup object is passed because the business-type sheet is
        // opened from this form.
        auto* form = page->start(new CreateReceiptPaymentCtrlImp(pageServices(false), arg), &page->popup);
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/CreateReceiptPaymentPage.qml")), form,
            tablet));
        QTRY_COMPARE(form->amountController()->text(), QStringLiteral("250,000"));
        KMT_CLICK(*page, "receiptPaymentBusinessType");
        // Rows count from 0, so this is the second type, and its presence shows that both have
        // arrived.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("businessTypeRow_1"));
        // The sheet's controller exists only while the sheet is open and is null otherwise.
        QTRY_VERIFY(form->typeCtrl());
        QTRY_COMPARE(form->typeCtrl()->runningActions(), 0);
        // Switched to an empty reply only after the rows were seen, so their disappearance can
        // come only from the search.
        page->server.on("GET", ReceiptPaymentUrl::businessTypes,
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        form->typeCtrl()->search(QStringLiteral("không có"));
        QTRY_COMPARE(form->typeCtrl()->runningActions(), 0);
        QVERIFY(form->typeCtrl()->isSearchText());
        // The old rows have to leave the screen first; checked earlier, the text would be hidden
        // simply because the list was still full.
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("businessTypeRow_1"));
        QCOMPARE(sectionsEmptyText(*page, "businessTypeList", "businessTypeEmpty"), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Both add buttons stand whatever tabs the display configuration shows: the all-types tab
    // lists every voucher, and a shop with neither entry active can still start one.
    void bothAddButtonsStandWhateverTheTabs_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QStringList>("hidden");
        // Two layouts times four choices of hidden entries make eight rows.
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, none hidden", layout) << tablet << QStringList{};
            QTest::addRow("%s, payments hidden", layout) << tablet << QStringList{"TC"};
            QTest::addRow("%s, receipts hidden", layout) << tablet << QStringList{"TT"};
            QTest::addRow("%s, both hidden", layout) << tablet << QStringList{"TT", "TC"};
        }
    }
    void bothAddButtonsStandWhateverTheTabs() {
        QFETCH(bool, tablet);
        QFETCH(QStringList, hidden);
        // Changes the entries from init() in place. This has to happen before the controller is
        // made, and the map is rebuilt right after.
        for (DisplayConfigModel& e : page->appInfor.listDisplayConfig)
            e.active = !hidden.contains(e.code);
        page->appInfor.convertListDisplayConfigToMap();
        auto* list = page->start(new ReceiptPaymentCtrlImp(pageServices(tablet)));
        const QUrl url(
            tablet ? QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/ReceiptPaymentWindowsPage.qml")
                   : QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/ReceiptPaymentPage.qml"));
        QVERIFY(page->show(url, list, tablet));
        QTRY_COMPARE(list->itemCount(), 3);
        // The all tab can't be hidden: three tabs with nothing hidden, and one when both entries
        // are.
        QCOMPARE(list->filterModes().size(), 3 - hidden.size());
        QQuickItem* bar = page->find(QStringLiteral("receiptPaymentButtons"));
        QVERIFY(bar);
        // The two buttons have general names, so they are looked up inside this bar and not across
        // the whole page.
        QQuickItem* main = test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton"));
        QQuickItem* secondButton = test::WindowDriver::findIn(bar, QStringLiteral("multiSecondButton"));
        QVERIFY(main && secondButton);
        QVERIFY(bar->isVisible());
        QVERIFY(main->isVisible());
        QVERIFY(secondButton->isVisible());
        // The title property holds the text key, which is why it is compared with the key although
        // translations are installed. The main button is for payments, the second one for
        // receipts.
        QCOMPARE(main->property("title").toString(), QStringLiteral("receiptPayment_createPayment"));
        QCOMPARE(secondButton->property("title").toString(), QStringLiteral("receiptPayment_createReceive"));
        if (tablet) {
            // Each starts a voucher of its own type in the pane beside.
            KMT_CLICK(*page, secondButton);
            QTRY_VERIFY(!list->formCtrl()->isEmpty());
            // Type 0 is a receipt, matching the title of the second button.
            QTRY_COMPARE(list->formCtrl()->receiptPaymentModel().type, std::optional<int>(0));
            // Moves the fixture's clock on, so that the two taps don't fall at the same moment for
            // code that reads it.
            page->clock.advance(3000);
            KMT_CLICK(*page, main);
            // The pane still holds the receipt just begun, and the second tap replaces it with a
            // new payment.
            QTRY_COMPARE(list->formCtrl()->receiptPaymentModel().type, std::optional<int>(1));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theVoucherForm_data() { test::layouts(); }
    void theVoucherForm() {
        QFETCH(bool, tablet);
        ReceiptPaymentByIdRequest arg;
        arg.comId = 2001;
        arg.type = kPayment;
        arg.id = 12;
        auto* form = page->start(new CreateReceiptPaymentCtrlImp(pageServices(false), arg), &page->popup);
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/CreateReceiptPaymentPage.qml")), form,
            tablet));
        QTRY_COMPARE(form->amountController()->text(), QStringLiteral("250,000"));
        // The stored date has a time, 11:00, which the label leaves out.
        QCOMPARE(form->dateLabel(), QStringLiteral("15/02/2024"));
        QTRY_COMPARE(shownText(*page, "receiptPaymentDateLabel"), QStringLiteral("15/02/2024"));
        QVERIFY(page->find(QStringLiteral("receiptPaymentDelete"))->isVisible());
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("voucher_form_tablet") : QStringLiteral("voucher_form_phone"));

        // The business-type sheet: the voucher's type is marked; another is chosen and confirmed.
        KMT_CLICK(*page, "receiptPaymentBusinessType");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("businessTypeRow_1"));
        QTRY_VERIFY(form->typeCtrl());
        // The choice starts from the business type of the loaded voucher, so confirming without a
        // tap would change nothing.
        QCOMPARE(form->typeCtrl()->selectedId(), std::optional<qint64>(7));
        // One row: the search field, then the square pencil, then the square plus.
        {
            QQuickItem* field = page->find(QStringLiteral("businessTypeSearch"));
            QQuickItem* pencil = page->find(QStringLiteral("businessTypeEditList"));
            QQuickItem* plus = page->find(QStringLiteral("businessTypeAdd"));
            QVERIFY(field && pencil && plus);
            // The sheet slides in, and the positions below are read only once, so the items have
            // to stand still first.
            QTRY_VERIFY(test::atRest(pencil));
            // The three items may have different parents, so their boxes are mapped to the scene
            // to be comparable.
            const QRectF fieldBox = field->mapRectToScene(QRectF(QPointF(), field->size()));
            const QRectF pencilBox = pencil->mapRectToScene(QRectF(QPointF(), pencil->size()));
            const QRectF plusBox = plus->mapRectToScene(QRectF(QPointF(), plus->size()));
            QCOMPARE(pencilBox.size(), QSizeF(40, 40));
            QCOMPARE(plusBox.size(), QSizeF(40, 40));
            QCOMPARE(pencilBox.center().y(), plusBox.center().y());
            // The search field may be off by less than one pixel, while the two square buttons
            // share exactly the same centre.
            QVERIFY(qAbs(fieldBox.center().y() - pencilBox.center().y()) < 1);
            // Left to right without overlap; touching edges are allowed.
            QVERIFY(fieldBox.right() <= pencilBox.left() && pencilBox.right() <= plusBox.left());
        }
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("business_types_tablet")
                                     : QStringLiteral("business_types_phone"));
        KMT_CLICK(*page, "businessTypeRow_1");
        // The second row is id 8. The choice lives in the sheet's controller until it is
        // confirmed, and the form shows the new name only after that.
        QTRY_COMPARE(form->typeCtrl()->selectedId(), std::optional<qint64>(8));
        // The add form opens in place of the list and gives the list back when it closes.
        KMT_CLICK(*page, "businessTypeAdd");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("businessTypeCreate"));
        QCOMPARE(form->typeCtrl()->sheet(), int(TypeReceiptPaymentCtrl::AddSheet));
        // Closed through the controller without creating anything, so the list comes back with its
        // old rows.
        form->typeCtrl()->closeAdd();
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("businessTypeConfirm"));
        // The sheet has finished sliding in.
        QTest::qWait(500);
        // The choice made before the add form was opened must still be there afterwards.
        QCOMPARE(form->typeCtrl()->selectedId(), std::optional<qint64>(8));
        KMT_CLICK(*page, "businessTypeConfirm");
        // Confirming closes the sheet and takes its controller away, so a pointer kept from
        // typeCtrl() must not be used past this point.
        QTRY_VERIFY(!form->typeCtrl());
        QTRY_COMPARE(shownText(*page, "receiptPaymentBusinessTypeName"), QStringLiteral("Tiền nước"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void aLinkedVoucherHasNoSaveButton() {
        // Replaces the voucher from init() with one that has a billId, which is what makes it
        // count as linked.
        page->server.on(
            "GET", ReceiptPaymentUrl::byId,
            test::FakeReply::json(200, test::accepted(QJsonObject{
                                           {"id", 14}, {"type", 0}, {"billId", 77}, {"amount", 90000}})));
        ReceiptPaymentByIdRequest arg;
        arg.comId = 2001;
        arg.id = 14;
        auto* form = page->start(new CreateReceiptPaymentCtrlImp(pageServices(false), arg));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/ReceiptPayment/feat/ui/CreateReceiptPaymentPage.qml")), form,
            false));
        QTRY_VERIFY(form->isLinked());
        // Waits, because the button can be shown until the reply tells that the voucher is linked.
        QTRY_VERIFY(!page->find(QStringLiteral("receiptPaymentSave"))->isVisible());
        // Only saving is withdrawn; deleting a linked voucher stays possible.
        QVERIFY(page->find(QStringLiteral("receiptPaymentDelete"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Real QML pages are shown here, so this needs the full GUI application, not the guiless one. The
// moc output is included below because the class is declared in a .cpp file.
QTEST_MAIN(TestReceiptPaymentPages)
#include "tst_receipt_payment_pages.moc"
