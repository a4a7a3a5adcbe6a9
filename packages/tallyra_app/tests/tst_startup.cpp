// The start-up as the program runs it: the composition started offscreen with its store in a
// temporary folder, the start-up steps of the packages replaced by recorders, the route table
// and the shell's pages for failures.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/wiring/platform_settings.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "kmt_shared_dep/platform/camera/camera_frame_source.h"
#include "support/await.h"
#include "support/manual_link_state.h"
#include "support/qml_harness.h"
#include "support/scripted_platform_settings.h"
#include "support/test_env.h"
#include "support/window_driver.h"
#include "tallyra_app/main/app_composition.h"
#include "tallyra_app/main/window_rules.h"
#include "tallyra_app/routes/route_table.h"
#include "tallyra_app/service/broker_client.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <memory>

namespace {

// The start-up steps a package would register, each writing what it did into one log.
class RecordingSteps : public QObject,
                       public kmt::OfflineBoxesInit,
                       public kmt::PrintInit,
                       public kmt::SilentReLogin {
public:
    RecordingSteps(QStringList* log, kmt::Navigator* navigator) : m_log(log), m_navigator(navigator) {}

    QCoro::Task<> initOfflineBoxes() override {
        m_log->append(QStringLiteral("offline boxes"));
        if (holdMs > 0) {
            QTimer hold;
            hold.start(holdMs);
            co_await hold;
        }
        if (failOffline)
            throw std::runtime_error("disk I/O error");
        co_return;
    }
    QCoro::Task<> initPrint() override {
        m_log->append(QStringLiteral("print boxes"));
        co_return;
    }
    QCoro::Task<> funcQuickLoginPos() override {
        m_log->append(QStringLiteral("re-login"));
        m_navigator->offAllNamed(kmt::route_names::pageBuilder);
        co_return;
    }

    bool failOffline = false;
    // Keeps the splash in front for this long.
    int holdMs = 0;

private:
    QStringList* m_log;
    kmt::Navigator* m_navigator;
};

// The table the program is started with, names only, in order.
QStringList expectedNames() {
    QStringList names{QStringLiteral("/page_builder"), QStringLiteral("/splash_app")};
    for (const char* list :
         {"/report /reportProfit", "/ /login /forgot_password /otp /change_password /register /success",
          "/ /customer /customer_detail", "/ /edit_invoice /invoices /invoice_pdf",
          "/ /staff /staff_detail /permission_detail",
          "/ /product /prod_detail /library_detail /product_management /product_unit /product_topping "
          "/product_topping_detail",
          "/ /table /reservation /create_reservation",
          "/ /configAccount /changePassword /storeConfig /deviceName /displayConfig /displayConfigDetail "
          "/historyVersion",
          "/ /warehouse /warehouse_detail /createImportWarehouse /selectProductImportWarehouse",
          "/ /company_manage /detail_company",
          "/ /createorder /orderView /orderDetail /orderViewOffline /pickTopping",
          "/ /adjust_model /preview /list_printer /detail_printer /create_printer",
          "/ /receipt_payment /create_receipt_payment", "/http_log",
          "/ /tag /tag_detail /tag_sort /tag_policy /tag_setting",
          "/ /voucher /voucher_create /voucher_apply /voucher_management /promotion_create /promotion_apply",
          "/ /kitchen_processing", "/ /processing_area_list /processing_area_detail"})
        names += QString::fromLatin1(list).split(u' ');
    return names;
}

// `names` with only the "/" of the places whose first named route is in `kept`: a place's "/"
// exists only when its package gives one.
QStringList keepingRootsOf(const QStringList& names, const QStringList& kept) {
    QStringList out;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i) != QLatin1String("/") || (i + 1 < names.size() && kept.contains(names.at(i + 1))))
            out.append(names.at(i));
    return out;
}

QStringList namesOf(const QList<kmt::Route>& routes) {
    QStringList names;
    for (const kmt::Route& r : routes)
        names.append(r.name);
    return names;
}

