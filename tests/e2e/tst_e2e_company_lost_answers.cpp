// A new store whose create's answer is lost after the sample server made it, then confirmed again,
// in both layouts (the tablet's form beside the store list, the phone's form page): the owner's
// stores of its name are read first, one store is made, and the list shows it once.

#include "e2e_lost_answer_steps.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/last_user.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_company/company_manage/sub_controller/company_ctrl.h"
#include "kmt_feat_company/company_manage/sub_controller/details_company_ctrl.h"

#include <QJsonArray>

using kmt::company::CompanyCtrl;
using kmt::company::DetailsCompanyCtrl;
using kmt::test::E2eApp;

namespace {

// The stores named `name` the sample server holds.
qsizetype storesNamed(E2eApp& app, const QString& name) {
    qsizetype count = 0;
    for (const QJsonValue& owner :
         app.server.fixture(QStringLiteral("company.json")).value(u"owners").toArray())
        for (const QJsonValue& store : owner.toObject().value(u"companies").toArray())
            count += store.toObject().value(u"name").toString() == name;
    return count;
}

} // namespace

class TestE2eCompanyLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The store the list's owner makes through "Xác nhận": the answer of its create is lost, the
    // error closed, and "Xác nhận" again finds it among the owner's stores of its name without
    // sending it a second time.
    void aStoreWhoseCreateLostItsAnswerIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aStoreWhoseCreateLostItsAnswerIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseFirstAnswerTo(QStringLiteral("POST"), QStringLiteral("/company/create"), creates);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        // The owners a store may be added under are the signed-in user's, as a login stores him.
        kmt::LastUser user;
        user.id = 1001;
        user.comId = 2001;
        kmt::test::await(
            program.appBox.put(QString::fromLatin1(kmt::app_info::keyLastUser), QVariant::fromValue(user)));
        const QString name = QStringLiteral("Cà phê Hồ Gươm");
        QCOMPARE(storesNamed(app, name), 0);

        program.navigator.open(kmt::route_names::companyManage);
        KMT_WAIT_FOR_ITEM(app.ui, "companyOwner_1001");
        auto* list = program.registry.find<CompanyCtrl>();
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("companyAdd")), 10000);
        KMT_CLICK(app.ui, "companyAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "detailCompanyName_input_field");
        DetailsCompanyCtrl* form = nullptr;
        QTRY_VERIFY(
            (form = tablet ? list->detailsCompanyCtrl() : program.registry.find<DetailsCompanyCtrl>()));
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QTRY_COMPARE(form->comOwnerIdSelectedValue(), QVariant(qint64(1001)));
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("detailCompanyName_input_field")));
        KMT_TYPE_TEXT(app.ui, "detailCompanyName_input_field", name);
        KMT_TYPE_TEXT(app.ui, "detailCompanyAddress_input_field",
                      QStringLiteral("5 Đinh Tiên Hoàng, Hà Nội"));
        KMT_TYPE_TEXT(app.ui, "detailCompanyPhone_input_field", QStringLiteral("0243000999"));
        const auto confirm = [&] {
            return kmt::test::stepHeld([&] {
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("detailCompanySave")));
                KMT_CLICK(app.ui, "detailCompanySave");
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        QVERIFY(confirm());
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QCOMPARE(storesNamed(app, name), 1);
        // The answer never came: the form still holds what was sent.
        QCOMPARE(form->nameController()->text(), name);
        QTest::qWait(2100); // the shared tap guard

        QVERIFY(confirm());
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("companyManage_storeFoundOnServer")), 10000);
        if (tablet)
            QTRY_VERIFY_WITH_TIMEOUT(form->nameController()->text().isEmpty(), 10000);
        else
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "detailCompanyPage");
        QCOMPARE(*creates, 1);
        QCOMPARE(storesNamed(app, name), 1);

        // The list shows it once.
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        int shown = 0;
        for (const kmt::company::Company& row : list->listCompany())
            shown += row.name == name;
        QCOMPARE(shown, 1);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eCompanyLostAnswers)
#include "tst_e2e_company_lost_answers.moc"
