// The notification list against the fake server: paging by kind, read marks on the server first,
// the unread badge, and the rows' texts.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_feat_notification/feature/component/notification_component.h"
#include "kmt_feat_notification/feature/notification/notification_list_ctrl_imp.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>

#include <ctime>

using kmt::notification::NotificationListCtrlImp;
using kmt::notification::NotificationModel;
using kmt::test::FakeReply;
using kmt::test::RecordedRequest;

namespace {

const QString kPaging = QStringLiteral("/api/client/page/notification/get-with-paging");
const QString kCount = QStringLiteral("/api/client/page/notification/count-unread");
const QString kUpdate = QStringLiteral("/api/client/page/notification/update-status");

QJsonObject row(qint64 id, bool isRead = false, int type = 0) {
    return {{"id", id},     {"subject", "PROCESSED"}, {"content", QStringLiteral("Món %1").arg(id)},
            {"type", type}, {"isRead", isRead},       {"createTime", "2024-05-20 09:07:00"}};
}

// A server holding `total` notifications (ids 1..total) that pages them by the query.
FakeReply pageOf(const RecordedRequest& request, int total) {
    const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
    const int size = request.query.queryItemValue(QStringLiteral("size")).toInt();
    QJsonArray rows;
    for (int i = page * size; i < total && rows.size() < size; ++i)
        rows.append(row(i + 1));
    return FakeReply::json(200, kmt::test::acceptedPage(rows, total));
}

QList<qint64> idsOf(const NotificationListCtrlImp& ctrl) {
    QList<qint64> ids;
    for (const NotificationModel& n : ctrl.rows()->rows())
        ids.append(n.id);
    return ids;
}

QList<qint64> range(qint64 from, qint64 to) {
    QList<qint64> out;
    for (qint64 i = from; i <= to; ++i)
        out.append(i);
    return out;
}

} // namespace

class TestNotificationList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }
    void init();
    void cleanup();

    void pagesOf20UntilTheEnd();
    void theQueryCarriesTheTabsKind();
    void failedLoadMoreSkipsNoPage();
    void emptyFirstPageThenATabWithItems();
    void readOne_data();
    void readOne();
    void readRowIsNotSentAgain();
    void readAll_data();
    void readAll();
    void badgeIsZeroWithoutANumber();
    void titles_data();
    void titles();
    void ages_data();
    void ages();
    void agesAcrossADaylightSavingChange_data();
    void agesAcrossADaylightSavingChange();

private:
    std::unique_ptr<NotificationListCtrlImp> makeCtrl();
    std::unique_ptr<kmt::test::AppFixture> m_app;
};

void TestNotificationList::init() {
    m_app = std::make_unique<kmt::test::AppFixture>();
    m_app->clock.setNow(QDateTime(QDate(2024, 5, 20), QTime(12, 0, 0)));
}

void TestNotificationList::cleanup() {
    m_app.reset();
}

std::unique_ptr<NotificationListCtrlImp> TestNotificationList::makeCtrl() {
    auto ctrl = std::make_unique<NotificationListCtrlImp>(&m_app->request, &m_app->appInfor, &m_app->clock);
    ctrl->setFeedback(&m_app->feedback);
    return ctrl;
}

void TestNotificationList::pagesOf20UntilTheEnd() {
    m_app->server.on("GET", kPaging, [](const RecordedRequest& r) { return pageOf(r, 45); });
    auto ctrl = makeCtrl();
    ctrl->onInit();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 20);
    QVERIFY(!ctrl->isRefreshing());

    ctrl->loadMore();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 40);
    QTRY_VERIFY(!ctrl->isLoadingMore());
    ctrl->loadMore();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 45);
    QTRY_VERIFY(!ctrl->isLoadingMore());
    QCOMPARE(idsOf(*ctrl), range(1, 45));
    // Past the end nothing is added.
    ctrl->loadMore();
    QTRY_VERIFY(!ctrl->isLoadingMore());
    QTRY_COMPARE(m_app->server.requestsTo("GET", kPaging).size(), 4);
    QCOMPARE(ctrl->rows()->rowCount(), 45);

    const auto requests = m_app->server.requestsTo("GET", kPaging);
    QCOMPARE(requests.first().query.toString(), QStringLiteral("page=0&size=20&isUnRead=false&type"));
    QCOMPARE(requests.at(2).query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    QVERIFY(m_app->feedback.calls().isEmpty());

    // A pull to refresh starts again from the first page.
    ctrl->refresh();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 20);
    QCOMPARE(ctrl->pageIndex(), 0);
}

