/*
 * Checks the company record held in memory against its stored copy while server answers are
 * applied to it. Before each test a new fixture gets the full sample company and saves it, so both
 * copies start out equal. An answer then goes through one of the apply methods, and the test
 * compares m_info->lastCompany with storedCompany, which reads back through the box. The display
 * entries are a further state to keep in step: a list and a map by code, decoded from the
 * company's displayConfig text. The last tests cover the stored login and the preferences file.
 */
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/app_info/preference_store.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/data/secure_storage.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/login_state_samples.h"
#include "support/test_env.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

using namespace kmt;

namespace {

// Whether the task ended with the server's refusal (the caller's to show or to ignore).
QCoro::Task<bool> isRefused(QCoro::Task<> task) {
    // Only a refusal is caught. Another exception travels on to the awaiting test and fails it, so
    // a different error can't pass for a refusal.
    try {
        co_await std::move(task);
    } catch (const kmt::ResponseRefused&) {
        co_return true;
    }
    co_return false;
}

// Builds the JSON as plain text without escaping, so code and name must not hold quotes or
// backslashes. The name is read as UTF-8 because the samples use Vietnamese letters, while the
// codes are plain Latin-1.
QString entry(const char* code, const char* name, int position) {
    return QStringLiteral(R"({"code":"%1","displayName":"%2","position":%3,"active":true})")
        .arg(QLatin1String(code), QString::fromUtf8(name))
        .arg(position);
}

StoreConfigResponse sampleConfig() {
    StoreConfigResponse c;
    c.comId = 2001;
    c.invoicePattern = QStringLiteral("2C25TBC");
    c.invoiceType = 1;
    // Reaches the company under another name, discountType.
    c.typeDiscount = 2;
    c.invoiceMethod = 2;
    c.overStock = 1;
    c.discountVat = 1;
    c.isBuyer = 1;
    c.taxReductionType = 1;
    c.invDynamicDiscountName = 1;
    c.voucherApply = 1;
    c.combineVoucherApply = 1;
    c.businessType = 1;
    // The display configuration travels as text that itself holds a JSON list, hence the brackets
    // around the single entry.
    c.displayConfig = u'[' + entry("BILL", "Hóa đơn", 1) + u']';
    return c;
}

// A server answer with the given status. Data can be absent whatever the status is, and a success
// without data has a meaning of its own: it clears fields.
template <typename T>
BaseResponsePos<T> answer(bool status, std::optional<T> data) {
    BaseResponsePos<T> a;
    a.status = status;
    a.data = std::move(data);
    return a;
}

} // namespace

