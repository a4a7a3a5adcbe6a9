/*
 * Checks the Vietnamese translation table from two sides: the source file, read as XML, and the
 * installed texts, asked for through the program's lookups. initTestCase() reads the file into
 * m_table and m_texts and installs the translations, and the tests after it only read that state.
 * Some tests check the table's form, others compare lookups with the file or with texts written
 * out here. The last one scans the program's own sources for keys the table lacks.
 */
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/translate.h"

#include "support/test_env.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// One message of the file: its id attribute, its source text and its translation, as written
// there, with link placeholders not yet filled in.
struct Entry {
    QString id;
    QString source;
    QString text;
};

// Entries stay in file order and a repeated id is kept, as shape() checks both. An empty `error`
// means the file was read to its end without trouble.
struct Table {
    QList<Entry> entries;
    int contexts = 0;
    QString error;
};

// Pulls the file through a stream reader and acts on start tags only. A message's id and source
// are gathered in `current`, and its translation tag completes the entry, so the source has to
// come before the translation and a message without a translation tag adds no entry. When the file
// cannot be opened or is malformed, the reason is left in `error`; entries read before a malformed
// spot stay in the table.
Table readTable(const QString& path) {
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.error = file.errorString();
        return table;
    }
    QXmlStreamReader xml(&file);
    Entry current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"context") {
            ++table.contexts;
        } else if (xml.name() == u"message") {
            // A fresh entry for each message, so that one without a source does not inherit the
            // source of the message before it.
            current = Entry{xml.attributes().value(QStringLiteral("id")).toString(), {}, {}};
        } else if (xml.name() == u"source") {
            current.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // readElementText() accepts plain text only: a child element inside the translation,
            // such as a plural form, raises a reader error, which ends the loop and reaches
            // `error`.
            current.text = xml.readElementText();
            table.entries.append(current);
        }
    }
    if (xml.hasError())
        table.error = xml.errorString();
    return table;
}