void TestNotificationList::theQueryCarriesTheTabsKind() {
    m_app->server.on("GET", kPaging,
                     FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{row(1), row(2)})));
    m_app->server.on("GET", kPaging + QStringLiteral("?type=1"),
                     FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{row(9, false, 1)})));
    auto ctrl = makeCtrl();
    ctrl->onInit();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 2);
    QVERIFY(ctrl->currentType().isNull());

    ctrl->changeIndexTab(1);
    QTRY_COMPARE(idsOf(*ctrl), QList<qint64>{9});
    QCOMPARE(ctrl->currentType(), QVariant(1));
    QCOMPARE(m_app->server.requestsTo("GET", kPaging).last().query.toString(),
             QStringLiteral("page=0&size=20&isUnRead=false&type=1"));

    // Back to "all": the kind goes out as a bare key.
    ctrl->changeIndexTab(QVariant());
    QTRY_COMPARE(ctrl->rows()->rowCount(), 2);
    QCOMPARE(m_app->server.requestsTo("GET", kPaging).last().query.toString(),
             QStringLiteral("page=0&size=20&isUnRead=false&type"));
    QCOMPARE(ctrl->mapTab().size(), 3);
    QCOMPARE(ctrl->mapTab().at(1).toMap().value(QStringLiteral("title")).toString(),
             QStringLiteral("Thông báo bếp"));
}

void TestNotificationList::failedLoadMoreSkipsNoPage() {
    bool down = true;
    m_app->server.on("GET", kPaging, [&down](const RecordedRequest& r) {
        if (down && r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("1"))
            return FakeReply::raw(500, "<html>down</html>");
        return pageOf(r, 45);
    });
    auto ctrl = makeCtrl();
    ctrl->onInit();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 20);

    ctrl->loadMore();
    QTRY_VERIFY(!ctrl->isLoadingMore());
    QTRY_COMPARE(m_app->server.requestsTo("GET", kPaging).size(), 2);
    QCOMPARE(ctrl->pageIndex(), 0);
    QCOMPARE(ctrl->rows()->rowCount(), 20);
    QCOMPARE(m_app->feedback.callsOf("errorMessage").size(), 1);

    // The same page is asked again: rows 21 to 40 follow 20, none is skipped.
    down = false;
    ctrl->loadMore();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 40);
    QCOMPARE(m_app->server.requestsTo("GET", kPaging).last().query.queryItemValue(QStringLiteral("page")),
             QStringLiteral("1"));
    QCOMPARE(idsOf(*ctrl), range(1, 40));
}

void TestNotificationList::emptyFirstPageThenATabWithItems() {
    m_app->server.on("GET", kPaging, FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{})));
    m_app->server.on("GET", kPaging + QStringLiteral("?type=0"),
                     FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{row(4)})));
    auto ctrl = makeCtrl();
    ctrl->onInit();
    QTRY_COMPARE(m_app->server.requestsTo("GET", kPaging).size(), 1);
    QTRY_VERIFY(!ctrl->isRefreshing());
    QVERIFY(ctrl->rows()->isEmpty());
    ctrl->changeIndexTab(0);
    QTRY_COMPARE(idsOf(*ctrl), QList<qint64>{4});
}

