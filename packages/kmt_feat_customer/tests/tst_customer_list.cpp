// The customer list against a server on loopback: its tabs from the display configuration, the
// query it sends, the walk-in customer left out, the contact rows of a phone, the search and
// the order of replies.

#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_customer/controller/customer_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/scripted_platform_settings.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::customer;

namespace {

const QString listPath = QStringLiteral("/api/client/page/customer/get-all-with-paging");

// Display entries: code, position, active, display name as the server sends it (undefined: the
// key is left out).
using TabEntries = QList<std::tuple<QString, int, bool, QJsonValue>>;

QJsonObject listRow(qint64 id, const QString& name, const QString& code = {}) {
    return {{"id", id},
            {"comId", 2001},
            {"name", name},
            {"code", code.isEmpty() ? QStringLiteral("KH%1").arg(id) : code},
            {"type", 1}};
}

QJsonArray listRows(int from, int count, bool withWalkIn = false) {
    QJsonArray rows;
    if (withWalkIn)
        rows.append(listRow(601, QStringLiteral("Khách lẻ"), QStringLiteral("KH1")));
    for (int i = 0; rows.size() < count; ++i)
        rows.append(listRow(from + i, QStringLiteral("Khách %1").arg(from + i)));
    return rows;
}

// The phone's address book as a test sets it.
class ListContacts : public ContactsBook {
public:
    QList<PhoneContact> contacts;
    int reads = 0;
    bool available() const override { return true; }
    QCoro::Task<QList<PhoneContact>> readContacts() override {
        ++reads;
        // A copy: g++ 12 moves a member named in co_return.
        QList<PhoneContact> copy = contacts;
        co_return copy;
    }
};

PhoneContact listContact(const QString& name, const QString& phone) {
    PhoneContact c;
    c.displayName = name;
    if (!phone.isEmpty())
        c.phones = {phone};
    return c;
}

} // namespace

