// The customer screens' writes whose answer is lost after the sample server acted, then tapped
// again, in both layouts: a new customer saved from the list's add button, an update of a stored
// customer, a change of her loyalty account from the customer's menu, and her delete. The server
// is asked before anything is sent again: one customer is made (and found in the list), the update
// is said saved, the balances move once, the delete is said done.

#include "e2e_back_steps.h"
#include "e2e_lost_answer_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"

#include <QJsonArray>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;

namespace customer_lost_answers {

QList<QJsonObject> customersStoredWithPhone(E2eApp& app, const QString& phone) {
    QList<QJsonObject> out;
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray())
        if (v.toObject().value(u"phoneNumber").toString() == phone)
            out.append(v.toObject());
    return out;
}

QJsonObject customerStoredById(E2eApp& app, qint64 id) {
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("customers.json")).value(u"customers").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject();
    return {};
}

// The customer list, opened from the main page.
bool openCustomerList(E2eApp& app, bool tablet) {
    return kmt::test::stepHeld([&] {
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "CARD"}));
        app.program->navigator.open(kmt::route_names::customer);
        KMT_WAIT_FOR_ITEM(app.ui, "customerRow_2");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerRow_2")), 10000);
    });
}

// Customer 604 ("Hoàng Thị Hà", the list's third row), her form opened from the list.
bool openCustomer604(E2eApp& app) {
    return kmt::test::stepHeld([&] {
        QCOMPARE(app.ui.find("customerRowName_2")->property("text").toString(),
                 QStringLiteral("Hoàng Thị Hà"));
        KMT_CLICK(app.ui, "customerRow_2");
        KMT_WAIT_FOR_ITEM(app.ui, "customerMenu");
        QTRY_COMPARE(app.ui.find("customerName_input_field")->property("text").toString(),
                     QStringLiteral("Hoàng Thị Hà"));
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerSave")), 10000);
    });
}

// A new customer's form opened from the list's "+", her name and phone typed.
bool typeNewCustomer(E2eApp& app, bool tablet, const QString& name, const QString& phone) {
    return kmt::test::stepHeld([&] {
        KMT_CLICK(app.ui, "customerAdd");
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, "customerDetailPage");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerSave")), 10000);
        KMT_TYPE_TEXT(app.ui, "customerName_input_field", name);
        KMT_TYPE_TEXT(app.ui, "customerPhone_input_field", phone);
    });
}

// The form ended as after a save: a phone's page is gone, a tablet's pane is empty again.
bool formEnded(E2eApp& app, bool tablet) {
    return kmt::test::stepHeld([&] {
        if (!tablet)
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "customerDetailPage");
        else
            QTRY_COMPARE(app.ui.find("customerName_input_field")->property("text").toString(), QString());
    });
}

} // namespace customer_lost_answers

using namespace customer_lost_answers;