void TestNotificationList::readOne_data() {
    QTest::addColumn<bool>("status");
    QTest::newRow("agreed") << true;
    QTest::newRow("refused") << false;
}

void TestNotificationList::readOne() {
    QFETCH(bool, status);
    m_app->server.on("GET", kPaging,
                     FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{row(1), row(2), row(3)})));
    m_app->server.on("PUT", kUpdate,
                     FakeReply::json(200, status ? kmt::test::accepted() : kmt::test::refused(QString())));
    m_app->server.on("GET", kCount, FakeReply::json(200, kmt::test::accepted(4)));
    m_app->appInfor.setCountNoti(6);
    auto ctrl = makeCtrl();
    ctrl->onInit();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 3);

    ctrl->notificationUpdateStatus(2);
    QTRY_COMPARE(m_app->server.requestsTo("PUT", kUpdate).size(), 1);
    QCOMPARE(m_app->server.requestsTo("PUT", kUpdate).first().body,
             QByteArray(R"({"id":2,"readAll":false})"));
    QTRY_VERIFY(ctrl->busy().isEmpty());
    QCOMPARE(ctrl->rows()->at(1).isRead, status);
    QVERIFY(!ctrl->rows()->at(0).isRead);
    QVERIFY(!ctrl->rows()->at(2).isRead);
    if (status) {
        QTRY_COMPARE(m_app->appInfor.countNoti(), 4);
    } else {
        // A refusal changes nothing and says so.
        QCOMPARE(m_app->feedback.callsOf("snackBar").size(), 1);
        QVERIFY(m_app->server.requestsTo("GET", kCount).isEmpty());
        QCOMPARE(m_app->appInfor.countNoti(), 6);
    }
}

void TestNotificationList::readRowIsNotSentAgain() {
    m_app->server.on("GET", kPaging,
                     FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{row(1, true), row(2)})));
    auto ctrl = makeCtrl();
    ctrl->onInit();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 2);
    ctrl->notificationUpdateStatus(1);
    // An unknown id sends nothing either.
    ctrl->notificationUpdateStatus(77);
    QTest::qWait(100);
    QVERIFY(m_app->server.requestsTo("PUT", kUpdate).isEmpty());
    QVERIFY(ctrl->busy().isEmpty());
}

void TestNotificationList::readAll_data() {
    QTest::addColumn<bool>("status");
    QTest::newRow("agreed") << true;
    QTest::newRow("refused") << false;
}

void TestNotificationList::readAll() {
    QFETCH(bool, status);
    m_app->server.on("GET", kPaging,
                     FakeReply::json(200, kmt::test::acceptedPage(QJsonArray{row(1), row(2, true), row(3)})));
    m_app->server.on("PUT", kUpdate,
                     FakeReply::json(200, status ? kmt::test::accepted() : kmt::test::refused(QString())));
    m_app->server.on("GET", kCount, FakeReply::json(200, kmt::test::accepted(0)));
    m_app->appInfor.setCountNoti(2);
    auto ctrl = makeCtrl();
    ctrl->onInit();
    QTRY_COMPARE(ctrl->rows()->rowCount(), 3);

    ctrl->readAllNotification();
    QVERIFY(ctrl->isBusy(QStringLiteral("readAll")));
    QTRY_VERIFY(ctrl->busy().isEmpty());
    QCOMPARE(m_app->server.requestsTo("PUT", kUpdate).size(), 1);
    QCOMPARE(m_app->server.requestsTo("PUT", kUpdate).first().body,
             QByteArray(R"({"id":null,"readAll":true})"));
    for (const NotificationModel& n : ctrl->rows()->rows())
        QCOMPARE(n.isRead, status || n.id == 2);
    QCOMPARE(m_app->appInfor.countNoti(), status ? 0 : 2);
    // A refusal says so, as every refused action does.
    QCOMPARE(m_app->feedback.callsOf("snackBar").size(), status ? 0 : 1);
}

