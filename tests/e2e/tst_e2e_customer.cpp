// The customer form against the sample server, phone layout: a new customer typed and saved,
// then opened again and changed, then deleted through its menu; each step read back from the shop.
// A card holder's points exchanged for money through the menu, then found in the card history.
// Points added from the list's customer, in both layouts: the form, its card tab and the list's row
// show what the shop now holds, and an update afterwards keeps it. A slow tax-code lookup for one
// customer, another customer shown meanwhile: her form keeps her own name and address, and saving
// her keeps them in the shop.

#include "e2e_app.h"
#include "e2e_back_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_customer/model/customer_models.h"
#include "kmt_feat_customer/routes/route_page_customer.h"
#include "support/await.h"

#include <QJsonArray>
#include <QQuickWindow>
#include <QScopeGuard>

namespace {

// The shop's stored customer with this phone number, or an empty map.
QJsonObject storedByPhone(kmt::test::E2eApp& app, const QString& phone) {
    // The shop's data is asked for anew on each call, so the result tells what the server holds at
    // that moment and not what the form shows. The first customer with the number wins. An empty
    // object means that none has it, which is how the delete step proves the customer gone.
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray())
        if (v.toObject().value(u"phoneNumber").toString() == phone)
            return v.toObject();
    return {};
}

// The same reading by id, for the sample customers 602, 603 and 604. The object returned is a
// copy, so one taken before a change keeps the old figures to compare with. An unknown id gives an
// empty object, whose fields then read as 0 or an empty text, and the checks on them fail.
QJsonObject storedById(kmt::test::E2eApp& app, qint64 id) {
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject();
    return {};
}

// Whether the named item is on the screen now: an item not found, hidden (itself or through a
// parent) or wholly transparent counts as not shown. It takes one look and does not wait, so
// callers put it inside a retrying check.
bool customerShown(kmt::test::E2eApp& app, const char* name) {
    QQuickItem* item = app.ui.find(QLatin1String(name));
    return item && item->isVisible() && item->opacity() > 0;
}

} // namespace

