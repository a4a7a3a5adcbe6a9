// The card management page against the sample server, tablet layout, for a company without
// cards: a first card (the default) and two more made in the pane beside the list, the last one
// dragged above the second in the order sheet and saved, then the second deleted. With the rank
// policy on, the offer after a create is left by the back key or Esc, changing nothing. Both
// layouts: a card whose create or delete lost its answer is looked for before it is sent again.

#include "e2e_app.h"
#include "e2e_lost_answer_steps.h"
#include "e2e_order_steps.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_tag/feat/tag_manage/controller/tag_manage_ctrl.h"
#include "support/await.h"

#include <QJsonArray>
#include <QQuickWindow>

namespace {

// The company's stored cards by name, in rank order.
QStringList storedCards(kmt::test::E2eApp& app, qint64 company) {
    QList<QJsonObject> rows;
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("cards.json")).value(u"cards").toArray())
        if (v.toObject().value(u"comId").toInteger() == company)
            rows.append(v.toObject());
    std::sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"rank").toInteger() < b.value(u"rank").toInteger();
    });
    QStringList out;
    for (const QJsonObject& row : rows)
        out.append(row.value(u"name").toString());
    return out;
}

// The id of company 2003's card of that name.
qint64 storedId(kmt::test::E2eApp& app, const QString& name) {
    for (const QJsonValue& v : app.server.fixture(QStringLiteral("cards.json")).value(u"cards").toArray())
        if (v.toObject().value(u"name").toString() == name &&
            v.toObject().value(u"comId").toInteger() == 2003)
            return v.toObject().value(u"id").toInteger();
    return 0;
}

kmt::DisplayConfigModel tagEntry(const QString& code, bool active, int position) {
    kmt::DisplayConfigModel e;
    e.code = code;
    e.active = active;
    e.position = position;
    return e;
}

} // namespace

class TestE2eTag : public QObject {
    Q_OBJECT