kmt::Route packageRoute(const QString& name) {
    return {name, QUrl(QStringLiteral("qrc:/package") + name)};
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_log;
    std::unique_ptr<kmt::test::ManualLinkState> m_link;
    std::unique_ptr<tallyra::AppComposition> m_app;
    std::unique_ptr<RecordingSteps> m_steps;

    // The program with its store in `folder` (none: the per-user default), the recorders in place
    // of the packages' start-up steps.
    void compose(std::optional<QString> folder) {
        tallyra::RunOptions options;
        options.keyStoreService =
            QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        options.storeFolder = std::move(folder);
        // Nothing listens there: the recorders never call the server.
        options.server = QStringLiteral("http://127.0.0.1:9");
        m_link = std::make_unique<kmt::test::ManualLinkState>(false);
        options.linkState = m_link.get();
        m_app = std::make_unique<tallyra::AppComposition>(options);
        m_steps = std::make_unique<RecordingSteps>(&m_log, &m_app->navigator);
        // In place of what the packages of this build registered.
        m_app->registry.remove<kmt::OfflineBoxesInit>();
        m_app->registry.remove<kmt::PrintInit>();
        m_app->registry.remove<kmt::SilentReLogin>();
        m_app->registry.put<kmt::OfflineBoxesInit>(m_steps.get());
        m_app->registry.put<kmt::PrintInit>(m_steps.get());
        m_app->registry.put<kmt::SilentReLogin>(m_steps.get());
        kmt::Navigator* navigator = &m_app->navigator;
        QObject::connect(navigator, &kmt::Navigator::depthChanged, navigator, [this, navigator] {
            const QString route = navigator->currentRoute();
            if (!route.isEmpty() && route != kmt::route_names::splash)
                m_log.append(route);
        });
    }

    // A route with no page behind it, as a package not in this build leaves one; every route of the
    // table may be built, so the test brings its own.
    QString unbuiltRoute(const QString& name = QStringLiteral("/page_not_in_this_build")) {
        m_app->navigator.addRoutes({tallyra::unavailableRoute(name)});
        return name;
    }

    // The process has a library of that file name loaded.
    static bool mapsLibrary(const QString& name) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        return maps.readAll().contains((QStringLiteral("/") + name).toUtf8());
    }

    bool waitForRoute(QLatin1String route) {
        return QTest::qWaitFor([&] { return m_app->navigator.currentRoute() == route; },
                               kmt::test::widenedMs(5000));
    }

    // The rows of a start whose window is drawn and of one whose window is not.
    static void windowShownOrHidden() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }

    void storeToken() {
        kmt::BoxStore store;
        store.init(m_dir.filePath(QStringLiteral("store")));
        kmt::registerAdapters(store);
        kmt::AppBox box(&store, &m_app->secureStorage);
        kmt::test::await(box.open(QString::fromLatin1(kmt::app_info::BOX_APP)));
        kmt::test::await(
            box.put(QString::fromLatin1(kmt::app_info::keyToken), QStringLiteral("stored-token")));
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // A folder of this test's own under the test-mode data folder.
        QCoreApplication::setOrganizationName(QStringLiteral("Tallyra"));
        QCoreApplication::setApplicationName(QStringLiteral("tallyra-startup-test"));
        QVERIFY(kmt::AppTranslation::install(*qApp));
    }

    void init() {
        m_log.clear();
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void cleanup() {
        if (m_app)
            kmt::test::await(
                m_app->secureStorage.deleteData(QString::fromLatin1(kmt::SecureStorage::keyToken)));
        m_steps.reset();
        m_app.reset();
    }

    // The libraries of parts only later pages use are not loaded by the start, with the packages'
    // own start-up steps, to the login page: each comes with the first use of its part (the camera
    // scanner, the broker after a login, a Bluetooth printer). First of the functions, so no
    // earlier one has used a part.
    void laterPagesLibrariesWaitForTheirFirstUse() {
        tallyra::RunOptions options;
        options.keyStoreService =
            QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        options.storeFolder = m_dir.filePath(QStringLiteral("store"));
        options.server = QStringLiteral("http://127.0.0.1:9");
        m_link = std::make_unique<kmt::test::ManualLinkState>(false);
        options.linkState = m_link.get();
        m_app = std::make_unique<tallyra::AppComposition>(options);
        QVERIFY(m_app->start());
        QVERIFY(waitForRoute(kmt::route_names::login));
        const QStringList later{QStringLiteral("libQt6Multimedia.so"), QStringLiteral("libpaho-mqtt3as.so"),
                                QStringLiteral("libQt6Bluetooth.so")};
        for (const QString& library : later)
            QVERIFY2(!mapsLibrary(library),
                     qPrintable(library + QStringLiteral(" is loaded at the login page")));

        kmt::QtCameraFrameSource::systemHasCamera();
        QVERIFY(mapsLibrary(later.at(0)));
        {
            tallyra::BrokerSettings broker;
            broker.host = QStringLiteral("127.0.0.1");
            tallyra::BrokerClient client(broker, QStringLiteral("tallyra-startup-test"));
            QVERIFY(!client.isConnected());
        }
        QVERIFY(mapsLibrary(later.at(1)));
        kmt::print::SocketPrinterTransport printer;
        printer.startDiscovery();
        printer.stopDiscovery();
        QVERIFY(mapsLibrary(later.at(2)));
    }

    void firstRunMakesTheStoreInTheUsersDataFolderThenOpensLogin() {
        const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                     .filePath(QStringLiteral("KMT DEV Tallyra"));
        QDir(expected).removeRecursively();
        compose(std::nullopt);
        QVERIFY(m_app->start());
        QVERIFY(waitForRoute(kmt::route_names::login));
        QCOMPARE(m_app->boxStore.folder(), expected);
        QVERIFY(QFileInfo::exists(QDir(expected).filePath(QStringLiteral("boxes.sqlite"))));
        // Nobody but its owner reads the login state.
        QCOMPARE(QFile::permissions(expected) & 0x0077, QFileDevice::Permissions());
        // The boxes were opened before the login decision.
        QCOMPARE(m_log, (QStringList{"offline boxes", "print boxes", "/login"}));
        QCOMPARE(m_app->navigator.depth(), 1);
        QVERIFY(m_app->notifier.isReady());
        m_app.reset();
        QDir(expected).removeRecursively();
    }

    // The window shows the splash before the start-up steps do any work; a window that is not
    // drawn holds them back for a moment only.
    void startUpStepsWaitForTheSplashOnScreen_data() { windowShownOrHidden(); }
    void startUpStepsWaitForTheSplashOnScreen() {
        QFETCH(bool, hidden);
        compose(m_dir.filePath(QStringLiteral("store")));
        QVERIFY(m_app->start());
        QCOMPARE(m_app->navigator.currentRoute(), QString(kmt::route_names::splash));
        QVERIFY(!m_app->boxStore.isOpen());
        QVERIFY(m_log.isEmpty());
        if (hidden)
            m_app->window()->hide();
        QSignalSpy frames(m_app->window(), &QQuickWindow::frameSwapped);
        QVERIFY(waitForRoute(kmt::route_names::login));
        QVERIFY(m_app->boxStore.isOpen());
        QCOMPARE(m_log, (QStringList{"offline boxes", "print boxes", "/login"}));
        if (hidden)
            QCOMPARE(frames.size(), 0);
    }

    void storedLoginRunsTheRegisteredReLoginAfterTheBoxes() {
        compose(m_dir.filePath(QStringLiteral("store")));
        storeToken();
        QVERIFY(m_app->start());
        QVERIFY(waitForRoute(kmt::route_names::pageBuilder));
        QCOMPARE(m_log, (QStringList{"offline boxes", "print boxes", "re-login", "/page_builder"}));
        // The splash was replaced: back cannot return to it.
        QCOMPARE(m_app->navigator.depth(), 1);
    }

    void unregisteredStepsAreSkippedAndTheShellReLoginStandsIn_data() {
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("route");
        // No network link: the stored login opens the main page at once.
        QTest::newRow("no link") << false << QString(kmt::route_names::pageBuilder);
        // A link, but the login call gets no answer.
        QTest::newRow("request fails") << true << QString(kmt::route_names::login);
    }

    void unregisteredStepsAreSkippedAndTheShellReLoginStandsIn() {
        QFETCH(bool, link);
        QFETCH(QString, route);
        compose(m_dir.filePath(QStringLiteral("store")));
        m_link->set(link);
        m_app->registry.removeObject(m_steps.get());
        storeToken();
        QVERIFY(m_app->start());
        QTRY_COMPARE_WITH_TIMEOUT(m_app->navigator.currentRoute(), route, 10000);
        QCOMPARE(m_log, QStringList{route});
        QCOMPARE(m_app->navigator.depth(), 1);
    }

    // While the start-up runs: the start-up picture filling the page and the logo in its centre.
    void splashShowsItsPictureAndTheLogo_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(390, 844);
        QTest::newRow("tablet") << QSize(1280, 800);
    }
    void splashShowsItsPictureAndTheLogo() {
        QFETCH(QSize, size);
        compose(m_dir.filePath(QStringLiteral("store")));
        m_steps->holdMs = 3000;
        QVERIFY(m_app->start());
        kmt::test::WindowDriver ui(m_app->window());
        m_app->window()->resize(size);
        m_app->window()->show();
        KMT_WAIT_FOR_ITEM(ui, "splashLogo");
        QQuickItem* picture = ui.find(QStringLiteral("splashPicture"));
        QVERIFY(picture && picture->isVisible());
        QCOMPARE(picture->property("fillMode").toInt(), 0);   // Image.Stretch: the picture fills the window
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        // Drawn at the size it fills, not at the drawing's own 1080 by 1920.
        QCOMPARE(QSizeF(picture->implicitWidth(), picture->implicitHeight()), QSizeF(size));
        QTRY_COMPARE(ui.find(QStringLiteral("kmtLogo"))->property("status").toInt(), 1);
        KMT_SCREENSHOT(ui, QStringLiteral("splash_") + QTest::currentDataTag());
        // The start-up goes on once the held step ends.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->navigator.currentRoute() != QString(kmt::route_names::splash), 10000);
    }

    // The first frame is the page's colour and the logo: the picture is asked for once that frame
    // is on the screen, or once the start stops waiting for one (a window that is not drawn).
    void splashPictureComesAfterTheFirstFrame_data() { windowShownOrHidden(); }
    void splashPictureComesAfterTheFirstFrame() {
        QFETCH(bool, hidden);
        compose(m_dir.filePath(QStringLiteral("store")));
        m_steps->holdMs = 3000;
        QVERIFY(m_app->start());
        if (hidden)
            m_app->window()->hide();
        QSignalSpy frames(m_app->window(), &QQuickWindow::frameSwapped);
        kmt::test::WindowDriver ui(m_app->window());
        QQuickItem* picture = ui.find(QStringLiteral("splashPicture"));
        QVERIFY(picture);
        QVERIFY(ui.find(QStringLiteral("splashLogo")));
        QCOMPARE(picture->property("source").toUrl(), QUrl());
        QCOMPARE(picture->property("status").toInt(), 0); // Image.Null: nothing asked for yet
        QTRY_VERIFY(!picture->property("source").toUrl().isEmpty());
        if (!hidden)
            QVERIFY(frames.size() >= 1);
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        QTRY_VERIFY_WITH_TIMEOUT(m_app->navigator.currentRoute() != QString(kmt::route_names::splash), 10000);
    }

    void storeThatCannotOpenShowsTheReasonAndHowToGoOn_data() {
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("store folder") << true;
        QTest::newRow("offline boxes") << false;
    }

    void storeThatCannotOpenShowsTheReasonAndHowToGoOn() {
        QFETCH(bool, storeFails);
        // A file where the folder should be: the folder cannot be made.
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        compose(storeFails ? blocker.fileName() + QStringLiteral("/store")
                           : m_dir.filePath(QStringLiteral("store")));
        m_steps->failOffline = !storeFails;
        QVERIFY(m_app->start());
        kmt::test::WindowDriver ui(m_app->window());
        m_app->window()->show();
        KMT_WAIT_FOR_ITEM(ui, "splashFailureCard");
        QCOMPARE(m_app->navigator.currentRoute(), QString(kmt::route_names::splash));
        QVERIFY(m_app->splash.failed());
        const QString reason = ui.find(QStringLiteral("splashFailureReason"))->property("text").toString();
        QVERIFY2(
            reason.contains(storeFails ? QStringLiteral("store folder") : QStringLiteral("disk I/O error")),
            qPrintable(reason));
        const QString hint = ui.find(QStringLiteral("splashFailureHint"))->property("text").toString();
        QVERIFY2(hint.contains(m_app->splash.storeFolder()), qPrintable(hint));
        QVERIFY(ui.find(QStringLiteral("splashQuitButton"))->isVisible());
        QVERIFY(!ui.find(QStringLiteral("splashLogo"))->isVisible());
        // The sequence stopped: no login decision.
        QVERIFY(!m_log.contains(QStringLiteral("/login")));
    }

    void routeTableHoldsEveryRouteInOrder() {
        compose(m_dir.filePath(QStringLiteral("store")));
        const QStringList names = namesOf(m_app->navigator.routes());
        QCOMPARE(expectedNames().size(), 84);
        // The packages' stand-alone starts "/" are in development builds only; the accounts, staff,
        // settings, stock documents, stores, bill and kitchen packages give one (each named by the
        // route after it).
        const QStringList withRoot{QStringLiteral("/login"),
                                   QStringLiteral("/staff"),
                                   QStringLiteral("/configAccount"),
                                   QStringLiteral("/warehouse"),
                                   QStringLiteral("/company_manage"),
                                   QStringLiteral("/createorder"),
                                   QStringLiteral("/kitchen_processing")};
        const QStringList expected =
            keepingRootsOf(expectedNames(), KMT_DEV_ROUTES ? withRoot : QStringList());
        // A package may add names of its own after its place; the table's names keep their order.
        QStringList tableNames = names;
        tableNames.removeIf([&expected](const QString& name) { return !expected.contains(name); });
        QCOMPARE(tableNames, expected);
        QCOMPARE(names.mid(0, 2), expected.mid(0, 2));
        QSet<QString> seen;
        for (const QString& name : names) {
            QVERIFY2(name == QLatin1String("/") || !seen.contains(name), qPrintable(name));
            seen.insert(name);
        }
    }

    void packageListsTakeTheirPlaces() {
        const QList<kmt::Route> shell{packageRoute(QStringLiteral("/page_builder")),
                                      packageRoute(QStringLiteral("/splash_app"))};
        // A partial order list, with one name of its own, given after an unplaced list.
        const QList<QList<kmt::Route>> lists{
            {packageRoute(QStringLiteral("/sample"))},
            {packageRoute(QStringLiteral("/")), packageRoute(QStringLiteral("/orderView")),
             packageRoute(QStringLiteral("/createorder")), packageRoute(QStringLiteral("/bill_extra"))},
            {packageRoute(QStringLiteral("/login")), packageRoute(QStringLiteral("/createorder"))},
        };
        const QList<kmt::Route> table = tallyra::buildRouteTable(shell, lists);
        const QStringList names = namesOf(table);
        QStringList expected = keepingRootsOf(expectedNames(), {QStringLiteral("/createorder")});
        const qsizetype orderPlace = expected.indexOf(QStringLiteral("/createorder")) - 1;
        expected.insert(expected.indexOf(QStringLiteral("/pickTopping")) + 1, QStringLiteral("/bill_extra"));
        expected.append(QStringLiteral("/sample"));
        QCOMPARE(names, expected);
        const QUrl unavailable = tallyra::unavailableRoute(QStringLiteral("/x")).phonePage;
        // The package's "/" and routes fill their places, the names it lacks stay unavailable.
        QCOMPARE(table.at(orderPlace).phonePage, QUrl(QStringLiteral("qrc:/package/")));
        QCOMPARE(table.at(orderPlace + 1).phonePage, QUrl(QStringLiteral("qrc:/package/createorder")));
        QCOMPARE(table.at(orderPlace + 2).phonePage, QUrl(QStringLiteral("qrc:/package/orderView")));
        QCOMPARE(table.at(orderPlace + 3).phonePage, unavailable);
        // The other packages give no "/", so the table has none of theirs; a name given twice keeps
        // the first.
        QCOMPARE(names.count(QStringLiteral("/")), 1);
        QCOMPARE(table.at(names.indexOf(QStringLiteral("/login"))).phonePage,
                 QUrl(QStringLiteral("qrc:/package/login")));
        QCOMPARE(names.count(QStringLiteral("/createorder")), 1);
    }

    // The stand-alone start takes the "/" of the package named, and it alone, first in the table.
    void standaloneStartTakesThePackagesRoot() {
        const kmt::Route accountRoot{QStringLiteral("/"), QUrl(QStringLiteral("qrc:/account/"))};
        const kmt::Route billRoot{QStringLiteral("/"), QUrl(QStringLiteral("qrc:/bill/"))};
        const QList<QList<kmt::Route>> lists{
            {accountRoot, packageRoute(QStringLiteral("/login"))},
            {packageRoute(QStringLiteral("/sample"))},
            {billRoot},
        };
        const QStringList owners{QStringLiteral("kmt_feat_account"), QStringLiteral("kmt_feat_sample"),
                                 QStringLiteral("kmt_feat_bill")};
        const auto bill = tallyra::standaloneRouteOf(lists, owners, QStringLiteral("kmt_feat_bill"));
        QVERIFY(bill);
        QCOMPARE(bill->phonePage, QUrl(QStringLiteral("qrc:/bill/")));
        QVERIFY(!tallyra::standaloneRouteOf(lists, owners, QStringLiteral("kmt_feat_sample")));
        QVERIFY(!tallyra::standaloneRouteOf(lists, owners, QStringLiteral("kmt_feat_none")));

        // A list of only "/" takes its package's place.
        const QStringList placed = namesOf(tallyra::buildRouteTable({}, lists, owners));
        QCOMPARE(placed.at(placed.indexOf(QStringLiteral("/createorder")) - 1), QStringLiteral("/"));
        QCOMPARE(placed.count(QStringLiteral("/")), 2);

        const QList<kmt::Route> table =
            tallyra::withStandaloneStart(tallyra::buildRouteTable({}, lists, owners), *bill);
        QCOMPARE(table.first().phonePage, QUrl(QStringLiteral("qrc:/bill/")));
        QCOMPARE(namesOf(table).count(QStringLiteral("/")), 1);
        QVERIFY(namesOf(table).contains(QStringLiteral("/login")));

        // The program's own registration names the package of each list.
        compose(m_dir.filePath(QStringLiteral("store")));
        const QStringList given = m_app->packages.routeListPackages();
        QCOMPARE(given.size(), m_app->packages.routeLists().size());
        QVERIFY(given.contains(QStringLiteral("kmt_feat_account")));
        const qsizetype account = given.indexOf(QStringLiteral("kmt_feat_account"));
        QVERIFY(namesOf(m_app->packages.routeLists().at(account)).contains(QStringLiteral("/login")));
    }

    void unavailableRouteSaysSoInsteadOfFailing() {
        compose(m_dir.filePath(QStringLiteral("store")));
        QVERIFY(m_app->start());
        kmt::test::WindowDriver ui(m_app->window());
        m_app->window()->show();
        m_app->navigator.offAllNamed(unbuiltRoute());
        KMT_WAIT_FOR_ITEM(ui, "unavailablePage");
        QCOMPARE(ui.find(QStringLiteral("unavailableText"))->property("text").toString(),
                 QStringLiteral("Chức năng này chưa có trong phiên bản này"));
        // The root page has no way back; a page above it has.
        QVERIFY(!ui.find(QStringLiteral("unavailableBackButton"))->isVisible());
        m_app->navigator.open(unbuiltRoute(QStringLiteral("/another_page_not_in_this_build")));
        QTRY_COMPARE(m_app->navigator.depth(), 2);
        QTRY_VERIFY(m_app->navigator.currentPage()->isVisible());
        QVERIFY(m_app->navigator.currentPage()
                    ->findChild<QQuickItem*>(QStringLiteral("unavailableBackButton"))
                    ->isVisible());
    }

    void offlineOrderPageLeadsBackToThePageItReplaced() {
        compose(m_dir.filePath(QStringLiteral("store")));
        QVERIFY(m_app->start());
        kmt::test::WindowDriver ui(m_app->window());
        // The phone layout, whose order page has a back control.
        m_app->window()->resize(400, 860);
        m_app->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
        QVERIFY(waitForRoute(kmt::route_names::login));
        QTRY_VERIFY(m_app->connectivity.isOffline());
        // A page the order page takes the place of.
        const QString replaced = unbuiltRoute();
        m_app->navigator.offAllNamed(replaced);
        QTRY_COMPARE(m_app->navigator.currentRoute(), replaced);
        for (int round = 0; round < 2; ++round) {
            // Offline, a guarded action offers the order page in place of the current one.
            QVERIFY(!m_app->basicFunction.basicComponentFunction(std::function<void()>([] {})));
            KMT_WAIT_FOR_ITEM(ui, "noInternetDialog");
            KMT_CLICK(ui, "createOrderButton");
            QTRY_COMPARE(m_app->navigator.currentRoute(), QString(kmt::route_names::createOrder));
            QCOMPARE(m_app->navigator.depth(), 1);
            KMT_WAIT_FOR_ITEM(ui, "createOrderPage");
            // The dialog's fading overlay would take the click.
            KMT_WAIT_FOR_ITEM_GONE(ui, "noInternetDialog");
            QTRY_VERIFY(ui.find(QStringLiteral("appBarBack")) &&
                        ui.find(QStringLiteral("appBarBack"))->isVisible());
            // Nothing chosen: the order page leaves without asking.
            KMT_CLICK(ui, "appBarBack");
            // The page it replaced comes back, and nothing is left to return to.
            QTRY_COMPARE(m_app->navigator.currentRoute(), replaced);
            QCOMPARE(m_app->navigator.depth(), 1);
            QVERIFY(!m_app->navigator.canLeave(m_app->navigator.currentPage()));
            QTRY_VERIFY(m_app->navigator.currentPage()->isVisible());
        }
    }

    void tapOnAnEmptyAreaTakesTheFocusFromTheInput() {
        compose(m_dir.filePath(QStringLiteral("store")));
        QVERIFY(m_app->start());
        kmt::test::WindowDriver ui(m_app->window());
        m_app->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
        QVERIFY(waitForRoute(kmt::route_names::login));
        m_app->navigator.offAllNamed(unbuiltRoute());
        KMT_WAIT_FOR_ITEM(ui, "unavailablePage");
        QQmlComponent component(&m_app->engine);
        component.setData("import QtQuick.Controls\nTextField { objectName: \"someInput\" }", QUrl());
        std::unique_ptr<QObject> object(component.create());
        auto* input = qobject_cast<QQuickItem*>(object.get());
        QVERIFY(input);
        input->setParentItem(m_app->window()->contentItem());
        input->forceActiveFocus();
        QVERIFY(input->hasActiveFocus());
        // A tap on the input itself keeps it.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {},
                          input->mapToScene(QPointF(input->width() / 2, input->height() / 2)).toPoint());
        QTest::qWait(50);
        QVERIFY(input->hasActiveFocus());
        // The page's empty middle, away from its text.
        QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, QPoint(m_app->window()->width() / 2, 120));
        QTRY_VERIFY(!input->hasActiveFocus());
    }

    void pageThatFailsToBuildShowsItsErrorOnACard() {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Broken.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { required property var controller; width: }\n");
        file.close();
        compose(m_dir.filePath(QStringLiteral("store")));
        m_app->navigator.addRoutes({{QStringLiteral("/broken"), QUrl::fromLocalFile(file.fileName())}});
        QVERIFY(m_app->start());
        kmt::test::WindowDriver ui(m_app->window());
        m_app->window()->show();
        QVERIFY(waitForRoute(kmt::route_names::login));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("page /broken failed")));
        m_app->navigator.open(QStringLiteral("/broken"));
        KMT_WAIT_FOR_ITEM(ui, "errorCardPage");
        QCOMPARE(m_app->navigator.currentRoute(), QStringLiteral("/broken"));
        const QQuickItem* text = ui.find(QStringLiteral("errorCardText"));
        QVERIFY(text->property("text").toString().contains(QStringLiteral("Broken.qml")));
        QCOMPARE(text->property("color").value<QColor>(), kmt::AppColors::alert());
        // The rest keeps working: back leaves the card.
        m_app->navigator.back();
        QTRY_COMPARE(m_app->navigator.currentRoute(), QString(kmt::route_names::login));
    }

    void windowRulesApplyOnWindowsOnly() {
        QQuickWindow window;
        window.resize(800, 600);
        QVERIFY(!tallyra::applyWindowRules(&window, false));
        QCOMPARE(window.visibility(), QWindow::Hidden);
        QCOMPARE(window.minimumSize(), QSize(0, 0));

        QVERIFY(tallyra::applyWindowRules(&window, true));
        QCOMPARE(window.visibility(), QWindow::FullScreen);
        // The full-screen view plus the frame.
        QCOMPARE(window.minimumSize(), window.screen()->geometry().size() + QSize(16, 38));
        QVERIFY(window.isVisible());
    }

    void windowFitsTheScreensFreeArea_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("large screen keeps the designed size") << QSize(1920, 1040) << QSize(1280, 800);
        QTest::newRow("exactly enough") << QSize(1296, 838) << QSize(1280, 800);
        QTest::newRow("laptop: lower than designed") << QSize(1366, 728) << QSize(1280, 690);
        QTest::newRow("small: both sides") << QSize(1024, 600) << QSize(1008, 562);
        QTest::newRow("no screen") << QSize() << QSize(1280, 800);
    }

    void windowFitsTheScreensFreeArea() {
        QFETCH(QSize, available);
        QFETCH(QSize, expected);
        QCOMPARE(tallyra::fittedWindowSize(QSize(1280, 800), available), expected);
    }

    void fittedWindowIsCentredAndPagesTakeItsLayout() {
        compose(m_dir.filePath(QStringLiteral("store")));
        QVERIFY(m_app->start());
        QQuickWindow* window = m_app->window();
        QCOMPARE(window->size(), QSize(1280, 800)); // offscreen: nothing to fit
        QVERIFY(m_app->navigator.tabletLayout());

        // A free area beside a 40-pixel panel on the left.
        tallyra::fitToScreen(window, QRect(40, 0, 1326, 728));
        QCOMPARE(window->size(), QSize(1280, 690));
        // The frame (8 on each side, a 30-pixel title bar) fits exactly in the height.
        QCOMPARE(window->position(), QPoint(40 + (1326 - 1296) / 2 + 8, 30));
        QVERIFY(m_app->navigator.tabletLayout());

        // A phone-sized area: pages opened from now on take the phone layout.
        tallyra::fitToScreen(window, QRect(0, 0, 430, 900));
        QCOMPARE(window->size(), QSize(414, 690));
        QTRY_VERIFY(!m_app->navigator.tabletLayout());
    }

    void desktopHasNoSystemSettingsAndGrantsPermissions() {
        kmt::DesktopPlatformSettings settings;
        QVERIFY(!settings.openAppSetting());
        const auto answer = kmt::test::await(
            settings.requestPermissions({QStringLiteral("camera"), QStringLiteral("contacts")}));
        QCOMPARE(answer.size(), 2);
        QCOMPARE(answer.value(QStringLiteral("camera")), kmt::PermissionStatus::Granted);
    }

    void refusedPermissionLeadsToTheSystemSettingsAndClosesTheAskingPage() {
        compose(m_dir.filePath(QStringLiteral("store")));
        kmt::test::ScriptedPlatformSettings settings;
        m_app->registry.remove<kmt::PlatformSettings>();
        m_app->registry.put<kmt::PlatformSettings>(&settings);
        QVERIFY(m_app->start());
        kmt::test::WindowDriver ui(m_app->window());
        m_app->window()->show();
        QVERIFY(waitForRoute(kmt::route_names::login));
        // A page that needs a permission the system refuses.
        m_app->navigator.open(QStringLiteral("/customer"));
        QTRY_COMPARE(m_app->navigator.depth(), 2);
        QCOMPARE(kmt::test::await(settings.checkPermission({QStringLiteral("contacts")})),
                 kmt::PermissionStatus::Denied);

        // Cancel closes the question only.
        m_app->showPopup.openAppSetting();
        KMT_WAIT_FOR_ITEM(ui, "confirmDialog");
        QCOMPARE(ui.find(QStringLiteral("dialogMessage"))->property("text").toString(),
                 qtTrId("label_permissionHelper"));
        KMT_CLICK(ui, "cancelButton");
        KMT_WAIT_FOR_ITEM_GONE(ui, "confirmDialog");
        QCOMPARE(m_app->navigator.depth(), 2);
        QCOMPARE(settings.settingsOpened, 0);

        // "Mở cài đặt": the question and the page beneath it close, the settings open.
        m_app->showPopup.openAppSetting();
        KMT_WAIT_FOR_ITEM(ui, "confirmDialog");
        KMT_CLICK(ui, "confirmButton");
        QTRY_COMPARE(m_app->navigator.depth(), 1);
        QCOMPARE(m_app->navigator.currentRoute(), QString(kmt::route_names::login));
        QCOMPARE(settings.settingsOpened, 1);
        QCOMPARE(m_app->showPopup.openDialogCount(), 0);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