class TestE2eCustomerLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new customer from the list's "+", its create's answer lost after the server made her,
    // then "Lưu" again: she is found, not made twice, and the list finds her by her phone.
    void aCustomerWhoseCreateAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aCustomerWhoseCreateAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseFirstAnswerTo(QStringLiteral("POST"), QStringLiteral("/customer/create"), creates);
        E2eApp app(settings);
        QVERIFY(openCustomerList(app, tablet));
        const QString phone = QStringLiteral("0977000111");
        QVERIFY(typeNewCustomer(app, tablet, QStringLiteral("Lê Minh Khoa"), phone));
        KMT_CLICK(app.ui, "customerSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(customersStoredWithPhone(app, phone).size(), 1);
        QTest::qWait(2100); // the shared tap guard

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerSave")));
        KMT_CLICK(app.ui, "customerSave");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("customerDetail_saveFoundOnServer")), 10000);
        QVERIFY(formEnded(app, tablet));
        QCOMPARE(*creates, 1);
        QCOMPARE(customersStoredWithPhone(app, phone).size(), 1);

        // The list finds her, once.
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerSearch")), 10000);
        KMT_TYPE_TEXT(app.ui, "customerSearch", phone);
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("customerRowName_0")->property("text").toString(),
                                  QStringLiteral("Lê Minh Khoa"), 10000);
        QTRY_VERIFY(!app.ui.find(QStringLiteral("customerRow_1")));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A new customer from the list's "+", the lookup of the customers under her phone just before
    // her create getting no answer: nothing is sent and the failure is shown; the next "Lưu" asks
    // again and makes her once.
    void aCreateWhoseLookupGotNoAnswerIsSentOnTheNextTap_data() { kmt::test::e2eLayouts(); }
    void aCreateWhoseLookupGotNoAnswerIsSentOnTheNextTap() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        auto lookupsDropped = std::make_shared<int>(0);
        auto dropLookups = std::make_shared<bool>(false);
        sample::SampleServer::Settings settings;
        // Every read of the list while armed: Qt may ask a GET again on its own.
        settings.answerLoss = [creates, lookupsDropped, dropLookups](const QString& method,
                                                                     const QString& path) {
            if (method == u"POST" && path.endsWith(u"/customer/create"))
                ++*creates;
            if (*dropLookups && method == u"GET" && path.endsWith(u"/customer/get-all-with-paging")) {
                ++*lookupsDropped;
                return kmt::test::LostAnswer::Dropped;
            }
            return kmt::test::LostAnswer::None;
        };
        E2eApp app(settings);
        QVERIFY(openCustomerList(app, tablet));
        const QString phone = QStringLiteral("0977000222");
        QVERIFY(typeNewCustomer(app, tablet, QStringLiteral("Trần Quốc Bảo"), phone));
        *dropLookups = true;
        KMT_CLICK(app.ui, "customerSave");
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QVERIFY(*lookupsDropped >= 1);
        QCOMPARE(*creates, 0);
        QVERIFY(customersStoredWithPhone(app, phone).isEmpty());
        *dropLookups = false;
        QTest::qWait(2100); // the shared tap guard

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerSave")));
        KMT_CLICK(app.ui, "customerSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(formEnded(app, tablet));
        QCOMPARE(*creates, 1);
        QCOMPARE(customersStoredWithPhone(app, phone).size(), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A stored customer changed, the update's answer lost after the server took it, then "Lưu"
    // again: the server holds every field sent, so nothing goes again and the save is said done.
    void aCustomerWhoseUpdateAnswerWasLostIsSavedOnce_data() { kmt::test::e2eLayouts(); }
    void aCustomerWhoseUpdateAnswerWasLostIsSavedOnce() {
        QFETCH(bool, tablet);
        auto updates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseFirstAnswerTo(QStringLiteral("PUT"), QStringLiteral("/customer/update"), updates);
        E2eApp app(settings);
        QVERIFY(openCustomerList(app, tablet));
        QVERIFY(openCustomer604(app));
        KMT_TYPE_TEXT(app.ui, "customerDescription_input_field", "Khách quen");
        KMT_CLICK(app.ui, "customerSave");
        QTRY_COMPARE_WITH_TIMEOUT(*updates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(customerStoredById(app, 604).value(u"description").toString(), QStringLiteral("Khách quen"));
        QTest::qWait(2100);

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerSave")));
        KMT_CLICK(app.ui, "customerSave");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("customerDetail_saveFoundOnServer")), 10000);
        QCOMPARE(*updates, 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Customer 604 holds 120 points and 20,000: a change of her loyalty account from her menu
    // ("Nạp tiền" 100,000; 50 points added, taken off, or exchanged at 1,000 a point), its answer
    // lost after the server made it, the sheet closed and opened again, the same change confirmed:
    // the balances are read back, nothing is sent again, and they have moved once.
    void aBalanceChangeWhoseAnswerWasLostMovesItOnce_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("pointsMoved");
        QTest::addColumn<double>("moneyMoved");
        // Her balances as her form shows them after the change.
        QTest::addColumn<QString>("pointsShown");
        QTest::addColumn<QString>("moneyShown");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, top-up", layout)
                << tablet << 0 << QStringLiteral("100000") << qint64(0) << 100000.0 << QStringLiteral("120")
                << QStringLiteral("120,000");
            QTest::addRow("%s, points added", layout)
                << tablet << 1 << QStringLiteral("50") << qint64(50) << 0.0 << QStringLiteral("170")
                << QStringLiteral("20,000");
            QTest::addRow("%s, points taken off", layout)
                << tablet << 2 << QStringLiteral("50") << qint64(-50) << 0.0 << QStringLiteral("70")
                << QStringLiteral("20,000");
            QTest::addRow("%s, points exchanged", layout)
                << tablet << 3 << QStringLiteral("50") << qint64(-50) << 50000.0 << QStringLiteral("70")
                << QStringLiteral("70,000");
        }
    }
    void aBalanceChangeWhoseAnswerWasLostMovesItOnce() {
        QFETCH(bool, tablet);
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(qint64, pointsMoved);
        QFETCH(double, moneyMoved);
        QFETCH(QString, pointsShown);
        QFETCH(QString, moneyShown);
        auto changes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseFirstAnswerTo(QStringLiteral("POST"), QStringLiteral("/card/save-point"), changes);
        E2eApp app(settings);
        QVERIFY(openCustomerList(app, tablet));
        const QJsonObject before = customerStoredById(app, 604);
        const qint64 pointsBefore = before.value(u"pointBalance").toInteger();
        const double moneyBefore = before.value(u"moneyBalance").toDouble();
        QVERIFY(openCustomer604(app));
        QTRY_COMPARE(app.ui.find("customerPointBalance")->property("text").toString(),
                     QString::number(pointsBefore));
        const QString action = QStringLiteral("customerMenuAction_%1").arg(type);
        const auto change = [&app, &action, &typed](bool fromTheMenuButton) {
            return kmt::test::stepHeld([&] {
                if (fromTheMenuButton) {
                    KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerMenu")), 10000);
                    KMT_CLICK(app.ui, "customerMenu");
                }
                KMT_WAIT_FOR_ITEM(app.ui, qPrintable(action));
                KMT_TRY_AT_REST(app.ui.find(action));
                KMT_CLICK(app.ui, qPrintable(action));
                KMT_WAIT_FOR_ITEM(app.ui, "amountPointKeypad");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("amountPointKeypad")));
                for (const QChar digit : typed)
                    KMT_CLICK(app.ui, qPrintable(QStringLiteral("key_") + digit));
                KMT_CLICK(app.ui, "key_done");
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        const auto movedOnce = [&] {
            return kmt::test::stepHeld([&] {
                const QJsonObject held = customerStoredById(app, 604);
                QCOMPARE(held.value(u"pointBalance").toInteger(), pointsBefore + pointsMoved);
                QCOMPARE(held.value(u"moneyBalance").toDouble(), moneyBefore + moneyMoved);
            });
        };
        QVERIFY(change(true));
        QTRY_COMPARE_WITH_TIMEOUT(*changes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QVERIFY(movedOnce());
        // The sheet is put away, then the same change is asked for again.
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("amountPointClose")));
        KMT_CLICK(app.ui, "amountPointClose");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "amountPointKeypad");
        QTest::qWait(2100);
        // The menu stays under the sheet.
        QVERIFY(change(false));
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("customerDetail_pointChangeFoundOnServer")), 10000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "amountPointKeypad");
        QCOMPARE(*changes, 1);
        QVERIFY(movedOnce());
        QTRY_COMPARE(app.ui.find("customerPointBalance")->property("text").toString(), pointsShown);
        QTRY_COMPARE(app.ui.find("customerMoneyBalance")->property("text").toString(), moneyShown);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Customer 604 deleted from her menu, the delete's answer lost after the server deleted her,
    // then deleted again: she is no longer listed, so nothing is sent and the delete is said done.
    void aCustomerWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::e2eLayouts(); }
    void aCustomerWhoseDeleteAnswerWasLostIsDeletedOnce() {
        QFETCH(bool, tablet);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("PUT"),
                                                           QStringLiteral("/customer/delete/604"), deletes);
        E2eApp app(settings);
        QVERIFY(openCustomerList(app, tablet));
        QVERIFY(openCustomer604(app));
        const auto deleteHer = [&app] {
            return kmt::test::stepHeld([&] {
                KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("customerMenu")), 10000);
                KMT_CLICK(app.ui, "customerMenu");
                KMT_WAIT_FOR_ITEM(app.ui, "customerMenuDelete");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("customerMenuDelete")));
                KMT_CLICK(app.ui, "customerMenuDelete");
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        QVERIFY(deleteHer());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QVERIFY(customerStoredById(app, 604).isEmpty());
        QTest::qWait(2100);

        QVERIFY(deleteHer());
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("customerDetail_deleteFoundOnServer")), 10000);
        QVERIFY(formEnded(app, tablet));
        QCOMPARE(*deletes, 1);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eCustomerLostAnswers)
#include "tst_e2e_customer_lost_answers.moc"
