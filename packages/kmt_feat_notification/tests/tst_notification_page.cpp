// The notification page in both layouts with a populated controller: the tabs, the rows with
// their texts and read marks, and what taps do.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_feat_notification/feature/notification/notification_list_ctrl_imp.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

using kmt::notification::NotificationListCtrlImp;
using kmt::test::FakeReply;

namespace {

const QString kPagePaging = QStringLiteral("/api/client/page/notification/get-with-paging");
const QString kPageUpdate = QStringLiteral("/api/client/page/notification/update-status");
const QString kPageCount = QStringLiteral("/api/client/page/notification/count-unread");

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

QUrl page(const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Notification/feature/notification/ui/") + QLatin1String(file));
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
    void shoot(kmt::test::WindowDriver& harness, const QString& name);
};

void TestNotificationPage::shoot(kmt::test::WindowDriver& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

void TestNotificationPage::populatedList_data() {
    kmt::test::layouts();
}

void TestNotificationPage::populatedList() {
    QFETCH(bool, tablet);
    QFETCH(QSize, size);
    kmt::test::PageFixture app;
    app.clock.setNow(QDateTime(QDate(2024, 5, 20), QTime(12, 0, 0)));
    app.server.on("GET", kPagePaging, FakeReply::json(200, kmt::test::acceptedPage(sampleRows(), 4)));
    app.server.on("GET", kPagePaging + QStringLiteral("?type=1"),
                  FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{sampleRows().at(3)})));
    // One page each: the short lists ask page 1 while their rows do not fill the view, which ends them.
    app.server.on("GET", kPagePaging + QStringLiteral("?page=1"),
                  FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{})));
    app.server.on("GET", kPagePaging + QStringLiteral("?type=1&page=1"),
                  FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{})));
    app.server.on("PUT", kPageUpdate, FakeReply::json(200, kmt::test::accepted(true)));
    app.server.on("GET", kPageCount, FakeReply::json(200, kmt::test::accepted(1)));
    auto* ctrl = app.start(new NotificationListCtrlImp(&app.request, &app.appInfor, &app.clock));
    QTRY_COMPARE(ctrl->rows()->rowCount(), 4);

    QVERIFY(app.show(page(tablet ? "NotificationPageW.qml" : "NotificationPage.qml"), ctrl, tablet));
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));

    QCOMPARE(textOf(app.find("appBarTitle")), QStringLiteral("Thông báo"));
    QVERIFY(!app.find("appBarBack")->isVisible());
    // The three tabs, "all" selected.
    QCOMPARE(textOf(app.find("notificationTabTitle0")), QStringLiteral("Tất cả"));
    QCOMPARE(textOf(app.find("notificationTabTitle1")), QStringLiteral("Thông báo bếp"));
    QCOMPARE(textOf(app.find("notificationTabTitle2")), QStringLiteral("Tạo đơn hàng"));
    QCOMPARE(app.find("notificationTabTitle0")->property("color").value<QColor>(), kmt::AppColors::primary());
    QCOMPARE(app.find("notificationTabTitle1")->property("color").value<QColor>(),
             kmt::AppColors::tabUnselected());
    QVERIFY(app.find("notificationTabBar0")->isVisible());
    QVERIFY(!app.find("notificationTabBar1")->isVisible());
    QVERIFY(!app.find("notificationEmpty")->isVisible());

    // Rows: title by kind, content, age; unread ones tinted.
    QQuickItem* first = app.find("notificationRow0");
    QVERIFY(first);
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(first, "notificationTitle")), QStringLiteral("Cung ứng"));
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(first, "notificationContent")),
             QStringLiteral("Bàn 5: Trà đào cam sả đã xong"));
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(first, "notificationAge")),
             QStringLiteral("1 giờ trước"));
    QCOMPARE(first->property("color").value<QColor>(), kmt::AppColors::lightColor());
    QQuickItem* second = app.find("notificationRow1");
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(second, "notificationTitle")), QStringLiteral("Hủy món"));
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(second, "notificationAge")),
             QStringLiteral("3 ngày trước"));
    QCOMPARE(second->property("color").value<QColor>(), kmt::AppColors::white());
    QCOMPARE(textOf(kmt::test::QmlHarness::findItem(app.find("notificationRow2"), "notificationAge")),
             QStringLiteral("59 giây trước"));
    // A kind without a title shows no title line.
    QVERIFY(!kmt::test::QmlHarness::findItem(app.find("notificationRow3"), "notificationTitle")->isVisible());

    // The list takes the middle third on tablets.
    QQuickItem* list = app.find("notificationList");
    QCOMPARE(list->width(), tablet ? size.width() / 3.0 : size.width());
    shoot(app, tablet ? QStringLiteral("notification_tablet") : QStringLiteral("notification_phone"));

    // A tap on an unread row marks it read once the server agreed.
    KMT_CLICK(app, "notificationRowArea0");
    QTRY_COMPARE(app.find("notificationRow0")->property("color").value<QColor>(), kmt::AppColors::white());
    QTRY_COMPARE(app.appInfor.countNoti(), 1);
    // A read row sends nothing.
    KMT_CLICK(app, "notificationRowArea1");
    QTest::qWait(50);
    QCOMPARE(app.server.requestsTo("PUT", kPageUpdate).size(), 1);

    KMT_CLICK(app, "readAllButton");
    QTRY_COMPARE(app.find("notificationRow2")->property("color").value<QColor>(), kmt::AppColors::white());
    QCOMPARE(app.server.requestsTo("PUT", kPageUpdate).size(), 2);

    // The order-creation tab.
    KMT_CLICK(app, "notificationTabArea2");
    QTRY_COMPARE(ctrl->rows()->rowCount(), 1);
    QVERIFY(app.find("notificationTabBar2")->isVisible());
    QVERIFY(!app.find("notificationTabBar0")->isVisible());
    KMT_VERIFY_QML_CLEAN(app);
}

void TestNotificationPage::emptyList() {
    kmt::test::PageFixture app;
    app.server.on("GET", kPagePaging, FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{})));
    auto* ctrl = app.start(new NotificationListCtrlImp(&app.request, &app.appInfor, &app.clock));
    QTRY_VERIFY(!ctrl->isRefreshing());

    QVERIFY(app.show(page("NotificationPage.qml"), ctrl, false));
    QVERIFY(app.find("notificationEmpty")->isVisible());
    QCOMPARE(textOf(app.find("notificationEmpty")), QStringLiteral("Không có thông báo"));
    QVERIFY(!app.find("notificationList")->isVisible());
    QVERIFY(!app.find("notificationViewMore")->isVisible());
    KMT_VERIFY_QML_CLEAN(app);
}

QTEST_MAIN(TestNotificationPage)
#include "tst_notification_page.moc"
