// The login and company-choice pages in both layouts, with populated controllers: what they show
// and what their controls do.

#include "kmt_core/theme/app_colors.h"
#include "kmt_feat_account/controller/login_ctrl.h"
#include "kmt_feat_account/controller/select_company_ctrl.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::account;

namespace {

// A login controller that counts what the page asks of it.
class CountingLoginCtrl : public LoginCtrl {
public:
    // Counts only submissions whose form passed validation, so a tap on an invalid form leaves it
    // unchanged.
    int logins = 0;
    int changes = 0;
    // Keeps the inherited validation, which sets the error messages the page shows, and puts a
    // count where the login itself would start.
    void funcLoginPos() override {
        if (validateForm())
            ++logins;
    }
    // Changes no stored-user state, so after this tap the stored name and password are still in
    // place for the login tap that follows in loginPageWithStoredUser.
    void changeUser() override { ++changes; }
};

// Counts continue requests without any check of its own. When the count stands still during
// loading, it is therefore the page that held the tap back, not this class.
class CountingSelectCtrl : public SelectCompanyCtrl {
public:
    int continues = 0;
    void funcSelectCompany() override { ++continues; }
};

QUrl loginPageUrl(const QString& file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Account/ui/") + file);
}

} // namespace

// Qt Test calls init and cleanup around each data row, so a row starts with a fresh fixture and no
// state passes from the phone layout to the tablet one. Controllers are filled before the page is
// shown, then the tests act through the page and read the controller back.
class TestLoginPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Declares the columns in the order the rows stream them: the layout's tablet flag and window
    // size first, then file and page name. A test that adds a column must do so after this call
    // and put its value last.
    void layouts() {
        test::layoutColumns();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pageName");
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() { page = std::make_unique<test::PageFixture>(); }
    void cleanup() { page.reset(); }

    void loginPageWithoutStoredUser_data() {
        layouts();
        // layoutRow has already streamed the flag and the size, so only file and page name follow.
        // The narrow phone row below is built by hand and has to give all four values.
        test::layoutRow(false) << "LoginPageM.qml"
                               << "loginPageM";
        // The narrowest phones in use are 360 wide.
        QTest::newRow("narrow phone")
            << false << QSize(360, 740) << QStringLiteral("LoginPageM.qml") << QStringLiteral("loginPageM");
        test::layoutRow(true) << "LoginPageW.qml"
                              << "loginPageW";
    }

    void loginPageWithoutStoredUser() {
        QFETCH(QString, file);
        QFETCH(QString, pageName);
        QFETCH(QSize, size);
        CountingLoginCtrl& ctrl = *page->adopt(new CountingLoginCtrl);
        QQuickItem* view = page->show(loginPageUrl(file), &ctrl, size);
        QVERIFY(view);
        QCOMPARE(view->objectName(), pageName);
        QVERIFY(page->find("loginUserName")->isVisible());
        QVERIFY(!page->find("loginStoredUser")->isVisible());
        QVERIFY(!page->find("loginChangeUser")->isVisible());
        // The phone and tablet pages differ in what exists, not only in what is visible: find
        // gives null for an item the page does not have, whereas loginStoredUser above exists and
        // is merely hidden.
        QCOMPARE(page->find("loginSocialRow") != nullptr, pageName == QLatin1String("loginPageM"));
        if (pageName == QLatin1String("loginPageM")) {
            // The chat circle in violet-blue between the blue and the green ones.
            const auto tint = [this](const char* name) {
                // A missing tint property would convert to an invalid colour, which equals neither
                // expected value, so a renamed property fails the test too.
                return page->find(QLatin1String(name))->property("tint").value<QColor>();
            };
            QCOMPARE(tint("loginZalo"), QColor(0x76, 0x6E, 0xC8));
            QCOMPARE(tint("loginFacebook"), QColor(0, 116, 189));
        }
        QCOMPARE(page->find("loginDownloadApp") != nullptr, pageName == QLatin1String("loginPageW"));

        // Nothing of the form reaches past its edge: on a narrow phone the link to the lost
        // password and the show-password switch stay whole inside the page's margin.
        QQuickItem* form = page->find("loginForm");
        QVERIFY(form);
        // Maps the form's corners into the page's coordinates, so offsets of the parents in
        // between are counted. The half unit of slack below absorbs fractional layout positions.
        const QRectF formBox = form->mapRectToItem(view, QRectF(0, 0, form->width(), form->height()));
        QVERIFY2(formBox.right() <= view->width() + 0.5, qPrintable(QString::number(formBox.right())));
        for (const char* name : {"loginUserName", "loginPassword", "loginForgotPassword", "loginButton"}) {
            QQuickItem* item = page->find(QLatin1String(name));
            QVERIFY2(item, name);
            const QRectF box = item->mapRectToItem(form, QRectF(0, 0, item->width(), item->height()));
            // The box is in the form's own coordinates, so the allowed span starts at 0 whatever
            // the page margin is: in a form 320 wide an item may reach from -0.5 to 320.5.
            QVERIFY2(box.left() >= -0.5 && box.right() <= form->width() + 0.5,
                     qPrintable(QStringLiteral("%1 spans %2..%3 in a form %4 wide")
                                    .arg(QLatin1String(name))
                                    .arg(box.left())
                                    .arg(box.right())
                                    .arg(form->width())));
        }

        // A person in the user-name input, a lock in the password input.
        QVERIFY(page->find("loginUserName_icon")->isVisible());
        QVERIFY(page->find("loginUserName_icon")->property("source").toString().endsWith("person.svg"));
        QVERIFY(page->find("loginPassword_icon")->isVisible());
        QVERIFY(page->find("loginPassword_icon")->property("source").toString().endsWith("lock.svg"));

        // A short password shows its message and nothing is sent.
        KMT_TYPE_TEXT(*page, "loginUserName", "an");
        // Five characters are too few, while the seven reached further down are enough. The user
        // name is filled in first, so that the password is what stops this login.
        KMT_TYPE_TEXT(*page, "loginPassword", "12345");
        KMT_CLICK(*page, "loginButton");
        QCOMPARE(ctrl.logins, 0);
        QVERIFY(page->find("loginPasswordError")->isVisible());
        // The expected text is the translation key itself, so the check does not depend on the
        // wording of any language.
        QCOMPARE(page->find("loginPasswordError")->property("text").toString(),
                 QStringLiteral("login_errorPassword"));

        // Blanks never reach the password; a long enough one passes.
        KMT_TYPE_TEXT(*page, "loginPassword", "6 7");
        // Typing adds to what the field already holds: "12345" followed by "6 7" gives "1234567"
        // once the blank is dropped.
        QCOMPARE(ctrl.passwordController(), QStringLiteral("1234567"));
        KMT_CLICK(*page, "loginButton");
        QCOMPARE(ctrl.logins, 1);
        QVERIFY(!page->find("loginPasswordError")->isVisible());

        // The typed password is hidden; the eye of the input shows it, and hides it again.
        QCOMPARE(page->find("loginPassword_field")->property("echoMode").toInt(), 2); // Password
        KMT_CLICK(*page, "loginPassword_eye");
        QCOMPARE(page->find("loginPassword_field")->property("echoMode").toInt(), 0); // Normal
        KMT_CLICK(*page, "loginPassword_eye");
        QCOMPARE(page->find("loginPassword_field")->property("echoMode").toInt(), 2);

        // While loading the button ignores taps.
        ctrl.setIsLoading(true);
        // The form is still valid from the login before, so loading is the one thing that can keep
        // the count at 1.
        KMT_CLICK(*page, "loginButton");
        QCOMPARE(ctrl.logins, 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void loginPageWithStoredUser_data() {
        layouts();
        test::layoutRow(false) << "LoginPageM.qml"
                               << "loginPageM";
        test::layoutRow(true) << "LoginPageW.qml"
                              << "loginPageW";
    }

    void loginPageWithStoredUser() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        CountingLoginCtrl& ctrl = *page->adopt(new CountingLoginCtrl);
        // The stored state is complete before show(), so the page is built with it from the start
        // instead of switching over from the empty form.
        ctrl.setHasStoredUser(true);
        ctrl.setStoredUserName(QStringLiteral("0900000001"));
        ctrl.setUserNameController(QStringLiteral("0900000001"));
        ctrl.setPasswordController(QStringLiteral("stored-pw"));
        ctrl.setPasswordFromStore(true);
        QQuickItem* view = page->show(loginPageUrl(file), &ctrl, size);
        QVERIFY(view);
        QVERIFY(!page->find("loginUserName")->isVisible());
        QVERIFY(page->find("loginStoredUser")->isVisible());
        QCOMPARE(page->find("loginStoredUser")->property("text").toString(), QStringLiteral("0900000001"));
        QVERIFY(page->find("loginChangeUser")->isVisible());
        // The stored password is hidden and no eye can reveal it.
        QQuickItem* password = page->find("loginPassword_field");
        QCOMPARE(password->property("echoMode").toInt(), 2); // Password
        QCOMPARE(password->property("text").toString(), QStringLiteral("stored-pw"));
        // Accepts a page that never creates the eye as well as one that hides it; the null check
        // has to come first.
        QVERIFY(!page->find("loginPassword_eye") || !page->find("loginPassword_eye")->isVisible());
        KMT_CLICK(*page, "loginChangeUser");
        QCOMPARE(ctrl.changes, 1);
        KMT_CLICK(*page, "loginButton");
        QCOMPARE(ctrl.logins, 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Time comes from the fixture's clock, so the tap series needs no real waiting. Six taps must
    // ask for nothing and the seventh exactly once.
    void sevenQuickTapsOnTheLogoAskForTheSwitcher() {
        CountingLoginCtrl& ctrl = *page->adopt(new CountingLoginCtrl);
        QVERIFY(page->show(loginPageUrl(QStringLiteral("LoginPageM.qml")), &ctrl, false));
        // The string form of the signal is needed because the item is held as a plain QQuickItem,
        // which has no such C++ member to point at.
        QSignalSpy asked(page->find("loginForm"), SIGNAL(envSwitcherRequested()));
        for (int i = 0; i < 6; ++i) {
            KMT_CLICK(*page, "clickCounterPlainArea");
            // The clock moves after each of the six taps, so the seventh lands 600 after the
            // first.
            page->clock.advance(100);
        }
        QCOMPARE(asked.size(), 0);
        KMT_CLICK(*page, "clickCounterPlainArea");
        QCOMPARE(asked.size(), 1);
        // Without the access code on the clipboard nothing shows; with it the switcher opens, and
        // a choice only closes it.
        QGuiApplication::clipboard()->clear();
        QVERIFY(!page->find("envSwitcherCurrent") || !page->find("envSwitcherCurrent")->isVisible());
        QGuiApplication::clipboard()->setText(QStringLiteral("QRV_OPEN_SRV"));
        // Sets the second series well apart from the first; its seven taps then share one clock
        // reading, as the loop does not advance the time.
        page->clock.advance(3000);
        for (int i = 0; i < 7; ++i)
            KMT_CLICK(*page, "clickCounterPlainArea");
        KMT_WAIT_FOR_ITEM(*page, "envSwitcherCurrent");
        KMT_CLICK(*page, "envSwitcherTestButton");
        QCOMPARE(page->env.currentEnv(), QStringLiteral("Test"));
        KMT_WAIT_FOR_ITEM_GONE(*page, "envSwitcherCurrent");
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Crosses the two layouts with the two ways into the page, giving four rows. The second
    // argument of layoutRow tells apart rows of the same layout, and fromProfile comes last
    // because its column is added after layouts().
    void companyChoice_data() {
        layouts();
        QTest::addColumn<bool>("fromProfile");
        test::layoutRow(false, "after login") << "SelectCompanyPageM.qml"
                                              << "selectCompanyPageM" << false;
        test::layoutRow(true, "after login") << "SelectCompanyWPage.qml"
                                             << "selectCompanyWPage" << false;
        test::layoutRow(false, "from settings") << "SelectCompanyPageM.qml"
                                                << "selectCompanyPageM" << true;
        test::layoutRow(true, "from settings") << "SelectCompanyWPage.qml"
                                               << "selectCompanyWPage" << true;
    }

    void companyChoice() {
        QFETCH(QString, file);
        QFETCH(QString, pageName);
        QFETCH(QSize, size);
        QFETCH(bool, fromProfile);
        QFETCH(bool, tablet);
        CountingSelectCtrl& ctrl = *page->adopt(new CountingSelectCtrl);
        // The ids differ from the list positions, so the check at the end can tell an id from an
        // index: position 1 must give 2002.
        ctrl.setCompanies({QVariantMap{{"id", 2001}, {"name", "Cà phê Phố Cổ"}},
                           QVariantMap{{"id", 2002}, {"name", "Quán Bún Chả"}},
                           QVariantMap{{"id", 2003}, {"name", "Tiệm Bánh Mì"}}});
        ctrl.setSelectedIndex(0);
        ctrl.setChangeCompanyFromProfilePage(fromProfile);
        QQuickItem* view = page->show(loginPageUrl(file), &ctrl, size);
        QVERIFY(view);
        QCOMPARE(view->objectName(), pageName);
        QCOMPARE(page->find("selectCompanyTitle")->property("text").toString(),
                 QStringLiteral("login_selectCompany"));
        // The shared drop-down, white on tablets and light grey on phones.
        QQuickItem* box = page->find("selectCompanyDropdown");
        // Only the start of the name is compared, because the QML engine appends a generated
        // suffix to the class names of QML types.
        QVERIFY(QByteArray(box->metaObject()->className()).startsWith("KMTDropdown"));
        QCOMPARE(box->property("color").value<QColor>(),
                 tablet ? kmt::AppColors::white() : kmt::AppColors::lightGrey());
        QQuickItem* dropdown = page->find("selectCompanyDropdownField");
        QCOMPARE(dropdown->property("count").toInt(), 3);
        QCOMPARE(dropdown->property("displayText").toString(), QStringLiteral("Cà phê Phố Cổ"));
        // The back arrow belongs to the way in after login; coming from settings it must be
        // hidden.
        QCOMPARE(page->find("appBarBack")->isVisible(), !fromProfile);

        // First the controller drives the drop-down, then the menu drives the controller. Standing
        // at 2 beforehand makes the pick of item 1 a real change.
        ctrl.setSelectedIndex(2);
        QCOMPARE(dropdown->property("displayText").toString(), QStringLiteral("Tiệm Bánh Mì"));
        // A pick from the menu chooses that company.
        KMT_CLICK(*page, "selectCompanyDropdownField");
        // The menu's entries can be clicked only once the popup has opened, so the test waits for
        // the item instead of looking it up at once.
        KMT_WAIT_FOR_ITEM(*page, "dropdownItem1");
        KMT_CLICK(*page, "dropdownItem1");
        QTRY_COMPARE(ctrl.selectedIndex(), 1);
        QCOMPARE(dropdown->property("displayText").toString(), QStringLiteral("Quán Bún Chả"));
        // A popup that is still closing could take the next click in place of the continue button,
        // so the test waits until it is gone.
        QTRY_VERIFY(!dropdown->property("popup").value<QObject*>()->property("visible").toBool());
        KMT_CLICK(*page, "selectCompanyContinue");
        QCOMPARE(ctrl.continues, 1);
        QCOMPARE(ctrl.selectedCompanyId(), std::optional<qint64>(2002));
        ctrl.setIsLoading(true);
        KMT_CLICK(*page, "selectCompanyContinue");
        QCOMPARE(ctrl.continues, 1);
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Supplies main() with the application object. The .moc include after it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestLoginPages)
#include "tst_login_pages.moc"
