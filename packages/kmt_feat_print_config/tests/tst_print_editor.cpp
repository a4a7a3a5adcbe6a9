// The template editor against the fake server and the real template box: which type it edits,
// what a save sends (exactly the changed rows, once), what it stores, the row sheet's writes, a
// refused or offline save, and the example order of the preview.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/adjust_model/adjust_model_ctrl.h"
#include "kmt_feat_print_config/feat/config_print/models/print_codes.h"
#include "kmt_feat_print_config/feat/config_print/repository/print_config_repository.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer_local_model/function_print.h"
#include "recording_built_in_printer.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
using namespace kmt::print;
using kmt::test::FakeReply;

namespace {

// Tests the template editor's controller directly, without a page around it. init builds an app
// fixture with a fake server and seeds the template rows, and makeEditor hands those services to a
// started editor. A test edits rows by the tick or by the row's sheet, saves and waits, then
// compares up to three places: the editor's own rows, the body of the request and the rows read
// back from the store. Keeping the three apart shows when an edit takes effect and where it stops.
constexpr qint64 kEditorCompany = 2001;
const QString kEditorPut = QString::fromLatin1(PrintConfigRepository::updateListPrintConfigPath);

// The body of a save is a JSON array with one object per changed row. A body that is empty or no
// array gives an empty array, so the size checks that follow fail cleanly.
QJsonArray sentRows(const kmt::test::RecordedRequest& request) {
    return QJsonDocument::fromJson(request.body).array();
}

} // namespace

// init and cleanup run around each data row, so rows stored or requests sent by one case are not
// seen by the next.
class TestPrintEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::AppFixture> m_app;
    // The settings hold a plain pointer to it, so it is released after them.
    std::unique_ptr<RecordingBuiltInPrinter> m_builtIn;
    std::unique_ptr<PrintSetting> m_setting;
    // Asked through hasNetwork whenever the editor needs to know, not copied when the editor is
    // built. init sets it back to false, so offlineSave does not affect later tests.
    bool m_noNetwork = false;

    // Builds an editor over the shared settings and starts it. The feedback is set before onInit,
    // so that a message from the start would be recorded too. The caller owns the editor, and a
    // second one made later starts from what the first has stored, which hourOnlySendsNoRow uses.
    std::unique_ptr<AdjustModelCtrlImp> makeEditor(int type = 1) {
        AdjustModelCtrlImp::Services s;
        s.request = &m_app->request;
        s.appBox = &m_app->appBox;
        s.printSetting = m_setting.get();
        s.hasNetwork = [this] { return !m_noNetwork; };
        auto editor = std::make_unique<AdjustModelCtrlImp>(s, type);
        editor->setFeedback(&m_app->feedback);
        editor->onInit();
        return editor;
    }

    // The index of the first row with this code, or -1. The same index serves listPrintConfig(),
    // rows() and the calls that edit a row.
    static int rowOf(const AdjustModelCtrl& editor, const char* code) {
        for (int i = 0; i < editor.listPrintConfig().size(); ++i)
            if (editor.listPrintConfig().at(i).code() == QLatin1String(code))
                return i;
        return -1;
    }

    // Goes through a fresh repository, so it shows what was saved and not what an editor holds. A
    // failed read gives an empty list.
    QList<LastPrintConfig> stored(int type) const {
        return SettingPrintDBRepository(m_setting.get())
            .getSettingPrint(type)
            .data.value_or(QList<LastPrintConfig>{});
    }

    // Returns a reference into the list it was given, so with a temporary such as stored(1) the
    // value has to be read in the same expression, as the callers do. An unknown code gives a
    // shared default detail, and a row that is found must have its detail set.
    static const LastPrintConfigDetail& detailOf(const QList<LastPrintConfig>& rows, const char* code) {
        for (const LastPrintConfig& row : rows)
            if (row.code() == QLatin1String(code))
                return *row.lastPrintConfigDetail;
        static const LastPrintConfigDetail none;
        return none;
    }

    // Saves and waits until the save ended (at once when nothing goes to the server).
    void saveAndWait(AdjustModelCtrlImp& editor) {
        // The call returns before the server has answered. The poll runs the event loop, which is
        // what lets the reply arrive and saving() drop.
        editor.savePrintSetting();
        QTRY_VERIFY(!editor.saving());
    }

    QStringList snackBars() const {
        QStringList out;
        for (const auto& call : m_app->feedback.callsOf(QStringLiteral("snackBar")))
            out << call.text;
        return out;
    }

