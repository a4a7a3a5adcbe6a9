/*
 * Exercises the repository helpers for local boxes: wrapping an operation's outcome in an
 * envelope, picking the current company's records, and sorting them by name or by time. Each test
 * starts from a new fixture whose app box names company 7 and a box of OfflineItem records.
 * Records go in through add(), come back from the repository as lists, and names() reduces those
 * to strings so that content and order are compared together. Failures are provoked by throwing
 * inside the wrapped operation or by storing a record that lacks a needed time.
 */
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/base_repository/base_box_repository.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/data/secure_storage.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;

namespace {

// A record of an offline box, as the order domain's records are shaped.
struct OfflineItem {
    static constexpr int kBoxTypeId = 120;
    // Each field is optional, so a test can store a record that lacks its company or one of its
    // times.
    std::optional<qint64> comId;
    std::optional<QString> name;
    std::optional<QDateTime> createTime;
    std::optional<QDateTime> updateTime;

    // The field numbers are the stored layout. fromBoxRecord() reads the same 0 to 3, so the two
    // must change together.
    QCborMap toBoxRecord() const {
        return BoxRecordWriter()
            .field(0, comId)
            .field(1, name)
            .field(2, createTime)
            .field(3, updateTime)
            .map();
    }
    // Filled by position, so the order must follow the member order. The two times share a type:
    // swapping them would still compile and would exchange the two time sorts.
    static OfflineItem fromBoxRecord(const BoxRecordReader& r) {
        return {r.int64(0), r.text(1), r.dateTime(2), r.dateTime(3)};
    }
    // Leaves out both times, so the JSON expected in successEnvelopeAsJson() has just comId and
    // name.
    QJsonObject toJson() const { return JsonWriter().put("comId", comId).put("name", name).object(); }
    static OfflineItem fromJson(const QJsonObject&) { return {}; }
};

// Noon UTC on a day of June 2025, so the result does not depend on the machine's time zone. The
// day must be 1 to 30.
QDateTime at(int day) {
    return QDateTime(QDate(2025, 6, day), QTime(12, 0), Qt::UTC);
}

// Keeps the order of the items. A record without a name shows as "-" instead of vanishing from the
// comparison.
QStringList names(const QList<OfflineItem>& items) {
    QStringList out;
    for (const OfflineItem& i : items)
        out.append(i.name.value_or(QStringLiteral("-")));
    return out;
}

} // namespace

// Stands outside the anonymous namespace because the macro specialises a Qt template, which has to
// be done at global scope.
Q_DECLARE_METATYPE(OfflineItem)

class TestBaseBoxRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::AppFixture> m_app;
    // Both pointers lead into m_app and hold from init() to cleanup(); nothing here deletes them
    // separately.
    AppBox* m_appBox = nullptr;
    Box* m_items = nullptr;
    // The envelope's two messages are texts of the table.
    kmt::test::MapTranslator m_texts{{{"label_success", "Thành công!"}, {"label_errorCode", "Mã lỗi :"}}};

    // The put is not awaited, unlike the writes to the app box. The tests read the box straight
    // afterwards, so they rely on the record being visible at once.
    void add(const QString& key, const OfflineItem& item) { m_items->put(key, QVariant::fromValue(item)); }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Qt Test runs this before each test function and each data row, so no row sees the records of
    // another.
    void init() {
        m_app = std::make_unique<kmt::test::AppFixture>();
        m_app->store.registerAdapter<OfflineItem>();
        m_appBox = &m_app->appBox;
        // Company 7 is the current one unless a test removes the key; records with comId 8 belong
        // to another company.
        kmt::test::await(m_appBox->put(QString::fromLatin1(app_info::keyComId), 7));
        m_items = m_app->store.openBox(QStringLiteral("offline_items"));
    }

    void cleanup() { m_app.reset(); }

    // Covers both ways of having no result: a lambda returning void and one returning an empty
    // optional. Each gives status 2 with no data.
    void operationWithoutResultIsASuccessWithoutData() {
        const BaseBoxRepository repo(m_appBox);
        const auto r = repo.baseBoxRepository<OfflineItem>([] {});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.message, QStringLiteral("Thành công!"));
        QVERIFY(!r.data);
        QVERIFY(r.isSuccess());
        const auto none = repo.baseBoxRepository<OfflineItem>([] { return std::optional<OfflineItem>(); });
        QCOMPARE(none.status, 2);
        QVERIFY(!none.data);
    }

    void resultBecomesTheData() {
        const BaseBoxRepository repo(m_appBox);
        const auto r = repo.baseBoxRepository<QList<qint64>>([] { return QList<qint64>{1, 2}; });
        QCOMPARE(r.status, 2);
        QCOMPARE(r.data, (QList<qint64>{1, 2}));
    }

    void ownEnvelopeIsReturnedUnchanged() {
        const BaseBoxRepository repo(m_appBox);
        // Status 5 together with data 3 shows that the envelope is not wrapped again and that
        // neither value is derived from the other.
        const auto r = repo.baseBoxRepository<int>([] {
            return BaseResponseBox<int>{5, QStringLiteral("riêng"), 3};
        });
        QCOMPARE(r.status, 5);
        QCOMPARE(r.message, QStringLiteral("riêng"));
        QCOMPARE(r.data, 3);
    }

    void failureIsStatusFiveWithItsText() {
        const BaseBoxRepository repo(m_appBox);
        // The return type is spelled out because a body that only throws would be deduced as void,
        // which is the case of an operation without a result.
        const auto r =
            repo.baseBoxRepository<int>([]() -> int { throw BoxError(QStringLiteral("đĩa đầy")); });
        QCOMPARE(r.status, 5);
        QCOMPARE(r.message, QStringLiteral("Mã lỗi :đĩa đầy")); // no blank after the colon
        QVERIFY(!r.data);
        // The keys in the order Status, Message, Data.
        QCOMPARE(r.toJson([](int v) { return QJsonValue(v); }).toJsonText(),
                 QByteArray(R"({"Status":5,"Message":"Mã lỗi :đĩa đầy","Data":null})"));
    }

    // The box envelope takes the controllers' one failure path: a status-5 envelope refuses with
    // its own message, a success hands its data over.
    void failureEnvelopeRefusesLikeTheServersOnes() {
        const BaseBoxRepository repo(m_appBox);
        const auto failed =
            repo.baseBoxRepository<int>([]() -> int { throw BoxError(QStringLiteral("đĩa đầy")); });
        // QFAIL leaves the test function, so a missing exception cannot pass unnoticed into the
        // checks below.
        try {
            failed.throwIfRefused();
            QFAIL("a status-5 envelope must refuse");
        } catch (const ResponseRefused& refusal) {
            QCOMPARE(refusal.text(), QStringLiteral("Mã lỗi :đĩa đầy"));
        }
        QVERIFY_THROWS_EXCEPTION(ResponseRefused, (void)failed.dataOrThrow());
        // A success without data is no refusal, so throwIfRefused() returns, yet dataOrThrow() has
        // nothing to hand over and throws.
        const auto empty = repo.baseBoxRepository<int>([] {});
        empty.throwIfRefused();
        QVERIFY_THROWS_EXCEPTION(ResponseRefused, (void)empty.dataOrThrow());
        QCOMPARE(repo.baseBoxRepository<int>([] { return 4; }).dataOrThrow(), 4);
    }

    void successEnvelopeAsJson() {
        const auto r = BaseResponseBox<OfflineItem>::success(OfflineItem{7, QStringLiteral("Trà"), {}, {}});
        QCOMPARE(r.toJson().toJsonText(),
                 QByteArray(R"({"Status":2,"Message":"Thành công!","Data":{"comId":7,"name":"Trà"}})"));
    }

    void onlyTheCurrentCompanysRecords_data() {
        QTest::addColumn<bool>("withoutCompany");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("every record has a company")
            << false << QStringList{QStringLiteral("a7"), QStringLiteral("d7")};
        // Such a box cannot be split by company: every record is read.
        QTest::newRow("a record without a company")
            << true
            << QStringList{QStringLiteral("a7"), QStringLiteral("b8"), QStringLiteral("c-"),
                           QStringLiteral("d7")};
    }

    void onlyTheCurrentCompanysRecords() {
        QFETCH(bool, withoutCompany);
        QFETCH(QStringList, expected);
        add(QStringLiteral("a"), {7, QStringLiteral("a7"), {}, {}});
        add(QStringLiteral("b"), {8, QStringLiteral("b8"), {}, {}});
        if (withoutCompany)
            add(QStringLiteral("c"), {std::nullopt, QStringLiteral("c-"), {}, {}});
        add(QStringLiteral("d"), {7, QStringLiteral("d7"), {}, {}});
        const BaseBoxRepository repo(m_appBox);
        // Insertion order and key order are both a, b, c, d here, so the comparison does not tell
        // which of them the box follows. With "c" stored, even b8 of company 8 is expected.
        QCOMPARE(names(repo.getBoxByComId<OfflineItem>(*m_items)), expected);
    }

    void noCurrentCompanyGivesNoRecords() {
        add(QStringLiteral("a"), {7, QStringLiteral("a7"), {}, {}});
        // Awaited so that the key is gone before the read. The record of company 7 is still in the
        // box, but there is no company to match it with.
        kmt::test::await(m_appBox->remove(QString::fromLatin1(app_info::keyComId)));
        QVERIFY(BaseBoxRepository(m_appBox).getBoxByComId<OfflineItem>(*m_items).isEmpty());
    }

    void accentsAndCaseAreIgnored_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("capital A with acute") << QStringLiteral("Ánh") << QStringLiteral("anh");
        // The stroke of "đ" is part of the letter in Unicode and not a combining mark, so
        // stripping marks after decomposition would not turn it into "d".
        QTest::newRow("d with stroke") << QStringLiteral("Đào") << QStringLiteral("dao");
        QTest::newRow("small d with stroke") << QStringLiteral("đậu") << QStringLiteral("DAU");
        // "ở" carries two marks on one letter, a horn and a hook, and both have to go.
        QTest::newRow("stacked marks") << QStringLiteral("Phở Ướt") << QStringLiteral("pho uot");
        QTest::newRow("composed vs decomposed") << QStringLiteral("Cà") << QStringLiteral("Ca\u0300");
    }

    void accentsAndCaseAreIgnored() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QCOMPARE(BaseBoxRepository::foldForSort(a), BaseBoxRepository::foldForSort(b));
    }

    void sortedByNameWithoutAccents() {
        for (const char* n : {"bánh mì", "Ánh", "cà phê", "Đào", "dâu", "anh"})
            add(QString::fromUtf8(n), {7, QString::fromUtf8(n), {}, {}});
        // "Ăn" folds to "an", which would sort before "anh", so a leak from company 8 would land
        // at the front.
        add(QStringLiteral("other"), {8, QStringLiteral("Ăn"), {}, {}});
        const QStringList sorted = names(BaseBoxRepository(m_appBox).sortListAlphabet<OfflineItem>(*m_items));
        // Checked first because the next comparison takes two elements from the list's start.
        QCOMPARE(sorted.size(), 6);
        // "Ánh" sorts among the names that begin with a plain "a".
        QCOMPARE(QSet<QString>(sorted.begin(), sorted.begin() + 2), (QSet<QString>{"Ánh", "anh"}));
        // The folded forms decide: "Đào" is compared as "dao" and "dâu" as "dau", so "Đào" comes
        // first.
        QCOMPARE(sorted.mid(2), (QStringList{"bánh mì", "cà phê", "Đào", "dâu"}));
    }

    void sortedByTimeNewestFirst() {
        add(QStringLiteral("a"), {7, QStringLiteral("a"), at(1), at(5)});
        add(QStringLiteral("b"), {7, QStringLiteral("b"), at(3), at(2)});
        add(QStringLiteral("c"), {7, QStringLiteral("c"), at(2), at(9)});
        // Day 30 is the latest of all, so this record would lead both lists if the company filter
        // were skipped.
        add(QStringLiteral("x"), {8, QStringLiteral("x"), at(30), at(30)});
        const BaseBoxRepository repo(m_appBox);
        // Update days are a=5, b=2, c=9, giving c, a, b; creation days are a=1, b=3, c=2, giving
        // b, c, a. The orders differ, so sorting by the wrong field shows.
        QCOMPARE(names(repo.sortListByUpdateTime<OfflineItem>(*m_items)), (QStringList{"c", "a", "b"}));
        QCOMPARE(names(repo.sortListCreateRecent<OfflineItem>(*m_items)), (QStringList{"b", "c", "a"}));
    }

    void recordWithoutTimeFailsTheSort() {
        // Has a creation time but no update time, so just one of the two sorts is missing its key.
        add(QStringLiteral("a"), {7, QStringLiteral("a"), at(1), std::nullopt});
        const BaseBoxRepository repo(m_appBox);
        // Run inside the envelope so that the exception of the sort arrives as a status that can
        // be compared.
        const auto r = repo.baseBoxRepository<QList<OfflineItem>>(
            [&] { return repo.sortListByUpdateTime<OfflineItem>(*m_items); });
        QCOMPARE(r.status, 5);
        QVERIFY(r.message.startsWith(QStringLiteral("Mã lỗi :")));
        QCOMPARE(repo.sortListCreateRecent<OfflineItem>(*m_items).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBaseBoxRepository)
#include "tst_base_box_repository.moc"