class TestCustomerList : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;
    std::unique_ptr<ListContacts> contacts;
    std::unique_ptr<test::ScriptedPlatformSettings> platform;
    // The walk-in customer's code as the translation table gives it.
    std::unique_ptr<test::MapTranslator> texts;

    CustomerServices services(bool phoneContacts) {
        CustomerServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = !phoneContacts;
        if (phoneContacts) {
            s.contacts = contacts.get();
            s.platform = platform.get();
        }
        return s;
    }

    std::unique_ptr<CustomerCtrlImp> started(bool phoneContacts) {
        auto ctrl = std::make_unique<CustomerCtrlImp>(services(phoneContacts));
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        return ctrl;
    }

    void setTabs(const TabEntries& entries) {
        QList<DisplayConfigModel> list;
        for (const auto& [code, position, active, name] : entries) {
            QJsonObject json{{"code", code}, {"position", position}, {"active", active}};
            if (!name.isUndefined())
                json.insert("displayName", name);
            list.append(DisplayConfigModel::fromJson(json));
        }
        app->appInfor.listDisplayConfig = list;
        app->appInfor.convertListDisplayConfigToMap();
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        texts = std::make_unique<test::MapTranslator>(
            QHash<QString, QString>{{QStringLiteral("customer_customerCodeDefault"), QStringLiteral("KH1")}});
    }
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        contacts = std::make_unique<ListContacts>();
        platform = std::make_unique<test::ScriptedPlatformSettings>();
        platform->fallback = PermissionStatus::Granted;
        app->server.on("GET", listPath, test::FakeReply::json(200, test::acceptedPage(listRows(700, 3))));
    }
    void cleanup() {
        gate.reset();
        permission.reset();
        app.reset();
        contacts.reset();
        platform.reset();
    }

    void tabs_data() {
        QTest::addColumn<TabEntries>("entries");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("types");
        using E = std::tuple<QString, int, bool, QJsonValue>;
        QTest::newRow("none active") << QList<E>{E{"KH", 1, false, "Khách"}, E{"NCC", 2, false, "NCC"}}
                                     << QStringList{"customer_all"} << QList<int>{0};
        QTest::newRow("by position") << QList<E>{E{"KH", 5, true, "Khách"}, E{"KHCC", 1, true, "Cả hai"},
                                                 E{"NCC", 3, true, "Nhà cung cấp"}}
                                     << QStringList{"customer_all", "Cả hai", "Nhà cung cấp", "Khách"}
                                     << QList<int>{0, 2, 3, 1};
        QTest::newRow("equal positions keep their order")
            << QList<E>{E{"NCC", 2, true, "N"}, E{"KHCC", 2, true, "C"}, E{"KH", 2, true, "K"}}
            << QStringList{"customer_all", "K", "C", "N"} << QList<int>{0, 1, 2, 3};
        QTest::newRow("null display name")
            << QList<E>{E{"KHCC", 1, true, QJsonValue::Null}}
            << QStringList{"customer_all", "customer_bothCustomerAndSupplier"} << QList<int>{0, 2};
        QTest::newRow("display name left out")
            << QList<E>{E{"NCC", 1, true, QJsonValue::Undefined}}
            << QStringList{"customer_all", "customer_supplier"} << QList<int>{0, 3};
        QTest::newRow("empty display name is shown as given")
            << QList<E>{E{"KH", 1, true, ""}, E{"NCC", 2, true, QJsonValue::Null}}
            << QStringList{"customer_all", "", "customer_supplier"} << QList<int>{0, 1, 3};
    }
    void tabs() {
        QFETCH(TabEntries, entries);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, types);
        setTabs(entries);
        CustomerCtrlImp ctrl(services(false));
        QCOMPARE(ctrl.tabNames(), names);
        QList<int> got;
        for (const CustomerFilterModel& tab : ctrl.tabs())
            got.append(tab.type);
        QCOMPARE(got, types);
    }

    // The first load asks for every type, 10 rows, no sort; a tab asks for its type; the keyword
    // goes trimmed, and a keyword of blanks sends nothing and keeps the rows.
    void queries() {
        setTabs({{"KH", 1, true, "Khách"}, {"KHCC", 2, true, "Cả hai"}});
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->rows().size(), 3);
        auto sent = app->server.requestsTo("GET", listPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.last().rawQuery, QStringLiteral("page=0&size=10&sort=&keyword=&type"));

        ctrl->onPageViewChange(2);
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 2);
        QCOMPARE(app->server.requestsTo("GET", listPath).last().query.queryItemValue("type"),
                 QStringLiteral("2"));
        QCOMPARE(ctrl->currentTab(), 2);
        QTRY_COMPARE(ctrl->rows().size(), 3);

        ctrl->search(QStringLiteral(" an "));
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 3);
        sent = app->server.requestsTo("GET", listPath);
        QCOMPARE(sent.last().query.queryItemValue("keyword"), QStringLiteral("an"));
        QCOMPARE(sent.last().query.queryItemValue("type"), QStringLiteral("2"));
        QTRY_COMPARE(ctrl->rows().size(), 3);

        ctrl->search(QStringLiteral("   "));
        QTest::qWait(200);
        QCOMPARE(app->server.requestsTo("GET", listPath).size(), 3);
        QCOMPARE(ctrl->rows().size(), 3);
    }

    // A page of 10 holding the walk-in customer shows 9 rows and, on the first two tabs, the
    // contact rows after them, once: the next short page does not repeat them.
    void walkInLeftOutAndContactsFollow_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("afterMore");
        QTest::newRow("all") << 0 << 11 << 14;
        QTest::newRow("second tab") << 1 << 11 << 14;
        QTest::newRow("third tab") << 2 << 9 << 12;
    }
    void walkInLeftOutAndContactsFollow() {
        QFETCH(int, tab);
        QFETCH(int, firstPage);
        QFETCH(int, afterMore);
        setTabs({{"KH", 1, true, "Khách"}, {"KHCC", 2, true, "Cả hai"}, {"NCC", 3, true, "NCC"}});
        contacts->contacts = {listContact("Anh Ba", "0901111111"), listContact("Chị Tư", "")};
        app->server.on("GET", listPath + "?page=0",
                       test::FakeReply::json(200, test::acceptedPage(listRows(700, 10, true))));
        app->server.on("GET", listPath + "?page=1",
                       test::FakeReply::json(200, test::acceptedPage(listRows(720, 3))));
        auto ctrl = started(true);
        QTRY_COMPARE(ctrl->rows().size(), 11);
        if (tab != 0) {
            ctrl->onPageViewChange(tab);
            QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 2);
        }
        QTRY_COMPARE(ctrl->rows().size(), firstPage);
        for (const CustomerResponse& row : ctrl->rows())
            QVERIFY(row.code != QStringLiteral("KH1"));
        ctrl->loadMore();
        QTRY_COMPARE(ctrl->rows().size(), afterMore);
        QCOMPARE(ctrl->pageIndex(), 1);
        QCOMPARE(ctrl->rows().last().id, qint64(722));
    }

    // A full last page (ten customers, the walk-in customer not among them) is followed by an
    // empty one: that empty page brings the contact rows on the first two tabs, once, and the
    // next pull asks the page after it.
    void contactsFollowAnEmptyNextPage_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("contactRows");
        QTest::newRow("all") << 0 << 2;
        QTest::newRow("second tab") << 1 << 2;
        QTest::newRow("third tab") << 2 << 0;
    }
    void contactsFollowAnEmptyNextPage() {
        QFETCH(int, tab);
        QFETCH(int, contactRows);
        setTabs({{"KH", 1, true, "Khách"}, {"KHCC", 2, true, "Cả hai"}, {"NCC", 3, true, "NCC"}});
        contacts->contacts = {listContact("Anh Ba", "0901111111"), listContact("Chị Tư", "")};
        app->server.on("GET", listPath + "?page=0",
                       test::FakeReply::json(200, test::acceptedPage(listRows(700, 10))));
        app->server.on("GET", listPath + "?page=1", test::FakeReply::json(200, test::acceptedPage({})));
        app->server.on("GET", listPath + "?page=2", test::FakeReply::json(200, test::acceptedPage({})));
        auto ctrl = started(true);
        QTRY_COMPARE(ctrl->rows().size(), 10);
        if (tab != 0) {
            ctrl->onPageViewChange(tab);
            QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 2);
            QTRY_COMPARE(ctrl->rows().size(), 10);
        }
        const int before = app->server.requestsTo("GET", listPath).size();
        ctrl->loadMore();
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), before + 1);
        QTRY_VERIFY(!ctrl->isLoadingMore());
        QCOMPARE(ctrl->rows().size(), 10 + contactRows);
        if (contactRows > 0)
            QCOMPARE(ctrl->rows().last().name, QStringLiteral("Chị Tư"));
        // The list keeps no end: the next pull asks page 2, and the contacts do not come twice.
        ctrl->loadMore();
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), before + 2);
        QCOMPARE(app->server.requestsTo("GET", listPath).last().query.queryItemValue("page"),
                 QStringLiteral("2"));
        QTRY_VERIFY(!ctrl->isLoadingMore());
        QCOMPARE(ctrl->rows().size(), 10 + contactRows);
        // Filling the view stops at the empty page.
        ctrl->fillView();
        QTest::qWait(100);
        QCOMPARE(app->server.requestsTo("GET", listPath).size(), before + 2);
    }

    // A keyword keeps the contacts whose name holds it in any case, or whose first phone number
    // holds it as typed.
    void contactsMatchTheKeyword_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("digits by phone") << QStringLiteral("090") << QStringList{"Anh Ba", "Số 090"};
        QTest::newRow("name in any case")
            << QStringLiteral("Anh") << QStringList{"Anh Ba", "ANH năm", "anh sáu"};
        QTest::newRow("second phone ignored") << QStringLiteral("0988") << QStringList{};
    }
    void contactsMatchTheKeyword() {
        QFETCH(QString, keyword);
        QFETCH(QStringList, names);
        PhoneContact two = listContact("Chị Tư", "0311111111");
        two.phones.append(QStringLiteral("0988888888"));
        contacts->contacts = {listContact("Anh Ba", "0901111111"), two, listContact("ANH năm", ""),
                              listContact("anh sáu", "0312"), listContact("Số 090", "")};
        auto ctrl = started(true);
        QTRY_COMPARE(ctrl->contactRows.size(), 5);
        ctrl->search(keyword);
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 2);
        QStringList got;
        for (const CustomerResponse& row : ctrl->contactRows)
            got.append(row.name);
        QCOMPARE(got, names);
        QTRY_COMPARE(ctrl->rows().size(), 3 + names.size());
    }

    void contactsPermission_data() {
        QTest::addColumn<PermissionStatus>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("rows");
        QTest::newRow("granted") << PermissionStatus::Granted << QString() << 4;
        QTest::newRow("denied") << PermissionStatus::Denied << QStringLiteral("confirm") << 3;
        QTest::newRow("permanently denied")
            << PermissionStatus::PermanentlyDenied << QStringLiteral("snackBar") << 3;
    }
    void contactsPermission() {
        QFETCH(PermissionStatus, answer);
        QFETCH(QString, shown);
        QFETCH(int, rows);
        platform->fallback = answer;
        contacts->contacts = {listContact("Anh Ba", "0901111111")};
        auto ctrl = started(true);
        QTRY_COMPARE(ctrl->rows().size(), rows);
        QCOMPARE(platform->asked, (QList<QStringList>{{QStringLiteral("contacts")}}));
        if (shown.isEmpty()) {
            QVERIFY(app->feedback.calls().isEmpty());
            return;
        }
        const auto calls = app->feedback.callsOf(shown);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(contacts->reads, 0);
        if (shown == u"snackBar") {
            QCOMPARE(calls.first().text, QStringLiteral("customer_errorContactNotAvailable"));
            QCOMPARE(calls.first().isSuccess, std::optional<bool>(false));
        } else {
            QCOMPARE(calls.first().text, QStringLiteral("label_permissionHelper"));
        }
    }

    // A search of blanks asks nothing and keeps the rows, but it still empties the contact rows
    // and takes the keyword: the next refresh and the next tab ask without the earlier keyword.
    void aBlankSearchDropsTheEarlierKeyword() {
        setTabs({{"KH", 1, true, "Khách"}});
        contacts->contacts = {listContact("Anh Ba", "0901111111"), listContact("Chị Tư", "")};
        auto ctrl = started(true);
        QTRY_COMPARE(ctrl->rows().size(), 5);
        ctrl->search(QStringLiteral("anh"));
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 2);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->contactRows.size(), 1);

        ctrl->search(QStringLiteral("   "));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->server.requestsTo("GET", listPath).size(), 2);
        QCOMPARE(ctrl->rows().size(), 4);
        QVERIFY(ctrl->contactRows.isEmpty());

        ctrl->refresh();
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 3);
        QCOMPARE(app->server.requestsTo("GET", listPath).last().query.queryItemValue("keyword"), QString());
        ctrl->onPageViewChange(1);
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 4);
        QCOMPARE(app->server.requestsTo("GET", listPath).last().query.queryItemValue("keyword"), QString());
    }

    // A refused first page shows the server's text; on the first two tabs the contact rows still
    // follow the (empty) reply, as they follow any short page.
    void aRefusedPageStillEndsWithTheContacts_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all") << 0 << QStringList{"Anh Ba", "Chị Tư"};
        QTest::newRow("second tab") << 1 << QStringList{"Anh Ba", "Chị Tư"};
        QTest::newRow("third tab") << 2 << QStringList{};
    }
    void aRefusedPageStillEndsWithTheContacts() {
        QFETCH(int, tab);
        QFETCH(QStringList, names);
        setTabs({{"KH", 1, true, "Khách"}, {"KHCC", 2, true, "Cả hai"}, {"NCC", 3, true, "NCC"}});
        contacts->contacts = {listContact("Anh Ba", "0901111111"), listContact("Chị Tư", "")};
        auto ctrl = started(true);
        QTRY_COMPARE(ctrl->rows().size(), 5);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        app->server.on("GET", listPath,
                       test::FakeReply::json(200, test::refused("Lỗi", {test::message("E", "Hết phiên")})));
        ctrl->onPageViewChange(tab);
        QTRY_COMPARE(app->server.requestsTo("GET", listPath).size(), 2);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QStringList got;
        for (const CustomerResponse& row : ctrl->rows())
            got.append(row.name);
        QCOMPARE(got, names);
        const auto shown = app->feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("Hết phiên"));
        QCOMPARE(shown.first().isSuccess, std::optional<bool>(false));
    }

    // Without an address book nothing is asked and no contact row appears.
    void desktopAsksNothing() {
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->rows().size(), 3);
        QVERIFY(platform->asked.isEmpty());
        QVERIFY(ctrl->contactRows.isEmpty());
    }

    // A load that gets no answer says why, and keeps the rows.
    void failedLoadSaysWhy() {
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->rows().size(), 3);
        app->server.on("GET", listPath, test::FakeReply::raw(502, "bad gateway"));
        ctrl->refresh();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QCOMPARE(ctrl->rows().size(), 3);
        QCOMPARE(ctrl->pageIndex(), 0);
    }

    // A login the server no longer accepts (401 with its failure envelope) says so, and keeps the
    // rows shown: it is no refusal of the list, and no customer is missing.
    void anExpiredLoginSaysSoAndKeepsTheRows() {
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->rows().size(), 3);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        app->server.on(
            "GET", listPath,
            test::FakeReply::json(401, test::refused(QStringLiteral("Phiên đăng nhập đã hết hạn"))));
        ctrl->refresh();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).first().text,
                 qtTrId("error_error401"));
        QVERIFY(app->feedback.callsOf(QStringLiteral("snackBar")).isEmpty());
        QCOMPARE(ctrl->rows().size(), 3);
    }

    // The reply to an older search never replaces the newer one.
    void olderSearchNeverWins() {
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->rows().size(), 3);
        app->server.on("GET", listPath + "?keyword=old",
                       test::FakeReply::json(200, test::acceptedPage(listRows(800, 5)), 600));
        app->server.on("GET", listPath + "?keyword=new",
                       test::FakeReply::json(200, test::acceptedPage(listRows(900, 2))));
        ctrl->search(QStringLiteral("old"));
        QTest::qWait(50);
        ctrl->search(QStringLiteral("new"));
        QTRY_COMPARE(ctrl->rows().size(), 2);
        QTest::qWait(800);
        QCOMPARE(ctrl->rows().size(), 2);
        QCOMPARE(ctrl->rows().first().id, qint64(900));
    }

    // Opening a row and adding a customer on a tablet go to the pane; without the right to add,
    // the refusal and nothing else.
    void tabletAddNeedsTheRight() {
        permission->grantFromLogin({QStringLiteral("0303")});
        auto ctrl = started(false);
        QTRY_COMPARE(ctrl->rows().size(), 3);
        ctrl->createCustomer();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QCOMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).first().text,
                 QStringLiteral("label_accessDenied"));
    }
};

QTEST_GUILESS_MAIN(TestCustomerList)
#include "tst_customer_list.moc"
