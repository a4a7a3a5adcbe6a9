// The store list and form: rows flattened from the owners, grouped by owner with branch
// counts, the add and edit bodies, and the pane after a save.

#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_company/company_manage/sub_controller/company_ctrl.h"
#include "kmt_feat_company/company_manage/sub_controller/details_company_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::company;

namespace {

// One store as it is nested in an owner's companies. The comOwnerId of 99 matches no owner in
// these tests, so a list that kept it would fail the check for 1 or 2.
QJsonObject store(qint64 id, const QString& name, bool parent, const QString& address = {},
                  bool current = false) {
    // The store's own owner keys are not the owner's: the list takes the owner's.
    return {{"id", id},         {"name", name},         {"address", address},  {"phone", ""},
            {"parent", parent}, {"isCurrent", current}, {"comOwnerName", "x"}, {"comOwnerId", 99}};
}

// Trà Sen comes first here though it sorts after Phố Cổ, so the order of the rows proves sorting
// and not just the order of the reply. There are four stores in all: 11 and 21 are head stores, 12
// and 13 are branches, and 12 is flagged as current.
QJsonObject owners() {
    const QJsonArray data{
        QJsonObject{{"id", 2},
                    {"name", "Trà Sen"},
                    {"taxCode", "0309876543"},
                    {"ownerName", "Bình"},
                    {"companies", QJsonArray{store(21, "Trà Sen Quận 1", true)}}},
        QJsonObject{{"id", 1},
                    {"name", "Phố Cổ"},
                    {"taxCode", "0101234567"},
                    {"ownerName", "An"},
                    {"companies", QJsonArray{store(11, "Cà phê Phố Cổ", true, "12 Hàng Bạc"),
                                             store(12, "Bún Chả", false, "24 Lê Văn Hưu", true),
                                             store(13, "Bánh Mì", false)}}}};
    return test::acceptedPage(data);
}

// An accepted reply without data; the text of its one message is what the tests expect to be shown
// after a save.
QJsonObject okWithText(const QString& text) {
    return test::accepted(QJsonValue::Null, {test::message("OK", text)});
}

} // namespace

