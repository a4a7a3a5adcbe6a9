/*
 * Exercises a key-value store that keeps named boxes in an SQLite file, with records written as
 * CBOR maps keyed by field number. The sample records describe their fields in fields(), and the
 * store turns them into bytes and back through adapters registered by type id. Tests write through
 * a box, then often call reopen(), so that what they read has come from disk and not from memory.
 * Damaged, older or foreign rows are planted with plain SQL on the store's own connection or a
 * separate one. The executable also runs itself as a child process, which writes until the parent
 * kills it.
 */
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/models/last_company.h"
#include "kmt_core/utils/model_fields.h"
#include "support/login_state_samples.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QCborValue>
#include <QProcess>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cstdio>
#include <limits>

using namespace kmt;

namespace {

// First argument that turns this executable into the writing child; the directory to write in must
// follow it, which is why main() asks for three arguments.
constexpr auto kChildArg = "--write-until-killed";

// A record type that claims LastCompany's type id.
struct OtherRecord {
    // The shared id is the point of this type: reopen() has already registered LastCompany under
    // it, so registering this one must throw.
    static constexpr int kBoxTypeId = LastCompany::kBoxTypeId;
    // The conversions can stay empty, since the test that uses this type expects registration to
    // fail before a value is written or read.
    QCborMap toBoxRecord() const { return {}; }
    static OtherRecord fromBoxRecord(const BoxRecordReader&) { return {}; }
};

// The shape of an offline order record: a double, a list of nested records and an optional one.
struct SampleLine {
    qint64 productId = 0;
    double quantity = 0;
    QString name;
    // None and 0 are different values here: sampleOrder() has a line with no rate and a gift with
    // the rate 0, and both must come back as they were.
    std::optional<int> vatRate;

    static constexpr auto fields() {
        using M = SampleLine;
        // The number given to box() is the key of the field in the stored map, not its place in
        // the struct. Tests edit maps by these numbers (1 for quantity, 3 for vatRate), so
        // changing one here means changing it there.
        return std::tuple{field("productId", &M::productId).box(0), field("quantity", &M::quantity).box(1),
                          field("name", &M::name).box(2), field("vatRate", &M::vatRate).box(3)};
    }
    bool operator==(const SampleLine& other) const { return fields::equal(*this, other); }
};

struct SampleOrder {
    // Ids must differ between record types registered in one store. This type is not registered by
    // reopen(), so a test that stores it registers it itself, and again after each reopen.
    static constexpr int kBoxTypeId = 90;
    std::optional<QString> code;
    double totalAmount = 0;
    QList<SampleLine> lines;
    std::optional<SampleLine> gift;
    QList<QString> notes;

    static constexpr auto fields() {
        using M = SampleOrder;
        // The tests reach into the map by these numbers: 2 for the lines, 0 for the code, and 40
        // as one that no field uses.
        return std::tuple{field("code", &M::code).box(0), field("totalAmount", &M::totalAmount).box(1),
                          field("lines", &M::lines).box(2), field("gift", &M::gift).box(3),
                          field("notes", &M::notes).box(4)};
    }
    QCborMap toBoxRecord() const { return fields::toBoxRecord(*this); }
    // Needs nothing but the reader's map, so a test can call it directly on a map it has altered
    // and see the exception itself.
    static SampleOrder fromBoxRecord(const BoxRecordReader& r) {
        return fields::fromBoxRecord<SampleOrder>(r.map());
    }
    bool operator==(const SampleOrder& other) const { return fields::equal(*this, other); }
};

// An entry found by its owner (an integer, field 1) or its tag (a text, field 2).
struct SampleEntry {
    static constexpr int kBoxTypeId = 91;
    // One constant serves both as the field's number in the record and as the field passed to
    // openBox(), so the index cannot drift away from the field it is meant to follow.
    static constexpr int kOwnerField = 1;
    static constexpr int kTagField = 2;
    qint64 id = 0;
    qint64 owner = 0;
    QString tag;

    static constexpr auto fields() {
        using M = SampleEntry;
        // The id has no index constant: tests look entries up by owner or tag and use the id to
        // tell which entry was found.
        return std::tuple{field("id", &M::id).box(0), field("owner", &M::owner).box(kOwnerField),
                          field("tag", &M::tag).box(kTagField)};
    }
    QCborMap toBoxRecord() const { return fields::toBoxRecord(*this); }
    static SampleEntry fromBoxRecord(const BoxRecordReader& r) {
        return fields::fromBoxRecord<SampleEntry>(r.map());
    }
};

// A record holding two dates, as the offline order and its lines do.
struct DatedEntry {
    // The plain and the optional date are both here so that each way of writing a date is
    // compared. There is no type id, as this record is turned into a map directly and never put in
    // a box.
    QDateTime createTime;
    std::optional<QDateTime> updateTime;

