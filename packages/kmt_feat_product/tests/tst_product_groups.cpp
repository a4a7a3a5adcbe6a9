// The group list and form against a server on loopback: the rights 0401 to 0404, where each body
// takes its company id from, the name rule, and what a save or delete does on each layout.

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_product/controller/group_of_product_ctrl.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

const QString groupsPagePath = QStringLiteral("/api/client/page/product-group/get-with-paging");
const QString groupsAllPath = QStringLiteral("/api/client/page/product-group/get-all-for-offline");
// The id is part of the path, so this route answers for group 7 alone. A test that opens another
// group registers that group's path itself, as the late-answer test does for 9.
const QString groupsByIdPath = QStringLiteral("/api/client/page/product-group/by-id/7");
const QString groupsCreatePath = QStringLiteral("/api/client/page/product-group/create");
const QString groupsUpdatePath = QStringLiteral("/api/client/page/product-group/update");
const QString groupsDeletePath = QStringLiteral("/api/client/page/product-group/delete");

// Tests vary only the id and the name. The company is fixed at 2001, so the 2002 expected in a
// delete body cannot have been copied from the loaded record.
QJsonObject groupsRecord(qint64 id, const QString& name) {
    return {{"id", id}, {"comId", 2001}, {"name", name}, {"description", "Mô tả"}};
}

} // namespace

