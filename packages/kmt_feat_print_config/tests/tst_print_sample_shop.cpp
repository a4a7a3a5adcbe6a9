// The template calls against the sample shop: the sample company's templates of the five types
// loaded into a real store, the e-invoice portal's address from its "PortalLink" rows, and the
// editor's write-back.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_feat_print_config/feat/adjust_model/adjust_model_ctrl.h"
#include "kmt_feat_print_config/feat/config_print/models/print_codes.h"
#include "kmt_feat_print_config/feat/config_print/repository/print_config_repository.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/create_printer/create_printer_repository.h"
#include "kmt_feat_print_config/feat/detail_printer/detail_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/printer_model.h"
#include "kmt_feat_print_config/feat/preview/preview_repository.h"
#include "kmt_feat_print_config/feat/printer/print_keys.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_shared_dep/config/app_config.h"
#include "recording_built_in_printer.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

using namespace kmt;
using namespace kmt::print;

namespace {

constexpr qint64 kSampleCompany = 2001;

// The program's storage and request service pointed at the sample shop.
struct SampleShopRun {
    QTemporaryDir folder;
    EnvSwitcher env;
    httplog::LogPoolManager logPool;
    BaseRequest request{&env, &logPool};
    BoxStore store;
    SecureStorage secure{QStringLiteral("tallyra-test-") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces)};
    AppBox appBox{&store, &secure};
    AppInfor appInfor{&appBox, &secure};
    AppConfig appConfig;
    RecordingBuiltInPrinter printer;
    std::unique_ptr<PrintSetting> setting;

    explicit SampleShopRun(quint16 port)
        : env([port] {
              EnvSwitcher::Addresses a;
              a.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
              return a;
          }()) {}
};

} // namespace

class TestPrintSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<sample::SampleServer> m_server;
    std::unique_ptr<SampleShopRun> m_run;

    SettingPrintDBRepository shopRepository() const { return SettingPrintDBRepository(m_run->setting.get()); }

    // The rows of a print type the sample server holds for a company.
    QJsonArray serverRowsOf(qint64 companyId, int type) const {
        QJsonArray out;
        for (const QJsonValue& row :
             m_server->fixture(QStringLiteral("print_templates.json")).value(u"templates").toArray())
            if (row.toObject().value(u"comId").toInteger() == companyId &&
                row.toObject().value(u"type").toInt() == type)
                out.append(row);
        return out;
    }

    AdjustModelCtrlImp::Services editorServices() const {
        AdjustModelCtrlImp::Services services;
        services.request = &m_run->request;
        services.appBox = &m_run->appBox;
        services.printSetting = m_run->setting.get();
        return services;
    }

    // The editor's row of a code, -1 without one.
    static int rowOfCode(const AdjustModelCtrlImp& editor, const char* code) {
        for (int i = 0; i < editor.listPrintConfig().size(); ++i)
            if (editor.listPrintConfig().at(i).code() == QLatin1String(code))
                return i;
        return -1;
    }

    void signIn(const QString& userName, qint64 companyId) {
        const QString token = m_server->issueToken(userName);
        m_run->request.setTokenProvider([token] { return token; });
        m_run->appInfor.lastCompany.id = companyId;
    }