    static constexpr auto fields() {
        using M = DatedEntry;
        return std::tuple{field("createTime", &M::createTime).box(0),
                          field("updateTime", &M::updateTime).box(1)};
    }
};

// The id comes first and the owner second: entry(3, 7) is entry 3 of owner 7. The result can go
// straight into put(), putNew() or putAll().
QVariant entry(qint64 id, qint64 owner, const QString& tag = QString()) {
    return QVariant::fromValue(SampleEntry{id, owner, tag});
}

SampleOrder sampleOrder() {
    SampleOrder o;
    o.code = QStringLiteral("DH000042");
    o.totalAmount = 123456.789;
    // 9000000000123 does not fit in 32 bits, so a product id cut to an int on the way would show.
    // The second line leaves the rate out to cover none inside a nested record.
    o.lines = {SampleLine{9000000000123LL, 1.5, QStringLiteral("Cà phê"), 8},
               SampleLine{2, 0.25, QStringLiteral("Trà đào"), std::nullopt}};
    // A whole number held in a double field and a rate of 0: the first must stay a double, the
    // second must not turn into none.
    o.gift = SampleLine{3, 1, QStringLiteral("Bánh"), 0};
    o.notes = {QStringLiteral("ít đá"), QString()};
    return o;
}

// Stores a row as an older or damaged file would hold it.
void putRawRow(const BoxStore& store, const QString& box, const QString& key, int type,
               const QByteArray& bytes) {
    // Borrows the store's open connection by name, so the store must be open and the box's table
    // must exist. That is why callers touch box() before planting a row.
    QSqlQuery q(QSqlDatabase::database(store.connectionName()));
    // SQL cannot bind a table name, so it is placed in the text while the key, type and bytes are
    // bound. REPLACE lets a planted row take over a key already held.
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO \"box:%1\" (key, type, value) VALUES (?, ?, ?)").arg(box));
    q.addBindValue(key);
    q.addBindValue(type);
    q.addBindValue(bytes);
    // A failed check returns from this helper only; the calling test is marked as failed but runs
    // on.
    QVERIFY2(q.exec(), qPrintable(q.lastQuery()));
}

// Writes `value` (an integer, number, text, date, boolean, none or a list of them) as a record's
// field is written.
void writeValue(BoxRecordBytes& out, const QVariant& value) {
    // The choice goes by the exact type held, so integers must be put in as qint64. A plain int
    // has another type id and would end in the default branch as a failure.
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
        out.integer(value.toLongLong());
        break;
    case QMetaType::Double:
        out.real(value.toDouble());
        break;
    case QMetaType::QString:
        out.text(value.toString());
        break;
    case QMetaType::QDateTime:
        out.dateTime(value.toDateTime());
        break;
    case QMetaType::Bool:
        out.boolean(value.toBool());
        break;
    // Reached by QVariant::fromValue(nullptr); an empty QVariant has no type and would fail
    // instead.
    case QMetaType::Nullptr:
        out.null();
        break;
    case QMetaType::QVariantList: {
        const QVariantList items = value.toList();
        // The length is written ahead of the items, so exactly this many values must follow. Each
        // item goes through this same function, which lets lists hold lists.
        out.startArray(items.size());
        for (const QVariant& item : items)
            writeValue(out, item);
        break;
    }
    default:
        QFAIL(value.metaType().name());
    }
}

// The child of the durability test: writes records until it is killed, reporting each write
// that returned on stdout.
int writeUntilKilled(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BoxStore store;
    // main() has checked that argv[2] is there. It is the parent's test directory, whose store the
    // parent has closed before starting this process.
    store.init(QString::fromLocal8Bit(argv[2]));
    store.registerAdapter<LastCompany>();
    Box* box = store.openBox(QStringLiteral("orders"));
    // There is no way out of this loop: the process ends when the parent kills it. The number
    // serves as both key and record id, so the parent can check that a record sits under its own
    // key.
    for (qint64 i = 0;; ++i) {
        box->put(QString::number(i), QVariant::fromValue(test::fullLastCompany(i)));
        // Printed after put() has returned, never before, so a number seen by the parent stands
        // for a finished write. Swapping the two lines would report writes that may not have
        // happened.
        std::printf("%lld\n", static_cast<long long>(i));
        // Output to a pipe is buffered in blocks, so without the flush the parent would see the
        // numbers late, and those still in the buffer would be lost with the process.
        std::fflush(stdout);
    }
}

} // namespace