// The support links are filled in from the build settings.
QString deployed(QString text) {
    // The hotline is shown with its spaces but dialled without them: "1900 1234" would become
    // "tel:19001234".
    QString dial = QStringLiteral(TALLYRA_SUPPORT_HOTLINE);
    dial.remove(u' ');
    // The closing @ is part of each placeholder, so the one for the hotline does not match the
    // start of the one for the hotline's link.
    return text
        .replace(QLatin1String("@SUPPORT_COMMUNITY_URL@"), QStringLiteral(TALLYRA_SUPPORT_COMMUNITY_URL))
        .replace(QLatin1String("@SUPPORT_CHAT_URL@"), QStringLiteral(TALLYRA_SUPPORT_CHAT_URL))
        .replace(QLatin1String("@SUPPORT_HOTLINE_URL@"), QStringLiteral("tel:") + dial)
        .replace(QLatin1String("@SUPPORT_HOTLINE@"), QStringLiteral(TALLYRA_SUPPORT_HOTLINE));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is no test itself: it supplies the rows for the slot of the same name without that ending, which
// runs once for each row.
class TestTranslationTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the tests; when a check fails here, Qt Test runs none of them, so they can rely
    // on a table that was read and installed.
    void initTestCase() {
        KMT_TEST_INIT();
        m_table = readTable(QStringLiteral(TALLYRA_TS_SOURCE));
        QVERIFY2(m_table.error.isEmpty(), qPrintable(m_table.error));
        // Inserting an id a second time overwrites the first text. The hash is then smaller than
        // the list, which is how shape() notices a repeated key.
        for (const Entry& e : std::as_const(m_table.entries))
            m_texts.insert(e.id, e.text);
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    // 1,797 keys in 42 groups, each group's keys together and in the table's order.
    void shape() {
        // The sizes add up to 1,797. A key added to or taken from the middle of the table shifts
        // all groups behind it, so the size here has to change with it; a key of the program's own
        // goes after the last group.
        const QList<QPair<QString, int>> groups = {{"bills_", 120},
                                                   {"login_", 44},
                                                   {"order_", 172},
                                                   {"customer_", 21},
                                                   {"customerDetail_", 79},
                                                   {"product_", 16},
                                                   {"productDetail_", 89},
                                                   {"productTopping_", 23},
                                                   {"changePassword_", 15},
                                                   {"config_", 61},
                                                   {"configAccount_", 16},
                                                   {"configPrint_", 41},
                                                   {"rsInoutward_", 53},
                                                   {"home_", 129},
                                                   {"invoice_", 56},
                                                   {"filterInvoice_", 35},
                                                   {"invoiceEdit_", 18},
                                                   {"printer_", 6},
                                                   {"productGroup_", 10},
                                                   {"productGroupDetail_", 13},
                                                   {"profile_", 24},
                                                   {"reservation_", 32},
                                                   {"staff_", 15},
                                                   {"staffDetail_", 21},
                                                   {"table_", 38},
                                                   {"wareHouse_", 34},
                                                   {"device_", 8},
                                                   {"label_", 75},
                                                   {"connectInternet_", 6},
                                                   {"error_", 24},
                                                   {"companyManage_", 22},
                                                   {"receiptPayment_", 43},
                                                   {"account_", 31},
                                                   {"report_", 41},
                                                   {"tag_", 72},
                                                   {"voucher_", 43},
                                                   {"promotion_", 112},
                                                   {"processingArea_", 38},
                                                   {"processing_", 31},
                                                   {"printerSetting_", 40},
                                                   {"notification_", 14},
                                                   {"permission_", 16}};
        QCOMPARE(m_table.contexts, 1);
        // Keys the program adds follow the table's own 1,797.
        QVERIFY(m_table.entries.size() >= 1797);
        QCOMPARE(m_texts.size(), m_table.entries.size()); // no key twice
        // Runs on across the groups: "bills_" takes entries 0 to 119, "login_" 120 to 163,
        // "order_" 164 to 335.
        qsizetype at = 0;
        for (const auto& [prefix, size] : groups) {
            for (int i = 0; i < size; ++i, ++at) {
                const Entry& e = m_table.entries.at(at);
                // The underscore ends the group's name, so "productDetail_" keys do not pass as
                // "product_" ones. The length check refuses an id that is nothing but the prefix.
                QVERIFY2(e.id.startsWith(prefix) && e.id.size() > prefix.size(),
                         qPrintable(e.id + QStringLiteral(" is not in group ") + prefix));
                QCOMPARE(e.source, e.id);
            }
        }
    }

    // One key is empty on purpose and must stay so; any other text must hold more than white
    // space.
    void everyTextIsSet() {
        for (const Entry& e : std::as_const(m_table.entries)) {
            if (e.id == QLatin1String("productDetail_textNull"))
                QVERIFY(e.text.isEmpty());
            else
                QVERIFY2(!e.text.trimmed().isEmpty(), qPrintable(e.id + QStringLiteral(" has no text")));
        }
    }

    // Every text of the built table comes back through the lookup, links filled in.
    void builtTableHoldsEveryText() {
        // For the one empty text this also shows that the lookup gives back the empty text and not
        // the key, as it would for a missing one.
        for (const Entry& e : std::as_const(m_table.entries))
            QCOMPARE(kmt::tr(e.id), deployed(e.text));
    }

    // Compares with the build settings directly instead of through deployed(), so a mistake in
    // that helper cannot hide here.
    void supportLinksAreDeploymentSettings() {
        for (const char* key : {"login_fbLink", "profile_fbLink"})
            QCOMPARE(kmt::tr(QString::fromLatin1(key)), QStringLiteral(TALLYRA_SUPPORT_COMMUNITY_URL));
        for (const char* key : {"login_zaloLink", "profile_zaloLink", "bills_zaloLink"})
            QCOMPARE(kmt::tr(QString::fromLatin1(key)), QStringLiteral(TALLYRA_SUPPORT_CHAT_URL));
        // Only the scheme is checked here; builtTableHoldsEveryText() compares the whole link.
        for (const char* key : {"login_hotlineLink", "profile_hotlineLink"})
            QVERIFY(kmt::tr(QString::fromLatin1(key)).startsWith(QLatin1String("tel:")));
        QCOMPARE(kmt::tr(QStringLiteral("label_phoneNumber")),
                 QStringLiteral("Hotline: ") + QStringLiteral(TALLYRA_SUPPORT_HOTLINE));
    }

    // The column names and types must match the QFETCH lines of lookup(). The rows cover plain
    // keys, texts that are no key, and placeholders with and without a parameter.
    void lookup_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<kmt::TrParams>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a key") << "label_cancel" << kmt::TrParams{} << "Hủy";
        // A text that is not a key comes back unchanged, so a caller may pass either a key or a
        // finished text.
        QTest::newRow("not a key") << "Bán hàng" << kmt::TrParams{} << "Bán hàng";
        QTest::newRow("missing key") << "label_noSuchText" << kmt::TrParams{} << "label_noSuchText";
        QTest::newRow("application name") << "label_appName" << kmt::TrParams{} << "Tallyra";
        QTest::newRow("voucher name hint, its colon doubled")
            << "voucher_hintNameVoucher" << kmt::TrParams{} << QStringLiteral("Ví dụ:: Giảm giá 20%");
        QTest::newRow("server code") << "login_USER_NOT_FOUND" << kmt::TrParams{} << "USER_NOT_FOUND";
        QTest::newRow("line breaks")
            << "error_errorConnectFailedStr" << kmt::TrParams{}
            << "Không thể kết nối tới máy chủ\nQuý khách vui lòng kiểm tra lại kết nối mạng";
        // A parameter's name stands in the text behind an @: "number" with "3" replaces @number.
        QTest::newRow("@number") << "bills_homeSyncWaring" << kmt::TrParams{{"number", "3"}}
                                 << "Bạn có 3 đơn hàng chưa đồng bộ";
        QTest::newRow("three parameters")
            << "processing_cancelProcessing"
            << kmt::TrParams{{"amount", "2"}, {"user", "Lan"}, {"time", "10:30"}}
            << "Huỷ 2 bởi Lan lúc 10:30";
        // Only @amount is replaced; @user and @time stay visible in the result.
        QTest::newRow("a placeholder without parameter stays")
            << "processing_cancelProcessing" << kmt::TrParams{{"amount", "2"}} << "Huỷ 2 bởi @user lúc @time";
        QTest::newRow("the empty text") << "productDetail_textNull" << kmt::TrParams{} << "";
        QTest::newRow("a product changed")
            << "productDetail_changeProductSuccess" << kmt::TrParams{} << "Chỉnh sửa sản phẩm thành công!";
        // The card dialog's first line shows after a new card only.
        QTest::newRow("a card made") << "tag_switchSuccess" << kmt::TrParams{} << "Tạo thẻ thành công!";
        QTest::newRow("a conversion unit's description")
            << "productDetail_description" << kmt::TrParams{} << "Mô tả";
        QTest::newRow("a stock count of the add-stock sheet")
            << "rsInoutward_quantity" << kmt::TrParams{} << "Số lượng";
    }
    void lookup() {
        QFETCH(QString, key);
        QFETCH(kmt::TrParams, params);
        QFETCH(QString, expected);
        QCOMPARE(kmt::tr(key, params), expected);
    }

    // Every text of the table that holds a line break, as its screen writes it: the break and the
    // words around it are part of the text.
    void textsWithLineBreaks_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("discount by order and product") << "config_discountByProductAndOderShort"
                                                       << "Theo giá trị đơn hàng và \nsản phẩm";
        QTest::newRow("no scanned product") << "order_scanProductEmpty"
                                            << "Bạn chưa có sản phẩm nào\nQuét mã và thêm sản phẩm ngay!";
        QTest::newRow("e-invoice account header")
            << "configAccount_configAccountInfoBV"
            << "Bạn đang sử dụng hệ thống hóa đơn điện tử Bilvanto. Xem thêm thông tin chi tiết truy cập \n";
        QTest::newRow("password conditions")
            << "changePassword_conditionText"
            << "Mật khẩu phải thoả mãn các điều kiện sau: \n- Dài tối thiểu 6 kí tự\n- Mật khẩu mới đặt "
               "không được trùng với mật khẩu cũ";
        QTest::newRow("no connection")
            << "error_errorConnectFailedStr"
            << "Không thể kết nối tới máy chủ\nQuý khách vui lòng kiểm tra lại kết nối mạng";
        QTest::newRow("server error") << "error_errorInternalServer"
                                      << "Lỗi xử lý hệ thống\nQuý khách vui lòng thử lại sau!!!";
        QTest::newRow("system error") << "error_errorSystem2"
                                      << "\n\nChúng tôi đã nhận được thông báo lỗi và sẽ cập nhật lại ứng "
                                         "dụng trong thời gian sớm nhất.";
    }
    void textsWithLineBreaks() {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Vietnamese letters can be stored composed or as a base letter with combining marks. The
        // looked-up text is brought to the composed form before comparing, so the expected texts
        // above must be written composed.
        QCOMPARE(kmt::tr(key).normalized(QString::NormalizationForm_C), expected);
    }

    // Asks Qt's own id lookup without the program's wrapper; it also answers an unknown id with
    // the id itself.
    void qtTrIdGivesMissingIdsBack() {
        QCOMPARE(qtTrId("label_cancel"), QStringLiteral("Hủy"));
        QCOMPARE(qtTrId("label_noSuchText"), QStringLiteral("label_noSuchText"));
    }

    void relativeDaysInVietnamese() {
        // A clock fixed at 15 January 2024, 9:00, keeps the result independent of the day the test
        // runs: the 12th is three days back, the 14th yesterday.
        const kmt::ManualClock clock(QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
        QCOMPARE(kmt::date_utils::convertDateVN(QStringLiteral("2024-01-12"), clock),
                 QStringLiteral("3 ngày trước"));
        // The results for today and yesterday go through tr() before comparing; the day count
        // above is compared as it is returned.
        QCOMPARE(kmt::tr(kmt::date_utils::convertDateVN(QStringLiteral("2024-01-15"), clock)),
                 QStringLiteral("Hôm nay"));
        QCOMPARE(kmt::tr(kmt::date_utils::convertDateVN(QStringLiteral("2024-01-14"), clock)),
                 QStringLiteral("Hôm qua"));
    }

    // Qt's own Vietnamese texts (the standard dialogs' buttons) are installed beside the
    // program's when the folder holds them, and nothing is when it holds none.
    void qtsOwnTextsSpeakVietnameseWhenThere_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("installed");
        QTest::addColumn<QString>("cancel");
        // `installed` is the number of translators expected back, and `cancel` is what Qt's own
        // Cancel button should then read.
        QTest::newRow("the file is there") << QStringLiteral(TALLYRA_QT_TRANSLATIONS_TEST_DIR) << 1 << "Hủy";
        QTest::newRow("no file") << QStringLiteral(TALLYRA_SOURCE_DIR "/docs") << 0 << "Cancel";
    }
    void qtsOwnTextsSpeakVietnameseWhenThere() {
        QFETCH(QString, folder);
        QFETCH(int, installed);
        QFETCH(QString, cancel);
        const QList<QTranslator*> translators =
            kmt::AppTranslation::installQtTranslations(*QCoreApplication::instance(), folder);
        // The count is checked apart from the text, so an empty folder must give an empty list and
        // not a translator without texts.
        QCOMPARE(translators.size(), installed);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        // The program's own table still answers its keys.
        QCOMPARE(kmt::tr(QStringLiteral("config_save")), QStringLiteral("Lưu"));
        // A translator removes itself from the application when it is destroyed. Cancel reads in
        // English again after this, and the next row starts without Qt's Vietnamese texts.
        qDeleteAll(translators);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    // A QLocale made without arguments is a copy of the default one, so this covers code that
    // formats without naming a locale.
    void vietnameseIsTheDefaultLocale() { QCOMPARE(QLocale().name(), QStringLiteral("vi_VN")); }

    // Every key the program looks up is in the table. The tests are left out: they look up keys
    // that do not exist on purpose.
    void everyKeyUsedInTheCodeExists() {
        // Captures the first string literal of a lookup call, with or without QStringLiteral
        // around it: kmt::tr(QStringLiteral("config_save")) gives config_save. The white space
        // allowed after a bracket includes line breaks, so a call wrapped there is found too. A
        // key held in a variable is not seen, and a bare tr() without its namespace does not
        // match.
        static const QRegularExpression use(
            QStringLiteral("\\b(?:qsTrId|qtTrId|kmt::tr|AppTranslation\\.text)\\(\\s*(?:QStringLiteral\\(\\s*"
                           ")?\"([^\"]+)\""));
        QStringList unknown;
        int found = 0;
        for (const char* dir : {"packages", "tools"}) {
            // Goes through both folders with their subfolders, C++ as well as QML and JavaScript
            // sources. A folder that does not exist simply yields no files.
            QDirIterator it(QStringLiteral(TALLYRA_SOURCE_DIR "/") + QLatin1String(dir),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml"),
                             QStringLiteral("*.js")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (path.contains(QLatin1String("/tests/")))
                    continue;
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll());
                for (auto m = use.globalMatch(text); m.hasNext();) {
                    const QString key = m.next().captured(1);
                    // Counts each use, known or not and repeated ones too, as it only has to prove
                    // that the scan met lookups at all.
                    ++found;
                    // Unknown keys are gathered with their file instead of failing at once, so one
                    // run lists them all.
                    if (!m_texts.contains(key))
                        unknown << key + QStringLiteral(" in ") + path;
                }
            }
        }
        // Without this check a wrong folder or a pattern that matches nothing would leave
        // `unknown` empty and the test would pass.
        QVERIFY2(found > 0, "no lookups found: the scan looks in the wrong place");
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
    }

private:
    Table m_table;
    // The texts by id, for quick membership checks while scanning.
    QHash<QString, QString> m_texts;
};

// Makes a QCoreApplication without a GUI, so the test needs no display; installing the
// translations needs that application object.
QTEST_GUILESS_MAIN(TestTranslationTable)
#include "tst_translation_table.moc"