private Q_SLOTS:
    // No translation is installed in this test, so titles are compared with their keys, such as
    // "config_printerSettingDone".
    void initTestCase() { KMT_TEST_INIT(); }

    // The company is set before initPrint and again given to initSettingPrint, which puts its
    // template rows in place. The fake server accepts a save unless a test registers another
    // reply.
    void init() {
        m_app = std::make_unique<kmt::test::AppFixture>();
        m_builtIn = std::make_unique<RecordingBuiltInPrinter>();
        m_builtIn->answer = RecordingBuiltInPrinter::Answer::Absent;
        PrintSetting::Services s;
        s.store = &m_app->store;
        s.appBox = &m_app->appBox;
        s.appInfor = &m_app->appInfor;
        s.request = &m_app->request;
        s.builtInPrinter = m_builtIn.get();
        m_setting = std::make_unique<PrintSetting>(s);
        m_app->appInfor.lastCompany.id = kEditorCompany;
        test::await(m_setting->initPrint());
        SettingPrintDBRepository(m_setting.get()).initSettingPrint(kEditorCompany);
        m_app->server.on("PUT", kEditorPut, FakeReply::json(200, test::accepted()));
        m_noNetwork = false;
    }

    // The settings go first because they point to both the built-in printer and the fixture.
    void cleanup() {
        m_setting.reset();
        m_builtIn.reset();
        m_app.reset();
    }

    // The route's argument picks the type: none, a text or a fraction edit the payment receipt;
    // 0 to 4 their own template; another integer an empty list under an empty title.
    void routeArgument_data() {
        // The kind of the value counts, not just what it reads as: the number 0 edits type 0,
        // while the text "0" is not converted and falls back to type 1, as 0.5 does.
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("none") << QVariantMap{} << 1 << "config_printerSettingDone";
        QTest::newRow("text") << QVariantMap{{"type", "0"}} << 1 << "config_printerSettingDone";
        QTest::newRow("fraction") << QVariantMap{{"type", 0.5}} << 1 << "config_printerSettingDone";
        QTest::newRow("0") << QVariantMap{{"type", 0}} << 0 << "config_printerSettingNewly";
        QTest::newRow("1") << QVariantMap{{"type", 1}} << 1 << "config_printerSettingDone";
        QTest::newRow("2") << QVariantMap{{"type", 2}} << 2 << "config_printerSettingProcessing";
        QTest::newRow("3") << QVariantMap{{"type", 3}} << 3 << "config_printerSettingCancel";
        QTest::newRow("4") << QVariantMap{{"type", 4}} << 4 << "config_printerSettingServe";
        QTest::newRow("7") << QVariantMap{{"type", 7}} << 7 << "";
    }
    void routeArgument() {
        QFETCH(QVariantMap, args);
        QFETCH(int, type);
        QFETCH(QString, title);
        // The map goes through the same fromArgs that reads a route's arguments, and the editor
        // gets the resulting type.
        auto editor = makeEditor(PrintTemplateArgs::fromArgs(args).type);
        QCOMPARE(editor->typePrint(), type);
        QCOMPARE(editor->title(), title);
        // The rows are the stored ones of that type, in the store's order (the built-in template
        // holds types 0 and 1 only; the kitchen types read their built-in kitchen rows).
        const QList<LastPrintConfig> rows = stored(type);
        QCOMPARE(editor->listPrintConfig().size(), rows.size());
        QCOMPARE(editor->rows()->rowCount(), rows.size());
        // Types 0 and 1 have 29 rows, types 2 to 4 have 7, and type 7 has none.
        QCOMPARE(rows.size(), type < 2 ? 29 : type < 5 ? 7 : 0);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(editor->listPrintConfig().at(i).id, rows.at(i).id);
    }

    // An unticked row and a new font size go out, and nothing else; the box takes them and the
    // type's printable rows leave the unticked one out. A second save sends nothing.
    void putHoldsExactlyTheChangedRows() {
        auto editor = makeEditor();
        const int phone = rowOf(*editor, code::phoneNumber);
        const int title = rowOf(*editor, code::title);
        QVERIFY(phone >= 0 && title >= 0);
        // The tick changes the editor's list at once, whereas the font size below has to pass
        // through the sheet and its confirmation.
        editor->setRowPrint(phone, false);
        QVERIFY(!editor->rows()->at(phone).isPrint);
        editor->openRow(title);
        editor->fontSizeController()->setText(QStringLiteral("26"));
        editor->confirmSheet();
        QCOMPARE(editor->rows()->at(title).fontSize, 26);
        // Before the save the store still has the phone row ticked, so both edits live in the
        // editor alone up to here.
        QVERIFY(stored(1).at(phone).lastPrintConfigDetail->isPrint == 1);

        saveAndWait(*editor);
        const auto puts = m_app->server.requestsTo("PUT", kEditorPut);
        QCOMPARE(puts.size(), 1);
        // The rows come in the template's order. Each carries its settings in a nested "value"
        // object, next to the id, company, name and type.
        const QJsonArray rows = sentRows(puts.first());
        QCOMPARE(rows.size(), 2);
        const LastPrintConfig& phoneRow = editor->listPrintConfig().at(phone);
        QCOMPARE(rows.at(0).toObject().value("id").toInteger(), *phoneRow.id);
        QCOMPARE(rows.at(0).toObject().value("comId").toInteger(), kEditorCompany);
        QCOMPARE(rows.at(0).toObject().value("title").toString(), phoneRow.name);
        QCOMPARE(rows.at(0).toObject().value("type").toInt(), 1);
        QCOMPARE(rows.at(0).toObject().value("value").toObject().value("isPrint").toInt(), 0);
        QCOMPARE(rows.at(0).toObject().value("value").toObject().value("code").toString(),
                 QString::fromLatin1(code::phoneNumber));
        QCOMPARE(rows.at(1).toObject().value("value").toObject().value("fontSize").toInt(), 26);
        QCOMPARE(rows.at(1).toObject().value("value").toObject().value("code").toString(),
                 QString::fromLatin1(code::title));
        // An accepted save says nothing; a message is expected for a failed one, as refusedPut
        // shows.
        QVERIFY(snackBars().isEmpty());

        QCOMPARE(detailOf(stored(1), code::phoneNumber).isPrint, 0);
        QCOMPARE(detailOf(stored(1), code::title).fontSize, 26);
        // The printing side keeps its own lists for a type, split into header and other rows. Both
        // are searched, so the test shows that the save reached them and not just the stored
        // template.
        const auto& printable = m_setting->functionPrint().printerLocalBase(1).listPrintLocal();
        for (const LastPrintConfig& row : printable.listPrint + printable.listHeader)
            QVERIFY(row.code() != QLatin1String(code::phoneNumber));

        // The saved rows are now what later edits are compared with, so this save finds no
        // difference and the count of requests stays at 1.
        saveAndWait(*editor);
        QCOMPARE(m_app->server.requestsTo("PUT", kEditorPut).size(), 1);
    }

    // Only the hour switch changed: no row goes out, the setting is stored.
    void hourOnlySendsNoRow() {
        // The hour switch is a setting of the app and not a template row: it ends up in the app
        // box under its own key and adds nothing to the request.
        auto editor = makeEditor();
        QVERIFY(!editor->isPrintHour());
        editor->setIsPrintHour(true);
        saveAndWait(*editor);
        QCOMPARE(m_app->server.requestsTo("PUT", kEditorPut).size(), 0);
        QCOMPARE(m_app->appBox.get(QString::fromLatin1(app_info::keyOnlyPrintDate)).toBool(), true);
        // The next editor starts from the stored setting.
        QVERIFY(makeEditor()->isPrintHour());
    }

    // The sheet's font size: a cleared or non-numeric text stores 0.
    void fontSizeText_data() {
        // The whole text has to be a number: "1a" gives 0, not 1.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("cleared") << "" << 0;
        QTest::newRow("not a number") << "1a" << 0;
        QTest::newRow("digits") << "30" << 30;
    }
    void fontSizeText() {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        auto editor = makeEditor();
        const int row = rowOf(*editor, code::storeName);
        editor->openRow(row);
        // The sheet opens with the row's present size, so a changed value in the request comes
        // from the text set below.
        QCOMPARE(editor->fontSizeController()->text(), QStringLiteral("22"));
        editor->fontSizeController()->setText(typed);
        editor->confirmSheet();
        // Confirming also closes the sheet; -1 means that no row is being edited.
        QCOMPARE(editor->editingRow(), -1);
        saveAndWait(*editor);
        // value(0) gives an empty request if none was sent, so the size check below reports it
        // instead of a crash.
        const QJsonArray rows = sentRows(m_app->server.requestsTo("PUT", kEditorPut).value(0));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toObject().value("value").toObject().value("fontSize").toInt(), stored);
        // The fetched column is also called stored and hides the helper, hence this->.
        QCOMPARE(detailOf(this->stored(1), code::storeName).fontSize, stored);
    }

    // Bold toggled, then the sheet dismissed: the row keeps the new bold, and a save sends it;
    // the other settings typed in the sheet are dropped.
    void boldSurvivesADismissedSheet() {
        // Separates the setting that is written as soon as it is touched from those that wait for
        // the confirmation. Bold goes straight to the row; alignment, size and content stay in the
        // sheet until confirmSheet.
        auto editor = makeEditor();
        const int row = rowOf(*editor, code::storeName);
        editor->openRow(row);
        QVERIFY(editor->sheetBold());
        editor->setSheetBold(false);
        editor->setSheetAlign(2);
        editor->fontSizeController()->setText(QStringLiteral("40"));
        editor->contentController()->setText(QStringLiteral("QUÁN MỚI"));
        editor->dismissSheet();
        const LastPrintConfigDetail& d = *editor->listPrintConfig().at(row).lastPrintConfigDetail;
        QCOMPARE(d.isBold, 0);
        // The row still has its own alignment 1 and size 22, not the 2 and 40 entered in the
        // sheet.
        QCOMPARE(d.alignText, 1);
        QCOMPARE(d.fontSize, 22);
        saveAndWait(*editor);
        const QJsonArray rows = sentRows(m_app->server.requestsTo("PUT", kEditorPut).value(0));
        QCOMPARE(rows.size(), 1);
        // A changed row goes out with its other settings as well, so the untouched size 22 can be
        // read here beside the new bold.
        const QJsonObject value = rows.at(0).toObject().value("value").toObject();
        QCOMPARE(value.value("isBold").toInt(), 0);
        QCOMPARE(value.value("fontSize").toInt(), 22);
    }

    // A confirmed sheet writes alignment, bold and the content of an editable row; a row that is
    // not editable keeps its content whatever the field holds.
    void confirmedSheet() {
        // Two rows take the same steps with different results: the store name accepts a new
        // content, while the time row is not editable and has to ignore the field even when the
        // sheet is confirmed.
        auto editor = makeEditor();
        const int store = rowOf(*editor, code::storeName);
        editor->openRow(store);
        QVERIFY(editor->sheetEditable());
        QVERIFY(editor->sheetStoreName());
        QVERIFY(!editor->sheetIsBody());
        editor->setSheetAlign(0);
        editor->contentController()->setText(QStringLiteral("QUÁN#MỚI"));
        editor->confirmSheet();
        QCOMPARE(editor->listPrintConfig().at(store).lastPrintConfigDetail->alignText, 0);
        // The "#" stays in the content exactly as typed.
        QCOMPARE(editor->rows()->at(store).content, QStringLiteral("QUÁN#MỚI"));

        const int time = rowOf(*editor, code::invTime);
        QVERIFY(editor->rows()->at(time).isInvTime);
        // A copy, taken before the sheet opens, so it cannot change along with the row.
        const QString before = editor->listPrintConfig().at(time).lastPrintConfigDetail->content;
        editor->openRow(time);
        QVERIFY(!editor->sheetEditable());
        editor->contentController()->setText(QStringLiteral("không dùng"));
        editor->confirmSheet();
        QCOMPARE(editor->listPrintConfig().at(time).lastPrintConfigDetail->content, before);
    }

    // The server refuses: its reason shows, and the rows are stored all the same.
    void refusedPut_data() {
        // In the second row the reason is empty. The generic text has to show then, and not the
        // "ignored" message that the refusal also carries.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a reason") << "Mẫu in không hợp lệ"
                                  << "Mẫu in không hợp lệ";
        QTest::newRow("no reason: the generic text") << ""
                                                     << "error_errorInternalServer";
    }
    void refusedPut() {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        // The refusal comes with HTTP status 200, so it is the content of the reply that makes the
        // save fail, not the status.
        m_app->server.on(
            "PUT", kEditorPut,
            FakeReply::json(200, test::refused(reason, {test::message("x", QStringLiteral("ignored"))})));
        auto editor = makeEditor();
        const int phone = rowOf(*editor, code::phoneNumber);
        editor->setRowPrint(phone, false);
        saveAndWait(*editor);
        QCOMPARE(m_app->server.requestsTo("PUT", kEditorPut).size(), 1);
        const auto shownCalls = m_app->feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(shownCalls.size(), 1);
        QCOMPARE(shownCalls.first().isSuccess, std::optional<bool>(false));
        // Both sides go through tr, so the check holds whether the feedback got a key or a text
        // that is already translated.
        QCOMPARE(kmt::tr(shownCalls.first().text), kmt::tr(shown));
        // The refusal does not undo the edit on the device: the row is stored as unticked although
        // the server did not take it.
        QCOMPARE(detailOf(stored(1), code::phoneNumber).isPrint, 0);
    }

    // Without a network: the hour is stored, nothing is sent or stored, and nothing is said.
    void offlineSave() {
        // Two changes are made in one save and fare differently: the hour switch is written
        // without a network, while the unticked row is neither sent nor stored.
        m_noNetwork = true;
        auto editor = makeEditor();
        editor->setIsPrintHour(true);
        editor->setRowPrint(rowOf(*editor, code::phoneNumber), false);
        saveAndWait(*editor);
        QCOMPARE(m_app->server.requestsTo("PUT", kEditorPut).size(), 0);
        QCOMPARE(m_app->appBox.get(QString::fromLatin1(app_info::keyOnlyPrintDate)).toBool(), true);
        // Still ticked in the store, so an editor opened later would show the row as it was
        // before.
        QCOMPARE(detailOf(stored(1), code::phoneNumber).isPrint, 1);
        QCOMPARE(m_app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 0);
        QCOMPARE(m_app->feedback.callsOf(QStringLiteral("snackBar")).size(), 0);
    }

    // One save at a time: a second tap while the first is on its way sends nothing more.
    void oneSaveAtATime() {
        // The delayed reply keeps the first save pending while the second is tried.
        m_app->server.on("PUT", kEditorPut, FakeReply::json(200, test::accepted(), 300));
        auto editor = makeEditor();
        editor->setRowPrint(rowOf(*editor, code::phoneNumber), false);
        editor->savePrintSetting();
        // The flag is already up when the call returns, before the event loop runs, so there is no
        // gap in which a second tap could start another save.
        QVERIFY(editor->saving());
        QVERIFY(editor->isLoadingOverlay());
        editor->savePrintSetting();
        QTRY_VERIFY(!editor->saving());
        // Counted after the save has ended, so a request queued behind the first would have had
        // time to show up.
        QCOMPARE(m_app->server.requestsTo("PUT", kEditorPut).size(), 1);
        QVERIFY(!editor->isLoadingOverlay());
    }

    // The preview's example: the values as set, the walk-in customer, three lines, no id.
    void exampleOrder() {
        // The order is made by a static function, so no editor is needed. It has no id, since it
        // stands for no order on the server.
        const OrderModelMB order = AdjustModelCtrlImp::printExample();
        QCOMPARE(order.code.value_or(QString()), QStringLiteral("000000001"));
        // The expected name passes through tr as well, so the check does not depend on a
        // translation being installed.
        QCOMPARE(order.customerName, kmt::tr(QStringLiteral("configPrint_buyerDefault")));
        QVERIFY(!order.id);
        QCOMPARE(order.totalAmount, 10070000.0);
        QCOMPARE(order.discountAmount, 40000.0);
        QCOMPARE(order.taxAuthorityCode, QStringLiteral("M2-22-JDNED-97465381758"));
        QCOMPARE(order.areaUnitName, QStringLiteral("Bàn 1"));
        QVERIFY(order.payment);
        QCOMPARE(order.payment->refund, 30000.0);
        QCOMPARE(order.payment->amount, 11000000.0);
        QCOMPARE(order.payment->paymentMethod.value_or(QString()), QStringLiteral("Tiền mặt"));
        // A missing product list becomes an empty one, and the size check then fails before a line
        // is read by index.
        const QList<OrderProductMB> lines = order.products.value_or(QList<OrderProductMB>{});
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).unit.value_or(QString()), QStringLiteral("Cái"));
        QCOMPARE(lines.at(1).discountAmount, 10000.0);
        QCOMPARE(lines.at(2).productName, QStringLiteral("Tôm hùm Alaska"));
        QCOMPARE(lines.at(2).vatAmount, 900000.0);
        // The cast gives both sides of the comparison the same 64-bit type, which QCOMPARE needs.
        QCOMPARE(lines.at(2).productProductUnitId, qint64(3));
    }
};

// Supplies main() for this test; the .moc include after it is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_MAIN(TestPrintEditor)
#include "tst_print_editor.moc"