// Qt Test calls init() before and cleanup() after every test row, so each one starts with an empty
// directory and a new store. A slot ending in _data fills the table for the slot of the same name.
class TestBoxStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Replaced by reopen() and empty after cleanup(). Tests that need the files to themselves
    // reset it and call reopen() when they are done.
    std::unique_ptr<BoxStore> m_store;

    // Asks the current store on each call, so it can be used right after reopen(). Tests that keep
    // a Box* across a reopen fetch it again from the new store.
    Box* box(const QString& name = QStringLiteral("test")) { return m_store->openBox(name); }

    void reopen() {
        // The assignment destroys the previous store before init() opens the directory, so the two
        // never have the files open at once.
        m_store = std::make_unique<BoxStore>();
        m_store->init(m_dir.path());
        // Adapters belong to the store object and not to the file, so a new store has to be told
        // about the record types again.
        m_store->registerAdapter<LastCompany>();
        m_store->registerAdapter<SampleEntry>();
    }

    // Opens the box indexed by owner unless told otherwise; std::nullopt opens it with no index.
    // Asking for another field while the box is already open throws, so a test that changes the
    // field calls reopen() first.
    Box* entries(std::optional<int> field = SampleEntry::kOwnerField) {
        return m_store->openBox(QStringLiteral("entries"), field);
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        // Removes the directory itself along with its files, so the store starts from a path that
        // does not exist and has to create it.
        QDir(m_dir.path()).removeRecursively();
        reopen();
    }

    // Runs after a failed test too, so the files are closed before the next init() deletes them.
    void cleanup() { m_store.reset(); }

    void plainValuesRoundTrip_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(QStringLiteral("Bún chả đặc biệt"));
        // Beyond the 32-bit range, so narrowing on the way to the file or back would be noticed.
        QTest::newRow("integer") << QVariant(qint64(9000000000LL));
        QTest::newRow("boolean") << QVariant(true);
        QTest::newRow("floating") << QVariant(12.5);
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9, 10), Qt::UTC));
    }

    void plainValuesRoundTrip() {
        QFETCH(QVariant, value);
        box()->put(QStringLiteral("k"), value);
        // Without this the value could be answered from memory and the test would say nothing
        // about the file.
        reopen();
        const QVariant read = box()->get(QStringLiteral("k"));
        // Dates are compared as QDateTime, which asks for the same moment and not for the same
        // type inside the variant.
        if (value.metaType() == QMetaType::fromType<QDateTime>())
            QCOMPARE(read.toDateTime(), value.toDateTime());
        else
            QCOMPARE(read, value);
    }

    // A date is written as Qt writes it, whatever was written just before: the same moment held in
    // another way (UTC, another offset, a named zone) has a text of its own.
    void datesAreWrittenAsQtWritesThem_data() {
        QTest::addColumn<QList<QDateTime>>("moments");
        const QDate day(2025, 5, 6);
        const QTime time(7, 8, 9, 10);
        const QDateTime local(day, time);
        const QDateTime utc = local.toUTC();
        // The local form comes back between the others, so a text kept from the previous date and
        // reused for an equal moment would give wrong bytes. The 7-hour offset and the Ho Chi Minh
        // zone share an offset but are held differently.
        QTest::newRow("one moment, each way in turn")
            << QList<QDateTime>{local,
                                utc,
                                local,
                                utc.toOffsetFromUtc(7 * 3600),
                                utc.toOffsetFromUtc(9 * 3600),
                                utc.toTimeZone(QTimeZone("Asia/Ho_Chi_Minh")),
                                utc.toTimeZone(QTimeZone("Europe/Berlin")),
                                local};
        QTest::newRow("moments a millisecond apart")
            << QList<QDateTime>{local, local.addMSecs(1), local, local.addMSecs(-1), local.addDays(400)};
        // The invalid date stands between two valid ones to show that it neither takes over the
        // text of the date before it nor leaves its own for the next.
        QTest::newRow("an invalid date between") << QList<QDateTime>{
            local, QDateTime(), local, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))};
    }

    void datesAreWrittenAsQtWritesThem() {
        QFETCH(QList<QDateTime>, moments);
        for (const QDateTime& at : std::as_const(moments)) {
            // Qt's own encoding is the reference; the record's bytes must match it exactly and not
            // merely decode to the same date.
            const QByteArray qt = QCborValue(at).toCbor();
            const QCborMap record = fields::toBoxRecord(DatedEntry{at, at});
            QCOMPARE(record.value(0).toCbor(), qt);
            QCOMPARE(record.value(1).toCbor(), qt);
            // The same date written through the writer by hand, as an optional, must take the same
            // form as one written through fields().
            QCOMPARE(BoxRecordWriter().field(0, std::optional<QDateTime>(at)).map().value(0).toCbor(), qt);
            // An invalid date has no moment to read back, so for it the comparison of bytes is the
            // whole check.
            if (at.isValid())
                QCOMPARE(record.value(0).toDateTime(), at);
        }
    }

    void noneIsStoredButReadsAsAbsent() {
        box()->put(QStringLiteral("k"), QVariant());
        // containsKey() is what tells a stored none from a missing key; get() returns an invalid
        // QVariant for both.
        QVERIFY(box()->containsKey(QStringLiteral("k")));
        QVERIFY(!box()->get(QStringLiteral("k")).isValid());
        QVERIFY(!box()->get(QStringLiteral("missing")).isValid());
    }

    void keysKeepTheirFirstWriteOrder() {
        box()->put(QStringLiteral("b"), 1);
        box()->put(QStringLiteral("a"), 2);
        box()->put(QStringLiteral("b"), 3); // an update keeps its place
        QCOMPARE(box()->keys(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
        box()->remove(QStringLiteral("b"));
        QCOMPARE(box()->keys(), QStringList{QStringLiteral("a")});
        box()->clear();
        QVERIFY(box()->keys().isEmpty());
    }

    void boxesAreSeparate() {
        box(QStringLiteral("one"))->put(QStringLiteral("k"), 1);
        // The box name becomes part of a quoted table name, so quotes inside it must neither break
        // the statement nor lead to another box's table.
        box(QStringLiteral("two \"quoted\""))->put(QStringLiteral("k"), 2);
        QCOMPARE(box(QStringLiteral("one"))->get(QStringLiteral("k")).toInt(), 1);
        QCOMPARE(box(QStringLiteral("two \"quoted\""))->get(QStringLiteral("k")).toInt(), 2);
    }

    void lastCompanyRecordRoundTrip() {
        LastCompany written = test::fullLastCompany();
        box()->put(QStringLiteral("c"), QVariant::fromValue(written));
        reopen();
        const std::optional<LastCompany> read = box()->getAs<LastCompany>(QStringLiteral("c"));
        QVERIFY(read);
        // Every field comes back but the e-invoice password, which the record never writes.
        QVERIFY(!read->bilvantoInvoicePass);
        // The rest of the record is compared as a whole, so the one field that is not stored has
        // to be cleared on the expected side first.
        written.bilvantoInvoicePass.reset();
        QCOMPARE(*read, written);
    }

    void recordIsACborMapInWritingOrder() {
        box()->put(QStringLiteral("c"), QVariant::fromValue(test::fullLastCompany()));
        // Reads the row with plain SQL, past the box, to check the stored form itself and not what
        // the adapter makes of it.
        QSqlQuery q(QSqlDatabase::database(m_store->connectionName()));
        QVERIFY(q.exec(QStringLiteral("SELECT type, value FROM \"box:test\" WHERE key = 'c'")) && q.next());
        QCOMPARE(q.value(0).toInt(), LastCompany::kBoxTypeId);
        const QCborMap map = QCborValue::fromCbor(q.value(1).toByteArray()).toMap();
        QCOMPARE(map.size(), LastCompany::kFieldCount);
        QList<qint64> order;
        for (auto it = map.begin(); it != map.end(); ++it)
            order.append(it.key().toInteger());
        // QCborMap keeps the order in which entries were read, so this sees the order in the
        // bytes: 0, 21, 1, which is the order of writing and not a sorted one.
        QCOMPARE(order.mid(0, 3), (QList<qint64>{0, 21, 1}));
        // A missing key would give an undefined value, not a null one, so this also proves that
        // entry 20 was written.
        QVERIFY(map.value(20).isNull());
    }

    void nestedRecordsListsAndDoublesSurviveAReopen() {
        m_store->registerAdapter<SampleOrder>();
        box()->put(QStringLiteral("o"), QVariant::fromValue(sampleOrder()));
        reopen();
        // The store made by reopen() does not know this type; without a second registration the
        // record could not be read.
        m_store->registerAdapter<SampleOrder>();
        const std::optional<SampleOrder> read = box()->getAs<SampleOrder>(QStringLiteral("o"));
        QVERIFY(read);
        QCOMPARE(read->totalAmount, 123456.789);
        QCOMPARE(read->lines.size(), 2);
        QCOMPARE(read->lines[0].quantity, 1.5);
        QCOMPARE(read->lines[0].productId, 9000000000123LL);
        QVERIFY(!read->lines[1].vatRate);
        // The checks above point at the field that went wrong; this one covers what they leave
        // out, such as the gift and the notes.
        QVERIFY(*read == sampleOrder());
    }

    void unknownIndicesOfNestedRecordsAreSkipped() {
        m_store->registerAdapter<SampleOrder>();
        QCborMap map = sampleOrder().toBoxRecord();
        QCborArray lines = map.value(2).toArray();
        QCborMap first = lines.at(0).toMap();
        // 17 is no field of a line and 3 is its rate, so the first line has one entry too many and
        // one too few at the same time.
        first.insert(17, QStringLiteral("from a newer version"));
        first.remove(3);
        // Arrays and maps read out of CBOR are copies, so the changed line has to go back into the
        // list and the list back into the record, or the edits would be lost.
        lines[0] = first;
        map.insert(2, lines);
        map.insert(40, 1.25);
        map.remove(0);
        // Opening the box creates its table, which the raw insert below needs.
        box();
        putRawRow(*m_store, QStringLiteral("test"), QStringLiteral("o"), SampleOrder::kBoxTypeId,
                  map.toCborValue().toCbor());
        const std::optional<SampleOrder> read = box()->getAs<SampleOrder>(QStringLiteral("o"));
        QVERIFY(read);
        QVERIFY(!read->code);
        QVERIFY(!read->lines[0].vatRate);
        QCOMPARE(read->lines[0].name, QStringLiteral("Cà phê"));
        // The untouched second line must read in full, which shows that skipping an entry in the
        // first did not shift what follows.
        QCOMPARE(read->lines[1], sampleOrder().lines[1]);
    }

    void wrongKindInANestedRecordFailsTheRecord() {
        m_store->registerAdapter<SampleOrder>();
        QCborMap map = sampleOrder().toBoxRecord();
        QCborArray lines = map.value(2).toArray();
        QCborMap first = lines.at(0).toMap();
        // A text that looks like a number must still be refused: a quantity is read from a number
        // and not converted from "1.5".
        first.insert(1, QStringLiteral("1.5"));
        lines[0] = first;
        map.insert(2, lines);
        // Calls the conversion directly because get() on a box catches such a failure, logs it and
        // reports the key as absent, which would hide the exception.
        QVERIFY_THROWS_EXCEPTION(BoxError, SampleOrder::fromBoxRecord(BoxRecordReader(map)));
    }

    void missingIndexReadsAsNoneAndUnknownIndexIsSkipped() {
        QCborMap map = test::fullLastCompany().toBoxRecord();
        // 13 is the number of the device name, which the check below expects to be none.
        map.remove(13);
        map.insert(35, QStringLiteral("from a newer version"));
        box();
        putRawRow(*m_store, QStringLiteral("test"), QStringLiteral("c"), LastCompany::kBoxTypeId,
                  map.toCborValue().toCbor());
        const std::optional<LastCompany> read = box()->getAs<LastCompany>(QStringLiteral("c"));
        QVERIFY(read);
        QVERIFY(!read->deviceName); // the empty default is only for records built in code
        QCOMPARE(read->name, test::fullLastCompany().name);
    }

    void damagedRecordReadsAsAbsentAndIsLogged_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        // A valid record is the base for the broken rows, so each row differs from a readable one
        // in a single known way.
        const QByteArray good = test::fullLastCompany().toBoxRecord().toCborValue().toCbor();
        QCborMap wrongKind = test::fullLastCompany().toBoxRecord();
        wrongKind.insert(0, QStringLiteral("not a number"));
        QTest::newRow("truncated") << LastCompany::kBoxTypeId << good.left(good.size() / 2);
        // The length is given because the bytes contain a zero, at which a plain C string would
        // end.
        QTest::newRow("garbage") << LastCompany::kBoxTypeId << QByteArray("\xff\x00\x13garbage", 10);
        QTest::newRow("header only") << LastCompany::kBoxTypeId << QByteArray("\xb8", 1);
        QTest::newRow("wrong kind") << LastCompany::kBoxTypeId << wrongKind.toCborValue().toCbor();
        // Well-formed CBOR of the wrong shape: decoding succeeds, so the check that a record is a
        // map has to catch it.
        QTest::newRow("not a map") << LastCompany::kBoxTypeId << QCborValue(5).toCbor();
        // The bytes are a good record, but no adapter is registered under 77, so the type id alone
        // makes the row unreadable.
        QTest::newRow("unregistered type") << 77 << good;
    }

    void damagedRecordReadsAsAbsentAndIsLogged() {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        box()->put(QStringLiteral("ok"), QVariant::fromValue(test::fullLastCompany(7)));
        putRawRow(*m_store, QStringLiteral("test"), QStringLiteral("bad"), type, bytes);

        // Must come before the read. It takes up one matching warning and fails the test if none
        // appears, so the second read below needs an expectation of its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("key \"bad\"")));
        QVERIFY(!box()->get(QStringLiteral("bad")).isValid());
        // The rest of the box still reads; the damaged record is left out of the list.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("key \"bad\"")));
        const QList<LastCompany> all = box()->valuesAs<LastCompany>();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().id, 7);
        // Writing the key again makes it usable.
        box()->put(QStringLiteral("bad"), QVariant::fromValue(test::fullLastCompany(8)));
        // The key now holds record 8, which shows that put() replaced the damaged row without
        // having to read it.
        QCOMPARE(box()->getAs<LastCompany>(QStringLiteral("bad"))->id, 8);
    }

    void unregisteredRecordTypeIsRefused() {
        // QStringList is neither a plain value nor a registered record, so put() has nothing to
        // write it with.
        QVERIFY_THROWS_EXCEPTION(BoxError,
                                 box()->put(QStringLiteral("k"), QVariant::fromValue(QStringList{})));
        QVERIFY(!box()->containsKey(QStringLiteral("k")));
    }

    void aTypeIdHoldsOneRecordType() {
        m_store->registerAdapter<LastCompany>(); // the same type again is no change
        QVERIFY_THROWS_EXCEPTION(BoxError, m_store->registerAdapter<OtherRecord>());
    }

    void putAllIsOneTransaction() {
        box()->put(QStringLiteral("a"), 1);
        // The good write comes first on purpose. If the pairs were stored one at a time, "a" would
        // already be 2 when "b" is refused; as one transaction it must still be 1.
        const QList<QPair<QString, QVariant>> entries{
            {QStringLiteral("a"), 2}, {QStringLiteral("b"), QVariant::fromValue(QStringList{})}};
        QVERIFY_THROWS_EXCEPTION(BoxError, box()->putAll(entries));
        QCOMPARE(box()->get(QStringLiteral("a")).toInt(), 1);
        QVERIFY(!box()->containsKey(QStringLiteral("b")));
    }

    void storeUsesWalAndFullSync() {
        // The synchronous setting belongs to a connection and not to the file, so it has to be
        // asked on the store's own connection.
        QSqlQuery q(QSqlDatabase::database(m_store->connectionName()));
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
        QVERIFY(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2); // FULL
        // Checks the directory: init() removed it, so these are the permissions the store gave it
        // when creating it.
        QVERIFY(QFileInfo(m_dir.path()).permissions() & QFileDevice::ReadOwner);
        QVERIFY(!(QFileInfo(m_dir.path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
    }

    // The database and its WAL and shared-memory files, new or left with wider permissions.
    void databaseFilesAreOwnerOnly() {
        constexpr auto wide = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther;
        const auto check = [this] {
            // The write makes sure that the log and shared-memory files exist before their
            // permissions are looked at.
            box()->put(QStringLiteral("k"), 1);
            for (const char* suffix : {"", "-wal", "-shm"}) {
                const QString path = m_store->filePath() + QLatin1String(suffix);
                QVERIFY2(QFile::exists(path), qPrintable(path));
                const auto perms = QFileInfo(path).permissions();
                QVERIFY2(perms & QFileDevice::WriteOwner, qPrintable(path));
                QVERIFY2(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                    QFileDevice::WriteGroup | QFileDevice::WriteOther)),
                         qPrintable(path));
            }
        };
        check();
        // The store is closed first, so that the widened file is met by a store opening it and not
        // by one already running.
        m_store.reset();
        QFile::setPermissions(QDir(m_dir.path()).filePath(QStringLiteral("boxes.sqlite")), wide);
        reopen();
        check();
    }

    // Writes over several boxes are stored together; a failure anywhere inside, even one an inner
    // caller caught, stores none of them.
    void writeTogetherIsOneTransaction() {
        Box* a = box(QStringLiteral("a"));
        Box* b = box(QStringLiteral("b"));
        a->put(QStringLiteral("kept"), 1);
        m_store->writeTogether([&] {
            a->put(QStringLiteral("x"), 1);
            // The inner call joins the outer transaction and does not commit by itself; putAll()
            // in turn runs inside both.
            m_store->writeTogether([&] { b->putAll({{QStringLiteral("y"), 2}, {QStringLiteral("z"), 3}}); });
            a->remove(QStringLiteral("kept"));
        });
        reopen();
        a = box(QStringLiteral("a"));
        b = box(QStringLiteral("b"));
        QCOMPARE(a->keys(), QStringList{QStringLiteral("x")});
        QCOMPARE(b->keys(), (QStringList{QStringLiteral("y"), QStringLiteral("z")}));

        // Both boxes are changed before the throw, so undoing only one of them would show. The
        // exception must also reach the caller.
        QVERIFY_THROWS_EXCEPTION(BoxError, m_store->writeTogether([&] {
            a->clear();
            b->put(QStringLiteral("w"), 4);
            throw BoxError(QStringLiteral("disk full"));
        }));
        // The inner write fails because QSize has no adapter, and its caller swallows the error.
        // The outer call must still throw and drop "v", or half of a group would be stored without
        // anyone knowing.
        QVERIFY_THROWS_EXCEPTION(BoxError, m_store->writeTogether([&] {
            a->put(QStringLiteral("v"), 5);
            try {
                m_store->writeTogether(
                    [&] { b->put(QStringLiteral("u"), QVariant::fromValue(QSize(1, 1))); });
            } catch (const BoxError&) {
            }
        }));
        reopen();
        QCOMPARE(box(QStringLiteral("a"))->keys(), QStringList{QStringLiteral("x")});
        QCOMPARE(box(QStringLiteral("b"))->keys(), (QStringList{QStringLiteral("y"), QStringLiteral("z")}));
        // The store takes single writes again afterwards.
        box(QStringLiteral("a"))->put(QStringLiteral("after"), 6);
        QVERIFY(box(QStringLiteral("a"))->containsKey(QStringLiteral("after")));
    }

    // The indexed field follows every kind of write: put, re-save, putAll, remove, clear, a
    // rolled-back transaction; plain values are never found by it.
    void lookupByIndexedFieldFollowsWrites() {
        // This local pointer hides the box() helper for the rest of the test.
        Box* box = entries();
        QCOMPARE(box->indexedField(), std::optional<int>(SampleEntry::kOwnerField));
        box->putAll({{QStringLiteral("a"), entry(1, 7)}, {QStringLiteral("b"), entry(2, 8)}});
        box->put(QStringLiteral("c"), entry(3, 7));
        // The plain number equals the owner looked for next, so finding it would mean that plain
        // values are indexed as well.
        box->put(QStringLiteral("plain"), 7);
        QCOMPARE(box->keysWith(7), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QList<qint64> ids;
        for (const SampleEntry& e : box->valuesWithAs<SampleEntry>(7))
            ids.append(e.id);
        QCOMPARE(ids, (QList<qint64>{1, 3}));

        // A re-save moves the entry to its new owner and keeps its place in the box's order.
        box->put(QStringLiteral("a"), entry(1, 8));
        QCOMPARE(box->keysWith(7), QStringList{QStringLiteral("c")});
        // "a" was written last but is listed first, because a re-save keeps the row's place.
        QCOMPARE(box->keysWith(8), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // A value of another kind than the record's field is no record.
        box->put(QStringLiteral("c"), 3);
        QVERIFY(box->keysWith(7).isEmpty());

        box->remove(QStringLiteral("b"));
        QCOMPARE(box->keysWith(8), QStringList{QStringLiteral("a")});
        // Returns how many entries were removed: 1 for "a", then 0 once no entry of owner 8 is
        // left.
        QCOMPARE(box->removeWith(8), 1);
        QVERIFY(!box->containsKey(QStringLiteral("a")));
        QCOMPARE(box->removeWith(8), 0);

        box->putAll({{QStringLiteral("d"), entry(4, 9)}, {QStringLiteral("e"), entry(5, 9)}});
        QVERIFY_THROWS_EXCEPTION(BoxError, m_store->writeTogether([&] {
            // Moves "d" to owner 10, so removeWith(9) takes only "e". After the rollback both must
            // be found under 9 again and neither under 10, which needs the index to be undone
            // together with the rows.
            box->put(QStringLiteral("d"), entry(4, 10));
            box->removeWith(9);
            throw BoxError(QStringLiteral("disk full"));
        }));
        QCOMPARE(box->keysWith(9), (QStringList{QStringLiteral("d"), QStringLiteral("e")}));
        QVERIFY(box->keysWith(10).isEmpty());

        box->clear();
        QVERIFY(box->keysWith(9).isEmpty());
        // What was written is found after a reopen too.
        box->put(QStringLiteral("f"), entry(6, 11));
        reopen();
        QCOMPARE(entries()->keysWith(11), QStringList{QStringLiteral("f")});
    }

    void lookupIsByTheIndexNotAScan() {
        entries()->put(QStringLiteral("a"), entry(1, 7));
        QSqlQuery q(QSqlDatabase::database(m_store->connectionName()));
        // ref is the column holding the value of the indexed field. SQLite's plan has the readable
        // text in its fourth column, hence value(3) below.
        QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT key, type, value FROM \"box:entries\" "
                                      "WHERE ref = 7 ORDER BY rowid")));
        QStringList plan;
        while (q.next())
            plan.append(q.value(3).toString());
        QVERIFY2(plan.join(u' ').contains(QStringLiteral("USING INDEX")), qPrintable(plan.join(u'|')));
        // SQLite names a temporary B-tree when it has to sort. Its absence shows that the index
        // already gives the rows in rowid order, the order of first writing.
        QVERIFY2(!plan.join(u' ').contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan.join(u'|')));
    }

    // A store written before boxes had an indexed column: its rows are indexed when the box is
    // first opened with a field; plain and unreadable rows stay out.
    void storeOfTheOldLayoutIsIndexedOnOpen() {
        // Closes the file that init() opened, so the connection below can lay out the table before
        // the store sees it.
        m_store.reset();
        {
            // The inner scope ends the database handle and the query before removeDatabase() runs;
            // Qt requires that nothing still uses a connection when it is removed.
            const QString connection = QStringLiteral("old-layout");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                db.setDatabaseName(QDir(m_dir.path()).filePath(QString::fromLatin1(BoxStore::kFileName)));
                QVERIFY(db.open());
                QSqlQuery q(db);
                // The table has no ref column, so the store has to add and fill it when the box is
                // opened.
                QVERIFY(q.exec(QStringLiteral("CREATE TABLE \"box:entries\" (key TEXT NOT NULL UNIQUE, "
                                              "type INTEGER NOT NULL, value BLOB NOT NULL)")));
                const auto row = [&](const QString& key, int type, const QByteArray& bytes) {
                    q.prepare(
                        QStringLiteral("INSERT INTO \"box:entries\" (key, type, value) VALUES (?, ?, ?)"));
                    q.addBindValue(key);
                    q.addBindValue(type);
                    q.addBindValue(bytes);
                    QVERIFY(q.exec());
                };
                // Odd ids get owner 7 and even ids owner 8: entries 1 and 3 belong to 7, entries 2
                // and 4 to 8.
                for (qint64 i = 1; i <= 4; ++i)
                    row(QString::number(i), SampleEntry::kBoxTypeId,
                        SampleEntry{i, i % 2 ? 7 : 8, QStringLiteral("t")}
                            .toBoxRecord()
                            .toCborValue()
                            .toCbor());
                row(QStringLiteral("plain"), 0, QCborValue(7).toCbor());
                // Carries a record's type id but cannot be decoded; filling the index must pass
                // over it and not fail the whole box.
                row(QStringLiteral("damaged"), SampleEntry::kBoxTypeId, QByteArray("\xff\x00"));
            }
            QSqlDatabase::removeDatabase(connection);
        }
        reopen();
        QCOMPARE(entries()->keysWith(7), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        QCOMPARE(entries()->keysWith(8), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
        // Four entries, the plain value and the damaged row: those left out of the index are still
        // kept and listed.
        QCOMPARE(entries()->keys().size(), 6);
        // Written after the change, found alike; and still so after a reopen.
        entries()->put(QStringLiteral("5"), entry(5, 7));
        reopen();
        QCOMPARE(entries()->keysWith(7),
                 (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")}));
    }

    // A box opened with another field (or none) than the one its column was filled for has it
    // filled again; entries written meanwhile without an index are found afterwards.
    void anotherIndexedFieldFillsTheColumnAgain() {
        entries()->putAll({{QStringLiteral("a"), entry(1, 7, QStringLiteral("bàn 1"))},
                           {QStringLiteral("b"), entry(2, 8, QStringLiteral("bàn 2"))}});
        QVERIFY_THROWS_EXCEPTION(BoxError,
                                 m_store->openBox(QStringLiteral("entries"), SampleEntry::kTagField));

        // The box is open by owner at this point; a new store is what allows it to be opened by
        // tag.
        reopen();
        Box* byTag = entries(SampleEntry::kTagField);
        QCOMPARE(byTag->keysWith(QStringLiteral("bàn 2")), QStringList{QStringLiteral("b")});
        // 8 is an owner, and the column now holds tags, so a match here would come from values
        // left over from the earlier fill.
        QVERIFY(byTag->keysWith(8).isEmpty());

        reopen();
        Box* plain = entries(std::nullopt);
        // With no field there is nothing to search by, and that is an error rather than an empty
        // result, which could be taken for "no such entry".
        QVERIFY_THROWS_EXCEPTION(BoxError, plain->keysWith(7));
        plain->put(QStringLiteral("c"), entry(3, 7, QStringLiteral("bàn 3")));

        reopen();
        // "c" was written while the box had no index, so finding it proves that the column was
        // filled again from the stored records.
        QCOMPARE(entries()->keysWith(7), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    }

    void presentKeys() {
        box()->putAll({{QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}});
        QCOMPARE(box()->presentKeys({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1")}),
                 (QSet<QString>{QStringLiteral("1"), QStringLiteral("3")}));
        QVERIFY(box()->presentKeys({}).isEmpty());
        // A key asked twice is held once; a held key asked beside an absent one alone.
        QCOMPARE(box()->presentKeys({QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("9")}),
                 QSet<QString>{QStringLiteral("2")});

        // More keys than one look-up asks at a time, the held ones spread over every round; the
        // same kept look-up then serves a short list again.
        QStringList many;
        QSet<QString> held;
        QList<QPair<QString, QVariant>> stored;
        // 75 keys, from 100 to 174, of which the ten multiples of 7 from 105 to 168 are stored.
        for (int i = 100; i < 175; ++i) {
            many.append(QString::number(i));
            if (i % 7 == 0) {
                held.insert(QString::number(i));
                stored.append({QString::number(i), i});
            }
        }
        box()->putAll(stored);
        QCOMPARE(box()->presentKeys(many), held);
        // "2" comes from the first putAll() and "105" from the second. No key of the long list
        // before may linger in the answer.
        QCOMPARE(box()->presentKeys({QStringLiteral("2"), QStringLiteral("105")}),
                 (QSet<QString>{QStringLiteral("2"), QStringLiteral("105")}));
    }

    // A record under a free key is written with its index; a held key keeps what it holds, and the
    // kept statement tells the two apart call after call.
    void putNewWritesOnlyAFreeKey() {
        Box* box = entries();
        QVERIFY(box->putNew(QStringLiteral("1"), entry(1, 7, QStringLiteral("a"))));
        // The refused entry differs in owner and tag, so the checks below can tell whether its
        // record or its index value slipped in.
        QVERIFY(!box->putNew(QStringLiteral("1"), entry(1, 8, QStringLiteral("b"))));
        QCOMPARE(box->getAs<SampleEntry>(QStringLiteral("1"))->tag, QStringLiteral("a"));
        QCOMPARE(box->keysWith(7), QStringList{QStringLiteral("1")});
        QVERIFY(box->keysWith(8).isEmpty());
        QVERIFY(box->putNew(QStringLiteral("2"), entry(2, 8)));
        QCOMPARE(box->keysWith(8), QStringList{QStringLiteral("2")});
        // A plain value too; and inside a transaction that fails, nothing stays.
        QVERIFY(this->box()->putNew(QStringLiteral("k"), 5));
        QVERIFY(!this->box()->putNew(QStringLiteral("k"), 6));
        QCOMPARE(this->box()->get(QStringLiteral("k")).toInt(), 5);
        QVERIFY_THROWS_EXCEPTION(BoxError, m_store->writeTogether([&] {
            QVERIFY(box->putNew(QStringLiteral("3"), entry(3, 9)));
            throw BoxError(QStringLiteral("a later part failed"));
        }));
        // putNew() had returned true inside the transaction, so that answer holds only if the
        // transaction around it succeeds.
        QVERIFY(!box->containsKey(QStringLiteral("3")));
        QCOMPARE(box->keys(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    }

    // Values written one by one into a record's bytes are the bytes Qt writes of them, at every
    // length boundary of the encoding; dates go through the same shared text as the records'.
    void recordBytesAreQtsBytes_data() {
        QTest::addColumn<QVariantList>("values");
        QVariantList integers;
        // CBOR puts values up to 23 in the first byte and then uses 1, 2, 4 or 8 more, so the
        // numbers sit on both sides of each step. A negative n is stored as -1 - n: -24 becomes 23
        // and still fits in the first byte, -25 becomes 24 and needs another.
        for (qint64 n : {0LL, 1LL, 23LL, 24LL, 255LL, 256LL, 65535LL, 65536LL, 4294967295LL, 4294967296LL,
                         std::numeric_limits<qint64>::max(), -1LL, -24LL, -25LL, -256LL, -257LL, -65537LL,
                         -4294967297LL, std::numeric_limits<qint64>::min()})
            integers.append(n);
        QTest::newRow("integers") << integers;
        // Negative zero, the smallest subnormal, the infinities and NaN are values that a shortcut
        // through integers or plain comparison would get wrong.
        QTest::newRow("numbers") << QVariantList{0.0,
                                                 -0.0,
                                                 1.5,
                                                 37500.0,
                                                 -1e300,
                                                 5e-324,
                                                 std::numeric_limits<double>::infinity(),
                                                 -std::numeric_limits<double>::infinity(),
                                                 std::numeric_limits<double>::quiet_NaN()};
        // Lengths count UTF-8 bytes, not characters: 30 times "đ" is 60 bytes. The musical symbol
        // is two UTF-16 units but one four-byte sequence, so the halves must not be encoded
        // separately.
        QTest::newRow("texts") << QVariantList{QString(),
                                               QStringLiteral(""),
                                               QStringLiteral("SP001"),
                                               QString(23, u'a'),
                                               QString(24, u'a'),
                                               QString(256, u'a'),
                                               QStringLiteral("Cà phê sữa đá"),
                                               QStringLiteral("ký hiệu \U0001D11E"),
                                               QString(30, u'đ'),
                                               QString(70000, u'x')};
        const QDateTime local(QDate(2025, 5, 6), QTime(7, 8, 9, 10));
        QTest::newRow("dates, one after the other")
            << QVariantList{local,
                            local,
                            local.toUTC(),
                            local,
                            local.toUTC().toOffsetFromUtc(7 * 3600),
                            local.toUTC().toTimeZone(QTimeZone("Europe/Berlin")),
                            QDateTime(),
                            local.addMSecs(1),
                            local};
        QTest::newRow("booleans and none") << QVariantList{true, false, QVariant::fromValue(nullptr)};
        // The sizes 23, 24 and 300 put the list's length in the first byte, in one more byte and
        // in two more.
        QTest::newRow("lists") << QVariantList{QVariantList{}, QVariantList(23, QVariant(qint64(1))),
                                               QVariantList(24, QVariant(true)),
                                               QVariantList(300, QVariant(QStringLiteral("ô")))};
    }

    void recordBytesAreQtsBytes() {
        QFETCH(QVariantList, values);
        for (const QVariant& value : std::as_const(values)) {
            BoxRecordBytes out;
            writeValue(out, value);
            // Compares whole byte strings, so a number in a longer form than Qt's fails even if it
            // would decode to the same value.
            QCOMPARE(out.take(), QCborValue::fromVariant(value).toCbor());
        }
    }

    // A process killed in the middle of its writes loses none of the writes that had returned.
    void everyReturnedWriteSurvivesSigkill() {
        // Leaves the files to the child, so nothing this process holds can affect what is on disk.
        m_store.reset();
        QProcess child;
        // The child's errors go to this process's error output, while its standard output stays
        // apart to be counted as lines.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildArg), m_dir.path()});
        QVERIFY(child.waitForStarted());

        QByteArray out;
        // Waiting for 150 reports puts the kill well inside a run of writes. Each wait allows ten
        // seconds, so a stuck child fails the test and does not hang it.
        while (out.count('\n') < 150) {
            QVERIFY2(child.waitForReadyRead(10000), "the writer stopped reporting");
            out += child.readAllStandardOutput();
        }
        child.kill(); // SIGKILL: no clean-up runs in the child
        QVERIFY(child.waitForFinished(5000));
        // Shows that the child was ended by the kill; a normal exit would mean it had stopped
        // writing by itself.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Collects what was printed between the last read and the kill; those writes had returned
        // too and must be found.
        out += child.readAllStandardOutput();

        // Only whole lines are writes that returned.
        QList<qint64> returned;
        // Drops what follows the last line break: "148\n149\n15" gives 148 and 149, and the
        // cut-off "15" is not taken for a number.
        for (const QByteArray& line : out.left(out.lastIndexOf('\n')).split('\n'))
            returned.append(line.toLongLong());
        QVERIFY(returned.size() >= 150);

        reopen();
        Box* orders = box(QStringLiteral("orders"));
        // Goes over the reported writes only. One that was stored but not yet reported may be
        // there or not, and either is fine.
        for (qint64 i : returned) {
            const std::optional<LastCompany> record = orders->getAs<LastCompany>(QString::number(i));
            QVERIFY2(record, qPrintable(QStringLiteral("write %1 was lost").arg(i)));
            QCOMPARE(record->id, i);
            QCOMPARE(record->name, test::fullLastCompany().name);
        }
    }
};

KMT_TEST_OWN_MAIN(int argc, char* argv[]) {
    // Has to come before the application object below, since the child creates its own and a
    // process may have just one.
    if (argc >= 3 && qstrcmp(argv[1], kChildArg) == 0)
        return writeUntilKilled(argc, argv);
    QCoreApplication app(argc, argv);
    KMT_TEST_INIT();
    TestBoxStore test;
    // The result is the number of failed tests, so the process exits with 0 only when all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_box_store.moc"
