// The role editor: the tri-state tree over a role's saved ids, the taps, the ids a save sends,
// and the editor against a server on loopback.

#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_employee/feature/permission/controller/permission_ctrl.h"
#include "kmt_feat_employee/feature/permission/controller/permission_detail_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::employee;

namespace {

// Tests role editing on two levels: the permission_tree functions on trees built in memory, and
// the controllers against a loopback server with canned replies. The builders number a child as
// its group's id times ten plus its position, so 12 is the second permission of group 1.
// Controller tests register their replies first, start the controller, wait for runningActions()
// to fall to zero and then compare the editor's state and the recorded requests. The services are
// raw pointers into the shared fixture, so controllers must be gone before cleanup().
PermissionAllRespone node(qint64 id, QList<PermissionAllRespone> children = {}) {
    PermissionAllRespone n;
    n.id = id;
    n.text = QStringLiteral("n%1").arg(id);
    n.children = std::move(children);
    return n;
}

// A group of `m` permissions with ids group*10+1 ...
PermissionAllRespone group(qint64 id, int m) {
    // With m = 3, group 2 gets 21, 22 and 23; with m = 0 the list stays empty and the node is
    // childless. Above ten the ids of neighbouring groups would meet: an eleventh child of group 1
    // would be 21.
    QList<PermissionAllRespone> children;
    for (int i = 1; i <= m; ++i)
        children.append(node(id * 10 + i));
    return node(id, children);
}

// Served trees come from the same builders as the in-memory ones, so the ids expected in the
// controller tests follow the same numbering.
QJsonObject treeJson(const QList<PermissionAllRespone>& tree) {
    QJsonArray data;
    for (const PermissionAllRespone& n : tree)
        data.append(n.toJson());
    return test::acceptedPage(data);
}

// The null default suits the replies to writes, which carry no record; the by-id replies pass the
// role as data.
QJsonObject okEnvelope(const QJsonValue& data = QJsonValue::Null) {
    return test::accepted(data, {test::message("OK", QStringLiteral("Thành công"))});
}

} // namespace

