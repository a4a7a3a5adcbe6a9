// The print settings and the template box: start-up, the load of the company's templates from a
// server on loopback (or none), the reads by print type, the local writes and the per-type sets,
// over a real SQLite store.

#include "kmt_core/app_info/app_info.h"
#include "kmt_feat_print_config/feat/config_print/repository/print_config_repository.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/printer/print_keys.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer_local_model/function_print.h"
#include "kmt_shared_dep/config/app_config.h"
#include "recording_built_in_printer.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::print;

namespace {

constexpr qint64 kStoreCompany = 2001;

QString storePath(qint64 companyId) {
    return PrintConfigRepository::urlGetPrintConfig(companyId);
}

QJsonObject storeRow(qint64 id, qint64 comId, int type, const QString& code, int position, int isBody = 0,
                     const QString& content = {}) {
    return {{"id", id},
            {"comId", comId},
            {"title", code},
            {"type", type},
            {"value", QJsonObject{{"code", code},
                                  {"content", content},
                                  {"fontSize", 18},
                                  {"alignText", 0},
                                  {"isBold", 0},
                                  {"isPrint", 1},
                                  {"isHeader", isBody ? 0 : 1},
                                  {"isEditable", 1},
                                  {"isBody", isBody},
                                  {"position", position}}}};
}

QByteArray storeJson(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

test::FakeReply storeReply(int status, const QByteArray& body) {
    return body.startsWith('{') ? test::FakeReply::json(status, QJsonDocument::fromJson(body).object())
                                : test::FakeReply::raw(status, body);
}

QJsonObject storeRefusal() {
    QJsonObject refusal = test::refused("Lỗi", {test::message("ERR", "Không tìm thấy")});
    // Rows beside a refusal: none of them may be stored.
    refusal.insert("data", QJsonArray{storeRow(1, kStoreCompany, 0, "Title", 1)});
    return refusal;
}

QStringList codesOf(const QList<LastPrintConfig>& rows) {
    QStringList out;
    for (const LastPrintConfig& row : rows)
        out.append(row.code());
    return out;
}

QList<qint64> idsOf(const QList<LastPrintConfig>& rows) {
    QList<qint64> out;
    for (const LastPrintConfig& row : rows)
        out.append(row.id.value_or(-1));
    return out;
}

QCoro::Task<QString> storeFailureOf(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const RequestError& e) {
        co_return QStringLiteral("RequestError ") + QString::number(int(e.kind()));
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

} // namespace

class TestPrintTemplateStore : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MapTranslator> m_texts;
    std::unique_ptr<test::AppFixture> m_app;
    std::unique_ptr<AppConfig> m_appConfig;
    std::unique_ptr<RecordingBuiltInPrinter> m_printer;
    std::unique_ptr<PrintSetting> m_setting;

    PrintSetting::Services services() {
        PrintSetting::Services s;
        s.store = &m_app->store;
        s.appBox = &m_app->appBox;
        s.appInfor = &m_app->appInfor;
        s.request = &m_app->request;
        s.appConfig = m_appConfig.get();
        s.builtInPrinter = m_printer.get();
        return s;
    }

    SettingPrintDBRepository repository() const { return SettingPrintDBRepository(m_setting.get()); }

    QList<LastPrintConfig> rows() const { return repository().allRows(); }

    void setCompany(qint64 id) { m_app->appInfor.lastCompany.id = id; }

    // The box holding the given server rows, as after a load.
    void storeRows(const QJsonArray& json) {
        QList<PrintConfigResponse> list;
        for (const QJsonValue& row : json)
            list.append(PrintConfigResponse::fromJson(row.toObject()));
        test::await(repository().replaceSettingPrintLocal(list));
    }

    QString loadTemplates() { return test::await(storeFailureOf(m_setting->initPrintConfig())); }

private slots:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        m_texts = std::make_unique<test::MapTranslator>(QHash<QString, QString>{
            {"label_appName", "Tallyra"}, {"label_errorCode", "Mã lỗi :"}, {"label_success", "Thành công!"}});
        m_app = std::make_unique<test::AppFixture>();
        m_appConfig = std::make_unique<AppConfig>();
        m_printer = std::make_unique<RecordingBuiltInPrinter>();
        m_setting = std::make_unique<PrintSetting>(services());
        setCompany(kStoreCompany);
        test::await(m_setting->initPrint());
    }

