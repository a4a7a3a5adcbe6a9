// The customer pages in both layouts with controllers filled from a server on loopback: the
// list with its tabs or categories, its rows, and the customer form beside it or on its own.
// With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_customer/controller/change_point_ctrl.h"
#include "kmt_feat_customer/controller/customer_ctrl.h"
#include "kmt_feat_customer/controller/customer_detail_ctrl.h"
#include "kmt_feat_customer/routes/route_page_customer.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJSValue>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::customer;

namespace {

// The code follows from the id, so 602 gives "KH2". Each row has the same balances, and the page
// tests count on them: 50000 is read as "50,000" in the pane, and 120 points in the exchange
// sheet.
QJsonObject pagesRow(qint64 id, const QString& name, int type, const QString& phone, const QString& taxCode,
                     const QString& address) {
    // 601 is the walk-in customer, "KH1".
    return {{"id", id},
            {"comId", 2001},
            {"name", name},
            {"code", QStringLiteral("KH%1").arg(id - 600)},
            {"type", type},
            {"phoneNumber", phone},
            {"taxCode", taxCode},
            {"address", address},
            {"moneyBalance", 50000},
            {"pointBalance", 120}};
}

// An item that is not found yields a text with its name in it, so a failed comparison tells a
// missing item from an empty one.
QString pagesText(test::WindowDriver& driver, const char* name) {
    QQuickItem* item = driver.find(QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// False both for an item that does not exist and for one that is hidden, itself or through a
// parent. Tests that need to tell the two apart call find() directly.
bool pagesVisible(test::WindowDriver& driver, const char* name) {
    QQuickItem* item = driver.find(QLatin1String(name));
    return item && item->isVisible();
}

} // namespace

// Each data row gets a fixture of its own, made in init() with its server replies and dropped in
// cleanup(), so requests, feedback calls and controllers do not carry over from one layout to the
// next.
class TestCustomerPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // The fixture knows only the base FeatureServices, so that part is assigned through a base
    // reference; members that CustomerServices adds keep their initial values.
    CustomerServices services(bool tablet) {
        CustomerServices s;
        static_cast<FeatureServices&>(s) = page->services(tablet);
        return s;
    }

    // Returns the page's root item, which callers put in QVERIFY so that a null result stops the
    // test before it looks for items.
    QQuickItem* load(const QString& file, bool tablet, BaseController* controller) {
        return page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Customer/ui/") + file), controller, tablet);
    }

private Q_SLOTS:
    // A failure here makes QTest skip the test functions, so a missing translation does not show
    // up as many wrong texts.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Runs before each data row, so the replies set here are the ones each test starts with; a
    // test adds its own on top before it loads a page.
    void init() {
        page = std::make_unique<test::PageFixture>();
        // With the known codes granted, a button or menu entry that is absent in a test is absent
        // for another reason than a permission.
        page->permission.grantFromLogin(Permission::knownCodes());
        // The same company id as the comId in pagesRow().
        page->appInfor.lastCompany.id = 2001;
        QList<DisplayConfigModel> tabs;
        // The positions are deliberately out of order: sorted, 5, 1 and 3 give KHCC, NCC, KH, so a
        // list that kept the order given here would fail the tab checks.
        for (const auto& [code, position] : {std::pair{"KH", 5}, std::pair{"KHCC", 1}, std::pair{"NCC", 3}}) {
            DisplayConfigModel e;
            e.code = QLatin1String(code);
            e.position = position;
            e.active = true;
            tabs.append(e);
        }
        page->appInfor.listDisplayConfig = tabs;
        page->appInfor.convertListDisplayConfigToMap();
        // Four rows that differ in what they lack: 602 has everything, 603 has a tax code and a
        // long address but no phone, 604 has a phone only. The reply does not depend on the type
        // asked, so a tab change shows the same rows again.
        page->server.on(
            "GET", "/api/client/page/customer/get-all-with-paging",
            test::FakeReply::json(
                200, test::acceptedPage(QJsonArray{
                         pagesRow(601, "Khách lẻ", 1, "", "", ""),
                         pagesRow(602, "Trần Thị Bình", 1, "0912345678", "0101234567", "5 Hàng Gai, Hà Nội"),
                         pagesRow(603, "Công ty Sao Mai", 3, "", "0312345678",
                                  "Tầng 12, Tòa nhà Sao Mai, 8 Nguyễn Trãi, Phường Bến Thành, Quận 1, Thành "
                                  "phố Hồ Chí Minh"),
                         pagesRow(604, "Lê Văn Cường", 2, "0987654321", "", "")})));
        // Page 1 has an empty reply of its own, so the list ends with the rows of page 0 and does
        // not receive them twice.
        page->server.on("GET", "/api/client/page/customer/get-all-with-paging?page=1",
                        test::FakeReply::json(200, test::acceptedPage(QJsonArray{})));
        // The card list and the default card agree on id 71, so a new customer's form finds its
        // default card among the cards on offer.
        page->server.on("GET", "/api/client/page/card/get-all",
                        test::FakeReply::json(200, test::accepted(QJsonArray{QJsonObject{{"id", 71}}})));
        page->server.on(
            "GET", "/api/client/page/card/get-default/0",
            test::FakeReply::json(200, test::accepted(QJsonObject{{"id", 71}, {"name", "Thẻ đồng"}})));
    }
    // QTest calls this after a failed test as well, so a fixture is gone before init() builds the
    // next one.
    void cleanup() { page.reset(); }

    void listPage_data() { test::layouts(); }
    // Walks through the list in one go: the rows as first loaded, the tabs, a change of tab with
    // its request and, on tablets, the choice of a row. Later steps rely on the state the earlier
    // ones leave.
    void listPage() {
        QFETCH(bool, tablet);
        const CustomerServices s = services(tablet);
        auto* list = new CustomerCtrlImp(s);
        if (tablet) {
            // The tablet list owns a detail form beside it. The two are linked in both directions
            // before the list starts, so a chosen row can reach the form and the form can reach
            // the list.
            auto* detail = list->adoptPane<CustomerDetailCtrl>(new CustomerDetailCtrlImp(s), s.registry);
            list->setDetailPane(detail);
            detail->setListPane(list);
        }
        page->start(list);
        // Four rows are served and three stay. Indexes therefore start at customer 602: row 0 is
        // 602, row 1 is 603 and row 2 is 604.
        QTRY_COMPARE(list->rows().size(), 3);
        QVERIFY(load(tablet ? QStringLiteral("CustomerWindowsPage.qml")
                            : QStringLiteral("CustomersMobilePage.qml"),
                     tablet, list));
        // The last row is awaited, since the controller can hold its rows before the view has
        // built items for them.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerRow_2"));
        // The walk-in customer is left out.
        QCOMPARE(pagesText(*page, "customerRowName_0"), QStringLiteral("Trần Thị Bình"));
        // Phone and tax code share one line when both are present.
        QCOMPARE(pagesText(*page, "customerRowPhone_0"), QStringLiteral("SĐT: 0912345678 - MST: 0101234567"));
        QVERIFY(pagesVisible(*page, "customerRowAddress_0"));
        // A tax code without a phone number is not shown: the name and the address only.
        QVERIFY(!pagesVisible(*page, "customerRowPhone_1"));
        QVERIFY(pagesVisible(*page, "customerRowAddress_1"));
        // Customer 604 has an empty address, so its address line is hidden and not shown blank.
        QVERIFY(!pagesVisible(*page, "customerRowAddress_2"));
        // An address that does not fit its line shrinks down to size 12, then is cut.
        const auto addressText = [this](int row) {
            return page->find(QStringLiteral("customerRowAddressText_%1").arg(row));
        };
        // fontInfo tells the size really used after fitting, while font would give the size asked
        // for. The short address stays at 14; the long one goes down to 12 and is still cut.
        QCOMPARE(addressText(0)->property("fontInfo").value<QJSValue>().property("pixelSize").toInt(), 14);
        QCOMPARE(addressText(1)->property("fontInfo").value<QJSValue>().property("pixelSize").toInt(), 12);
        QVERIFY(addressText(1)->property("truncated").toBool());
        // "See more" under the rows on a desktop system, whatever the layout.
        QVERIFY(pagesVisible(*page, "customerSeeMore"));
        // The tabs by position: all, KHCC, NCC, KH; the phone's tab bar, the tablet's categories.
        QCOMPARE(list->tabNames().size(), 4);
        // Existence is compared here, not visibility: the phone layout must not build the
        // categories at all, nor the tablet layout the tab bar.
        QCOMPARE(page->find(QStringLiteral("customerTabs")) != nullptr, !tablet);
        QCOMPARE(page->find(QStringLiteral("customerCategory_0")) != nullptr, tablet);
        const char* second = tablet ? "customerCategoryName_1" : "customerTab_1";
        // KHCC has the lowest position, 1, so it comes right after the "all" tab although it is
        // second in the configured list.
        QCOMPARE(pagesText(*page, second), QStringLiteral("Khách hàng và nhà cung cấp"));
        // The phone's bar, wider than the screen, opens at its start: the first tab reads whole.
        if (!tablet)
            QCOMPARE(test::notWhole(page->find(QStringLiteral("customerTab_0")),
                                    page->find(QStringLiteral("customerTabs"))),
                     QString());
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("customers_tablet") : QStringLiteral("customers_phone"));

        // Index 2 is NCC, at position 3. The tab's index and the type it asks for are different
        // numbers: this tab sends type=3.
        KMT_CLICK(*page, tablet ? "customerCategory_2" : "customerTab_2");
        QCOMPARE(list->currentTab(), 2);
        // The tab's first page is asked with its type (a short list then asks page 1, which ends it).
        auto firstPageOfTab = [this] {
            // The first tab has asked the same path already, so the requests are searched for the
            // first one with this tab's type. Until there is one the result is empty, which lets
            // QTRY_COMPARE go on waiting.
            for (const auto& asked :
                 page->server.requestsTo("GET", "/api/client/page/customer/get-all-with-paging"))
                if (asked.query.queryItemValue("type") == QLatin1String("3"))
                    return asked.query.queryItemValue("page");
            return QString();
        };
        QTRY_COMPARE(firstPageOfTab(), QStringLiteral("0"));
        // The tab change loads the rows anew, so the row items are awaited again before one is
        // clicked.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerRow_2"));
        if (tablet) {
            // The categories read as one box: round at its top and at its bottom only.
            QQuickItem* first = page->find(QStringLiteral("customerCategory_0"));
            QQuickItem* middle = page->find(QStringLiteral("customerCategory_1"));
            // With four categories, index 3 is the last.
            QQuickItem* last = page->find(QStringLiteral("customerCategory_3"));
            QVERIFY(first->property("roundTop").toBool() && !first->property("roundBottom").toBool());
            QVERIFY(!middle->property("roundTop").toBool() && !middle->property("roundBottom").toBool());
            QVERIFY(!last->property("roundTop").toBool() && last->property("roundBottom").toBool());
            // The pane beside the list shows its hint until a row is chosen, then the customer.
            QVERIFY(pagesVisible(*page, "customerPlaceholder"));
            QVERIFY(!pagesVisible(*page, "customerMenu"));
            // Row 0 is customer 602, so the form must take that name. The checks after the click
            // poll, as the pane need not be filled when the click returns.
            KMT_CLICK(*page, "customerRow_0");
            QTRY_VERIFY(!pagesVisible(*page, "customerPlaceholder"));
            QTRY_COMPARE(list->detailCtrl()->nameController->text(), QStringLiteral("Trần Thị Bình"));
            QTRY_VERIFY(pagesVisible(*page, "customerMenu"));
            QVERIFY(pagesVisible(*page, "customerBalances"));
            // The 50000 from pagesRow(), with its thousands grouped by commas.
            QCOMPARE(pagesText(*page, "customerMoneyBalance"), QStringLiteral("50,000"));
            KMT_SCREENSHOT(*page, QStringLiteral("customers_tablet_detail"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The form on its own (phones) and as the pane (tablets): a new customer has two tabs, the
    // save and (phones) cancel buttons; a supplier shows no tab bar.
    void detailPage_data() { test::layouts(); }
    void detailPage() {
        QFETCH(bool, tablet);
        auto* form = page->start(new CustomerDetailCtrlImp(services(tablet)));
        // On a tablet the form starts as an empty pane with its placeholder, and showing a blank
        // customer is what turns it into the form for a new one. On a phone the controller starts
        // there by itself.
        if (tablet)
            form->showCustomer(CustomerResponse::blank());
        QTRY_COMPARE(form->showPlaceholder(), false);
        QVERIFY(load(QStringLiteral("CustomerDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerName"));
        QVERIFY(pagesVisible(*page, "customerDetailTabs"));
        QVERIFY(pagesVisible(*page, "customerTabCard"));
        // History, menu and balances belong to a saved customer, and this one has no id yet.
        QVERIFY(!pagesVisible(*page, "customerTabHistory"));
        QVERIFY(!pagesVisible(*page, "customerMenu"));
        QVERIFY(!pagesVisible(*page, "customerBalances"));
        QCOMPARE(pagesText(*page, "customerBirthdayValue"), QStringLiteral("--/--/----"));
        // The lookup button: its sync mark and its whole title.
        QQuickItem* lookUp = page->find(QStringLiteral("customerLookUp"));
        QVERIFY(lookUp);
        // The search is limited to the lookup button, since the names buttonGlyph and buttonTitle
        // do not tell which button they belong to.
        QQuickItem* mark = test::WindowDriver::findIn(lookUp, QStringLiteral("buttonGlyph"));
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(mark->property("name").toString(), QStringLiteral("sync"));
        QCOMPARE(
            test::WindowDriver::findIn(lookUp, QStringLiteral("buttonTitle"))->property("truncated").toBool(),
            false);
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("customer_form_tablet")
                                     : QStringLiteral("customer_form_phone"));
        // An emoji typed into the name goes at once; the caret stays after the last letter. The
        // form is loaded first: a load fills the inputs.
        QTRY_COMPARE(form->runningActions(), 0);
        KMT_TYPE_TEXT(*page, QStringLiteral("customerName_input_field"), QStringLiteral("Lan"));
        // An emoji has no key code and takes two UTF-16 units, so it is sent as the text of an
        // unknown key.
        QTest::sendKeyEvent(QTest::Click, page->driven(), Qt::Key_unknown, QStringLiteral("😀"),
                            Qt::NoModifier);
        QQuickItem* nameField = page->find(QStringLiteral("customerName_input_field"));
        QTRY_COMPARE(nameField->property("text").toString(), QStringLiteral("Lan"));
        // Three is the length of "Lan": removing the emoji must not send the caret to the start or
        // leave it past the end.
        QCOMPARE(nameField->property("cursorPosition").toInt(), 3);
        // The controller is checked beside the field, because a text corrected on the screen only
        // would still be saved with the emoji.
        QCOMPARE(form->nameController->text(), QStringLiteral("Lan"));
        // The second type name is the supplier. The type is chosen after the typing checks, as it
        // changes the layout of the form by taking the tab bar away.
        form->chooseType(form->typeNames().at(1));
        QVERIFY(form->isSupplier());
        QTRY_VERIFY(!pagesVisible(*page, "customerDetailTabs"));
        // A date whose day and month differ shows that the day is written first: 12 April gives
        // 12/04/1990.
        form->pickBirthDay(QDate(1990, 4, 12));
        QCOMPARE(pagesText(*page, "customerBirthdayValue"), QStringLiteral("12/04/1990"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Each tab of a customer's form lies inside the window and shows its whole title, on the form
    // opened through its route.
    void theFormsTabsReadWhole_data() { test::layouts(); }
    void theFormsTabsReadWhole() {
        QFETCH(bool, tablet);
        CustomerResponse held = CustomerResponse::blank();
        // An id other than 0 makes this a saved customer; without it the history tab would stay
        // hidden and the wait below would fail.
        held.id = 602;
        held.comId = 2001;
        held.name = QStringLiteral("Trần Thị Bình");
        QVERIFY(page->showNavigator(tablet, RoutePageCustomer::route()));
        if (tablet) {
            // The tablet's route opens the list with its pane, and the route creates the
            // controllers. The form is therefore taken from the registry, and only once the pane's
            // item exists.
            page->navigator.open(RoutePageCustomer::customer);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerDetailPage"));
            auto* form = page->registry.find<CustomerDetailCtrl>();
            QVERIFY(form);
            form->showCustomer(held);
        } else {
            // The phone's route opens the form alone, so the customer travels in the route's
            // arguments.
            page->navigator.open(RoutePageCustomer::customerDetail,
                                 CustomerDetailArgs{.customer = held}.toArgs());
        }
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerTabHistory"));
        QTRY_VERIFY(page->find(QStringLiteral("customerTabHistory"))->isVisible());
        for (const char* name : {"customerTabGeneral", "customerTabCard", "customerTabHistory"}) {
            QQuickItem* tab = page->find(QLatin1String(name));
            QVERIFY2(tab && tab->isVisible(), name);
            // A tab still in motion would be measured at a passing position, so the bounds are
            // read only once it rests.
            QVERIFY(test::atRest(tab));
            // Scene coordinates are needed because a tab's own x is relative to its parent. Only
            // left and right are compared with the window, since a tab bar overflows sideways.
            const QRectF inWindow = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
            QVERIFY2(inWindow.left() >= 0 && inWindow.right() <= page->window().width(), name);
            // The title's width fits the room the tab gives it.
            QVERIFY2(tab->property("implicitContentWidth").toDouble() <=
                         tab->property("availableWidth").toDouble() + 0.5,
                     qPrintable(QStringLiteral("%1: %2 in %3")
                                    .arg(QLatin1String(name))
                                    .arg(tab->property("implicitContentWidth").toDouble())
                                    .arg(tab->property("availableWidth").toDouble())));
        }
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("customer_tabs_tablet")
                                     : QStringLiteral("customer_tabs_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The keyboard's "Next" key moves on to the next input of the form, in the form's order, on
    // the form opened through its route ("/customer_detail" on phones, the pane of "/customer" on
    // tablets).
    void theNextKeyMovesOn_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("next");
        // Two separate chains: from the name to the description on the general tab, and from the
        // card code to the amount on the card tab. The description has no pair of its own, so
        // nothing is asserted about a step from one tab to the other.
        const QList<std::pair<const char*, const char*>> order{
            {"customerName", "customerPhone"},      {"customerPhone", "customerAddress"},
            {"customerAddress", "customerTaxCode"}, {"customerTaxCode", "customerIdNumber"},
            {"customerIdNumber", "customerEmail"},  {"customerEmail", "customerDescription"},
            {"customerCardCode", "customerPoint"},  {"customerPoint", "customerAmount"}};
        // Eight pairs in two layouts give sixteen rows, each with a fresh page, so a step that
        // fails does not hide the later ones.
        for (bool tablet : {false, true})
            for (const auto& [field, next] : order)
                test::layoutRow(tablet, field) << QString::fromLatin1(field) << QString::fromLatin1(next);
    }
    void theNextKeyMovesOn() {
        QFETCH(bool, tablet);
        QFETCH(QString, field);
        QFETCH(QString, next);
        QVERIFY(page->showNavigator(tablet, RoutePageCustomer::route()));
        // No arguments are passed, so the phone's form opens for a new customer; the tablet's pane
        // needs the blank customer below to reach the same state.
        page->navigator.open(tablet ? RoutePageCustomer::customer : RoutePageCustomer::customerDetail);
        if (tablet) {
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerDetailPage"));
            auto* form = page->registry.find<CustomerDetailCtrl>();
            QVERIFY(form);
            form->showCustomer(CustomerResponse::blank());
        }
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerName_input_field"));
        // These two starting fields, the card code and the points, lie on the card tab. The page
        // index must be 1 before the focus is set, as an input on a page not shown cannot take the
        // active focus.
        if (field.startsWith(u"customerCard") || field == u"customerPoint") {
            KMT_CLICK(*page, QStringLiteral("customerTabCard"));
            QTRY_COMPARE(page->find(QStringLiteral("customerDetailPages"))->property("currentIndex").toInt(),
                         1);
        }
        // The data holds the names of the form's fields; the element that takes focus and keys is
        // the inner input, named with a suffix.
        QQuickItem* from = page->find(field + QStringLiteral("_input_field"));
        QQuickItem* to = page->find(next + QStringLiteral("_input_field"));
        QVERIFY(from && to);
        from->forceActiveFocus();
        // The key goes to whatever has the focus, so the start is confirmed first; otherwise the
        // step could begin from another input.
        QTRY_VERIFY(from->hasActiveFocus());
        // Return stands in for the on-screen keyboard's "Next" key.
        QTest::keyClick(&page->window(), Qt::Key_Return);
        QTRY_VERIFY(to->hasActiveFocus());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The loyalty account: the menu's four actions and delete, the exchange sheet (balance, both
    // fields, the keypad), the saved change redrawn in the balances, and the card history tab.
    void loyaltyPages_data() { test::layouts(); }
    // One story told in order: menu, exchange sheet, confirmation, new balance, history and at
    // last the change to a supplier. The balances and the open sheets carry over from step to
    // step.
    void loyaltyPages() {
        QFETCH(bool, tablet);
        QJsonObject holder = pagesRow(604, "Hoàng Thị Hà", 1, "0910031676", "", "");
        // The redeem value sets the rate of the exchange: one point is worth 1000, so 15 points
        // make 15,000.
        holder.insert("cardInformation",
                      QJsonObject{{"cardId", 100}, {"cardName", "Thẻ bạc"}, {"redeemValue", 1000}});
        const CustomerResponse customer = CustomerResponse::fromJson(holder);
        // The reply repeats the holder with the old balance of 50000. The new figure on the page
        // therefore cannot come from the server's answer but is worked out in the app.
        page->server.on(
            "POST", "/api/client/page/card/save-point",
            test::FakeReply::json(200, test::acceptedWithReason("Cập nhật điểm thành công", holder)));
        QJsonArray rows;
        // Only the middle row has a bill code and only the first a description, so one load covers
        // a row with each and a row without.
        for (int i = 0; i < 3; ++i)
            rows.append(QJsonObject{{"id", i + 1},
                                    {"cardName", "Thẻ bạc"},
                                    {"usageDate", "10/12/2026 18:00"},
                                    {"type", QJsonArray{3, 1, 5}.at(i)},
                                    {"typeName", "Quy đổi điểm"},
                                    {"billCode", i == 1 ? "HD000012" : ""},
                                    {"amount", 15000},
                                    {"point", 15},
                                    {"description", i == 0 ? "Khách đổi quà" : ""}});
        page->server.on("GET", "/api/client/page/card/history/get-all",
                        test::FakeReply::json(200, test::acceptedPage(rows)));
        CustomerServices s = services(tablet);
        // The phone's form gets its customer when it is built; the tablet's pane is built empty
        // and is handed the customer afterwards, as a click in the list would do.
        auto* form =
            page->start(new CustomerDetailCtrlImp(s, tablet ? std::nullopt : std::optional(customer)));
        if (tablet)
            form->showCustomer(customer);
        QTRY_COMPARE(form->customerId(), 604);
        QVERIFY(load(QStringLiteral("CustomerDetailPage.qml"), tablet, form));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerMenu"));
        KMT_CLICK(*page, "customerMenu");
        // The last action is awaited, so that the whole menu is built before its entries are
        // checked one by one.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerMenuAction_3"));
        for (const char* name : {"customerMenuAction_0", "customerMenuAction_1", "customerMenuAction_2",
                                 "customerMenuAction_3", "customerMenuDelete"})
            QVERIFY2(pagesVisible(*page, name), name);
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("customer_menu_tablet")
                                     : QStringLiteral("customer_menu_phone"));
        KMT_CLICK(*page, "customerMenuAction_3");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("amountPointKeypad"));
        // The form holds this controller only while the sheet is in use; after the save it is null
        // again, which is how the test sees that the exchange has ended. The pointer must not be
        // used past that point.
        ChangePointController* sheet = form->changePoint();
        QVERIFY(sheet);
        QTRY_VERIFY(pagesVisible(*page, "amountPointKeypad"));
        QVERIFY(pagesVisible(*page, "amountPointBalance"));
        QCOMPARE(pagesText(*page, "amountPointBalanceValue"), QStringLiteral("120"));
        QVERIFY(pagesVisible(*page, "amountPointPoint"));
        QVERIFY(pagesVisible(*page, "amountPointMoney"));
        // Setting the points alone must fill in the money: 15 times 1000, shown as "15,000".
        sheet->pointInput()->setText(QStringLiteral("15"));
        QCOMPARE(sheet->moneyInput()->text(), QStringLiteral("15,000"));
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("customer_exchange_tablet")
                                     : QStringLiteral("customer_exchange_phone"));
        // Confirming does not save at once but asks the user first. The fixture's feedback records
        // the question, and the test answers yes by running the recorded action, which leads to
        // the save.
        sheet->confirmBtn();
        const auto confirms = page->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        confirms.first().action();
        QTRY_VERIFY(!form->changePoint());
        // Both sheets must go: the exchange and the menu it was opened from, which would otherwise
        // cover the tabs clicked next.
        QTRY_VERIFY(!pagesVisible(*page, "bottomSheetAmountPoint"));
        QTRY_VERIFY(!pagesVisible(*page, "customerMenuSheet"));
        // 50,000 held before plus 15,000 from the exchange.
        QCOMPARE(pagesText(*page, "customerMoneyBalance"), QStringLiteral("65,000"));

        KMT_CLICK(*page, "customerTabHistory");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("historyRow_2"));
        // The bill code is added in brackets straight after the type name; a row with an empty
        // code shows the name alone, without brackets.
        QCOMPARE(pagesText(*page, "historyRowType_1"), QStringLiteral("Quy đổi điểm(HD000012)"));
        QCOMPARE(pagesText(*page, "historyRowType_0"), QStringLiteral("Quy đổi điểm"));
        // The history opens on points, so the value is the row's 15. The second view shows the
        // amount of the same row, 15,000.
        QCOMPARE(pagesText(*page, "historyRowValue_0"), QStringLiteral("15"));
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("customer_history_tablet")
                                     : QStringLiteral("customer_history_phone"));
        KMT_CLICK(*page, "historyView_1");
        QTRY_COMPARE(pagesText(*page, "historyRowValue_0"), QStringLiteral("15,000"));
        // The first view has asked the same path, so the last request is the one to look at. View
        // index 1 is sent as type 2.
        QCOMPARE(page->server.requestsTo("GET", "/api/client/page/card/history/get-all")
                     .last()
                     .query.queryItemValue("type"),
                 QStringLiteral("2"));

        // A supplier's menu holds the delete only.
        form->chooseType(form->typeNames().at(1));
        QVERIFY(form->isSupplier());
        KMT_CLICK(*page, "customerMenu");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("customerMenuDelete"));
        // find() is used so that the entry must not exist at all; a hidden one would fail here.
        QVERIFY(!page->find(QStringLiteral("customerMenuAction_0")));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Unlike the model tests, the pages need a full application with a window system behind it, as
// they are drawn, clicked and typed into.
QTEST_MAIN(TestCustomerPages)
#include "tst_customer_pages.moc"