class TestPermissionTree : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<Permission> permission;
    // Holds a pointer to the fixture's feedback, so it has to be destroyed before app.
    std::unique_ptr<BasicFunction> gate;

    // Hands out plain pointers and passes on no ownership. Each test keeps its controller as a
    // local variable, which ends before cleanup() frees what these point to. The tablet flag picks
    // the layout, and with it what happens to the pane after a successful save.
    EmployeeServices services(bool tablet) {
        EmployeeServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    // The tree of the editor tests: a group of two, a group of three, a group without permissions.
    QList<PermissionAllRespone> sampleTree() { return {group(1, 2), group(2, 3), node(3)}; }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        // Grants each code that knownCodes() lists, so the tests are about the editor's own rules
        // and not about a missing right.
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        // The company id a new role is saved under: the duplicate test copies a role with comId 0
        // and still expects 2001 in the create body. Awaiting the write makes sure it is stored
        // before a controller starts.
        test::await(app->appBox.put(QStringLiteral("key_com_id"), qint64(2001)));
    }
    void cleanup() {
        // Reverse order of construction, because gate points into app.
        gate.reset();
        permission.reset();
        app.reset();
    }

    // n of m permissions ticked: none, some or all.
    void groupFollowsItsPermissions_data() {
        // The columns are the number of permissions in group 1, the ids the role was saved with,
        // and the group state expected from them. The state is an int because
        // PermissionRow::checkState is compared with int values.
        QTest::addColumn<int>("m");
        QTest::addColumn<QList<qint64>>("saved");
        QTest::addColumn<int>("groupState");
        QTest::newRow("0 of 3") << 3 << QList<qint64>{} << int(Qt::Unchecked);
        QTest::newRow("1 of 3") << 3 << QList<qint64>{11} << int(Qt::PartiallyChecked);
        QTest::newRow("2 of 3") << 3 << QList<qint64>{11, 13} << int(Qt::PartiallyChecked);
        QTest::newRow("3 of 3") << 3 << QList<qint64>{11, 12, 13} << int(Qt::Checked);
        // The group's own id plays no part while it has permissions.
        QTest::newRow("group id, 0 of 3") << 3 << QList<qint64>{1} << int(Qt::Unchecked);
        QTest::newRow("1 of 1") << 1 << QList<qint64>{11} << int(Qt::Checked);
        // A group without permissions is ticked only by its own id.
        QTest::newRow("childless, saved") << 0 << QList<qint64>{1} << int(Qt::Checked);
        QTest::newRow("childless, not saved") << 0 << QList<qint64>{} << int(Qt::Unchecked);
    }
    void groupFollowsItsPermissions() {
        QFETCH(int, m);
        QFETCH(QList<qint64>, saved);
        QFETCH(int, groupState);
        QList<PermissionAllRespone> tree{group(1, m)};
        permission_tree::applyRole(tree, saved);
        const QList<PermissionRow> rows = permission_tree::rows(tree);
        // rows() flattens the tree with the group first and its permissions after it.
        QCOMPARE(rows.constFirst().checkState, groupState);
        // Row i is permission 10 + i, since the group's id is 1. For "2 of 3", rows 1 and 3 must
        // be checked and row 2 unchecked; for a childless group the loop does not run.
        for (int i = 1; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).checkState, saved.contains(10 + i) ? int(Qt::Checked) : int(Qt::Unchecked));
    }

    void tapsOnGroupAndPermission() {
        QList<PermissionAllRespone> tree{group(1, 3)};
        permission_tree::applyRole(tree, {11});
        // One of three is ticked, and an optional without a value stands for the partly ticked
        // state.
        QVERIFY(!tree[0].checked.has_value());
        // A partly ticked group ticks itself and all three; a second tap unticks all four.
        permission_tree::tapGroup(tree[0]);
        // A fully ticked group adds its own id ahead of its permissions, hence four ids for three
        // permissions.
        QCOMPARE(permission_tree::selectedIds(tree), (QList<qint64>{1, 11, 12, 13}));
        permission_tree::tapGroup(tree[0]);
        QCOMPARE(permission_tree::selectedIds(tree), QList<qint64>{});
        // Ticking the last permission ticks the group; unticking the last one unticks it.
        permission_tree::tapChild(tree[0], 0);
        permission_tree::tapChild(tree[0], 1);
        // 11 and 12 are ticked and 13 is not, so the group is still partly ticked until the next
        // tap.
        QVERIFY(!tree[0].checked.has_value());
        permission_tree::tapChild(tree[0], 2);
        QCOMPARE(tree[0].checked, std::optional<bool>(true));
        // The group box unticks all; a permission ticked and unticked again leaves the group unticked.
        permission_tree::tapGroup(tree[0]);
        QCOMPARE(tree[0].checked, std::optional<bool>(false));
        permission_tree::tapChild(tree[0], 1);
        // One of three: the permission is listed without the group's id 1.
        QCOMPARE(permission_tree::selectedIds(tree), QList<qint64>{12});
        permission_tree::tapChild(tree[0], 1);
        // Comparing with an optional that holds false tells unticked apart from partly ticked,
        // which holds nothing.
        QCOMPARE(tree[0].checked, std::optional<bool>(false));
        QCOMPARE(permission_tree::selectedIds(tree), QList<qint64>{});
        // A childless group flips on its own.
        QList<PermissionAllRespone> single{node(5)};
        // No role has been applied to this tree, so reset() gives the node its starting state
        // before the tap.
        permission_tree::reset(single);
        permission_tree::tapGroup(single[0]);
        QCOMPARE(permission_tree::selectedIds(single), QList<qint64>{5});
    }

    void savedIdsInTreeOrder() {
        QList<PermissionAllRespone> tree = sampleTree();
        // Given out of order: the save follows the tree.
        permission_tree::applyRole(tree, {22, 12, 3, 11});
        // 11 and 12 complete group 1, so its id 1 appears although it was not among the saved ids.
        // 22 is one of three and does not bring in 2, while the childless 3 counts by its own id.
        QCOMPARE(permission_tree::selectedIds(tree), (QList<qint64>{1, 11, 12, 22, 3}));
    }

    void nodeReadsItsFoldFromChecked() {
        const PermissionAllRespone open = PermissionAllRespone::fromJson(
            QJsonDocument::fromJson(R"({"id":1,"text":"A","checked":true,"children":[{"id":11}]})").object());
        // The JSON field "checked" ends up in collapsed. When it is absent, as for node 2 below,
        // collapsed is false and the tick state has no value; the ticks themselves come from a
        // role's saved ids through applyRole().
        QVERIFY(open.collapsed);
        QCOMPARE(open.children.size(), 1);
        const PermissionAllRespone folded = PermissionAllRespone::fromJson(QJsonObject{{"id", 2}});
        QVERIFY(!folded.collapsed);
        QVERIFY(!folded.checked.has_value());
    }

    // A failed save, a change, a second save: the body holds exactly what is ticked then.
    void saveSendsTheTicksOfTheMoment() {
        app->server.on("GET", "/api/client/page/role/permission/get-all",
                       test::FakeReply::json(200, treeJson(sampleTree())));
        const QJsonObject role{{"id", 7},
                               {"comId", 2001},
                               {"code", "TN"},
                               {"name", "Thu ngân"},
                               {"permissions", QJsonArray{11, 12, 22}}};
        app->server.on("GET", "/api/client/page/role/by-id/7", test::FakeReply::json(200, okEnvelope(role)));
        // Queued replies are used up in order: the first save is refused, the second accepted. The
        // refusal also travels with HTTP status 200, so the controller has to recognise it from
        // the envelope.
        app->server.queue(
            "PUT", "/api/client/page/role/update",
            {test::FakeReply::json(
                 200, test::refused(QStringLiteral("Mã vai trò đã tồn tại"),
                                    {test::message("E", QStringLiteral("Mã vai trò đã tồn tại"))})),
             test::FakeReply::json(200, okEnvelope())});
        // Given a role id, onInit() loads the role as well as the tree, and the wait below covers
        // both replies.
        PermissionDetailCtrlImp ctrl(services(false), qint64(7));
        ctrl.setFeedback(&app->feedback);
        ctrl.onInit();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        QCOMPARE(ctrl.isCreate(), std::optional<bool>(false));
        QVERIFY(ctrl.isEditable());
        QCOMPARE(ctrl.codeController()->text(), QStringLiteral("TN"));
        // The server sent 11, 12 and 22; the 1 is added because group 1 is complete.
        QCOMPARE(permission_tree::selectedIds(ctrl.listPermission()), (QList<qint64>{1, 11, 12, 22}));

        ctrl.save();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("Mã vai trò đã tồn tại"));
        // The refused save leaves the editor on the existing role, so the next save is an update
        // again and not a create.
        QCOMPARE(ctrl.isCreate(), std::optional<bool>(false));

        // Group 0, child 1 is permission 12. Unticking it leaves group 1 partly ticked, so both 12
        // and the group's own 1 drop out and the second body carries 11 and 22.
        ctrl.onTapChild(0, 1);
        ctrl.save();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        const QList<test::RecordedRequest> saves =
            app->server.requestsTo("PUT", "/api/client/page/role/update");
        QCOMPARE(saves.size(), 2);
        // Compared byte for byte, so the order of the keys matters as well as the values.
        QCOMPARE(saves.last().body,
                 QByteArray(R"({"code":"TN","id":7,"name":"Thu ngân","comId":2001,"permissions":[11,22]})"));
    }

    // Beside the role list, a role tapped while the previous one is still on its way: the
    // earlier answer, coming last, leaves the editor to the later role, and a save sends that
    // role's id, fields and ticks.
    void aLateRoleLeavesTheNextRolesEditor() {
        app->server.on("GET", "/api/client/page/role/permission/get-all",
                       test::FakeReply::json(200, treeJson(sampleTree())));
        const QJsonObject slow{{"id", 7},
                               {"comId", 2001},
                               {"code", "TN"},
                               {"name", "Thu ngân"},
                               {"permissions", QJsonArray{11, 12}}};
        const QJsonObject fast{
            {"id", 9}, {"comId", 2001}, {"code", "PV"}, {"name", "Phục vụ"}, {"permissions", QJsonArray{21}}};
        // The last argument holds this reply back, so that role 9's answer overtakes it.
        app->server.on("GET", "/api/client/page/role/by-id/7",
                       test::FakeReply::json(200, okEnvelope(slow), 1500));
        app->server.on("GET", "/api/client/page/role/by-id/9", test::FakeReply::json(200, okEnvelope(fast)));
        app->server.on("PUT", "/api/client/page/role/update", test::FakeReply::json(200, okEnvelope()));
        // Without a role id the editor starts empty, as it does beside the list, and showRole()
        // fills it.
        PermissionDetailCtrlImp ctrl(services(true), std::nullopt);
        ctrl.setFeedback(&app->feedback);
        ctrl.onInit();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        ctrl.showRole(7);
        // Waits until the server has received the request for role 7. Tapping role 9 sooner could
        // mean that no earlier request was under way, and the test would prove nothing.
        QTRY_COMPARE(app->server.requestsTo("GET", "/api/client/page/role/by-id/7").size(), 1);
        ctrl.showRole(9);
        // The timeout is well above the delay of 1500, which leaves room for role 7's answer to
        // come in before the fields are read.
        QTRY_COMPARE_WITH_TIMEOUT(ctrl.runningActions(), 0, 5000);
        QCOMPARE(ctrl.codeController()->text(), QStringLiteral("PV"));
        QCOMPARE(ctrl.nameController()->text(), QStringLiteral("Phục vụ"));
        // 21 is one of three, so group 2's own id is absent here and in the saved body.
        QCOMPARE(permission_tree::selectedIds(ctrl.listPermission()), (QList<qint64>{21}));
        ctrl.save();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        const QList<test::RecordedRequest> saves =
            app->server.requestsTo("PUT", "/api/client/page/role/update");
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().body,
                 QByteArray(R"({"code":"PV","id":9,"name":"Phục vụ","comId":2001,"permissions":[21]})"));
    }

    // A role of no company: shown, not changed; duplicating makes a new editable role.
    void readOnlyRoleAndDuplicate() {
        app->server.on("GET", "/api/client/page/role/permission/get-all",
                       test::FakeReply::json(200, treeJson(sampleTree())));
        // A comId of 0 marks the role as belonging to no company, which is what makes it read-only
        // below.
        const QJsonObject role{{"id", 1},
                               {"comId", 0},
                               {"code", "ADMIN"},
                               {"name", "Quản trị"},
                               {"permissions", QJsonArray{1, 11, 12}}};
        app->server.on("GET", "/api/client/page/role/by-id/1", test::FakeReply::json(200, okEnvelope(role)));
        app->server.on("POST", "/api/client/page/role/create", test::FakeReply::json(200, okEnvelope()));
        PermissionDetailCtrlImp ctrl(services(true), std::nullopt);
        ctrl.setFeedback(&app->feedback);
        ctrl.onInit();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        // isCreate() has three answers: no value while no role is open, false for an existing role
        // and true for a new one.
        QVERIFY(!ctrl.isCreate().has_value());
        ctrl.launch(ctrl.getArguments(qint64(1)));
        QTRY_COMPARE(ctrl.runningActions(), 0);
        QVERIFY(!ctrl.isEditable());
        // Were the taps accepted, group 2 would add 2, 21, 22 and 23, and the second tap would
        // take away 11 and with it the 1.
        ctrl.onTapParent(1);
        ctrl.onTapChild(0, 0);
        QCOMPARE(permission_tree::selectedIds(ctrl.listPermission()), (QList<qint64>{1, 11, 12}));
        ctrl.save();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        // save() on a read-only role ends without sending an update.
        QVERIFY(app->server.requestsTo("PUT", "/api/client/page/role/update").isEmpty());

        // The copy keeps the ticks, as the create body below shows, but starts with an empty code
        // that has to be filled in before it can be saved.
        ctrl.duplicatePermission();
        QCOMPARE(ctrl.isCreate(), std::optional<bool>(true));
        QVERIFY(ctrl.codeController()->text().isEmpty());
        ctrl.save();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        // Code and name are required.
        QVERIFY(ctrl.formErrors().contains(QStringLiteral("code")));
        // The form check comes before the request, so an incomplete role does not reach the
        // server.
        QVERIFY(app->server.requestsTo("POST", "/api/client/page/role/create").isEmpty());
        ctrl.codeController()->setText(QStringLiteral("ADMIN2"));
        ctrl.nameController()->setText(QStringLiteral("Quản trị 2"));
        ctrl.save();
        QTRY_COMPARE(ctrl.runningActions(), 0);
        const QList<test::RecordedRequest> creates =
            app->server.requestsTo("POST", "/api/client/page/role/create");
        QCOMPARE(creates.size(), 1);
        // The id is null because the role is new, and comId is the stored 2001 and not the 0 of
        // the role it was copied from.
        QCOMPARE(
            creates.first().body,
            QByteArray(
                R"({"code":"ADMIN2","id":null,"name":"Quản trị 2","comId":2001,"permissions":[1,11,12]})"));
        // On the tablet layout a successful save empties the pane.
        QVERIFY(!ctrl.isCreate().has_value());
    }

    void deleteAsksFirst() {
        app->server.on("GET", "/api/client/page/role/permission/get-all",
                       test::FakeReply::json(200, treeJson(sampleTree())));
        const QJsonObject role{
            {"id", 7}, {"comId", 2001}, {"code", "TN"}, {"name", "Thu ngân"}, {"permissions", QJsonArray{}}};
        app->server.on("GET", "/api/client/page/role/by-id/7", test::FakeReply::json(200, okEnvelope(role)));
        app->server.on("PUT", "/api/client/page/role/delete/7", test::FakeReply::json(200, okEnvelope()));
        PermissionDetailCtrlImp ctrl(services(true), std::nullopt);
        ctrl.setFeedback(&app->feedback);
        ctrl.onInit();
        // launch() follows onInit() without a wait between them, so the tree and the role may load
        // side by side; the wait below covers both.
        ctrl.launch(ctrl.getArguments(qint64(7)));
        QTRY_COMPARE(ctrl.runningActions(), 0);
        ctrl.deletePermission();
        // The fixture's feedback records the question with its two callbacks, and the test answers
        // it by calling one of them.
        QCOMPARE(app->feedback.calls().last().kind, QStringLiteral("confirm"));
        // The cancel callback may be unset, in which case declining means doing nothing.
        if (app->feedback.calls().last().cancel)
            app->feedback.calls().last().cancel();
        QVERIFY(app->server.requestsTo("PUT", "/api/client/page/role/delete/7").isEmpty());
        ctrl.deletePermission();
        // The second deletePermission() asks again, so last() is now the new question, and running
        // its action sends the request.
        app->feedback.calls().last().action();
        QTRY_COMPARE(app->server.requestsTo("PUT", "/api/client/page/role/delete/7").size(), 1);
        // Waited for separately, because the server records the request before the controller has
        // handled the reply that empties the pane.
        QTRY_VERIFY(!ctrl.isCreate().has_value());
    }

    void roleListSearchesWithTheKeywordAsTyped() {
        app->server.on("GET", "/api/client/page/role/get-with-paging",
                       test::FakeReply::json(200, test::acceptedPage({})));
        PermissionCtrlImp list(services(true));
        list.setFeedback(&app->feedback);
        // The leading space is the point of the test: a trimmed keyword would give "an" in the
        // query.
        list.search(QStringLiteral(" an"));
        QTRY_COMPARE(list.runningActions(), 0);
        const test::RecordedRequest request =
            app->server.requestsTo("GET", "/api/client/page/role/get-with-paging").last();
        // The raw query is compared still encoded, so the space must show up as %20. The list asks
        // for its first page, number 0, with 20 roles.
        QCOMPARE(request.rawQuery, QStringLiteral("page=0&size=20&keyword=%20an"));
    }
};

QTEST_GUILESS_MAIN(TestPermissionTree)
#include "tst_permission_tree.moc"