    void cleanup() {
        m_setting.reset();
        m_printer.reset();
        m_appConfig.reset();
        m_app.reset();
        m_texts.reset();
    }

    // Start-up asks the built-in printer once; no answer counts as none. The box is named after
    // the translated application name and is open afterwards.
    void startUp_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("present");
        QTest::newRow("printer answers") << int(RecordingBuiltInPrinter::Answer::Present) << true;
        QTest::newRow("no printer") << int(RecordingBuiltInPrinter::Answer::Absent) << false;
        QTest::newRow("printer fails") << int(RecordingBuiltInPrinter::Answer::Fails) << false;
    }
    void startUp() {
        QFETCH(int, answer);
        QFETCH(bool, present);
        RecordingBuiltInPrinter printer;
        printer.answer = RecordingBuiltInPrinter::Answer(answer);
        PrintSetting::Services s = services();
        s.builtInPrinter = &printer;
        PrintSetting setting(s);
        QVERIFY(!setting.isOpen());
        QVERIFY_THROWS_EXCEPTION(BoxError, setting.templateBox());
        test::await(setting.initPrint());
        QCOMPARE(printer.initCalls, 1);
        QCOMPARE(setting.hasBuiltInPrinter(), present);
        QVERIFY(setting.isOpen());
        QCOMPARE(PrintSetting::boxName(), QStringLiteral("LastPrintConfigAdapterTallyra"));
        QCOMPARE(setting.templateBox().name(), QStringLiteral("LastPrintConfigAdapterTallyra"));
        QVERIFY(m_app->store.isAdapterRegistered(52));
        QVERIFY(m_app->store.isAdapterRegistered(53));
        QVERIFY(printer.calls.isEmpty());
    }

    // A start without initPrint: the load opens the box itself and never asks the printer.
    void loadWithoutStartUpOpensTheBox() {
        RecordingBuiltInPrinter printer;
        PrintSetting::Services s = services();
        s.builtInPrinter = &printer;
        PrintSetting setting(s);
        m_appConfig->setIsOffline(true);
        test::await(setting.initPrintConfig());
        QVERIFY(setting.isOpen());
        QCOMPARE(printer.initCalls, 0);
        QCOMPARE(SettingPrintDBRepository(&setting).allRows().size(), 58);
    }

    // Offline with an empty box: the 58 built-in rows of the last company, keys 0 to 57, and no
    // request; no row of types 2 to 4.
    void offlineEmptyBoxTakesBuiltIn() {
        m_appConfig->setIsOffline(true);
        QCOMPARE(loadTemplates(), QString());
        QVERIFY(m_app->server.requests().isEmpty());
        const QList<LastPrintConfig> stored = rows();
        QCOMPARE(stored.size(), 58);
        for (int i = 0; i < stored.size(); ++i) {
            QCOMPARE(stored.at(i).id, std::optional<qint64>(i));
            QCOMPARE(stored.at(i).comId, kStoreCompany);
        }
        // The kitchen types have no rows in the box; a read gives their built-in rows, keys 58 on.
        for (int type : {2, 3, 4}) {
            QVERIFY(!repository().holdsRowsOf(type));
            const QList<LastPrintConfig> kitchen = repository().getSettingPrint(type).dataOrThrow();
            QCOMPARE(codesOf(kitchen), (QStringList{"Title", "InvTime", "Area", "CustomerName", "Description",
                                                    "ProductName", "ProductUnit"}));
            for (const LastPrintConfig& row : kitchen) {
                QCOMPARE(row.type, std::optional<int>(type));
                QCOMPARE(row.comId, kStoreCompany);
                QVERIFY(row.id >= 58 + 7 * (type - 2) && row.id < 58 + 7 * (type - 1));
            }
        }
        QCOMPARE(rows().size(), 58);
        QVERIFY(repository().holdsRowsOf(0));
        QCOMPARE(repository().getSettingPrint(0).dataOrThrow().size(), 29);
        // Without a company the rows are company 0's.
        setCompany(0);
        m_app->appInfor.lastCompany.id.reset();
        repository().dbClear();
        QCOMPARE(loadTemplates(), QString());
        QCOMPARE(rows().first().comId, 0);
    }

    // Online: the server's rows replace the box's, types the server has none of included; the
    // request asks for every type of the company.
    void serverRowsReplaceTheBox() {
        m_appConfig->setIsOffline(true);
        loadTemplates();
        m_appConfig->setIsOffline(false);
        m_app->server.on(
            "GET", storePath(kStoreCompany),
            test::FakeReply::json(200, test::acceptedPage({storeRow(900, kStoreCompany, 0, "Title", 1),
                                                           storeRow(901, kStoreCompany, 1, "Title", 1)})));
        QCOMPARE(loadTemplates(), QString());
        const auto sent = m_app->server.requestsTo("GET", storePath(kStoreCompany));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().rawQuery, QStringLiteral("type=-1"));
        QCOMPARE(idsOf(rows()), (QList<qint64>{900, 901}));
        QCOMPARE(rows().first().name, QStringLiteral("Title"));
    }

    // The import's order: by position, then by type; of two "PortalLink" rows the later one
    // gives "portal_link".
    void portalLinkOfTheLastImportedRow_data() {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<QString>("link");
        QTest::newRow("higher position wins")
            << QJsonArray{storeRow(1, kStoreCompany, 1, "PortalLink", 9, 0, "https://b.vn"),
                          storeRow(2, kStoreCompany, 0, "PortalLink", 3, 0, "https://a.vn")}
            << "https://b.vn";
        QTest::newRow("equal positions: higher type wins")
            << QJsonArray{storeRow(1, kStoreCompany, 1, "PortalLink", 5, 0, "https://type1.vn"),
                          storeRow(2, kStoreCompany, 0, "PortalLink", 5, 0, "https://type0.vn")}
            << "https://type1.vn";
        QTest::newRow("equal position and type: later in the reply wins")
            << QJsonArray{storeRow(1, kStoreCompany, 1, "PortalLink", 5, 0, "https://first.vn"),
                          storeRow(2, kStoreCompany, 1, "PortalLink", 5, 0, "https://second.vn")}
            << "https://second.vn";
    }
    void portalLinkOfTheLastImportedRow() {
        QFETCH(QJsonArray, list);
        QFETCH(QString, link);
        m_app->server.on("GET", storePath(kStoreCompany),
                         test::FakeReply::json(200, test::acceptedPage(list)));
        QCOMPARE(loadTemplates(), QString());
        QCOMPARE(m_app->appBox.get(QString::fromLatin1(keys::portalLink)).toString(), link);
        QCOMPARE(rows().size(), 2);
    }

    // An empty list, a refusal (even one with rows) or no answer: the box keeps the company's rows
    // and "portal_link" stays.
    void noRowsFromTheServerKeepTheBox_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty list") << 200 << storeJson(test::acceptedPage({}));
        QTest::newRow("refused") << 200 << storeJson(storeRefusal());
        QTest::newRow("server error without envelope") << 502 << QByteArray("Bad gateway");
        QTest::newRow("failure envelope") << 500 << storeJson(storeRefusal());
    }
    void noRowsFromTheServerKeepTheBox() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        storeRows({storeRow(70, kStoreCompany, 1, "PortalLink", 2, 0, "https://kept.vn")});
        m_app->server.on("GET", storePath(kStoreCompany), storeReply(status, body));
        QCOMPARE(loadTemplates(), QString());
        QCOMPARE(idsOf(rows()), QList<qint64>{70});
        QCOMPARE(m_app->appBox.get(QString::fromLatin1(keys::portalLink)).toString(),
                 QStringLiteral("https://kept.vn"));
    }

    // A reply that does not read counts as none: the box keeps its rows (or takes the built-in
    // template when empty), then the failure goes to the caller to be shown.
    void unreadableReplyKeepsTheBoxAndIsReported_data() {
        QTest::addColumn<bool>("boxHadRows");
        QTest::newRow("box with rows") << true;
        QTest::newRow("empty box") << false;
    }
    void unreadableReplyKeepsTheBoxAndIsReported() {
        QFETCH(bool, boxHadRows);
        if (boxHadRows)
            storeRows({storeRow(70, kStoreCompany, 1, "Title", 2)});
        QJsonObject broken = storeRow(71, kStoreCompany, 1, "Title", 1);
        broken.remove("comId");
        m_app->server.on("GET", storePath(kStoreCompany),
                         test::FakeReply::json(
                             200, test::acceptedPage({storeRow(72, kStoreCompany, 0, "Title", 1), broken})));
        QCOMPARE(loadTemplates(), QStringLiteral("RequestError %1").arg(int(RequestError::Kind::Decode)));
        if (boxHadRows)
            QCOMPARE(idsOf(rows()), QList<qint64>{70});
        else
            QCOMPARE(rows().size(), 58);
    }

    // Rows the box holds stay when the server gives none for the current company (offline, an
    // empty list, a refusal, no answer), another company's rows too: only an empty box gets the
    // built-in template.
    void heldRowsStayWhenTheServerGivesNone_data() {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("offline") << true << 200 << storeJson(test::acceptedPage({}));
        QTest::newRow("empty list") << false << 200 << storeJson(test::acceptedPage({}));
        QTest::newRow("refused") << false << 200 << storeJson(storeRefusal());
        QTest::newRow("no answer") << false << 503 << QByteArray("down");
    }
    void heldRowsStayWhenTheServerGivesNone() {
        QFETCH(bool, offline);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        storeRows({storeRow(80, 2002, 1, "Title", 1, 0, "CỬA HÀNG KHÁC")});
        m_appConfig->setIsOffline(offline);
        m_app->server.on("GET", storePath(kStoreCompany), storeReply(status, body));
        QCOMPARE(loadTemplates(), QString());
        QCOMPARE(idsOf(rows()), QList<qint64>{80});
        QCOMPARE(rows().first().comId, 2002);
        QCOMPARE(repository().getSettingPrint(1).dataOrThrow().first().lastPrintConfigDetail->content,
                 QStringLiteral("CỬA HÀNG KHÁC"));
        QVERIFY(!m_app->appBox.containsKey(QString::fromLatin1(keys::portalLink)));
    }

    // A load that started first but answered after a newer one leaves the newer one's rows.
    void olderReplyNeverOverwritesNewer() {
        m_app->server.on(
            "GET", storePath(kStoreCompany),
            test::FakeReply::json(200, test::acceptedPage({storeRow(1, kStoreCompany, 0, "Title", 1)}), 800));
        m_app->server.on("GET", storePath(2002),
                         test::FakeReply::json(200, test::acceptedPage({storeRow(2, 2002, 0, "Title", 1)})));
        // Started now, answered 800 ms later.
        QCoro::Task<QString> older = storeFailureOf(m_setting->initPrintConfig());
        QVERIFY(m_app->server.waitForRequests(1));
        setCompany(2002);
        QCOMPARE(loadTemplates(), QString());
        QCOMPARE(idsOf(rows()), QList<qint64>{2});
        QCOMPARE(test::await(std::move(older)), QString());
        // One template request each (the newer load also starts the offline copy's own requests).
        QCOMPARE(m_app->server.requestsTo("GET", storePath(kStoreCompany)).size(), 1);
        QCOMPARE(m_app->server.requestsTo("GET", storePath(2002)).size(), 1);
        // The older reply came last and changed nothing.
        QCOMPARE(idsOf(rows()), QList<qint64>{2});
        QCOMPARE(rows().first().comId, 2002);
    }

    // Types 2, 3 and 4 keep only their seven codes; rows of other types are not read.
    void kitchenTypesKeepSevenCodes() {
        QJsonArray list;
        qint64 id = 100;
        const char* codeList[] = {"StoreName",    "Title",       "InvTime", "Area",
                                  "CustomerName", "Description", "Footer",  "ProductName",
                                  "ProductUnit",  "ProductVat",  "QrSearch"};
        for (const char* code : codeList) {
            list.append(storeRow(id, kStoreCompany, 2, QLatin1String(code), int(id % 7),
                                 QLatin1String(code).startsWith(QLatin1String("Product")) ? 1 : 0));
            ++id;
        }
        list.append(storeRow(id++, kStoreCompany, 0, "Title", 1));
        storeRows(list);
        QStringList codes = codesOf(repository().getSettingPrint(2).dataOrThrow());
        codes.sort();
        QCOMPARE(codes, (QStringList{"Area", "CustomerName", "Description", "InvTime", "ProductName",
                                     "ProductUnit", "Title"}));
        QCOMPARE(codesOf(repository().getSettingPrint(0).dataOrThrow()), QStringList{"Title"});
        // The reduction alone: other types and none keep the list; rows without settings go.
        QList<LastPrintConfig> bare{LastPrintConfig{}};
        QCOMPARE(SettingPrintDBRepository::filterListPrintConfig(bare, 3).size(), 0);
        QCOMPARE(SettingPrintDBRepository::filterListPrintConfig(bare, 1).size(), 1);
        QCOMPARE(SettingPrintDBRepository::filterListPrintConfig(bare, std::nullopt).size(), 1);
    }

    // Without a type: every row of every type by isBody, then position; ties stay in key order.
    void allTypesByBodyThenPosition() {
        storeRows({storeRow(30, kStoreCompany, 1, "ProductName", 1, 1),
                   storeRow(20, kStoreCompany, 0, "Title", 2), storeRow(10, kStoreCompany, 1, "Title", 2),
                   storeRow(40, kStoreCompany, 0, "StoreName", 1),
                   storeRow(5, kStoreCompany, 0, "ProductName", 1, 1)});
        QCOMPARE(idsOf(repository().getSettingPrint().dataOrThrow()), (QList<qint64>{40, 10, 20, 5, 30}));
        QCOMPARE(idsOf(repository().getSettingPrint(0).dataOrThrow()), (QList<qint64>{40, 20, 5}));
    }

    // A row without settings, or without isBody or position, fails the read with the box's
    // failure envelope.
    void unreadableRowsFailTheRead_data() {
        QTest::addColumn<int>("what");
        QTest::newRow("no settings") << 0;
        QTest::newRow("no isBody") << 1;
        QTest::newRow("no position") << 2;
    }
    void unreadableRowsFailTheRead() {
        QFETCH(int, what);
        LastPrintConfig row =
            PrintConfigResponse::fromJson(storeRow(5, kStoreCompany, 0, "Title", 1)).mapToLastPrintConfig();
        if (what == 0)
            row.lastPrintConfigDetail.reset();
        else if (what == 1)
            row.lastPrintConfigDetail->isBody.reset();
        else
            row.lastPrintConfigDetail->position.reset();
        repository().updateSettingPrint({row});
        const auto answer = repository().getSettingPrint(0);
        QCOMPARE(answer.status, 5);
        QVERIFY2(answer.message.startsWith(QStringLiteral("Mã lỗi :")), qPrintable(answer.message));
        QVERIFY_THROWS_EXCEPTION(ResponseRefused, answer.dataOrThrow());
    }

    // The editor's local save writes each row under its id, all or none.
    void localSaveWritesEveryRowOrNone() {
        m_appConfig->setIsOffline(true);
        loadTemplates();
        QList<LastPrintConfig> type0 = repository().getSettingPrint(0).dataOrThrow();
        type0[0].lastPrintConfigDetail->content = QStringLiteral("CỬA HÀNG MỚI");
        repository().updateSettingPrint({type0[0]});
        QCOMPARE(repository().getSettingPrint(0).dataOrThrow().first().lastPrintConfigDetail->content,
                 QStringLiteral("CỬA HÀNG MỚI"));

        LastPrintConfig withoutId = type0[1];
        withoutId.id.reset();
        type0[0].lastPrintConfigDetail->content = QStringLiteral("KHÔNG LƯU");
        QVERIFY_THROWS_EXCEPTION(BoxError, repository().updateSettingPrint({type0[0], withoutId}));
        QCOMPARE(repository().getSettingPrint(0).dataOrThrow().first().lastPrintConfigDetail->content,
                 QStringLiteral("CỬA HÀNG MỚI"));
        QCOMPARE(rows().size(), 58);
    }

    // The per-type sets of the built-in template: the provisional bill and the receipt print the
    // same rows; the note and the unit column do not print; 7 reads as the receipt.
    void perTypeSets() {
        m_appConfig->setIsOffline(true);
        loadTemplates();
        FunctionPrint& sets = m_setting->functionPrint();
        const ListPrintLocalModel& bill = sets.printerLocalTemporary.listPrintLocal();
        const ListPrintLocalModel& receipt = sets.printerLocalPayment.listPrintLocal();
        QCOMPARE(bill.listPrint.size(), 27);
        QCOMPARE(codesOf(bill.listPrint), codesOf(receipt.listPrint));
        QVERIFY(!codesOf(bill.listPrint).contains("Description"));
        QVERIFY(!codesOf(bill.listPrint).contains("ProductUnit"));
        QCOMPARE(codesOf(bill.listHeader),
                 (QStringList{"StoreName", "PhoneNumber", "StoreAddress", "Title", "InvTime",
                              "TaxAuthorityCode", "CustomerName", "CustomerTax", "CustomerCitizenID"}));
        QCOMPARE(bill.listOther.size(), 27 - 9);
        QCOMPARE(codesOf(bill.listOther).last(), QStringLiteral("ProductTotalAmount"));
        QVERIFY(sets.printerLocalProcessing.listPrintLocal().listPrint.isEmpty());
        sets.typePrint = 7;
        QCOMPARE(&sets.printerLocalBasecurrent(), &sets.printerLocalPayment);
        sets.typePrint = 3;
        QCOMPARE(&sets.printerLocalBasecurrent(), &sets.printerLocalCancel);

        // The sets are copies: filling one leaves the box alone. A type is rebuilt only when reset.
        sets.printerLocalTemporary.setupModel({});
        QList<LastPrintConfig> type0 = repository().getSettingPrint(0).dataOrThrow();
        type0[21].lastPrintConfigDetail->isPrint = 1; // "Description"
        QCOMPARE(type0[21].code(), QStringLiteral("Description"));
        repository().updateSettingPrint({type0[21]});
        QCOMPARE(sets.printerLocalTemporary.listPrintLocal().listPrint.size(), 27);
        sets.resetSetting(0);
        QCOMPARE(sets.typePrint, 0);
        QCOMPARE(sets.printerLocalTemporary.listPrintLocal().listPrint.size(), 28);
        QCOMPARE(sets.printerLocalPayment.listPrintLocal().listPrint.size(), 27);
        QStringList seen;
        sets.reSetupData([&](const QList<LastPrintConfig>& rows) { seen = codesOf(rows); });
        QCOMPARE(seen.size(), 29);
    }

    // The current printer: kind, input and name set together; after a print the kind and input
    // go, the name stays.
    void currentPrinter() {
        QSignalSpy changed(m_setting.get(), &PrintSetting::currentPrinterChanged);
        PrinterConnectionInput input;
        input.address = QStringLiteral("192.168.1.50");
        input.name = QStringLiteral("Máy in quầy");
        m_setting->setCurrentPrinter(PrinterConnectionKind::network, input);
        QCOMPARE(m_setting->currentPrinterType(), std::optional(PrinterConnectionKind::network));
        QCOMPARE(m_setting->currentPrinterInput()->port, 9100);
        QCOMPARE(m_setting->currentPrinterInput()->timeoutMs, 5000);
        QCOMPARE(m_setting->currentPrinterName(), input.name);
        m_setting->clearLastPrinter();
        QVERIFY(!m_setting->currentPrinterType());
        QVERIFY(!m_setting->currentPrinterInput());
        QCOMPARE(m_setting->currentPrinterName(), input.name);
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPrintTemplateStore)
#include "tst_print_template_store.moc"