private slots:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() { startShop({}); }

    // The sample shop, its server set as given, the sample user signed in.
    void startShop(const sample::SampleServer::Settings& settings) {
        m_server = std::make_unique<sample::SampleServer>(settings);
        const quint16 port = m_server->start();
        QVERIFY(port != 0);
        m_run = std::make_unique<SampleShopRun>(port);
        m_run->request.setDefaultOptions({5000, 5000});
        m_run->store.init(m_run->folder.path());
        registerAdapters(m_run->store);
        test::await(m_run->appBox.open(QString::fromLatin1(app_info::BOX_APP)));
        PrintSetting::Services s;
        s.store = &m_run->store;
        s.appBox = &m_run->appBox;
        s.appInfor = &m_run->appInfor;
        s.request = &m_run->request;
        s.appConfig = &m_run->appConfig;
        s.builtInPrinter = &m_run->printer;
        m_run->setting = std::make_unique<PrintSetting>(s);
        test::await(m_run->setting->initPrint());
        signIn(m_server->sampleUserName(), kSampleCompany);
    }

    void cleanup() {
        // As in the program, the print setting ends before the request service: the requests it
        // still has under way (the offline copy's load) are cancelled, and their coroutines end
        // from the event loop while the service stands.
        m_run->setting.reset();
        QTest::qWait(100);
        m_run.reset();
        m_server.reset();
    }

    // The sample shop's printers, ten a page, searched by name; one without an address.
    void samplePrinters() {
        BaseController owner(&m_run->request);
        PrinterRepository repo(&m_run->request, &owner);
        ListPrinterRequest request;
        const QList<PrinterModel> first = test::await(repo.getListPrinter(request)).dataOrThrow();
        QCOMPARE(first.size(), 10);
        QCOMPARE(first.first().printName, QStringLiteral("Máy in quầy thu ngân"));
        QCOMPARE(first.first().ipAddress, QStringLiteral("127.0.0.1"));
        QCOMPARE(first.at(2).type, PrinterTypeEnum::bluetooth);
        QVERIFY(!first.at(3).ipAddress);
        request.page = 1;
        QVERIFY(!test::await(repo.getListPrinter(request)).dataOrThrow().isEmpty());
        request.page = 0;
        request.keyword = QStringLiteral(" bếp ");
        const QList<PrinterModel> found = test::await(repo.getListPrinter(request)).dataOrThrow();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().printName, QStringLiteral("Máy in bếp"));
    }

    // A printer created, renamed and deleted through the printer pages' calls: the list shows each
    // change; another company's printer, or one the shop does not have, is refused.
    void printersWrittenBack() {
        BaseController owner(&m_run->request);
        PrinterRepository list(&m_run->request, &owner);
        CreatePrinterRepository create(&m_run->request, &owner);
        DetailPrinterRepository detail(&m_run->request, &owner);
        const auto find = [&](const QString& keyword) {
            ListPrinterRequest request;
            request.keyword = keyword;
            return test::await(list.getListPrinter(request)).dataOrThrow();
        };

        CreatePrinterRequest added;
        added.comId = kSampleCompany;
        added.printName = QStringLiteral("Máy in tầng hầm");
        added.ipAddress = QStringLiteral("127.0.0.1");
        added.pageSize = QStringLiteral("K80");
        const auto created = test::await(create.createPrinter(added));
        QVERIFY(created.status);
        QVERIFY(!created.failureText().isEmpty());
        QList<PrinterModel> found = find(QStringLiteral("tầng hầm"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().pageSize, PageSizeEnum::size80);
        QCOMPARE(found.first().type, PrinterTypeEnum::lan);

        UpdatePrinterRequest renamed;
        renamed.id = found.first().id;
        renamed.comId = kSampleCompany;
        renamed.printName = QStringLiteral("Máy in tầng thượng");
        renamed.ipAddress = QStringLiteral("127.0.0.2");
        QVERIFY(test::await(detail.updatePrinter(renamed)).status);
        QVERIFY(find(QStringLiteral("tầng hầm")).isEmpty());
        found = find(QStringLiteral("tầng thượng"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().ipAddress, QStringLiteral("127.0.0.2"));
        QCOMPARE(found.first().pageSize, PageSizeEnum::size58);

        QVERIFY(test::await(detail.deletePrinter(renamed.id)).status);
        QVERIFY(find(QStringLiteral("tầng thượng")).isEmpty());
        QVERIFY(!test::await(detail.deletePrinter(renamed.id)).status);
        QVERIFY(!test::await(detail.updatePrinter(renamed)).status);

        added.comId = 9999;
        QVERIFY(!test::await(create.createPrinter(added)).status);
    }

    // A bill of drinks and food is split into its two processing areas, each with its own lines.
    void sampleAreas() {
        BaseController owner(&m_run->request);
        PreviewRepository repo(&m_run->request, &owner);
        const QList<PrintInfoModel> areas =
            test::await(repo.getListPrintInfo(PrintInfoRequest{8002, 2})).dataOrThrow();
        QCOMPARE(areas.size(), 2);
        QCOMPARE(areas.at(0).processingAreaName, QStringLiteral("Quầy pha chế"));
        QCOMPARE(areas.at(1).processingAreaName, QStringLiteral("Bếp"));
        const OrderModelMB drinks = areas.at(0).dataResponse.mapToOrderModelMB();
        QCOMPARE(drinks.code.value_or(QString()), QStringLiteral("HD008002"));
        QCOMPARE(drinks.lines().size(), 1);
        QCOMPARE(drinks.lines().first().productName, QStringLiteral("Bạc xỉu"));
        QCOMPARE(areas.at(1).dataResponse.mapToOrderModelMB().lines().first().productName,
                 QStringLiteral("Bánh mì bơ tỏi"));
        // A bill the server does not hold has no areas.
        QVERIFY(test::await(repo.getListPrintInfo(PrintInfoRequest{1, 2})).dataOrThrow().isEmpty());
    }

    // The sample company's rows of all five types; the kitchen types hold only their seven codes;
    // "portal_link" comes from the receipt's "PortalLink" row, imported after the provisional
    // bill's of the same position.
    void sampleCompanyTemplates() {
        test::await(m_run->setting->initPrintConfig());
        const SettingPrintDBRepository repo = shopRepository();
        for (int type = 0; type <= 4; ++type)
            QVERIFY2(!repo.getSettingPrint(type).dataOrThrow().isEmpty(), qPrintable(QString::number(type)));
        QCOMPARE(repo.getSettingPrint(2).dataOrThrow().size(), 7);
        for (const LastPrintConfig& row : repo.allRows())
            QCOMPARE(row.comId, kSampleCompany);
        QCOMPARE(repo.getSettingPrint(0).dataOrThrow().first().lastPrintConfigDetail->content,
                 QStringLiteral("TALLYRA COFFEE BẾN THÀNH"));
        QCOMPARE(m_run->appBox.get(QString::fromLatin1(keys::portalLink)).toString(),
                 QStringLiteral("https://tracuu.tallyra.vn"));
    }

    // A company of the user without templates after the sample company's: the box keeps the
    // rows it holds, the other company's too; so does a company the server refuses.
    void companyWithoutTemplates() {
        test::await(m_run->setting->initPrintConfig());
        const QList<LastPrintConfig> held = shopRepository().allRows();
        QVERIFY(!held.isEmpty());
        signIn(m_server->sampleUserName(), 2003);
        test::await(m_run->setting->initPrintConfig());
        const QList<LastPrintConfig> rows = shopRepository().allRows();
        QCOMPARE(rows.size(), held.size());
        for (const LastPrintConfig& row : rows)
            QCOMPARE(row.comId, kSampleCompany);
        signIn(QStringLiteral("0900000002"), kSampleCompany);
        test::await(m_run->setting->initPrintConfig());
        QCOMPARE(shopRepository().allRows().size(), held.size());
    }

    // The write-back replaces the rows it names and adds a row the server does not hold; rows of
    // a company that is not the user's are refused and nothing changes.
    void writeBack() {
        BaseController owner(&m_run->request);
        PrintConfigRepository server(&m_run->request, &owner);
        QList<PrintConfigResponse> rows = test::await(server.getPrintConfig(kSampleCompany)).dataOrThrow();
        const qsizetype before = rows.size();
        QVERIFY(before > 0);
        PrintConfigResponse edited = rows.first();
        edited.value.content = QStringLiteral("TALLYRA COFFEE MỚI");
        PrintConfigResponse added = rows.first();
        added.id = 0;
        added.type = 4;
        added.value.code = QStringLiteral("Footer");
        added.value.content = QStringLiteral("HẸN GẶP LẠI");
        test::await(server.updateListPrintConfig({edited, added})).throwIfRefused();

        rows = test::await(server.getPrintConfig(kSampleCompany)).dataOrThrow();
        QCOMPARE(rows.size(), before + 1);
        QCOMPARE(rows.first(), edited);
        QCOMPARE(rows.last().value.content, QStringLiteral("HẸN GẶP LẠI"));
        QVERIFY(rows.last().id > 0);

        PrintConfigResponse foreign = edited;
        foreign.comId = 9999;
        foreign.value.content = QStringLiteral("KHÔNG ĐƯỢC");
        edited.value.content = QStringLiteral("CŨNG KHÔNG");
        const auto refused = test::await(server.updateListPrintConfig({edited, foreign}));
        QVERIFY_THROWS_EXCEPTION(ResponseRefused, refused.throwIfRefused());
        rows = test::await(server.getPrintConfig(kSampleCompany)).dataOrThrow();
        QCOMPARE(rows.first().value.content, QStringLiteral("TALLYRA COFFEE MỚI"));
        QCOMPARE(rows.size(), before + 1);
    }

    // A shop without kitchen rows on the server saves its kitchen template twice: the first save
    // gives the server the seven rows, which it keeps under ids of its own; the editor then holds
    // the rows with those ids, so the second save, the note no longer printed, changes the note's
    // row instead of adding an eighth.
    void aKitchenTemplateSavedTwiceKeepsItsRows() {
        signIn(QStringLiteral("0900000002"), 2002);
        test::await(m_run->setting->initPrintConfig());
        const auto kitchenRowsOnServer = [this] { return serverRowsOf(2002, 2); };
        QVERIFY(kitchenRowsOnServer().isEmpty());
        AdjustModelCtrlImp editor(editorServices(), 2);
        editor.onInit();
        const auto rowOf = [&editor](const char* code) { return rowOfCode(editor, code); };
        QCOMPARE(editor.listPrintConfig().size(), 7);
        editor.setRowPrint(rowOf(code::customerName), false);
        editor.savePrintSetting();
        QTRY_VERIFY(!editor.saving());
        QCOMPARE(kitchenRowsOnServer().size(), 7);
        QSet<qint64> serverIds;
        for (const QJsonValue& row : kitchenRowsOnServer())
            serverIds.insert(row.toObject().value(u"id").toInteger());
        // The editor and the template box hold the server's rows, with the server's ids.
        QCOMPARE(editor.listPrintConfig().size(), 7);
        for (const LastPrintConfig& row : editor.listPrintConfig())
            QVERIFY2(serverIds.contains(row.id.value_or(-1)),
                     qPrintable(QString::number(row.id.value_or(-1))));
        const auto storedKitchen = shopRepository().getSettingPrint(2).dataOrThrow();
        QCOMPARE(storedKitchen.size(), 7);
        for (const LastPrintConfig& row : storedKitchen)
            QVERIFY(serverIds.contains(row.id.value_or(-1)));

        const int note = rowOf(code::description);
        QVERIFY(note >= 0);
        const qint64 noteId = editor.listPrintConfig().at(note).id.value_or(-1);
        editor.setRowPrint(note, false);
        editor.savePrintSetting();
        QTRY_VERIFY(!editor.saving());
        const QJsonArray after = kitchenRowsOnServer();
        QCOMPARE(after.size(), 7);
        for (const QJsonValue& row : after) {
            const QJsonObject value = row.toObject().value(u"value").toObject();
            if (value.value(u"code").toString() == QLatin1String(code::description)) {
                QCOMPARE(row.toObject().value(u"id").toInteger(), noteId);
                QCOMPARE(value.value(u"isPrint").toInt(), 0);
            }
        }
        QCOMPARE(editor.listPrintConfig().at(rowOf(code::description)).lastPrintConfigDetail->isPrint, 0);
        QCOMPARE(editor.listPrintConfig().at(rowOf(code::customerName)).lastPrintConfigDetail->isPrint, 0);
    }

    // The first save of the kitchen template reaches the server, which keeps the seven rows
    // under ids of its own, but its answer, or the read-back after it, is lost: the editor still
    // holds the built-in ids. The next save, the note no longer printed, changes the server's note
    // row instead of adding the rows a second time.
    void aKitchenTemplateSavedAfterALostAnswerKeepsItsRows_data() {
        QTest::addColumn<QString>("lostMethod");
        QTest::newRow("the save's answer lost") << QStringLiteral("PUT");
        // A read whose connection closes is asked again by the network layer: a gateway's error
        // page is what loses it.
        QTest::newRow("the read-back's answer lost") << QStringLiteral("GET");
    }
    void aKitchenTemplateSavedAfterALostAnswerKeepsItsRows() {
        QFETCH(QString, lostMethod);
        cleanup();
        using AnswerLoss = sample::SampleServer::Settings::AnswerLoss;
        auto saved = std::make_shared<bool>(false);
        auto lost = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = [saved, lost, lostMethod](const QString& method, const QString& path) {
            if (!path.contains(QLatin1String("print-config")) &&
                !path.contains(QLatin1String("print-template")))
                return AnswerLoss::None;
            if (method == QLatin1String("PUT"))
                *saved = true;
            // Only the first answer of the kind after the first save is lost.
            if (*saved && method == lostMethod && *lost == 0) {
                ++*lost;
                return method == QLatin1String("GET") ? AnswerLoss::BadGateway : AnswerLoss::Dropped;
            }
            return AnswerLoss::None;
        };
        startShop(settings);
        signIn(QStringLiteral("0900000002"), 2002);
        test::await(m_run->setting->initPrintConfig());
        const auto kitchenRowsOnServer = [this] { return serverRowsOf(2002, 2); };
        QVERIFY(kitchenRowsOnServer().isEmpty());
        AdjustModelCtrlImp editor(editorServices(), 2);
        editor.onInit();
        const auto rowOf = [&editor](const char* code) { return rowOfCode(editor, code); };
        QCOMPARE(editor.listPrintConfig().size(), 7);
        editor.setRowPrint(rowOf(code::customerName), false);
        editor.savePrintSetting();
        QTRY_VERIFY(!editor.saving());
        QCOMPARE(*lost, 1);
        QCOMPARE(kitchenRowsOnServer().size(), 7);

        const int note = rowOf(code::description);
        QVERIFY(note >= 0);
        editor.setRowPrint(note, false);
        editor.savePrintSetting();
        QTRY_VERIFY(!editor.saving());
        const QJsonArray after = kitchenRowsOnServer();
        QCOMPARE(after.size(), 7);
        int notes = 0;
        for (const QJsonValue& row : after) {
            const QJsonObject value = row.toObject().value(u"value").toObject();
            if (value.value(u"code").toString() == QLatin1String(code::description)) {
                ++notes;
                QCOMPARE(value.value(u"isPrint").toInt(), 0);
            }
            if (value.value(u"code").toString() == QLatin1String(code::customerName))
                QCOMPARE(value.value(u"isPrint").toInt(), 0);
        }
        QCOMPARE(notes, 1);
    }

    // Only the write-back takes a JSON list; it refuses a map, the other calls refuse a list.
    void listBodiesOnlyWhereTaken() {
        const QString token = m_server->issueToken(m_server->sampleUserName());
        QNetworkAccessManager network;
        const auto put = [&](const QString& path, const QByteArray& body) {
            QNetworkRequest request(QUrl(m_run->env.addresses().production + path));
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
            QNetworkReply* reply = network.sendCustomRequest(request, "PUT", body);
            QSignalSpy finished(reply, &QNetworkReply::finished);
            finished.wait(kmt::test::widenedMs(5000));
            reply->deleteLater();
            return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        const QString update = QString::fromLatin1(PrintConfigRepository::updateListPrintConfigPath);
        QCOMPARE(put(update, "[]"), 200);
        QCOMPARE(put(update, R"({"id":7001})"), 400);
        QCOMPARE(put(update, R"([{"id":7001}])"), 400);
        QCOMPARE(put(QStringLiteral("/api/client/page/config/update-display_config"), "[]"), 400);
    }
};

QTEST_GUILESS_MAIN(TestPrintSampleShop)
#include "tst_print_sample_shop.moc"