class TestAppInfor : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> m_app;
    // Borrowed from m_app: they are valid from init to cleanup and point at nothing alive between
    // two tests.
    BoxStore* m_store = nullptr;
    SecureStorage* m_secure = nullptr;
    AppBox* m_box = nullptr;
    AppInfor* m_info = nullptr;

    // Reads through the box, so it shows what was saved and not what m_info holds. With no stored
    // company it gives an empty one, so a comparison fails cleanly instead of reading an empty
    // optional.
    LastCompany storedCompany() const { return m_box->lastCompany().value_or(LastCompany()); }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        m_app = std::make_unique<test::AppFixture>();
        m_store = &m_app->store;
        m_secure = &m_app->secureStorage;
        m_box = &m_app->appBox;
        m_info = &m_app->appInfor;
        // Setting the record changes memory only; the save brings the box and the key store's
        // password in line. The tests of refusals and cleared fields count on this common start.
        m_info->lastCompany = test::fullLastCompany();
        kmt::test::await(m_info->saveLastCompany());
    }

    void cleanup() { m_app.reset(); }

    void initDataLoadsTheStoredRecords() {
        kmt::test::await(m_box->put(QString::fromLatin1(app_info::keyLastUser),
                                    QVariant::fromValue(test::fullLastUser())));
        // A second object on the same box starts without the records, so what it holds after
        // initData was loaded from storage.
        AppInfor fresh(m_box, m_secure);
        fresh.initData();
        QCOMPARE(fresh.lastCompany, test::fullLastCompany());
        QCOMPARE(fresh.lastUser.username, test::fullLastUser().username);
    }

    void laterEntryOfACodeWinsInTheMap() {
        // Three entries with two codes: the list keeps all three in their order, while the map
        // ends with two. BILL is first entered with position 1 and then replaced by the entry with
        // position 3, so a lookup gives the later name and the list still begins with the earlier
        // one.
        m_info->lastCompany.displayConfig = u'[' + entry("BILL", "Hóa đơn", 1) + u',' +
                                            entry("KITCHEN", "Bếp", 2) + u',' + entry("BILL", "Đơn", 3) +
                                            u']';
        QSignalSpy changed(m_info, &AppInfor::displayConfigMapChanged);
        m_info->initDisplayConfig();
        QCOMPARE(changed.size(), 1); // one new map, one rebuild
        QCOMPARE(m_info->listDisplayConfig.size(), 3);
        QCOMPARE(m_info->displayConfigMap().size(), 2);
        QCOMPARE(m_info->displayConfig(QStringLiteral("BILL"))->displayName, QStringLiteral("Đơn"));
        QCOMPARE(m_info->displayConfig(QStringLiteral("BILL"))->position, 3);
        QCOMPARE(m_info->listDisplayConfig.first().displayName, QStringLiteral("Hóa đơn"));
    }

    // Pages read entries by code from QML.
    void mapEntriesAreReadableFromQml() {
        m_info->lastCompany.displayConfig = u'[' + entry("BILL", "Hóa đơn", 4) + u']';
        m_info->initDisplayConfig();
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("info"), m_info);
        // Covers the two kinds of nothing that QML tells apart: a field the entry lacks reads as
        // null, a code the map lacks as undefined.
        QQmlExpression expr(engine.rootContext(), nullptr,
                            QStringLiteral("[info.displayConfigMap['BILL'].displayName, "
                                           "info.displayConfigMap['BILL'].position, "
                                           "info.displayConfigMap['BILL'].parentCode === null, "
                                           "info.displayConfigMap['NONE'] === undefined]"));
        const QVariantList values = expr.evaluate().toList();
        // After an error the result list is just empty; asking for the error first makes the test
        // report QML's own message.
        QVERIFY2(!expr.hasError(), qPrintable(expr.error().toString()));
        QCOMPARE(values, (QVariantList{QStringLiteral("Hóa đơn"), 4, true, true}));
    }

    // Absent and empty texts are errors here just like broken JSON. The last two rows parse as
    // JSON but have the wrong shape: an object in place of the list, and a position given as text.
    void unreadableDisplayConfigKeepsThePreviousOne_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
        QTest::newRow("malformed") << std::optional<QString>(QStringLiteral("[{\"code\":"));
        QTest::newRow("not a list") << std::optional<QString>(QStringLiteral("{\"code\":\"BILL\"}"));
        QTest::newRow("wrong kind") << std::optional<QString>(QStringLiteral("[{\"position\":\"1\"}]"));
    }

    void unreadableDisplayConfigKeepsThePreviousOne() {
        QFETCH(std::optional<QString>, text);
        // Fills the list and the map with BILL first, so there is something to lose. The decoding
        // has to succeed before either is replaced; clearing them up front would fail the two
        // checks after the throw.
        m_info->initDisplayConfig(); // the sample company's one entry
        m_info->lastCompany.displayConfig = text;
        QVERIFY_THROWS_EXCEPTION(JsonError, m_info->initDisplayConfig());
        QCOMPARE(m_info->listDisplayConfig.size(), 1);
        QVERIFY(m_info->displayConfig(QStringLiteral("BILL")));
    }

    void updateDisplayConfigPersists() {
        const QList<DisplayConfigModel> list{DisplayConfigModel::fromJson(
            QJsonDocument::fromJson(entry("KITCHEN", "Bếp", 1).toUtf8()).object())};
        // The new list replaces the old one as a whole, it is not merged: BILL is gone afterwards
        // although nothing removed it by name.
        kmt::test::await(m_info->updateDisplayConfig(list));
        QVERIFY(m_info->displayConfig(QStringLiteral("KITCHEN")));
        QVERIFY(!m_info->displayConfig(QStringLiteral("BILL")));
        // The stored text is decoded before the comparison, so the order of the keys or the
        // spacing in the JSON does not matter.
        QCOMPARE(DisplayConfigModel::listFromJsonText(storedCompany().displayConfig.value()), list);
    }

    void storeConfigIsCopiedSavedAndDecoded() {
        kmt::test::await(m_info->applyStoreConfig(answer(true, std::optional(sampleConfig()))));
        const LastCompany stored = storedCompany();
        // Equal records show that the answer was saved as well as copied; the checks below then
        // need to look at the stored one only.
        QCOMPARE(stored, m_info->lastCompany);
        QCOMPARE(stored.invoicePattern, QStringLiteral("2C25TBC"));
        QCOMPARE(stored.discountType, 2);
        QCOMPARE(stored.invoiceMethod, 2);
        QCOMPARE(stored.businessType, 1);
        QCOMPARE(stored.combineVoucherApply, 1);
        QCOMPARE(stored.displayConfig, sampleConfig().displayConfig);
        // Fields outside the configuration stay.
        QCOMPARE(stored.name, test::fullLastCompany().name);
        QCOMPARE(stored.bilvantoInvoicePass, test::fullLastCompany().bilvantoInvoicePass);
        // This test does not call initDisplayConfig itself: applying the configuration also
        // decodes its display text.
        QVERIFY(m_info->displayConfig(QStringLiteral("BILL")));
    }

    void shortStoreConfigCopiesTheFirstFive() {
        // The answer carries the full configuration on purpose, so the last two checks show that
        // the short mapping leaves businessType and displayConfig alone even when the server sends
        // them.
        StoreConfigResponse c = sampleConfig();
        kmt::test::await(m_info->applyStoreConfigShort(answer(true, std::optional(c))));
        const LastCompany stored = storedCompany();
        QCOMPARE(stored.invoicePattern, c.invoicePattern);
        QCOMPARE(stored.invoiceType, c.invoiceType);
        QCOMPARE(stored.discountType, c.typeDiscount);
        QCOMPARE(stored.invoiceMethod, c.invoiceMethod);
        QCOMPARE(stored.overStock, c.overStock);
        QCOMPARE(stored.businessType, test::fullLastCompany().businessType);
        QCOMPARE(stored.displayConfig, test::fullLastCompany().displayConfig);
    }

    // A refusal leaves the stored company as it was, whatever data it carries.
    void refusalChangesNothing() {
        m_info->initDisplayConfig(); // the sample company's one entry
        OwnerInfoResponse owner;
        owner.taxRegisterCode = QStringLiteral("X");
        // The refused answers carry data, so a method that copied first and looked at the status
        // later would be caught by the comparisons below.
        QVERIFY(kmt::test::await(
            isRefused(m_info->applyStoreConfig(answer(false, std::optional(sampleConfig()))))));
        QVERIFY(kmt::test::await(
            isRefused(m_info->applyStoreConfigShort(answer(false, std::optional(sampleConfig()))))));
        QVERIFY(kmt::test::await(isRefused(m_info->applyOwnerInfo(answer(false, std::optional(owner))))));
        QCOMPARE(m_info->lastCompany, test::fullLastCompany());
        QCOMPARE(storedCompany(), test::fullLastCompany());
        QVERIFY(m_info->displayConfig(QStringLiteral("BILL")));
    }

    // A success without data clears every field the mapping lists, in memory and in the box; the
    // other fields stay.
    void successWithoutDataClearsTheListedFields_data() {
        QTest::addColumn<QString>("mapping");
        QTest::newRow("store configuration") << "store";
        QTest::newRow("short store configuration") << "short";
        QTest::newRow("owner information") << "owner";
    }

    void successWithoutDataClearsTheListedFields() {
        QFETCH(QString, mapping);
        m_info->initDisplayConfig(); // the sample company's one entry
        // Starts from the full sample and drops just the fields of the mapping, so one comparison
        // shows both that those are cleared and that the others stay.
        LastCompany expected = test::fullLastCompany();
        if (mapping == u"owner") {
            kmt::test::await(m_info->applyOwnerInfo(answer(true, std::optional<OwnerInfoResponse>())));
            // The owner mapping covers seven fields: the tax code prefix, three rounding scales
            // and the three parts of the e-invoice account.
            expected.taxAuthCodePrefix.reset();
            expected.roundScaleAmount.reset();
            expected.roundScaleUnitPrice.reset();
            expected.roundScaleQuantity.reset();
            expected.bilvantoInvoiceUrl.reset();
            expected.bilvantoInvoiceAccount.reset();
            expected.bilvantoInvoicePass.reset();
        } else {
            const auto none = answer(true, std::optional<StoreConfigResponse>());
            kmt::test::await(mapping == u"short" ? m_info->applyStoreConfigShort(none)
                                                 : m_info->applyStoreConfig(none));
            // Both store mappings clear these five; the full one clears eight more, thirteen in
            // all.
            expected.invoicePattern.reset();
            expected.invoiceType.reset();
            expected.discountType.reset();
            expected.invoiceMethod.reset();
            expected.overStock.reset();
            if (mapping == u"store") {
                expected.discountVat.reset();
                expected.isBuyer.reset();
                expected.taxReductionType.reset();
                expected.invDynamicDiscountName.reset();
                expected.voucherApply.reset();
                expected.combineVoucherApply.reset();
                expected.businessType.reset();
                // Applying an answer without a display text is a success and empties the entries,
                // whereas initDisplayConfig on an absent text throws and keeps them.
                expected.displayConfig.reset();
            }
        }
        QCOMPARE(m_info->lastCompany, expected);
        QCOMPARE(storedCompany(), expected);
        // A configuration that is gone takes its display entries with it.
        QCOMPARE(bool(m_info->displayConfig(QStringLiteral("BILL"))), mapping != u"store");
        // The password lives outside the record's row, so its key store entry has to be deleted as
        // well; otherwise the next reading could bring it back.
        if (mapping == u"owner")
            QVERIFY(!kmt::test::await(
                m_secure->readData(QString::fromLatin1(SecureStorage::keyInvoicePassword))));
    }

    // An owner information without an e-invoice account unlinks the company's account.
    void ownerInfoWithoutAnAccountUnlinksIt() {
        OwnerInfoResponse o;
        o.taxRegisterCode = QStringLiteral("M1-25-NEW");
        kmt::test::await(m_info->applyOwnerInfo(answer(true, std::optional(o))));
        const LastCompany stored = storedCompany();
        QCOMPARE(stored.taxAuthCodePrefix, QStringLiteral("M1-25-NEW"));
        QVERIFY(!stored.bilvantoInvoiceUrl);
        QVERIFY(!stored.bilvantoInvoiceAccount);
        QVERIFY(!stored.bilvantoInvoicePass);
        // An answer that names no scale still leaves 6 here, while a success without any data
        // clears the field.
        QCOMPARE(stored.roundScaleUnitPrice, 6);
        QVERIFY(
            !kmt::test::await(m_secure->readData(QString::fromLatin1(SecureStorage::keyInvoicePassword))));
    }

    void ownerInfoIsCopiedAndItsPasswordKeptInTheKeyStore() {
        OwnerInfoResponse o;
        o.taxRegisterCode = QStringLiteral("M1-25-NEW");
        o.roundScaleAmount = 1;
        o.roundScaleUnitPrice = 2;
        o.roundScaleQuantity = 3;
        o.bilvantoInvoiceUrl = QStringLiteral("https://hd.example.vn");
        o.bilvantoInvoiceAccount = QStringLiteral("acc");
        o.bilvantoInvoicePass = QStringLiteral("owner-pass-55aa");
        kmt::test::await(m_info->applyOwnerInfo(answer(true, std::optional(o))));
        const LastCompany stored = storedCompany();
        QCOMPARE(stored.taxAuthCodePrefix, QStringLiteral("M1-25-NEW"));
        QCOMPARE(stored.roundScaleAmount, 1);
        QCOMPARE(stored.roundScaleUnitPrice, 2);
        QCOMPARE(stored.roundScaleQuantity, 3);
        QCOMPARE(stored.bilvantoInvoiceAccount, QStringLiteral("acc"));
        QCOMPARE(stored.bilvantoInvoicePass, QStringLiteral("owner-pass-55aa"));
        // storedCompany already puts the password back into the record, so the key store is asked
        // directly to show where it is kept.
        QCOMPARE(kmt::test::await(m_secure->readData(QString::fromLatin1(SecureStorage::keyInvoicePassword))),
                 QStringLiteral("owner-pass-55aa"));
        QFile file(m_store->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("owner-pass-55aa"));
    }

    // Saves of the record land in the order they were asked, whatever the key store takes: here
    // the first save waits for its new e-invoice password while the second needs no key store.
    // The record written last is the second's, which holds both copies.
    void lastCompanySavesLandInTheOrderAsked() {
        const QString key = QString::fromLatin1(app_info::keyLastCompany);
        LastCompany owner = test::fullLastCompany();
        owner.taxAuthCodePrefix = QStringLiteral("M1-26-OWNER");
        owner.bilvantoInvoicePass = QStringLiteral("owner-pass-new");
        LastCompany both = owner;
        both.overStock = 0;
        // Goes back to the sample's password, which the key store holds until the first save
        // replaces it. The second save therefore has to see the first one's change, or the wrong
        // password would remain.
        both.bilvantoInvoicePass = test::fullLastCompany().bilvantoInvoicePass;
        // A QCoro task runs at once up to its first suspension, so both puts are under way, in
        // this order, before either of them is awaited.
        QCoro::Task<> first = m_box->put(key, QVariant::fromValue(owner));
        QCoro::Task<> second = m_box->put(key, QVariant::fromValue(both));
        kmt::test::await(std::move(first));
        kmt::test::await(std::move(second));
        const LastCompany stored = storedCompany();
        // The prefix is in both saves and can't tell them apart. The 0 and the sample's password
        // belong to the second, so a first save that landed late would leave its own new password
        // behind.
        QCOMPARE(stored.taxAuthCodePrefix, QStringLiteral("M1-26-OWNER"));
        QCOMPARE(stored.overStock, 0);
        QCOMPARE(kmt::test::await(m_secure->readData(QString::fromLatin1(SecureStorage::keyInvoicePassword))),
                 test::fullLastCompany().bilvantoInvoicePass);
    }

    void storedCredentialsAreEmptyWhenAbsent() {
        kmt::test::await(m_info->getUsenamePassword());
        QCOMPARE(m_info->storedUserName(), QString());
        QCOMPARE(m_info->storedPassword(), QString());

        kmt::test::await(
            m_secure->saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), QStringLiteral("u")));
        kmt::test::await(
            m_secure->saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), QStringLiteral("p")));
        // Created after the first load, so it counts the second one only: two values change, but
        // one signal covers both.
        QSignalSpy changed(m_info, &AppInfor::storedCredentialsChanged);
        kmt::test::await(m_info->getUsenamePassword());
        QCOMPARE(m_info->storedUserName(), QStringLiteral("u"));
        QCOMPARE(m_info->storedPassword(), QStringLiteral("p"));
        QCOMPARE(changed.size(), 1);
    }

    void preferencesPersist() {
        {
            // The block ends this store before the next one is made, so the value has to come from
            // what was persisted.
            PreferenceStore prefs;
            prefs.setValue(QStringLiteral("home/charts"),
                           QStringList{QStringLiteral("b"), QStringLiteral("a")});
        }
        PreferenceStore again;
        // The list is stored as b, a and must come back in that order, not sorted.
        QCOMPARE(again.value(QStringLiteral("home/charts")).toStringList(),
                 (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
        // The settings outlive the test, so the key is taken out again.
        again.remove(QStringLiteral("home/charts"));
        QVERIFY(!again.contains(QStringLiteral("home/charts")));
    }

    void preferencesFileIsOwnerOnly() {
        // Used only to learn the path of the settings file, which the store below then creates.
        QSettings settings;
        QFile::remove(settings.fileName()); // made anew, as on a first run
        PreferenceStore prefs;
        prefs.setValue(QStringLiteral("home/charts"), QStringList{QStringLiteral("a")});
        const QFileDevice::Permissions perms = QFileInfo(settings.fileName()).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(perms & QFileDevice::WriteOwner);
        // The mask joins the read and write bits of group and others; a single one of them set is
        // enough to fail.
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                           QFileDevice::WriteOther)));
    }
};

QTEST_GUILESS_MAIN(TestAppInfor)
#include "tst_app_infor.moc"