void TestNotificationList::badgeIsZeroWithoutANumber() {
    m_app->server.on("GET", kCount, FakeReply::json(200, kmt::test::accepted()));
    m_app->appInfor.setCountNoti(5);
    auto ctrl = makeCtrl();
    ctrl->launch(ctrl->notificationCount());
    QTRY_COMPARE(m_app->appInfor.countNoti(), 0);
}

void TestNotificationList::titles_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("title");
    QTest::newRow("processing") << "PROCESSING"
                                << "Chế biến";
    QTest::newRow("processed") << "PROCESSED"
                               << "Cung ứng";
    QTest::newRow("cancel") << "CANCEL"
                            << "Hủy món";
    QTest::newRow("lower case") << "cancel"
                                << "";
    QTest::newRow("other") << "CREATE"
                           << "";
}

void TestNotificationList::titles() {
    QFETCH(QString, subject);
    QFETCH(QString, title);
    QCOMPARE(kmt::notification::NotificationComponent::translateTitle(subject), title);
}

void TestNotificationList::ages_data() {
    QTest::addColumn<QString>("createTime");
    QTest::addColumn<QString>("age");
    // Seen at 2024-05-20 12:00:00.
    QTest::newRow("90 minutes") << "2024-05-20 10:30:00"
                                << "1 giờ trước";
    QTest::newRow("59 seconds") << "2024-05-20 11:59:01"
                                << "59 giây trước";
    QTest::newRow("same second") << "2024-05-20 12:00:00"
                                 << "vừa mới xong";
    QTest::newRow("in the future") << "2024-05-20 12:30:00"
                                   << "vừa mới xong";
    QTest::newRow("3 days") << "2024-05-17 12:00:00"
                            << "3 ngày trước";
    QTest::newRow("23 hours 59") << "2024-05-19 12:00:01"
                                 << "23 giờ trước";
    QTest::newRow("1 minute") << "2024-05-20 11:59:00"
                              << "1 phút trước";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("another pattern") << "20/05/2024 10:00"
                                     << "";
}

void TestNotificationList::ages() {
    QFETCH(QString, createTime);
    QFETCH(QString, age);
    auto ctrl = makeCtrl();
    QCOMPARE(ctrl->convertDatetime(createTime), age);
}

// In a zone with daylight saving (Berlin, where 02:00 became 03:00 on 31 March 2024), seen at
// 04:00: a time of the skipped hour is still a time (its age counted from the moment it names),
// and an age across the change counts the hours that passed, not the clock's.
void TestNotificationList::agesAcrossADaylightSavingChange_data() {
    QTest::addColumn<QString>("createTime");
    QTest::addColumn<QString>("age");
    QTest::newRow("in the skipped hour") << "2024-03-31 02:30:00"
                                         << "30 phút trước";
    QTest::newRow("before the change") << "2024-03-31 01:30:00"
                                       << "1 giờ trước";
    QTest::newRow("after the change") << "2024-03-31 03:59:00"
                                      << "1 phút trước";
}

void TestNotificationList::agesAcrossADaylightSavingChange() {
    QFETCH(QString, createTime);
    QFETCH(QString, age);
    const QString berlin = QStringLiteral("/usr/share/zoneinfo/Europe/Berlin");
    QVERIFY2(QFileInfo::exists(berlin), "the zone data (tzdata) is missing");
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray saved = qgetenv("TZ");
    const auto restore = qScopeGuard([&] {
        if (wasSet)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
    });
    qputenv("TZ", ":" + QFile::encodeName(berlin));
    tzset();
    const QDateTime now(QDate(2024, 3, 31), QTime(4, 0));
    QCOMPARE(now.offsetFromUtc(), 2 * 3600);
    QCOMPARE(kmt::notification::NotificationComponent::convertDatetime(createTime, now), age);
}

QTEST_GUILESS_MAIN(TestNotificationList)
#include "tst_notification_list.moc"
