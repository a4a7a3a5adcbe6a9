// The notification page in both layouts with a populated controller: the tabs, the rows with
// their texts and read marks, and what taps do.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_feat_notification/feature/notification/notification_list_ctrl_imp.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/app_fixture.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using kmt::notification::NotificationListCtrlImp;
using kmt::test::FakeReply;

namespace {

const QString kPaging = QStringLiteral("/api/client/page/notification/get-with-paging");
const QString kUpdate = QStringLiteral("/api/client/page/notification/update-status");
const QString kCount = QStringLiteral("/api/client/page/notification/count-unread");

QJsonObject envelope(const QJsonValue& data) {
    return {{"status", true},
            {"reason", QJsonValue::Null},
            {"message", QJsonArray{}},
            {"data", data},
            {"count", 4}};
}

QJsonArray sampleRows() {
    return {
        QJsonObject{{"id", 1},
                    {"subject", "PROCESSED"},
                    {"content", "Bàn 5: Trà đào cam sả đã xong"},
                    {"type", 0},
                    {"isRead", false},
                    {"createTime", "2024-05-20 10:30:00"}},
        QJsonObject{{"id", 2},
                    {"subject", "CANCEL"},
                    {"content", "Bàn 2: Bánh mì trứng đã hủy"},
                    {"type", 0},
                    {"isRead", true},
                    {"createTime", "2024-05-17 12:00:00"}},
        QJsonObject{{"id", 3},
                    {"subject", "PROCESSING"},
                    {"content", "Bàn 3: Cà phê sữa đá đang được chế biến, hai ly ít đá, một ly không đường"},
                    {"type", 0},
                    {"isRead", false},
                    {"createTime", "2024-05-20 11:59:01"}},
        QJsonObject{{"id", 4},
                    {"subject", "CREATE"},
                    {"content", "Đơn hàng HD0025 vừa được tạo"},
                    {"type", 1},
                    {"isRead", true},
                    {"createTime", "2024-05-20 11:58:00"}},
    };
}

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

} // namespace

class TestNotificationPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    void populatedList_data();
    void populatedList();
    void emptyList();

private:
    void shoot(kmt::test::QmlHarness& harness, const QString& name);
};

void TestNotificationPage::shoot(kmt::test::QmlHarness& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

void TestNotificationPage::populatedList_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << "NotificationPage.qml" << QSize(400, 800) << false;
    QTest::newRow("tablet") << "NotificationPageW.qml" << QSize(1280, 860) << true;
}