    void createCard(kmt::test::E2eApp& app, const QString& name, int expected) {
        QTRY_VERIFY_WITH_TIMEOUT(!(app.ui.find("snackBar") && app.ui.find("snackBar")->isVisible()), 5000);
        KMT_CLICK(app.ui, "tagActions");
        KMT_WAIT_FOR_ITEM(app.ui, "tagActionCreate");
        QVERIFY(kmt::test::atRest(app.ui.find("tagActionCreate")));
        KMT_CLICK(app.ui, "tagActionCreate");
        KMT_WAIT_FOR_ITEM(app.ui, "tagName_input_field");
        QVERIFY(kmt::test::atRest(app.ui.find("tagName_input_field")));
        KMT_TYPE_TEXT(app.ui, "tagName_input_field", name);
        KMT_CLICK(app.ui, "tagSave");
        QTRY_COMPARE_WITH_TIMEOUT(storedCards(app, 2003).size(), expected, 5000);
        KMT_WAIT_FOR_ITEM(app.ui, QStringLiteral("tagRow_%1").arg(storedId(app, name)));
    }

private Q_SLOTS:
    void createReorderDelete() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // Signed in to company 2003, which has no cards yet, with every right.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(QStringLiteral("0900000003"))));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2003));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.listDisplayConfig = {tagEntry("CARD", true, 0), tagEntry("DST", true, 1),
                                              tagEntry("CST", false, 2), tagEntry("SXT", true, 3)};
        program.appInfor.convertListDisplayConfigToMap();

        program.navigator.open(kmt::route_names::tagSetting);
        KMT_WAIT_FOR_ITEM(app.ui, "tagEmpty");
        QVERIFY(kmt::test::atRest(app.ui.find("tagActions")));

        createCard(app, QStringLiteral("Thẻ thường"), 1);
        QVERIFY(app.server.fixture(QStringLiteral("cards.json"))
                    .value(u"cards")
                    .toArray()
                    .last()
                    .toObject()
                    .value(u"isDefault")
                    .toBool());
        createCard(app, QStringLiteral("Thẻ bạc"), 2);
        createCard(app, QStringLiteral("Thẻ vàng"), 3);
        QCOMPARE(storedCards(app, 2003), (QStringList{"Thẻ thường", "Thẻ bạc", "Thẻ vàng"}));

        // The order: "Thẻ vàng" dragged onto "Thẻ bạc" goes second.
        QTRY_VERIFY_WITH_TIMEOUT(!(app.ui.find("snackBar") && app.ui.find("snackBar")->isVisible()), 5000);
        KMT_CLICK(app.ui, "tagActions");
        KMT_WAIT_FOR_ITEM(app.ui, "tagActionSort");
        QVERIFY(kmt::test::atRest(app.ui.find("tagActionSort")));
        KMT_CLICK(app.ui, "tagActionSort");
        const QString goldRow =
            QStringLiteral("tagSortRow_%1").arg(storedId(app, QStringLiteral("Thẻ vàng")));
        const QString silverRow =
            QStringLiteral("tagSortRow_%1").arg(storedId(app, QStringLiteral("Thẻ bạc")));
        KMT_WAIT_FOR_ITEM(app.ui, goldRow);
        QVERIFY(kmt::test::atRest(app.ui.find(goldRow)));
        QQuickItem* from = app.ui.find(goldRow);
        QQuickItem* to = app.ui.find(silverRow);
        const QPoint start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
        const QPoint end = to->mapToScene(QPointF(to->width() / 2, to->height() / 4)).toPoint();
        QQuickWindow* window = program.window();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int i = 1; i <= 10; ++i) {
            QTest::mouseMove(window, start + (end - start) * i / 10);
            QTest::qWait(10);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        KMT_CLICK(app.ui, "tagSortSave");
        QTRY_COMPARE_WITH_TIMEOUT(storedCards(app, 2003), (QStringList{"Thẻ thường", "Thẻ vàng", "Thẻ bạc"}),
                                  5000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "tagSortSave");

        // The second card deleted from its pane, after the confirmation.
        QTRY_VERIFY_WITH_TIMEOUT(!(app.ui.find("snackBar") && app.ui.find("snackBar")->isVisible()), 5000);
        const qint64 silver = storedId(app, QStringLiteral("Thẻ bạc"));
        KMT_WAIT_FOR_ITEM(app.ui, QStringLiteral("tagRow_%1").arg(silver));
        QVERIFY(kmt::test::atRest(app.ui.find(QStringLiteral("tagRow_%1").arg(silver))));
        KMT_CLICK(app.ui, QStringLiteral("tagRow_%1").arg(silver));
        QTRY_COMPARE(app.ui.find("tagName_input_field")->property("text").toString(),
                     QStringLiteral("Thẻ bạc"));
        KMT_WAIT_FOR_ITEM(app.ui, "tagDelete");
        KMT_CLICK(app.ui, "tagDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(storedCards(app, 2003), (QStringList{"Thẻ thường", "Thẻ vàng"}), 5000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, QStringLiteral("tagRow_%1").arg(silver));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Lưu" on a new card whose answer is lost after the server made it: the loss is said, the form
    // stays filled, and "Lưu" again finds the card instead of sending it again (which the server
    // would refuse, "Tên thẻ đã tồn tại"): one card, listed.
    void aCardWhoseAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aCardWhoseAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/card/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(tablet ? QSize(1280, 860) : QSize(400, 860));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(QStringLiteral("0900000003"))));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2003));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.listDisplayConfig = {tagEntry("CARD", true, 0), tagEntry("DST", true, 1),
                                              tagEntry("CST", false, 2), tagEntry("SXT", true, 3)};
        program.appInfor.convertListDisplayConfigToMap();
        program.navigator.open(kmt::route_names::tagSetting);
        KMT_WAIT_FOR_ITEM(app.ui, "tagEmpty");
        KMT_TRY_AT_REST(app.ui.find("tagActions"));
        KMT_CLICK(app.ui, "tagActions");
        KMT_WAIT_FOR_ITEM(app.ui, "tagActionCreate");
        KMT_TRY_AT_REST(app.ui.find("tagActionCreate"));
        KMT_CLICK(app.ui, "tagActionCreate");
        KMT_WAIT_FOR_ITEM(app.ui, "tagName_input_field");
        KMT_TRY_AT_REST(app.ui.find("tagName_input_field"));
        KMT_TYPE_TEXT(app.ui, "tagName_input_field", "Thẻ thường");
        KMT_CLICK(app.ui, "tagSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QCOMPARE(storedCards(app, 2003), QStringList{QStringLiteral("Thẻ thường")});
        QCOMPARE(app.ui.find("tagName_input_field")->property("text").toString(),
                 QStringLiteral("Thẻ thường"));

        QTest::qWait(2100); // the shared tap guard
        KMT_TRY_AT_REST(app.ui.find("tagSave"));
        KMT_CLICK(app.ui, "tagSave");
        KMT_WAIT_FOR_ITEM(app.ui,
                          QStringLiteral("tagRow_%1").arg(storedId(app, QStringLiteral("Thẻ thường"))));
        if (!tablet)
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::tagSetting),
                                      10000);
        QTest::qWait(300);
        QCOMPARE(*creates, 1);
        QCOMPARE(storedCards(app, 2003), QStringList{QStringLiteral("Thẻ thường")});
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    void theOfferAfterACreateClosesByItsKeys_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("back key") << int(Qt::Key_Back);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    // The key closes the offer as its cancel would not: nothing is stored, the page stays on the
    // cards, and the management page is still there under it.
    void theOfferAfterACreateClosesByItsKeys() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(QStringLiteral("0900000003"))));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2003));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.listDisplayConfig = {tagEntry("CARD", true, 0), tagEntry("DST", true, 1),
                                              tagEntry("CST", true, 2), tagEntry("SXT", true, 3)};
        program.appInfor.convertListDisplayConfigToMap();
        program.navigator.open(kmt::route_names::tagSetting);
        KMT_WAIT_FOR_ITEM(app.ui, "tagEmpty");
        QVERIFY(kmt::test::atRest(app.ui.find("tagActions")));
        auto* manage = program.registry.find<kmt::tag::TagManageCtrl>();
        QVERIFY(manage);

        createCard(app, QStringLiteral("Thẻ thường"), 1);
        KMT_WAIT_FOR_ITEM(app.ui, "switchDontShow");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        QTest::keyClick(program.window(), Qt::Key(key));
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "switchDontShow");
        QTest::qWait(300);
        QCOMPARE(manage->currentTab(), 0);
        QVERIFY(!program.appBox.get(QStringLiteral("key_visible_noti")).isValid());
        QCOMPARE(program.navigator.currentRoute(), QString(kmt::route_names::tagSetting));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Company 2001's "Thẻ kim cương" (74, no holders) deleted from its form, the delete's answer
    // lost, then deleted again: the company's cards are read first. Gone (the server had deleted
    // it), nothing is sent (the server would refuse it, "Không tìm thấy thẻ") and the delete is
    // said done; still listed (the delete never reached it), it is sent; the cards not read,
    // nothing is sent and the form says so. Done, the row goes and the phone's form closes.
    void aCardWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::lostDeleteRows(); }
    void aCardWhoseDeleteAnswerWasLostIsDeletedOnce() {
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = kmt::test::LostDelete(lost);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseDeleteAnswer(loss, QStringLiteral("PUT"), QStringLiteral("/card/delete/74"),
                                        QStringLiteral("/card/get-all/"), deletes);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        program.appInfor.listDisplayConfig = {tagEntry("CARD", true, 0), tagEntry("DST", true, 1),
                                              tagEntry("CST", false, 2), tagEntry("SXT", true, 3)};
        program.appInfor.convertListDisplayConfigToMap();
        const QString diamond = QStringLiteral("Thẻ kim cương");
        QVERIFY(storedCards(app, 2001).contains(diamond));
        program.navigator.open(kmt::route_names::tagSetting);
        KMT_WAIT_FOR_ITEM(app.ui, "tagRow_74");
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("tagRow_74")), 10000);
        KMT_CLICK(app.ui, "tagRow_74");
        KMT_WAIT_FOR_ITEM(app.ui, "tagName_input_field");
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("tagName_input_field")->property("text").toString(), diamond,
                                  10000);
        QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("tagDelete")));
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(storedCards(app, 2001).contains(diamond), loss == kmt::test::LostDelete::NotDeleted);
        QCOMPARE(app.ui.find("tagName_input_field")->property("text").toString(), diamond);

        QTest::qWait(2100); // the shared tap guard
        QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("tagDelete")));
        if (loss == kmt::test::LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the form stays as it was.
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(QStringLiteral("tag_deleteStateUnknown")), 10000);
            QCOMPARE(*deletes, 1);
            QCOMPARE(app.ui.find("tagName_input_field")->property("text").toString(), diamond);
            QVERIFY(app.ui.find(QStringLiteral("tagRow_74")));
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }
        // Still held, the delete goes again and says so as usual; gone, nothing is sent.
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  loss == kmt::test::LostDelete::Deleted
                                      ? kmt::tr(QStringLiteral("tag_deleteFoundOnServer"))
                                      : QStringLiteral("Xóa thẻ thành công"),
                                  10000);
        QVERIFY(!storedCards(app, 2001).contains(diamond));
        if (!tablet)
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::tagSetting),
                                      10000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "tagRow_74");
        QCOMPARE(*deletes, loss == kmt::test::LostDelete::Deleted ? 1 : 2);
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eTag)
#include "tst_e2e_tag.moc"