// Each test starts its own program and sample server, so changes do not pass from one test to the
// next: customer 604 begins with 120 points in both tests that spend or add them, and the order of
// the tests does not matter.
class TestE2eCustomer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One customer goes through three visits of the form. `row` is read from the shop after each
    // save and handed to the next visit, so every visit starts from the stored record with its id,
    // and not from what the test typed.
    void createUpdateDelete() {
        using kmt::customer::CustomerDetailArgs;
        using kmt::customer::CustomerResponse;
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        // The width decides the layout, and the navigator takes it over a moment later. The phone
        // layout must be settled before a page is opened, as the steps below count on the form
        // being a page that closes.
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // The sign-in is done without the login form: a token the server issued and the company id
        // are put where the program keeps them. This waits for the login route first, so that the
        // start is over before the session is written.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        // The new customer must later carry this same company id, 2001, though the form is never
        // given one by the test.
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        const QString phone = QStringLiteral("0911222333");

        // A new customer.
        program.navigator.open(kmt::route_names::customerDetail);
        KMT_WAIT_FOR_ITEM(app.ui, "customerDetailPage");
        QVERIFY(kmt::test::atRest(app.ui.find("customerDetailPage")));
        KMT_TYPE_TEXT(app.ui, "customerName_input_field", "Đỗ Thị Hoa");
        KMT_TYPE_TEXT(app.ui, "customerPhone_input_field", phone);
        KMT_CLICK(app.ui, "customerSave");
        // The page closing marks the end of the save. The shop is read just once after it, without
        // retrying, so reading before this wait could miss the new customer.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
        QJsonObject row = storedByPhone(app, phone);
        QCOMPARE(row.value(u"name").toString(), QStringLiteral("Đỗ Thị Hoa"));
        QCOMPARE(row.value(u"comId").toInteger(), 2001);

        // Opened again and changed: an update of the same customer.
        program.navigator.open(kmt::route_names::customerDetail,
                               CustomerDetailArgs{.customer = CustomerResponse::fromJson(row)}.toArgs());
        KMT_WAIT_FOR_ITEM(app.ui, "customerDetailPage");
        QVERIFY(kmt::test::atRest(app.ui.find("customerDetailPage")));
        // The fields are filled from the record passed with the route. Waiting for the name makes
        // sure that the typing below goes into a form already filled, and that the save sends a
        // whole customer.
        QTRY_COMPARE(app.ui.find("customerName_input_field")->property("text").toString(),
                     QStringLiteral("Đỗ Thị Hoa"));
        KMT_TYPE_TEXT(app.ui, "customerDescription_input_field", "Khách quen");
        // The create's snack bar floats over the buttons for its two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!customerShown(app, "snackBar"), 5000);
        KMT_CLICK(app.ui, "customerSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
        // The phone number was left alone, so it still finds the customer after the update.
        row = storedByPhone(app, phone);
        QCOMPARE(row.value(u"description").toString(), QStringLiteral("Khách quen"));

        // Deleted through the menu, after the confirmation.
        program.navigator.open(kmt::route_names::customerDetail,
                               CustomerDetailArgs{.customer = CustomerResponse::fromJson(row)}.toArgs());
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenu");
        QTRY_VERIFY_WITH_TIMEOUT(!customerShown(app, "snackBar"), 5000);
        QVERIFY(kmt::test::atRest(app.ui.find("customerDetailPage")));
        KMT_CLICK(app.ui, "customerMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenuDelete");
        QVERIFY(kmt::test::atRest(app.ui.find("customerMenuDelete")));
        KMT_CLICK(app.ui, "customerMenuDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
        QVERIFY(storedByPhone(app, phone).isEmpty());
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Customer 604 holds 120 points worth 1,000 each: 15 of them exchanged with the keypad.
    void exchangeThenHistory() {
        using kmt::customer::CustomerDetailArgs;
        using kmt::customer::CustomerResponse;
        // The test follows one exchange through three places: the keypad, the balances in the shop
        // and the history tab.
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        // Kept as it was before the exchange: the money expected afterwards is counted from this
        // copy.
        const QJsonObject before = storedById(app, 604);
        QCOMPARE(before.value(u"pointBalance").toInteger(), 120);

        program.navigator.open(kmt::route_names::customerDetail,
                               CustomerDetailArgs{.customer = CustomerResponse::fromJson(before)}.toArgs());
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenu");
        QVERIFY(kmt::test::atRest(app.ui.find("customerDetailPage")));
        KMT_CLICK(app.ui, "customerMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenuAction_3");
        QVERIFY(kmt::test::atRest(app.ui.find("customerMenuAction_3")));
        KMT_CLICK(app.ui, "customerMenuAction_3");
        KMT_WAIT_FOR_ITEM(app.ui, "amountPointKeypad");
        QVERIFY(kmt::test::atRest(app.ui.find("amountPointKeypad")));
        // The digits are pressed in reading order, 1 then 5, and make 15. The done key does not
        // exchange anything by itself: the confirmation still has to be accepted.
        KMT_CLICK(app.ui, "key_1");
        KMT_CLICK(app.ui, "key_5");
        KMT_CLICK(app.ui, "key_done");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        // 120 points less 15 leave 105. The write is still on its way when the click returns, so
        // the shop is read again until the figure is there.
        QTRY_COMPARE(storedById(app, 604).value(u"pointBalance").toInteger(), 105);
        // The money side of the same exchange: 15 points at 1,000 each add 15,000 to whatever the
        // balance was. It is read once, as the points have already changed by now.
        QCOMPARE(storedById(app, 604).value(u"moneyBalance").toDouble(),
                 before.value(u"moneyBalance").toDouble() + 15000.0);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "amountPointKeypad");

        // The history's newest point row is the exchange.
        QTRY_VERIFY_WITH_TIMEOUT(!customerShown(app, "snackBar"), 5000);
        KMT_CLICK(app.ui, "customerTabHistory");
        KMT_WAIT_FOR_ITEM(app.ui, "historyRowType_0");
        QTRY_COMPARE(app.ui.find("historyRowType_0")->property("text").toString(),
                     QStringLiteral("Quy đổi điểm"));
        // The row shows the number of points exchanged, without a sign, and not the 15,000 they
        // brought.
        QCOMPARE(app.ui.find("historyRowValue_0")->property("text").toString(), QStringLiteral("15"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Qt Test pairs this with the test of the same name and runs that test once for each row, with
    // `tablet` telling the layout.
    void aLateLookupFillsOnlyItsOwnForm_data() { kmt::test::e2eLayouts(); }

    // Phạm Thị Yến's form asks the company of a tax code, whose answer takes four seconds; Trần
    // Thị Bình is shown meanwhile (the list's next pick on tablets, her own page after going back
    // on phones).
    void aLateLookupFillsOnlyItsOwnForm() {
        using kmt::customer::CustomerDetailArgs;
        using kmt::customer::CustomerResponse;
        QFETCH(bool, tablet);
        sample::SampleServer::Settings settings;
        // Only the company lookup is slow. Every other call is answered at once, so the second
        // customer can be loaded and shown while the lookup is still waiting.
        settings.answerDelayMs = [](const QString& method, const QString& path) {
            return method == u"GET" && path == u"/api/company/info" ? 4000 : 0;
        };
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        // The lookup asks the sample server's stand-in of the company-information service.
        const QByteArray urlBefore = qgetenv("TALLYRA_COMPANY_INFO_URL");
        // Both old values are read before either variable is changed, for the guard below to put
        // back.
        const QByteArray authBefore = qgetenv("TALLYRA_COMPANY_INFO_AUTH");
        qputenv("TALLYRA_COMPANY_INFO_URL", app.options.server->toUtf8());
        qputenv(
            "TALLYRA_COMPANY_INFO_AUTH",
            app.server.fixture(QStringLiteral("customers.json")).value(u"authorization").toString().toUtf8());
        // The environment belongs to the whole process, and a failed check returns from the test
        // at once. The guard puts the values back on that way out too, so later tests do not ask
        // this test's server, which is gone by then.
        const auto restore = qScopeGuard([&] {
            qputenv("TALLYRA_COMPANY_INFO_URL", urlBefore);
            qputenv("TALLYRA_COMPANY_INFO_AUTH", authBefore);
        });
        QVERIFY(kmt::test::openMainPage(
            app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone, {"HOME", "CARD"}));
        // The untouched record of the second customer: her address and her update time are later
        // compared with it.
        const QJsonObject binhBefore = storedById(app, 602);
        QCOMPARE(binhBefore.value(u"name").toString(), QStringLiteral("Trần Thị Bình"));
        // Gives an empty text while there is no form, so it can be polled while one page closes
        // and another opens.
        const auto nameShown = [&app] {
            QQuickItem* field = app.ui.find(QStringLiteral("customerName_input_field"));
            return field ? field->property("text").toString() : QString();
        };

        if (tablet) {
            program.navigator.open(kmt::route_names::customer);
            KMT_WAIT_FOR_ITEM(app.ui, "customerRow_1");
            KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerRow_1")), 10000);
            // The rows are clicked by position, so their names are checked first: a changed order
            // of the list fails here and not later with the wrong customer in the form.
            QCOMPARE(app.ui.find("customerRowName_1")->property("text").toString(),
                     QStringLiteral("Phạm Thị Yến"));
            QCOMPARE(app.ui.find("customerRowName_0")->property("text").toString(),
                     QStringLiteral("Trần Thị Bình"));
            KMT_CLICK(app.ui, "customerRow_1");
        } else {
            program.navigator.open(
                kmt::route_names::customerDetail,
                CustomerDetailArgs{.customer = CustomerResponse::fromJson(storedById(app, 603))}.toArgs());
        }
        QTRY_COMPARE_WITH_TIMEOUT(nameShown(), QStringLiteral("Phạm Thị Yến"), 10000);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerLookUp")), 10000);
        KMT_TYPE_TEXT(app.ui, "customerTaxCode_input_field", "0101234567");
        QTest::qWait(2100); // the shared tap guard
        KMT_CLICK(app.ui, "customerLookUp");
        // Long enough for the tap guard to pass, yet short of the answer: 2,100 ms of the 4,000
        // are gone when the other customer is picked.
        QTest::qWait(2100);

        // Another customer while the answer is on its way.
        if (tablet) {
            KMT_CLICK(app.ui, "customerRow_0");
        } else {
            // On phones the form that asked is closed with its lookup still pending, and a new
            // page is opened for the other customer.
            QTest::keyClick(program.window(), Qt::Key_Back);
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
            program.navigator.open(
                kmt::route_names::customerDetail,
                CustomerDetailArgs{.customer = CustomerResponse::fromJson(binhBefore)}.toArgs());
        }
        // The two waits make at least 2,100 + 3,000 = 5,100 ms since the lookup was sent, past its
        // 4,000. The name is checked before the second wait and again after it, so a late answer
        // written into this form would show.
        QTRY_COMPARE_WITH_TIMEOUT(nameShown(), QStringLiteral("Trần Thị Bình"), 10000);
        // The answer has come by now.
        QTest::qWait(3000);
        QCOMPARE(nameShown(), QStringLiteral("Trần Thị Bình"));
        QCOMPARE(app.ui.find("customerAddress_input_field")->property("text").toString(),
                 binhBefore.value(u"address").toString());

        QTRY_VERIFY_WITH_TIMEOUT(!customerShown(app, "snackBar"), 5000);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerSave")));
        KMT_CLICK(app.ui, "customerSave");
        // The name and address are meant to stay the same, so they would match even before the
        // save arrived. The changed update time is what tells that the shop has taken it.
        QTRY_VERIFY_WITH_TIMEOUT(storedById(app, 602).value(u"updateTime") != binhBefore.value(u"updateTime"),
                                 10000);
        QCOMPARE(storedById(app, 602).value(u"name").toString(), QStringLiteral("Trần Thị Bình"));
        QCOMPARE(storedById(app, 602).value(u"address").toString(), binhBefore.value(u"address").toString());
        KMT_VERIFY_QML_CLEAN(app);
    }

    void balancesAfterAChange_data() { kmt::test::e2eLayouts(); }

    // Customer 604 holds 120 points and 20,000 on card 100: "Cộng điểm" 500 from the list.
    void balancesAfterAChange() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::openMainPage(
            app, tablet ? kmt::test::E2eLayout::Tablet : kmt::test::E2eLayout::Phone, {"HOME", "CARD"}));
        QCOMPARE(storedById(app, 604).value(u"pointBalance").toInteger(), 120);
        const QString updatedBefore = storedById(app, 604).value(u"updateTime").toString();
        program.navigator.open(kmt::route_names::customer);
        KMT_WAIT_FOR_ITEM(app.ui, "customerRow_2");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerRow_2")), 10000);
        // Again the row is clicked by position, so its name is checked first.
        QCOMPARE(app.ui.find("customerRowName_2")->property("text").toString(),
                 QStringLiteral("Hoàng Thị Hà"));
        KMT_CLICK(app.ui, "customerRow_2");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenu");
        QTRY_COMPARE(app.ui.find("customerPointBalance")->property("text").toString(), QStringLiteral("120"));
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerMenu")), 10000);
        KMT_CLICK(app.ui, "customerMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenuAction_1");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerMenuAction_1")));
        KMT_CLICK(app.ui, "customerMenuAction_1");
        KMT_WAIT_FOR_ITEM(app.ui, "amountPointKeypad");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("amountPointKeypad")));
        // 5, 0, 0 make 500, and 120 + 500 = 620 is the figure looked for from here on: in the
        // shop, the form, the card tab and the saved record.
        KMT_CLICK(app.ui, "key_5");
        KMT_CLICK(app.ui, "key_0");
        KMT_CLICK(app.ui, "key_0");
        KMT_CLICK(app.ui, "key_done");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE(storedById(app, 604).value(u"pointBalance").toInteger(), 620);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "amountPointKeypad");

        // The form and its card tab show the shop's figures.
        QTRY_COMPARE(app.ui.find("customerPointBalance")->property("text").toString(), QStringLiteral("620"));
        QTRY_VERIFY_WITH_TIMEOUT(!customerShown(app, "snackBar"), 5000);
        KMT_CLICK(app.ui, "customerTabCard");
        KMT_WAIT_FOR_ITEM(app.ui, "customerPoint_input_field");
        QCOMPARE(app.ui.find("customerPoint_input_field")->property("text").toString(),
                 QStringLiteral("620"));
        // Only points were added, so the money on the card stays 20,000, shown with a thousands
        // separator.
        QCOMPARE(app.ui.find("customerAmount_input_field")->property("text").toString(),
                 QStringLiteral("20,000"));

        // Tablets keep the list beside the form, so another row can be picked without leaving the
        // page.
        if (tablet) {
            // Another customer, then this one again from the list: its row carries the change.
            KMT_CLICK(app.ui, "customerRow_0");
            QTRY_COMPARE(app.ui.find("customerName_input_field")->property("text").toString(),
                         QStringLiteral("Trần Thị Bình"));
            QTest::qWait(2100); // the shared tap guard
            KMT_CLICK(app.ui, "customerRow_2");
            QTRY_COMPARE(app.ui.find("customerName_input_field")->property("text").toString(),
                         QStringLiteral("Hoàng Thị Hà"));
            QTRY_COMPARE(app.ui.find("customerPoint_input_field")->property("text").toString(),
                         QStringLiteral("620"));
        }

        // An update afterwards sends the new figures, not the ones the form was opened with.
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerSave")));
        KMT_CLICK(app.ui, "customerSave");
        QTRY_VERIFY_WITH_TIMEOUT(storedById(app, 604).value(u"updateTime").toString() != updatedBefore,
                                 10000);
        const QJsonObject stored = storedById(app, 604);
        // The shop keeps the points in two places, on the customer and inside the card
        // information. Both must read 620 after the save, and the card's amount must be the 20,000
        // it was.
        QCOMPARE(stored.value(u"pointBalance").toInteger(), 620);
        QCOMPARE(stored.value(u"cardInformation").toObject().value(u"point").toInteger(), 620);
        QCOMPARE(stored.value(u"cardInformation").toObject().value(u"amount").toDouble(), 20000.0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// The class is declared in a source file, so the moc output is included below it. Without that
// include the test's meta-object would be missing at link time.
KMT_E2E_MAIN(TestE2eCustomer)
#include "tst_e2e_customer.moc"