void TestNotificationPage::populatedList() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(bool, tablet);
    kmt::test::AppFixture app;
    app.clock.setNow(QDateTime(QDate(2024, 5, 20), QTime(12, 0, 0)));
    app.server.on("GET", kPaging, FakeReply::json(200, envelope(sampleRows())));
    app.server.on("GET", kPaging + QStringLiteral("?type=1"),
                  FakeReply::json(200, envelope(QJsonArray{sampleRows().at(3)})));
    app.server.on("PUT", kUpdate, FakeReply::json(200, envelope(true)));
    app.server.on("GET", kCount, FakeReply::json(200, envelope(1)));
    NotificationListCtrlImp ctrl(&app.request, &app.appInfor, &app.clock); // outlives the page
    ctrl.setFeedback(&app.feedback);
    ctrl.onInit();
    QTRY_COMPARE(ctrl.rows()->rowCount(), 4);

    kmt::test::QmlHarness harness;
    kmt::AppConfig config;
    harness.registry().put(&config);
    harness.window().resize(size);
    auto* view = qobject_cast<QQuickItem*>(
        harness.load(QUrl(QStringLiteral("qrc:/Kmt/Feat/Notification/feature/notification/ui/") + file),
                     {{"controller", QVariant::fromValue<QObject*>(&ctrl)}}));
    QVERIFY(view);
    view->setSize(size);
    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));

    QCOMPARE(textOf(harness.find("appBarTitle")), QStringLiteral("Thông báo"));
    QVERIFY(!harness.find("appBarBack")->isVisible());
    // The three tabs, "all" selected.
    QCOMPARE(textOf(harness.find("notificationTabTitle0")), QStringLiteral("Tất cả"));
    QCOMPARE(textOf(harness.find("notificationTabTitle1")), QStringLiteral("Thông báo bếp"));
    QCOMPARE(textOf(harness.find("notificationTabTitle2")), QStringLiteral("Tạo đơn hàng"));
    QCOMPARE(harness.find("notificationTabTitle0")->property("color").value<QColor>(),
             kmt::AppColors::primary());
    QCOMPARE(harness.find("notificationTabTitle1")->property("color").value<QColor>(),
             kmt::AppColors::tabUnselected());
    QVERIFY(harness.find("notificationTabBar0")->isVisible());
    QVERIFY(!harness.find("notificationTabBar1")->isVisible());
    QVERIFY(!harness.find("notificationEmpty")->isVisible());

    // Rows: title by kind, content, age; unread ones tinted.
    QQuickItem* first = harness.find("notificationRow0");
    QVERIFY(first);
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(first, "notificationTitle")), QStringLiteral("Cung ứng"));
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(first, "notificationContent")),
             QStringLiteral("Bàn 5: Trà đào cam sả đã xong"));
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(first, "notificationAge")),
             QStringLiteral("1 giờ trước"));
    QCOMPARE(first->property("color").value<QColor>(), kmt::AppColors::lightColor());
    QQuickItem* second = harness.find("notificationRow1");
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(second, "notificationTitle")), QStringLiteral("Hủy món"));
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(second, "notificationAge")),
             QStringLiteral("3 ngày trước"));
    QCOMPARE(second->property("color").value<QColor>(), kmt::AppColors::white());
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(harness.find("notificationRow2"), "notificationAge")),
             QStringLiteral("59 giây trước"));
    // A kind without a title shows no title line.
    QVERIFY(
        !kmt::test::QmlHarness::findItem(harness.find("notificationRow3"), "notificationTitle")->isVisible());

    // The list takes the middle third on tablets.
    QQuickItem* list = harness.find("notificationList");
    QCOMPARE(list->width(), tablet ? size.width() / 3.0 : size.width());
    shoot(harness, tablet ? QStringLiteral("notification_tablet") : QStringLiteral("notification_phone"));

    // A tap on an unread row marks it read once the server agreed.
    KMT_CLICK(harness, "notificationRowArea0");
    QTRY_COMPARE(harness.find("notificationRow0")->property("color").value<QColor>(),
                 kmt::AppColors::white());
    QTRY_COMPARE(app.appInfor.countNoti(), 1);
    // A read row sends nothing.
    KMT_CLICK(harness, "notificationRowArea1");
    QTest::qWait(50);
    QCOMPARE(app.server.requestsTo("PUT", kUpdate).size(), 1);

    KMT_CLICK(harness, "readAllButton");
    QTRY_COMPARE(harness.find("notificationRow2")->property("color").value<QColor>(),
                 kmt::AppColors::white());
    QCOMPARE(app.server.requestsTo("PUT", kUpdate).size(), 2);

    // The order-creation tab.
    KMT_CLICK(harness, "notificationTabArea2");
    QTRY_COMPARE(ctrl.rows()->rowCount(), 1);
    QVERIFY(harness.find("notificationTabBar2")->isVisible());
    QVERIFY(!harness.find("notificationTabBar0")->isVisible());
    KMT_VERIFY_QML_CLEAN(harness);
}

void TestNotificationPage::emptyList() {
    kmt::test::AppFixture app;
    app.server.on("GET", kPaging, FakeReply::json(200, envelope(QJsonArray{})));
    NotificationListCtrlImp ctrl(&app.request, &app.appInfor, &app.clock);
    ctrl.setFeedback(&app.feedback);
    ctrl.onInit();
    QTRY_VERIFY(!ctrl.isRefreshing());

    kmt::test::QmlHarness harness;
    kmt::AppConfig config;
    harness.registry().put(&config);
    harness.window().resize(400, 800);
    auto* view = qobject_cast<QQuickItem*>(harness.load(
        QUrl(QStringLiteral("qrc:/Kmt/Feat/Notification/feature/notification/ui/NotificationPage.qml")),
        {{"controller", QVariant::fromValue<QObject*>(&ctrl)}}));
    QVERIFY(view);
    view->setSize(QSize(400, 800));
    harness.window().show();
    QVERIFY(harness.find("notificationEmpty")->isVisible());
    QCOMPARE(textOf(harness.find("notificationEmpty")), QStringLiteral("Không có thông báo"));
    QVERIFY(!harness.find("notificationList")->isVisible());
    QVERIFY(!harness.find("notificationViewMore")->isVisible());
    KMT_VERIFY_QML_CLEAN(harness);
}

QTEST_MAIN(TestNotificationPage)
#include "tst_notification_page.moc"