// Qt Test calls init() before and cleanup() after every data row, so each row starts with a new
// server, a new feedback log and all rights granted. That is why the tests can compare total
// request counts.
class TestProductGroups : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;

    // Gives a controller the fixture's parts as raw pointers, which stay owned by this class.
    // Controllers must therefore be gone before cleanup(); the tests see to that by keeping them
    // as locals. The tablet flag chooses the layout under test.
    ProductServices services(bool tablet) {
        ProductServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    // Call it before the action under test. It grants a second time after init() gave everything,
    // and the refusal rows depend on this shorter list taking the place of the first.
    void grantAllBut(const QString& code) {
        QStringList codes = Permission::knownCodes();
        codes.removeAll(code);
        permission->grantFromLogin(codes);
    }

    // A form that has loaded group 7.
    std::unique_ptr<ProductGroupDetailCtrlImp> loadedForm(bool tablet) {
        // The two layouts learn their group differently: a phone form is built with id 7 and loads
        // it from onInit(), while a tablet form is built with 0 and is told by showGroup(7). The
        // answer comes over the network, so callers wait for runningActions() or isCreate() before
        // they look at the form.
        auto form = std::make_unique<ProductGroupDetailCtrlImp>(services(tablet), tablet ? 0 : 7);
        form->setFeedback(&app->feedback);
        form->onInit();
        if (tablet)
            form->showGroup(7);
        return form;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Sets the replies for the ordinary case. A test that needs another outcome registers the same
    // method and path again and relies on the later reply being the one served.
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        // The box names company 2001, the signed-in user company 2002: each body shows which.
        test::await(app->appBox.put(QStringLiteral("key_com_id"), 2001));
        app->appInfor.lastUser.comId = 2002;
        app->server.on("GET", groupsPagePath,
                       test::FakeReply::json(200, test::acceptedPage({groupsRecord(7, "Ăn vặt")})));
        app->server.on("GET", groupsAllPath,
                       test::FakeReply::json(200, test::acceptedPage({groupsRecord(7, "Ăn vặt")})));
        app->server.on("GET", groupsByIdPath,
                       test::FakeReply::json(200, test::accepted(groupsRecord(7, "Ăn vặt"))));
        app->server.on("POST", groupsCreatePath,
                       test::FakeReply::json(200, test::accepted(groupsRecord(8, "Mới"))));
        app->server.on("PUT", groupsUpdatePath,
                       test::FakeReply::json(200, test::accepted(groupsRecord(7, "Đổi"))));
        app->server.on("POST", groupsDeletePath, test::FakeReply::json(200, test::accepted()));
        // An empty page is enough here, since no test in this class reads product rows.
        app->server.on("GET", "/api/client/page/product/category-get-with-paging",
                       test::FakeReply::json(200, test::acceptedPage({})));
    }
    // Goes against the order of creation: the gate was built with a pointer into the app's
    // feedback, so it is released while the app still exists.
    void cleanup() {
        gate.reset();
        permission.reset();
        app.reset();
    }

    void openingTakesTheRightToOpen_data() {
        QTest::addColumn<bool>("granted");
        QTest::newRow("0402 granted") << true;
        QTest::newRow("0402 refused") << false;
    }
    // Follows a tap from the list into the detail pane. With 0402 the group is fetched once and
    // the form leaves its new-group state; without it there is no request, the form stays on a new
    // group and one error message is shown.
    void openingTakesTheRightToOpen() {
        QFETCH(bool, granted);
        if (!granted)
            grantAllBut(permission_codes::groupOpen);
        ProductGroupCtrlImp list(services(true));
        ProductGroupDetailCtrlImp form(services(true));
        list.setFeedback(&app->feedback);
        form.setFeedback(&app->feedback);
        list.setDetailPane(&form);
        list.openDetail(7);
        // The tap begins in the list and the load ends in the form, so both must be idle before
        // anything is counted. A zero read too early would pass without proving that the request
        // was held back.
        QTRY_COMPARE(list.runningActions(), 0);
        QTRY_COMPARE(form.runningActions(), 0);
        QCOMPARE(app->server.requestsTo("GET", groupsByIdPath).size(), granted ? 1 : 0);
        QCOMPARE(form.isCreate(), !granted);
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), granted ? 0 : 1);
    }

    // The mode decides which right counts: 0401 for a new group, 0403 for an edit. The rows that
    // lack the other mode's right still expect a request, which shows that the two are not mixed
    // up. An empty code means nothing is withheld.
    void savingTakesTheRightOfItsMode_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("sent");
        QTest::newRow("new, all granted") << false << QString() << true;
        QTest::newRow("new without 0401") << false << QStringLiteral("0401") << false;
        QTest::newRow("new without 0403") << false << QStringLiteral("0403") << true;
        QTest::newRow("edit, all granted") << true << QString() << true;
        QTest::newRow("edit without 0403") << true << QStringLiteral("0403") << false;
        QTest::newRow("edit without 0401") << true << QStringLiteral("0401") << true;
    }
    void savingTakesTheRightOfItsMode() {
        QFETCH(bool, editing);
        QFETCH(QString, refused);
        QFETCH(bool, sent);
        if (!refused.isEmpty())
            grantAllBut(refused);
        auto form = editing ? loadedForm(true) : std::make_unique<ProductGroupDetailCtrlImp>(services(true));
        // Needed for the new form; loadedForm() has already done the same for an edited one.
        form->setFeedback(&app->feedback);
        QTRY_COMPARE(form->runningActions(), 0);
        // Makes sure group 7 has arrived before the edit rows go on. A form still in its new-group
        // state would save with POST instead of PUT.
        QCOMPARE(form->isCreate(), !editing);
        form->setName(QStringLiteral("  Đồ uống  "));
        form->setDescription(QStringLiteral(" Nước "));
        form->save(false);
        QTRY_COMPARE(form->runningActions(), 0);
        const auto posted =
            app->server.requestsTo(editing ? "PUT" : "POST", editing ? groupsUpdatePath : groupsCreatePath);
        QCOMPARE(posted.size(), sent ? 1 : 0);
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), sent ? 0 : 1);
        if (!sent)
            return;
        const QJsonObject body = posted.first().jsonBody();
        // Create and update name the box's company; the name and description go trimmed.
        QCOMPARE(body.value(u"comId").toInteger(), 2001);
        QCOMPARE(body.value(u"name").toString(), QStringLiteral("Đồ uống"));
        QCOMPARE(body.value(u"description").toString(), QStringLiteral("Nước"));
        QCOMPARE(body.contains(u"id"), editing);
        if (editing)
            QCOMPARE(body.value(u"id").toInteger(), 7);
        // The parsed object does not keep the order in which keys were sent, so the raw bytes are
        // checked as well: id then comId on an update, comId then name on a create.
        QVERIFY(posted.first().body.startsWith(editing ? "{\"id\":7,\"comId\"" : "{\"comId\":2001,\"name\""));
    }

    void anEmptyNameSendsNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    // Three blanks must count as empty, just like no text at all. The message goes to the name
    // field, and the POST count confirms that the check comes before any request.
    void anEmptyNameSendsNothing() {
        QFETCH(QString, name);
        // The expected message is two texts joined, the field's label and the "empty" wording. The
        // space between them is the one that begins the second text. The translator is a named
        // local so that it outlives the save.
        const test::MapTranslator texts(
            {{"productGroupDetail_nameProductGroup", QStringLiteral("Tên danh mục")},
             {"bills_errorEmpty", QStringLiteral(" không được để trống!")}});
        ProductGroupDetailCtrlImp form(services(false));
        form.setFeedback(&app->feedback);
        form.setName(name);
        form.save(false);
        QTRY_COMPARE(form.runningActions(), 0);
        QCOMPARE(form.nameError(), QStringLiteral("Tên danh mục không được để trống!"));
        QCOMPARE(app->server.requestsTo("POST", groupsCreatePath).size(), 0);
    }

    void deleteIsOfferedWithItsRightOnALoadedGroup_data() {
        QTest::addColumn<bool>("granted");
        QTest::newRow("0404 granted") << true;
        QTest::newRow("0404 refused") << false;
    }
    // Deleting takes both a loaded group and right 0404. The fresh form has no group, so it offers
    // no delete even in the granted row; the loaded form then depends on the right alone.
    void deleteIsOfferedWithItsRightOnALoadedGroup() {
        QFETCH(bool, granted);
        if (!granted)
            grantAllBut(permission_codes::groupDelete);
        ProductGroupDetailCtrlImp fresh(services(false));
        QVERIFY(!fresh.canDelete());
        auto form = loadedForm(false);
        QTRY_COMPARE(form->isCreate(), false);
        QCOMPARE(form->canDelete(), granted);
        // Called in the refused row too: remove() has to stop by itself, not merely be hidden by
        // canDelete(). In the granted row it gets only as far as the question, since the confirm
        // action is not run here.
        form->remove();
        QCOMPARE(app->feedback.callsOf("confirm").size(), granted ? 1 : 0);
    }

    // The delete body takes its company from the signed-in user, 2002, whereas the save bodies
    // carry the box's 2001. Using one source for both would break either this test or the save
    // test.
    void deleteNamesTheUsersCompany() {
        auto form = loadedForm(true);
        QTRY_COMPARE(form->isCreate(), false);
        form->remove();
        const auto confirms = app->feedback.callsOf("confirm");
        QCOMPARE(confirms.size(), 1);
        // Plays the user's "yes". The feedback object only records the question, so without this
        // call no delete would be sent.
        confirms.first().action();
        QTRY_COMPARE(app->server.requestsTo("POST", groupsDeletePath).size(), 1);
        // The request reaching the server is not the end of the delete: the form resets only after
        // the reply has been handled, so the checks below wait for the form to be idle.
        QTRY_COMPARE(form->runningActions(), 0);
        const QJsonObject body = app->server.requestsTo("POST", groupsDeletePath).first().jsonBody();
        QCOMPARE(body.value(u"id").toInteger(), 7);
        QCOMPARE(body.value(u"comId").toInteger(), 2002);
        // The pane goes back to a new group.
        QVERIFY(form->isCreate());
        QCOMPARE(form->name(), QString());
        QCOMPARE(app->feedback.callsOf("snackBar").last().isSuccess, std::optional<bool>(true));
    }

    void aRefusedDeleteKeepsTheGroupAndSaysWhy() {
        // Takes the place of the accepting reply from init(), so the same delete now ends in a 400
        // with a reason.
        app->server.on("POST", groupsDeletePath,
                       test::FakeReply::json(400, test::refused("Nhóm đang có sản phẩm")));
        auto form = loadedForm(false);
        QTRY_COMPARE(form->isCreate(), false);
        form->remove();
        app->feedback.callsOf("confirm").first().action();
        QTRY_COMPARE(app->server.requestsTo("POST", groupsDeletePath).size(), 1);
        QTRY_COMPARE(form->runningActions(), 0);
        // The group is still on the server, so the form must keep its id and name. Falling back to
        // a new group would turn the next save into a create.
        QVERIFY(!form->isCreate());
        QCOMPARE(form->name(), QStringLiteral("Ăn vặt"));
        const auto snack = app->feedback.callsOf("snackBar").last();
        QCOMPARE(snack.text, QStringLiteral("Nhóm đang có sản phẩm"));
        QCOMPARE(snack.isSuccess, std::optional<bool>(false));
    }

    // A save's green bar says the server's reason, or the form's own text when it gives none.
    void aSaveSaysTheReasonElseItsOwnText_data() {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with a reason")
            << test::acceptedWithReason(QStringLiteral("Đã lưu"), groupsRecord(8, "Mới"))
            << QStringLiteral("Đã lưu");
        // No translator is installed in this test, so the form's own text appears as its bare key.
        QTest::newRow("without a reason") << test::accepted(groupsRecord(8, "Mới"))
                                          << QStringLiteral("productGroupDetail_changeProductGroupSuccess");
    }
    void aSaveSaysTheReasonElseItsOwnText() {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, shown);
        app->server.on("POST", groupsCreatePath, test::FakeReply::json(200, reply));
        ProductGroupDetailCtrlImp form(services(true));
        form.setFeedback(&app->feedback);
        form.setName(QStringLiteral("Mới"));
        form.save(false);
        QTRY_COMPARE(form.runningActions(), 0);
        QCOMPARE(app->server.requestsTo("POST", groupsCreatePath).size(), 1);
        const auto snacks = app->feedback.callsOf("snackBar");
        // Exactly one bar is expected, so the server's reason replaces the form's own text and is
        // not shown in addition to it.
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, shown);
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(true));
    }

    void aTabletSaveReloadsTheListsBeside() {
        ProductGroupCtrlImp list(services(true));
        ProductCtrlImp products(services(true));
        ProductGroupDetailCtrlImp form(services(true));
        // The list type is spelled out because the three pointers have different types, and a
        // plain braced list could not deduce a common one.
        for (BaseController* c : std::initializer_list<BaseController*>{&list, &products, &form})
            c->setFeedback(&app->feedback);
        form.setListPane(&list);
        form.setProductList(&products);
        form.setName(QStringLiteral("Mới"));
        form.save(false);
        QTRY_COMPARE(app->server.requestsTo("POST", groupsCreatePath).size(), 1);
        // These are totals for the whole test, which calls no refresh() or onInit() itself: two
        // paged requests and one for the full list. Leaving either neighbour out of the reload
        // would lower them.
        QTRY_COMPARE(app->server.requestsTo("GET", groupsPagePath).size(), 2);
        QTRY_COMPARE(app->server.requestsTo("GET", groupsAllPath).size(), 1);
        QTRY_COMPARE(list.runningActions() + products.runningActions() + form.runningActions(), 0);
        QVERIFY(form.isCreate());
        QCOMPARE(form.name(), QString());
        // One row, although a group was just created: the test server replays its fixed page and
        // stores nothing. The row shows that the reload reached the list.
        QCOMPARE(list.rows().size(), 1);
    }

    // Phones: the group form on its own route (the product editor's quick add opens it so) has no
    // list beside it; its save reloads the group tab the management page registered.
    void aPhoneSaveReloadsTheRegisteredGroupTab() {
        // Building the host is what puts the group tab in the registry. The pointer found there is
        // borrowed, so the host has to stay alive for as long as the tab is used.
        ProductManageCtrlImp host(services(false));
        auto* tab = app->registry.find<ProductGroupCtrl>();
        QVERIFY(tab);
        tab->setFeedback(&app->feedback);
        tab->refresh();
        QTRY_COMPARE(tab->runningActions(), 0);
        QCOMPARE(tab->rows().size(), 1);
        // Taken after the first load has settled, so the check for asked + 1 below measures only
        // what the save adds, however many requests came before it.
        const qsizetype asked = app->server.requestsTo("GET", groupsPagePath).size();
        // Changed only now, between the first load and the save, so a second row in the tab can
        // come from nothing but the reload.
        app->server.on("GET", groupsPagePath,
                       test::FakeReply::json(
                           200, test::acceptedPage({groupsRecord(7, "Ăn vặt"), groupsRecord(8, "Mới")})));
        ProductGroupDetailCtrlImp form(services(false));
        form.setFeedback(&app->feedback);
        form.setName(QStringLiteral("Mới"));
        form.save(false);
        QTRY_COMPARE(app->server.requestsTo("POST", groupsCreatePath).size(), 1);
        QTRY_COMPARE(app->server.requestsTo("GET", groupsPagePath).size(), asked + 1);
        QTRY_COMPARE(tab->rows().size(), 2);
        QCOMPARE(tab->rows().last().name, QStringLiteral("Mới"));
        host.onClose();
    }

    // The management page's group form: a save reloads the product editor's group choice too.
    void aTabletSaveReloadsTheEditorsGroupChoice() {
        ProductServices s = services(true);
        ProductWindowManageCtrlImp host(s);
        auto* editor = qobject_cast<ProductDetailCtrlImp*>(host.productDetailCtrl());
        QVERIFY(editor);
        // Lets the opening loads finish against the one-row page. If one were still running when
        // the reply changes, the editor could show two groups without any reload after the save.
        QTRY_COMPARE(editor->runningActions() + host.productGroupDetailCtrl()->runningActions(), 0);
        app->server.on("GET", groupsPagePath,
                       test::FakeReply::json(
                           200, test::acceptedPage({groupsRecord(7, "Ăn vặt"), groupsRecord(8, "Mới")})));
        ProductGroupDetailCtrl* form = host.productGroupDetailCtrl();
        form->setFeedback(&app->feedback);
        form->setName(QStringLiteral("Mới"));
        form->save(false);
        QTRY_COMPARE(app->server.requestsTo("POST", groupsCreatePath).size(), 1);
        // The reload starts after the save's answer, so the choice is polled until it grows from
        // the old page's one group to two.
        QTRY_COMPARE(editor->groups()->rxList.size(), 2);
        QCOMPARE(editor->groups()->rxList.last().name, QStringLiteral("Mới"));
        host.onClose();
    }

    // After a 400 the typed name stays, so the user can correct it and save again, and the bar
    // shows the server's reason.
    void aRefusedSaveKeepsTheForm() {
        app->server.on("POST", groupsCreatePath, test::FakeReply::json(400, test::refused("Tên đã tồn tại")));
        ProductGroupDetailCtrlImp form(services(true));
        form.setFeedback(&app->feedback);
        form.setName(QStringLiteral("Ăn vặt"));
        form.save(false);
        QTRY_COMPARE(app->server.requestsTo("POST", groupsCreatePath).size(), 1);
        QTRY_COMPARE(form.runningActions(), 0);
        QCOMPARE(form.name(), QStringLiteral("Ăn vặt"));
        QCOMPARE(app->feedback.callsOf("snackBar").last().text, QStringLiteral("Tên đã tồn tại"));
    }
    // A group tapped while the previous one is still on its way: the earlier answer, coming
    // last, leaves the form to the later tap (another group, or the empty form of "+"), and
    // the save that follows is that group's.
    void aLateGroupLeavesTheNextTapsForm_data() {
        QTest::addColumn<qint64>("next");
        QTest::newRow("another group") << qint64(9);
        QTest::newRow("a new group") << qint64(0);
    }
    // Row 9: group 7 is asked for, then 9; 9 answers first and 7 late, and the form must still
    // hold 9 and save it with PUT. Row 0: the second tap opens an empty form, which the late 7
    // must not fill, so the save is a POST without an id.
    void aLateGroupLeavesTheNextTapsForm() {
        QFETCH(qint64, next);
        // Group 7's answer is held back by 1500 while 9's has no delay, which puts the answers in
        // the opposite order to the taps.
        app->server.on("GET", groupsByIdPath,
                       test::FakeReply::json(200, test::accepted(groupsRecord(7, "Ăn vặt")), 1500));
        app->server.on("GET", "/api/client/page/product-group/by-id/9",
                       test::FakeReply::json(200, test::accepted(groupsRecord(9, "Tráng miệng"))));
        ProductGroupDetailCtrlImp form(services(true));
        form.setFeedback(&app->feedback);
        form.onInit();
        form.showGroup(7);
        // The first request must have reached the server before the second tap. Otherwise the two
        // loads might not overlap and the case would go untested.
        QTRY_COMPARE(app->server.requestsTo("GET", groupsByIdPath).size(), 1);
        form.showGroup(next);
        // The limit of 5000 ms leaves room for the delayed answer.
        QTRY_COMPARE_WITH_TIMEOUT(form.runningActions(), 0, 5000);
        QCOMPARE(form.isCreate(), next == 0);
        QCOMPARE(form.name(), next ? QStringLiteral("Tráng miệng") : QString());
        // The empty form needs a name, or the save would stop at the name rule and send nothing.
        if (next == 0)
            form.setName(QStringLiteral("Bánh"));
        form.save(false);
        QTRY_COMPARE(form.runningActions(), 0);
        // Looks at the wrong route first: no create when 9 is open, no update when the form is
        // new. A form that showed the right name but kept the wrong id would be caught here or by
        // the id check below.
        QVERIFY(app->server.requestsTo(next ? "POST" : "PUT", next ? groupsCreatePath : groupsUpdatePath)
                    .isEmpty());
        const auto sent =
            app->server.requestsTo(next ? "PUT" : "POST", next ? groupsUpdatePath : groupsCreatePath);
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().jsonBody();
        QCOMPARE(body.contains(u"id"), next != 0);
        if (next)
            QCOMPARE(body.value(u"id").toInteger(), next);
        QCOMPARE(body.value(u"name").toString(),
                 next ? QStringLiteral("Tráng miệng") : QStringLiteral("Bánh"));
    }
};

// Runs the class under a QCoreApplication, which gives the network code an event loop without
// needing a display. The .moc include after it is required because a Q_OBJECT class is declared in
// a .cpp file.
QTEST_GUILESS_MAIN(TestProductGroups)
#include "tst_product_groups.moc"