// Runs the real controllers against a scripted server. A test builds the list controller, lets
// onInit() load it and, on a tablet, reaches the form through detailsCompanyCtrl(). A reply that a
// test sets for a path already set in init() takes the place of the earlier one.
class TestCompany : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;

    // Hands out bare pointers into the fixture, so a controller built from them must be gone
    // before cleanup(); the tests keep theirs on the stack for that reason.
    CompanyServices services(bool tablet) {
        CompanyServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        // Every known code is granted at first. A test about rights calls this again with fewer
        // codes and relies on the new set replacing this one.
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        app->appInfor.lastCompany.name = QStringLiteral("Cà phê Phố Cổ");
        app->appInfor.lastCompany.ownerName = QStringLiteral("Phố Cổ");
        app->server.on("GET", "/api/page/company/get-with-paging", test::FakeReply::json(200, owners()));
        const QJsonObject ownerList = test::accepted(
            QJsonArray{QJsonObject{{"id", 1}, {"name", "Phố Cổ"}, {"taxCode", "0101234567"}},
                       QJsonObject{{"id", 2}, {"name", "Trà Sen"}, {"taxCode", "0309876543"}}});
        // The form asks for the owners with user id 0, hence the /0 at the end of the path.
        app->server.on("GET", "/api/page/company/get-company-owner/0", test::FakeReply::json(200, ownerList));
    }
    void cleanup() {
        // gate points to the fixture's feedback, so it goes before app.
        gate.reset();
        permission.reset();
        app.reset();
    }

    // Collapsed, the four stores show as two headers. Expanding owner 1 adds its two branches,
    // while expanding owner 2, which has a head store only, adds nothing: 2 + 2 + 0 = 4 rows.
    void groupedByOwnerWithBranchCounts() {
        CompanyCtrlImp list(services(false));
        list.setFeedback(&app->feedback);
        list.onInit();
        // onInit() only starts the request, so the count is polled until the reply is in: three
        // stores of owner 1 and one of owner 2.
        QTRY_COMPARE(list.storeCount(), 4);
        // This is the name init() put in lastCompany, not that of the store flagged isCurrent in
        // the reply, which is Bún Chả.
        QCOMPARE(list.currentCompany().name, QStringLiteral("Cà phê Phố Cổ"));
        // The owner's identity is the owner's, whatever the store says.
        for (const Company& c : list.listCompany())
            QVERIFY(c.comOwnerId == 1 || c.comOwnerId == 2);
        QList<CompanyListRow> rows = list.displayRows();
        QCOMPARE(rows.size(), 2);
        // Owners by name: "Phố Cổ" before "Trà Sen"; a head store and two branches count 2.
        QVERIFY(rows.at(0).isHeader);
        QCOMPARE(rows.at(0).company.comOwnerName, QStringLiteral("Phố Cổ"));
        QCOMPARE(rows.at(0).branchCount, 2);
        QCOMPARE(rows.at(1).branchCount, 0);

        // toggleExpand() takes the owner's id, not a row index.
        list.toggleExpand(1);
        list.toggleExpand(2);
        // rows is a copy taken before the toggles, so it has to be read again.
        rows = list.displayRows();
        // The head store is never a row: its owner's header stands for it.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(1).company.id, qint64(12));
        QVERIFY(rows.at(1).company.isCurrent);
        QCOMPARE(rows.at(2).company.id, qint64(13));
        QVERIFY(rows.at(3).isHeader);
        QCOMPARE(list.listItem()->count(), 4);
        // A second toggle of the same owner collapses it and takes away rows 12 and 13; owner 2,
        // still expanded, has no branch to show.
        list.toggleExpand(1);
        QCOMPARE(list.displayRows().size(), 2);
    }

    // The refusal is in the body, as the HTTP status is still 200. The wait is on runningActions()
    // because a count of 0 could match before the reply has come.
    void failedListShowsNothing() {
        app->server.on("GET", "/api/page/company/get-with-paging",
                       test::FakeReply::json(200, test::refused(QString())));
        CompanyCtrlImp list(services(false));
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(list.storeCount(), 0);
    }

    void requestBodies_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no phone")
            << QString()
            << QByteArray(
                   R"({"comOwnerId":1,"comId":12,"name":"Bún Chả 2","address":"","phone":null,"description":""})");
        QTest::newRow("phone") << QStringLiteral(" 0912345678 ")
                               << QByteArray(R"({"comOwnerId":1,"comId":12,"name":"Bún Chả 2","address":"",)"
                                             R"("phone":"0912345678","description":""})");
    }
    // make() trims the name, the phone and the description. An empty phone and a missing comId are
    // sent as null, whereas an empty address or description is sent as an empty string. Comparing
    // the raw text also fixes the order of the keys.
    void requestBodies() {
        QFETCH(QString, phone);
        QFETCH(QByteArray, body);
        const CompanyBaseRequest request = CompanyBaseRequest::make(1, 12, QStringLiteral("  Bún Chả 2 "),
                                                                    QString(), phone, QStringLiteral(" "));
        QCOMPARE(request.toText(), body);
        const CompanyBaseRequest adding =
            CompanyBaseRequest::make(2, std::nullopt, QStringLiteral("A"), {}, {}, {});
        QCOMPARE(
            adding.toText(),
            QByteArray(
                R"({"comOwnerId":2,"comId":null,"name":"A","address":"","phone":null,"description":""})"));
    }

    // Tablet: adding under the chosen owner, then the pane stays in editing mode, emptied, with no
    // store chosen, until a row or the add button is tapped.
    void addThenThePaneStaysInEditingMode() {
        app->server.on("POST", "/api/page/company/create", test::FakeReply::json(200, okWithText("Đã thêm")));
        CompanyCtrlImp list(services(true));
        // The list is put in the registry by hand, under the same interface its route registers it
        // as.
        app->registry.put<CompanyCtrl>(&list);
        list.setFeedback(&app->feedback);
        list.onInit();
        auto* details = static_cast<DetailsCompanyCtrlImp*>(list.detailsCompanyCtrl());
        // static_cast checks nothing at run time, so this catches a null pointer but not an object
        // of another type.
        QVERIFY(details);
        QTRY_COMPARE(details->listCompanyOwner().size(), 2);
        // isCreate() has three states: empty while nothing has been opened, true while adding and
        // false while editing.
        QVERIFY(!list.isCreate().has_value());
        list.addCompany();
        QTRY_COMPARE(list.isCreate(), std::optional<bool>(true));
        // Adding asks for the owners again and chooses the first of them. Owner 2 is picked only
        // after that has finished, since a late answer could put owner 1 back.
        QTRY_COMPARE(details->runningActions(), 0);
        details->changeCompanyOwner(2);
        QCOMPARE(details->ownerTaxCode(), QStringLiteral("0309876543"));

        // A name is required; an 8-digit phone is no phone.
        details->phoneController()->setText(QStringLiteral("09123456"));
        details->save();
        QVERIFY(details->formErrors().contains(QStringLiteral("name")));
        QVERIFY(details->formErrors().contains(QStringLiteral("phone")));
        // No call at all means that not even the confirmation was asked: the fields are checked
        // before the dialog.
        QVERIFY(app->feedback.calls().isEmpty());

        details->nameController()->setText(QStringLiteral(" Trà Sen Quận 3 "));
        details->phoneController()->setText(QStringLiteral("0912345678"));
        details->save();
        QCOMPARE(app->feedback.calls().last().kind, QStringLiteral("confirm"));
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("companyManage_confirmAddStore"));
        // The feedback of the fixture records the dialog instead of showing it; running its action
        // is the tap on confirm that starts the send.
        app->feedback.calls().last().action();
        QTRY_COMPARE(app->server.requestsTo("POST", "/api/page/company/create").size(), 1);
        QCOMPARE(app->server.requestsTo("POST", "/api/page/company/create").first().body,
                 QByteArray(R"({"comOwnerId":2,"comId":null,"name":"Trà Sen Quận 3","address":"",)"
                            R"("phone":"0912345678","description":""})"));
        // The list's load, the stores of its name read before the send, the list's reload after.
        QTRY_COMPARE(app->server.requestsTo("GET", "/api/page/company/get-with-paging").size(), 3);
        // Request 0 is the first load and request 2 the reload, so request 1 is the lookup, and
        // its keyword is the trimmed name. FullyDecoded undoes the percent encoding of the
        // Vietnamese letters.
        QCOMPARE(app->server.requestsTo("GET", "/api/page/company/get-with-paging")
                     .at(1)
                     .query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded),
                 QStringLiteral("Trà Sen Quận 3"));
        QTRY_COMPARE(details->runningActions(), 0);
        // Editing mode with no store selected: isCreate() being false does not promise that
        // companySelected() holds a value.
        QCOMPARE(list.isCreate(), std::optional<bool>(false));
        QVERIFY(!details->companySelected().has_value());
        QVERIFY(details->nameController()->text().isEmpty());
        QVERIFY(details->phoneController()->text().isEmpty());
        QVERIFY(app->feedback.calls().last().text == QStringLiteral("Đã thêm"));
        // The add button brings back a new store.
        list.addCompany();
        QTRY_COMPARE(list.isCreate(), std::optional<bool>(true));
        list.onClose();
    }

    // Tablet: a new store whose create's answer was lost (the connection closed after the request
    // came), then "Xác nhận" again. The owner's stores of its name are read before anything goes:
    // one the server did not hold before the first send, bearing every field sent, is the one
    // made; the one held before (of the same name and address), or one under another owner, is
    // not, and the create goes again; stores that do not come send nothing.
    void aCreateWhoseAnswerWasLostIsLookedForFirst_data() {
        // after is what the second lookup answers, and afterAnswered false drops that lookup's
        // connection instead. creates counts the create requests after both confirmations, the
        // first one included.
        QTest::addColumn<QJsonArray>("after");
        QTest::addColumn<bool>("afterAnswered");
        QTest::addColumn<int>("creates");
        QTest::addColumn<QString>("shownText");
        const QJsonObject heldBefore = store(12, "Bún Chả", false, "24 Lê Văn Hưu");
        // Equal to heldBefore in every field but the id, 30 against 12, so name and address alone
        // could not tell the two apart.
        const QJsonObject made = store(30, "Bún Chả", false, "24 Lê Văn Hưu");
        const auto ownerWith = [](qint64 id, const QJsonArray& stores) {
            return QJsonObject{{"id", id}, {"name", id == 1 ? "Phố Cổ" : "Trà Sen"}, {"companies", stores}};
        };
        QTest::newRow("made") << QJsonArray{ownerWith(1, {heldBefore, made})} << true << 1
                              << QStringLiteral("companyManage_storeFoundOnServer");
        QTest::newRow("only the one held before the send")
            << QJsonArray{ownerWith(1, {heldBefore})} << true << 2 << QStringLiteral("Đã thêm");
        QTest::newRow("under another owner") << QJsonArray{ownerWith(1, {heldBefore}), ownerWith(2, {made})}
                                             << true << 2 << QStringLiteral("Đã thêm");
        // The second confirmation sends no create here, so the count stays at the 1 of the first.
        QTest::newRow("the stores do not come")
            << QJsonArray() << false << 1 << QStringLiteral("companyManage_createStateUnknown");
    }
    // The first confirmation sends a create whose connection drops. The second one looks the store
    // up and, depending on the answer, takes it as made, sends the create again, or stops.
    void aCreateWhoseAnswerWasLostIsLookedForFirst() {
        QFETCH(QJsonArray, after);
        QFETCH(bool, afterAnswered);
        QFETCH(int, creates);
        QFETCH(QString, shownText);
        const QString listPath = QStringLiteral("/api/page/company/get-with-paging");
        // The list's own loads ask for every store; the lookups by name, first before the send.
        auto lookups = std::make_shared<int>(0);
        // The server keeps this handler after the locals of the test are gone, so everything is
        // captured by value. The shared pointer still lets it count, as a plain int captured this
        // way would be const.
        app->server.on("GET", listPath, [=](const test::RecordedRequest& request) {
            if (request.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).isEmpty())
                return test::FakeReply::json(200, owners());
            // Lookup 1 runs before the first create and shows store 12 only. That is the state the
            // answer to lookup 2 is compared with.
            if (++*lookups == 1) {
                const QJsonArray before{
                    QJsonObject{{"id", 1},
                                {"name", "Phố Cổ"},
                                {"companies", QJsonArray{store(12, "Bún Chả", false, "24 Lê Văn Hưu")}}}};
                return test::FakeReply::json(200, test::acceptedPage(before));
            }
            return afterAnswered ? test::FakeReply::json(200, test::acceptedPage(after))
                                 : test::FakeReply::dropped();
        });
        // Replies are used in order: the first create loses its answer and the second is accepted.
        // Where creates is 1, the second reply is left over.
        app->server.queue("POST", "/api/page/company/create",
                          {test::FakeReply::dropped(), test::FakeReply::json(200, okWithText("Đã thêm"))});
        CompanyCtrlImp list(services(true));
        app->registry.put<CompanyCtrl>(&list);
        list.setFeedback(&app->feedback);
        list.onInit();
        auto* details = static_cast<DetailsCompanyCtrlImp*>(list.detailsCompanyCtrl());
        QVERIFY(details);
        QTRY_COMPARE(details->listCompanyOwner().size(), 2);
        list.addCompany();
        QTRY_COMPARE(list.isCreate(), std::optional<bool>(true));
        QTRY_COMPARE(details->runningActions(), 0);
        details->changeCompanyOwner(1);
        details->nameController()->setText(QStringLiteral("Bún Chả"));
        details->addressController()->setText(QStringLiteral("24 Lê Văn Hưu"));
        // save() records the confirmation last, so last() is the dialog just asked. The wait then
        // covers both the lookup and the create that may follow it.
        const auto confirm = [&] {
            details->save();
            app->feedback.calls().last().action();
            QTRY_COMPARE(details->runningActions(), 0);
        };
        confirm();
        // The request did reach the server although its answer was lost, so it counts, and the
        // form keeps its fields for the second try.
        QCOMPARE(app->server.requestsTo("POST", "/api/page/company/create").size(), 1);
        QCOMPARE(details->nameController()->text(), QStringLiteral("Bún Chả"));

        confirm();
        QCOMPARE(app->server.requestsTo("POST", "/api/page/company/create").size(), creates);
        // Picking the snack bars by kind leaves out the confirmations recorded among them.
        QCOMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).last().text, shownText);
        // Made: the form empties, the list reloads; unknown: the form keeps what was sent.
        QCOMPARE(details->nameController()->text().isEmpty(), afterAnswered);
        QCOMPARE(list.isCreate(), std::optional<bool>(!afterAnswered));
        list.onClose();
    }

    // Tablet: every add asks for the owners again; each stays offered once, as the newest answer
    // has it, and the first one is chosen.
    void eachAddOffersEveryOwnerOnceAsLastAnswered() {
        const QString ownerPath = QStringLiteral("/api/page/company/get-company-owner/0");
        CompanyCtrlImp list(services(true));
        app->registry.put<CompanyCtrl>(&list);
        list.setFeedback(&app->feedback);
        list.onInit();
        auto* details = static_cast<DetailsCompanyCtrlImp*>(list.detailsCompanyCtrl());
        QVERIFY(details);
        QTRY_COMPARE(details->listCompanyOwner().size(), 2);
        // Nothing has called changeCompanyOwner() yet, so this tax code shows that the load itself
        // chose the first owner.
        QCOMPARE(details->ownerTaxCode(), QStringLiteral("0101234567"));
        // The first owner's tax code was corrected on the server meanwhile.
        app->server.on(
            "GET", ownerPath,
            test::FakeReply::json(
                200, test::accepted(QJsonArray{
                         QJsonObject{{"id", 1}, {"name", "Phố Cổ"}, {"taxCode", "0101234568"}},
                         QJsonObject{{"id", 2}, {"name", "Trà Sen"}, {"taxCode", "0309876543"}}})));
        // The load at the start is one request, so add number n brings the count to 1 + n: 2, then
        // 3.
        for (int add = 1; add <= 2; ++add) {
            list.addCompany();
            QTRY_COMPARE(app->server.requestsTo("GET", ownerPath).size(), 1 + add);
            QTRY_COMPARE(details->runningActions(), 0);
            QList<qint64> offered;
            for (const CompanyOwner& owner : details->listCompanyOwner())
                offered.append(owner.id);
            // Appending each answer to the owners already held would give 1, 2, 1, 2 here.
            QCOMPARE(offered, (QList<qint64>{1, 2}));
            QCOMPARE(details->ownerTaxCode(), QStringLiteral("0101234568"));
            // Choosing by id searches the owners again; an old entry kept ahead of the new one
            // would bring back 0101234567.
            details->changeCompanyOwner(1);
            QCOMPARE(details->ownerTaxCode(), QStringLiteral("0101234568"));
        }
        list.onClose();
    }

    void editSendsTheStoreAndItsOwner() {
        // One reply per save, in this order: the same form is first refused, then accepted.
        app->server.queue("PUT", "/api/page/company/update",
                          {test::FakeReply::json(200, test::refused("Không tìm thấy")),
                           test::FakeReply::json(200, okWithText("Đã lưu"))});
        CompanyCtrlImp list(services(true));
        app->registry.put<CompanyCtrl>(&list);
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.storeCount(), 4);
        list.toggleExpand(1);
        auto* details = static_cast<DetailsCompanyCtrlImp*>(list.detailsCompanyCtrl());
        // The argument is an index into the displayed rows, not an id. With owner 1 expanded, row
        // 0 is its header and row 1 is store 12; without the toggle before, row 1 would be the
        // header of owner 2.
        list.openCompany(1);
        QTRY_COMPARE(list.isCreate(), std::optional<bool>(false));
        QTRY_COMPARE(details->nameController()->text(), QStringLiteral("Bún Chả"));
        // The trailing space has to survive in the field after the refusal and yet be missing from
        // the body that is sent.
        details->nameController()->setText(QStringLiteral("Bún Chả 2 "));
        details->save();
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("companyManage_confirmUpdateStore"));
        app->feedback.calls().last().action();
        QTRY_COMPARE(details->runningActions(), 0);
        // Refused: the page, the mode and the fields stay.
        QCOMPARE(app->feedback.calls().last().text, QStringLiteral("Không tìm thấy"));
        QCOMPARE(list.isCreate(), std::optional<bool>(false));
        QCOMPARE(details->nameController()->text(), QStringLiteral("Bún Chả 2 "));
        details->save();
        app->feedback.calls().last().action();
        QTRY_COMPARE(app->server.requestsTo("PUT", "/api/page/company/update").size(), 2);
        // comOwnerId is the 1 of the owner, not the 99 in the store's own JSON. The address was
        // not touched in the form and comes from the loaded store, whose empty phone goes out as
        // null.
        QCOMPARE(app->server.requestsTo("PUT", "/api/page/company/update").last().body,
                 QByteArray(R"({"comOwnerId":1,"comId":12,"name":"Bún Chả 2","address":"24 Lê Văn Hưu",)"
                            R"("phone":null,"description":""})"));
        // Saved: still editing the same store, the fields emptied.
        QTRY_VERIFY(details->nameController()->text().isEmpty());
        QCOMPARE(list.isCreate(), std::optional<bool>(false));
        // Unlike after an add, the store stays selected, which is why the optional can be
        // dereferenced here.
        QCOMPARE(details->companySelected()->id, qint64(12));
        list.onClose();
    }

    // Only the right to open is granted, while the empty optional asks for a new store, which
    // needs 2901. onInit() is left out, so no list load is running beside the launched action.
    void withoutTheRightNothingOpens() {
        permission->grantFromLogin({QStringLiteral("2902")});
        CompanyCtrlImp list(services(true));
        list.setFeedback(&app->feedback);
        list.launch(list.goToCompanyDetail(std::nullopt));
        QTRY_COMPARE(list.runningActions(), 0);
        QVERIFY(!list.isCreate().has_value());
        QCOMPARE(app->feedback.calls().last().kind, QStringLiteral("errorMessage"));
    }

    // The add button refused for want of the right leaves the store being edited as it is: its
    // typed name stays and the pane does not turn to adding.
    void aRefusedAddKeepsTheOpenStoresEdits() {
        // Opening and saving are granted and adding is not, so store 12 can be edited and only the
        // add button is refused.
        permission->grantFromLogin({QStringLiteral("2902"), QStringLiteral("2903")});
        CompanyCtrlImp list(services(true));
        app->registry.put<CompanyCtrl>(&list);
        list.setFeedback(&app->feedback);
        list.onInit();
        QTRY_COMPARE(list.storeCount(), 4);
        list.toggleExpand(1);
        auto* details = static_cast<DetailsCompanyCtrlImp*>(list.detailsCompanyCtrl());
        list.openCompany(1);
        QTRY_COMPARE(details->nameController()->text(), QStringLiteral("Bún Chả"));
        details->nameController()->setText(QStringLiteral("Bún Chả Hàng Mành"));
        list.addCompany();
        QTRY_COMPARE(app->feedback.calls().last().kind, QStringLiteral("errorMessage"));
        // Checked only once the refusal has been shown: before that, the mode and the name could
        // still be right even if the add went on to empty the form.
        QCOMPARE(list.isCreate(), std::optional<bool>(false));
        QCOMPARE(details->nameController()->text(), QStringLiteral("Bún Chả Hàng Mành"));
        list.onClose();
    }
};

// These tests load no page, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(TestCompany)
#include "tst_company.moc"
