// Login against the sample server: the three-company user logs in, chooses a company and lands on
// the main page; the silent re-login of the next start renews that login for the same company.

#include "e2e_app.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_account/controller/login.h"
#include "support/await.h"

#include <QSignalSpy>

namespace {

// The page transition is over: the stack takes no input while it runs.
bool settled(QQuickItem* item) {
    if (!item || !item->window())
        return false;
    for (QQuickItem* stack : item->window()->contentItem()->findChildren<QQuickItem*>())
        if (stack->inherits("QQuickStackView") && stack->property("busy").toBool())
            return false;
    const QPointF at = item->mapToScene(QPointF(0, 0));
    return at.x() >= 0 && at.x() + item->width() <= item->window()->width();
}

// Settled and no longer moving for a few frames.
bool still(QQuickItem* item) {
    QPointF last(-1, -1);
    int sameFor = 0;
    const int rounds = kmt::test::widenedMs(5000) / 50;
    for (int i = 0; i < rounds && sameFor < 5; ++i) {
        QTest::qWait(50);
        const QPointF at = item ? item->mapToScene(QPointF(0, 0)) : QPointF();
        sameFor = settled(item) && at == last ? sameFor + 1 : 0;
        last = at;
    }
    return sameFor >= 5;
}

} // namespace

class TestE2eLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logInChooseACompanyAndReLogInSilently() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        auto* login = program.registry.find<kmt::account::Login>();
        QVERIFY(login);
        QSignalSpy opened(login, &kmt::account::Login::pageOpened);
        // A first run: the start-up opens the store in the run's folder and, with no login
        // stored, the login page.
        QVERIFY(app.start());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "loginUserName");
        QVERIFY(still(app.ui.find("loginForm")));
        KMT_TYPE_TEXT(app.ui, "loginUserName", app.server.sampleUserName());
        KMT_TYPE_TEXT(app.ui, "loginPassword", app.server.samplePassword());
        KMT_CLICK(app.ui, "loginButton");

        // Three companies: the choice opens over the login page, in the server's order.
        KMT_WAIT_FOR_ITEM(app.ui, "selectCompanyDropdownField");
        QQuickItem* dropdown = app.ui.find("selectCompanyDropdownField");
        QVERIFY(still(dropdown));
        QCOMPARE(dropdown->property("count").toInt(), 3);
        QCOMPARE(dropdown->property("displayText").toString(), QStringLiteral("Cà phê Phố Cổ"));
        KMT_CLICK(app.ui, "selectCompanyDropdownField");
        KMT_WAIT_FOR_ITEM(app.ui, "dropdownItem1");
        KMT_CLICK(app.ui, "dropdownItem1");
        QTRY_COMPARE(dropdown->property("displayText").toString(), QStringLiteral("Quán Bún Chả Hương Liên"));
        QTRY_VERIFY(!dropdown->property("popup").value<QObject*>()->property("visible").toBool());
        KMT_CLICK(app.ui, "selectCompanyContinue");

        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        QCOMPARE(opened.first().first().toString(), QString(kmt::route_names::pageBuilder));
        QCOMPARE(program.appBox.comId(), std::optional<qint64>(2002));
        QCOMPARE(program.appInfor.lastCompany.name.value_or(QString()),
                 QStringLiteral("Quán Bún Chả Hương Liên"));
        // The store's settings came with the login.
        QCOMPARE(program.appInfor.lastCompany.invoicePattern.value_or(QString()), QStringLiteral("2C25TBC"));
        const QString firstToken = program.appBox.token();
        QVERIFY(!firstToken.isEmpty());

        // The next start: the silent re-login sends the stored company and lands on the main page.
        auto* silent = program.registry.find<kmt::SilentReLogin>();
        QVERIFY(silent);
        kmt::test::await(silent->funcQuickLoginPos());
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last().first().toString(), QString(kmt::route_names::pageBuilder));
        QCOMPARE(program.appBox.comId(), std::optional<qint64>(2002));
        QVERIFY(program.appBox.token() != firstToken);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eLogin)
#include "tst_e2e_login.moc"
