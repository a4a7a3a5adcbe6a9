/*
 * Keeps named key-value boxes in one SQLite file, a table for each box. init() opens the
 * connection, openBox() makes or finds a box, and close() destroys the boxes before the connection
 * goes. A put encodes its value to CBOR, through the adapter of its type or as a plain value, and
 * stores it with the type id and the indexed field's value; a read picks the decoder by that type
 * id. Boxes keep prepared statements on the store's connection and share its nesting depth, which
 * decides whether a write opens its own transaction or joins the one already open.
 */
#include "kmt_core/box_store_controller/box_store.h"

#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <tuple>

Q_LOGGING_CATEGORY(lcBox, "kmt.box")

namespace kmt {

namespace {

// Rows of type 0 hold a plain value; any other type is the id of a registered record type.
constexpr int kPlainValue = 0;

// Table and index names cannot be bound as parameters, so they are quoted into the SQL, with inner
// quotes doubled: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString out = name;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

void exec(QSqlQuery& query, const QString& what) {
    if (!query.exec())
        throw BoxError(what + QStringLiteral(": ") + query.lastError().text());
}

// The same for the statements a write runs per row: the failure's text is made only on failure.
void exec(QSqlQuery& query, QLatin1StringView what, const QString& key) {
    if (!query.exec())
        throw BoxError(what + u' ' + key + QStringLiteral(": ") + query.lastError().text());
}

void exec(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw BoxError(sql + QStringLiteral(": ") + query.lastError().text());
}

// The types that are stored without an adapter. UnknownType is the invalid variant, which is
// stored as a null.
bool isPlain(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// A transaction that rolls back unless committed. Inside BoxStore::writeTogether it is the outer
// transaction's part and does nothing of its own (and does not look the connection up).
class Transaction {
public:
    // A joined transaction counts as done from the start, so neither commit() nor the destructor
    // touches the outer one.
    Transaction(QSqlDatabase db, bool joined) : m_db(std::move(db)), m_done(joined) {
        if (joined)
            return;
        begin();
    }
    Transaction(const QString& connection, bool joined) : m_done(joined) {
        if (joined)
            return;
        m_db = QSqlDatabase::database(connection, false);
        begin();
    }
    ~Transaction() {
        if (!m_done)
            m_db.rollback();
    }
    void commit() {
        if (m_done)
            return;
        // On failure m_done stays false, so the destructor rolls back while the exception passes
        // through.
        if (!m_db.commit())
            throw BoxError(QStringLiteral("commit: ") + m_db.lastError().text());
        m_done = true;
    }

private:
    void begin() {
        // Both constructors call this. If it throws, the object was never completed, so its
        // destructor does not run and nothing is rolled back.
        if (!m_db.transaction())
            throw BoxError(QStringLiteral("begin: ") + m_db.lastError().text());
    }

    QSqlDatabase m_db;
    bool m_done;
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The database and its journal files are readable by their owner alone. SQLite makes the WAL and
// shared-memory files with the database file's mode, so the file is made owner-only before it
// is opened; files left by an older version are narrowed too.
void restrictFiles(const QString& database) {
    QFile file(database);
    // Opening for writing would empty an existing file, so this happens only when there is none.
    // SQLite takes an empty file as a new database.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    // A failure here is logged only; the store still opens.
    for (const QString& path :
         {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")})
        if (QFile::exists(path) && !QFile::setPermissions(path, kOwnerOnly))
            qCWarning(lcBox) << "cannot make" << path << "owner-only";
}

} // namespace

// --- BoxStore ---------------------------------------------------------------------------------

BoxStore::BoxStore(QObject* parent) : QObject(parent) {
    // Qt registers connections by name for the whole process, and adding a name again replaces the
    // earlier connection. The counter gives each store its own.
    static std::atomic<int> counter{0};
    m_connection = QStringLiteral("kmt-box-store-%1").arg(counter++);
}

BoxStore::~BoxStore() {
    close();
}

QString BoxStore::filePath() const {
    return QDir(m_folder).filePath(QString::fromLatin1(kFileName));
}

// Opens the database in the folder, making both when absent. m_open is set last, so after a
// failure the store still counts as closed and init() can be called again.
void BoxStore::init(const QString& folder) {
    if (m_open)
        throw BoxError(QStringLiteral("the box store is already open"));
    if (!QDir().mkpath(folder))
        throw BoxError(QStringLiteral("cannot create the store folder ") + folder);
    // The store holds the login state: nobody but its owner reads it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_folder = folder;
    restrictFiles(filePath());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(filePath());
    if (!db.open()) {
        const QString error = db.lastError().text();
        // Qt wants no handle left on a connection when it is removed, so the local one is emptied
        // first. The error text was copied before that, while the handle still had it.
        db = {};
        QSqlDatabase::removeDatabase(m_connection);
        throw BoxError(QStringLiteral("cannot open the box store: ") + error);
    }
    try {
        // With write-ahead logging, commits go to a -wal file next to the database, and readers do
        // not block the writer.
        exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        // FULL also syncs that log at each commit, so a committed write outlasts a power loss, at
        // the price of slower commits.
        exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
        // Deleted content is overwritten with zeros instead of staying readable in the file's free
        // space.
        exec(db, QStringLiteral("PRAGMA secure_delete=ON"));
        // The second pass reaches the -wal and -shm files, which may exist only since the switch
        // to WAL.
        restrictFiles(filePath());
    } catch (const BoxError&) {
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
    m_open = true;
}

// Opens a box, or returns the one already open under this name. The store owns the box, so the
// pointer is dead after close().
Box* BoxStore::openBox(const QString& name, std::optional<int> indexedField) {
    if (!m_open)
        throw BoxError(QStringLiteral("the box store is not open"));
    if (auto it = m_boxes.find(name); it != m_boxes.end()) {
        // An open box fills its ref column from one field. Sharing it with a caller that expects
        // another field would make that caller's look-ups search the wrong values.
        if (it->second->indexedField() != indexedField)
            throw BoxError(QStringLiteral("the box %1 is open with another indexed field").arg(name));
        return it->second.get();
    }
    // The prefix keeps box tables apart from the store's own, such as box_indexes: the box orders
    // lives in "box:orders". The name is already quoted here and goes into SQL as it is.
    const QString table = quoteIdentifier(QStringLiteral("box:") + name);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Table, column, index and the note about the index are made in one transaction, so a failure
    // half way leaves none of them behind.
    Transaction transaction(db, m_togetherDepth > 0);
    // The row id keeps the order in which keys were first written; an update keeps its row.
    // "ref" holds the indexed field of the row's record (none for a box without one).
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT NOT NULL UNIQUE, type INTEGER NOT NULL, "
                            "value BLOB NOT NULL, ref)")
                 .arg(table));
    prepareIndex(name, table, indexedField);
    transaction.commit();
    auto box = std::unique_ptr<Box>(new Box(this, name, table, indexedField));
    Box* raw = box.get();
    m_boxes.emplace(name, std::move(box));
    return raw;
}

// Brings the ref column and its index in line with the field asked for. It opens no transaction of
// its own and relies on the caller's, since the column and the note in box_indexes must change
// together.
void BoxStore::prepareIndex(const QString& name, const QString& table, std::optional<int> field) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Which field each box's "ref" column was filled from; a box without a row here has never
    // been opened by a store that keeps the column.
    exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS box_indexes (box TEXT PRIMARY KEY, field INTEGER)"));

    bool hasColumn = false;
    {
        QSqlQuery columns(db);
        columns.setForwardOnly(true);
        if (!columns.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            throw BoxError(QStringLiteral("columns of ") + name + QStringLiteral(": ") +
                           columns.lastError().text());
        // Column 1 of table_info is the column's name. The check is needed because CREATE TABLE IF
        // NOT EXISTS leaves an existing table as it is, even one without ref.
        while (columns.next())
            hasColumn = hasColumn || columns.value(1).toString() == QLatin1String("ref");
    }
    if (!hasColumn)
        exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN ref").arg(table));

    QSqlQuery kept(db);
    kept.setForwardOnly(true);
    kept.prepare(QStringLiteral("SELECT field FROM box_indexes WHERE box = ?"));
    kept.bindValue(0, name);
    exec(kept, QStringLiteral("indexed field of ") + name);
    const bool known = kept.next();
    const QVariant keptField = known ? kept.value(0) : QVariant();
    kept.finish();
    // The null test matters because a null variant converts to 0 and would pass for field 0. Kept
    // 3 and asked 3 is current; kept 3 and asked none is not; a kept null is current only when
    // none is asked.
    const bool current =
        known && (field ? !keptField.isNull() && keptField.toInt() == *field : keptField.isNull());

    if (!current) {
        if (field)
            fillIndex(name, table, *field);
        else
            exec(db, QStringLiteral("UPDATE %1 SET ref = NULL").arg(table));
        QSqlQuery note(db);
        note.prepare(QStringLiteral("INSERT INTO box_indexes (box, field) VALUES (?, ?) "
                                    "ON CONFLICT(box) DO UPDATE SET field = excluded.field"));
        note.bindValue(0, name);
        note.bindValue(1, field ? QVariant(*field) : QVariant());
        exec(note, QStringLiteral("note the indexed field of ") + name);
    }
    // The index is named after the box, not the field. It covers the ref column whatever that was
    // filled from, so a change of field needs new values but no new index.
    const QString index = quoteIdentifier(QStringLiteral("index:") + name);
    if (field)
        exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (ref)").arg(index, table));
    else
        exec(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(index));
}

// Works out the reference of each row already in the table. All rows are read before the first
// update, so the table is not changed under a running SELECT; the list holds only row ids and
// references, not the records.
void BoxStore::fillIndex(const QString& name, const QString& table, int field) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QList<QPair<qint64, QVariant>> refs;
    {
        QSqlQuery rows(db);
        rows.setForwardOnly(true);
        if (!rows.exec(QStringLiteral("SELECT rowid, type, value FROM %1").arg(table)))
            throw BoxError(QStringLiteral("read ") + name + QStringLiteral(": ") + rows.lastError().text());
        while (rows.next()) {
            // Plain values and unreadable rows have no field: they stay out of the index.
            QVariant ref;
            if (rows.value(1).toInt() != kPlainValue) {
                const QCborValue value = QCborValue::fromCbor(rows.value(2).toByteArray());
                if (value.isMap())
                    ref = boxIndexValue(value.toMap(), field);
            }
            // Rows without a reference are listed as well, so that a value left from an earlier
            // field is overwritten with NULL.
            refs.append({rows.value(0).toLongLong(), ref});
        }
    }
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE %1 SET ref = ? WHERE rowid = ?").arg(table));
    for (const auto& [rowid, ref] : std::as_const(refs)) {
        update.bindValue(0, ref);
        update.bindValue(1, rowid);
        exec(update, QStringLiteral("index ") + name);
    }
    if (!refs.isEmpty())
        qCInfo(lcBox) << "box" << name << "indexed on field" << field << "over" << refs.size() << "rows";
}

// Registering the same record type again does nothing. Another type under a taken id throws, since
// stored rows name their type by this id alone and could then be read as the wrong one.
void BoxStore::registerAdapter(std::shared_ptr<BoxAdapter> adapter) {
    if (const auto& existing = m_byTypeId.value(adapter->typeId())) {
        if (*existing == *adapter)
            return;
        throw BoxError(QStringLiteral("record type %1 is already registered for %2")
                           .arg(adapter->typeId())
                           .arg(QString::fromLatin1(existing->metaType().name())));
    }
    m_byTypeId.insert(adapter->typeId(), std::move(adapter));
}

// A null result is no error in itself: encode() then tries the value as a plain one.
const BoxAdapter* BoxStore::adapterFor(QMetaType type) const {
    for (const auto& adapter : m_byTypeId)
        if (adapter->metaType() == type)
            return adapter.get();
    return nullptr;
}

void BoxStore::beginTogether() {
    if (!m_open)
        throw BoxError(QStringLiteral("the box store is not open"));
    // Only the outermost call begins a transaction and clears the failure flag; inner calls just
    // count.
    if (m_togetherDepth == 0) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (!db.transaction())
            throw BoxError(QStringLiteral("begin: ") + db.lastError().text());
        m_togetherFailed = false;
    }
    // Counted only once the transaction has begun: when this method throws, the depth is unchanged
    // and no endTogether() is due.
    ++m_togetherDepth;
}

// Ends one level; the outermost decides for all. If an inner part ends with false at depth 2, the
// flag is set and the depth falls to 1; the outer call with true then reaches 0, rolls everything
// back and throws.
void BoxStore::endTogether(bool commit) {
    if (!commit)
        m_togetherFailed = true;
    if (--m_togetherDepth > 0)
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // A part that failed spoils the whole, even when an outer caller went on after it.
    if (m_togetherFailed) {
        db.rollback();
        // Only a caller that asked for a commit is told by an exception; one that passed false
        // already expects the rollback.
        if (commit)
            throw BoxError(QStringLiteral("a part of the transaction failed"));
        return;
    }
    if (!db.commit()) {
        // The text is taken before the rollback, which may replace the connection's last error.
        const QString error = db.lastError().text();
        db.rollback();
        throw BoxError(QStringLiteral("commit: ") + error);
    }
}

// Moves the log's content into the database file and cuts the log to zero length. On a closed
// store it does nothing.
void BoxStore::checkpoint() {
    if (m_open)
        exec(QSqlDatabase::database(m_connection, false), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void BoxStore::close() {
    if (!m_open)
        return;
    // The boxes go first because their kept statements belong to the connection that is removed
    // below.
    m_boxes.clear();
    {
        // The inner block ends this handle before removeDatabase(), which expects none in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_open = false;
}

// --- Box --------------------------------------------------------------------------------------

namespace {

// A value ready to be bound to a row. The ref stays invalid, and so NULL in the table, for plain
// values and in boxes without an indexed field.
struct Encoded {
    int type = kPlainValue;
    QByteArray bytes;
    QVariant ref; // the indexed field's value
};

// Makes a row's type, bytes and reference. It throws for a type that is neither plain nor
// registered, and touches no database, so a put can fail here before anything is written.
Encoded encode(const BoxAdapter* adapter, const QVariant& value, const QString& key,
               std::optional<int> indexedField) {
    if (adapter) {
        Encoded out{adapter->typeId(), {}, {}};
        // The bytes and the reference come from the same call, so they describe the same state of
        // the record. -1 asks for no reference.
        out.bytes = adapter->writeBytes(value, indexedField.value_or(-1), &out.ref);
        return out;
    }
    if (!isPlain(value))
        throw BoxError(QStringLiteral("no record type is registered for %1 (key %2)")
                           .arg(QString::fromLatin1(value.metaType().name()), key));
    const QCborValue plain =
        value.isValid() && !value.isNull() ? QCborValue::fromVariant(value) : QCborValue(nullptr);
    return {kPlainValue, plain.toCbor(), {}};
}

// The binding order must match the column list key, type, value, ref in the statements of both
// putAll() and putNew().
void write(QSqlQuery& query, const QString& key, const Encoded& encoded) {
    query.bindValue(0, key);
    query.bindValue(1, encoded.type);
    query.bindValue(2, encoded.bytes);
    query.bindValue(3, encoded.ref);
    exec(query, QLatin1StringView("write"), key);
}

} // namespace

// Prepares a statement at its first use and keeps it in the slot for later calls. The pattern's %1
// becomes the quoted table name, at each place where it stands.
QSqlQuery& Box::statement(std::unique_ptr<QSqlQuery>& slot, const char* pattern) const {
    if (!slot) {
        const QString sql = QString::fromLatin1(pattern).arg(m_table);
        auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_store->m_connection, false));
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            throw BoxError(sql + QStringLiteral(": ") + query->lastError().text());
        // The slot is filled only after a successful prepare, so a failed one is tried anew at the
        // next call.
        slot = std::move(query);
    }
    return *slot;
}

void Box::put(const QString& key, const QVariant& value) {
    putAll({{key, value}});
}

// Writes all entries or none. They are encoded before the transaction begins, so a value that
// cannot be stored throws with the table untouched. When a key occurs twice, the later entry wins.
void Box::putAll(const QList<QPair<QString, QVariant>>& entries) {
    QList<Encoded> encoded;
    encoded.reserve(entries.size());
    for (const auto& [key, value] : entries)
        encoded.append(encode(m_store->adapterFor(value.metaType()), value, key, m_indexedField));

    Transaction transaction(m_store->m_connection, m_store->m_togetherDepth > 0);
    // An upsert, not INSERT OR REPLACE: replacing deletes the row and gives it a new row id, which
    // would move an updated key to the end of keys() and values().
    QSqlQuery& query = statement(m_upsert, "INSERT INTO %1 (key, type, value, ref) VALUES (?, ?, ?, ?) "
                                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                                           "value = excluded.value, ref = excluded.ref");
    for (qsizetype i = 0; i < entries.size(); ++i)
        write(query, entries[i].first, encoded[i]);
    transaction.commit();
}

// Writes only when the key is absent, and returns whether it did. The test and the insert are one
// statement, so no other write can come between them.
bool Box::putNew(const QString& key, const QVariant& value) {
    const Encoded encoded = encode(m_store->adapterFor(value.metaType()), value, key, m_indexedField);
    Transaction transaction(m_store->m_connection, m_store->m_togetherDepth > 0);
    QSqlQuery& query = statement(m_insertNew, "INSERT INTO %1 (key, type, value, ref) VALUES (?, ?, ?, ?) "
                                              "ON CONFLICT(key) DO NOTHING");
    write(query, key, encoded);
    // A key that exists makes the insert do nothing and count 0 rows; the count is read before
    // anything else runs.
    const bool written = query.numRowsAffected() > 0;
    transaction.commit();
    return written;
}

// An absent key is no error. A single statement needs no Transaction: it commits by itself, or
// belongs to the transaction that is already open.
void Box::remove(const QString& key) {
    QSqlQuery& query = statement(m_delete, "DELETE FROM %1 WHERE key = ?");
    query.bindValue(0, key);
    exec(query, QLatin1StringView("delete"), key);
}

// Empties the table but keeps it, its index and the note in box_indexes, so opening the box again
// does not fill the index anew.
void Box::clear() {
    exec(QSqlDatabase::database(m_store->m_connection, false), QStringLiteral("DELETE FROM %1").arg(m_table));
}

// Turns a row back into a value. A row that cannot be read is logged and gives an invalid variant
// instead of throwing, so one bad row does not stop the reading of a whole box.
QVariant Box::decodeRow(const QString& key, int type, const QByteArray& bytes) const {
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(bytes, &error);
    if (error.error != QCborError::NoError) {
        qCWarning(lcBox) << "box" << m_name << "key" << key << "unreadable:" << error.errorString();
        return {};
    }
    if (type == kPlainValue) {
        // In CBOR a date is a tagged value too, so it is let through before other tags are
        // refused.
        if (value.isMap() || value.isArray() || (value.isTag() && !value.isDateTime())) {
            qCWarning(lcBox) << "box" << m_name << "key" << key << "holds no plain value";
            return {};
        }
        // A stored none reads like an absent key; containsKey() tells them apart.
        return value.isNull() ? QVariant() : value.toVariant();
    }
    const BoxAdapter* adapter = m_store->adapterFor(type);
    if (!adapter) {
        qCWarning(lcBox) << "box" << m_name << "key" << key << "has the unregistered record type" << type;
        return {};
    }
    if (!value.isMap()) {
        qCWarning(lcBox) << "box" << m_name << "key" << key << "holds no record";
        return {};
    }
    // An adapter throws BoxError when a field has the wrong kind; the whole record then counts as
    // unreadable.
    try {
        return adapter->read(value.toMap());
    } catch (const BoxError& e) {
        qCWarning(lcBox) << "box" << m_name << "key" << key << "unreadable:" << e.what();
        return {};
    }
}

// An invalid variant may mean an absent key, a stored null or an unreadable row; the last is
// logged.
QVariant Box::get(const QString& key) const {
    QSqlQuery& query = statement(m_select, "SELECT type, value FROM %1 WHERE key = ?");
    query.bindValue(0, key);
    exec(query, QLatin1StringView("read"), key);
    if (!query.next())
        return {};
    // Type and bytes are copied out first, as finish() gives up the row.
    const int type = query.value(0).toInt();
    const QByteArray bytes = query.value(1).toByteArray();
    // A kept statement is reset, so it holds no read open between calls.
    query.finish();
    return decodeRow(key, type, bytes);
}

// Looks for the row alone and decodes nothing, so a key whose value is null or unreadable is
// present as well.
bool Box::containsKey(const QString& key) const {
    QSqlQuery& query = statement(m_exists, "SELECT 1 FROM %1 WHERE key = ?");
    query.bindValue(0, key);
    exec(query, QLatin1StringView("look up"), key);
    const bool found = query.next();
    query.finish();
    return found;
}

// Returns those of the given keys that have a row, each once even if given twice. With a batch of
// 4, for instance, 5 keys take two runs, the second with one key and three empty places.
QSet<QString> Box::presentKeys(const QStringList& keys) const {
    QSet<QString> out;
    if (keys.isEmpty())
        return out;
    // One kept statement of a fixed number of keys, asked as often as the keys need: preparing a
    // statement for each call's count cost more than the look-up. The places left over hold none,
    // which no key equals. The keys are looked up one by one in the key index, joined by UNION ALL:
    // "key IN (...)" built a temporary table of the keys at every run, which cost more than the
    // look-ups themselves.
    if (!m_present) {
        QStringList lookUps;
        for (int i = 0; i < kPresentKeysBatch; ++i)
            lookUps.append(QStringLiteral("SELECT key FROM %1 WHERE key = ?"));
        statement(m_present, lookUps.join(QStringLiteral(" UNION ALL ")).toLatin1().constData());
    }
    QSqlQuery& query = *m_present;
    for (qsizetype from = 0; from < keys.size(); from += kPresentKeysBatch) {
        // Each place is bound at every run; otherwise a short last batch would still ask for keys
        // of the run before.
        for (int i = 0; i < kPresentKeysBatch; ++i)
            query.bindValue(i, from + i < keys.size() ? QVariant(keys[from + i]) : QVariant());
        exec(query, QStringLiteral("look up keys"));
        while (query.next())
            out.insert(query.value(0).toString());
        query.finish();
    }
    return out;
}

QStringList Box::keys() const {
    // The row id gives the order in which the keys were first written.
    QSqlQuery& query = statement(m_keys, "SELECT key FROM %1 ORDER BY rowid");
    exec(query, QStringLiteral("list keys"));
    QStringList out;
    while (query.next())
        out.append(query.value(0).toString());
    query.finish();
    return out;
}

// Unreadable rows and stored nulls are left out, so the list can be shorter than keys() and must
// not be matched to it by position.
QList<QVariant> Box::values() const {
    QSqlQuery& query = statement(m_values, "SELECT key, type, value FROM %1 ORDER BY rowid");
    exec(query, QStringLiteral("list values"));
    // The rows are taken first and the kept statement reset before any is decoded.
    QList<std::tuple<QString, int, QByteArray>> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toByteArray()});
    // Decoding runs the record types' own reading code. With the rows copied and the statement
    // reset, a nested call on this box could run it again without harm to this read.
    query.finish();
    return decodeRows(rows);
}

QList<QVariant> Box::decodeRows(const QList<std::tuple<QString, int, QByteArray>>& rows) const {
    QList<QVariant> out;
    out.reserve(rows.size());
    for (const auto& [key, type, bytes] : rows) {
        QVariant v = decodeRow(key, type, bytes);
        if (v.isValid())
            out.append(std::move(v));
    }
    return out;
}

// Runs a statement that selects by the indexed field and leaves its rows to the caller, who must
// finish the query. The ref column has no declared type, so SQLite converts nothing: the integer 5
// does not find the text "5". A null value finds no row, since NULL equals nothing in SQL.
QSqlQuery& Box::runWith(std::unique_ptr<QSqlQuery>& slot, const char* pattern, const QVariant& value,
                        const QString& what) const {
    if (!m_indexedField)
        throw BoxError(QStringLiteral("the box %1 has no indexed field").arg(m_name));
    QSqlQuery& query = statement(slot, pattern);
    query.bindValue(0, value);
    exec(query, what);
    return query;
}

// Rows whose record lacks the field, or holds another kind than integer or text there, are not
// found by any value.
QStringList Box::keysWith(const QVariant& value) const {
    QSqlQuery& query = runWith(m_keysWith, "SELECT key FROM %1 WHERE ref = ? ORDER BY rowid", value,
                               QStringLiteral("look up by field"));
    QStringList out;
    while (query.next())
        out.append(query.value(0).toString());
    query.finish();
    return out;
}

// Takes the rows first and decodes them afterwards, as values() does, and leaves out the same
// rows.
QList<QVariant> Box::valuesWith(const QVariant& value) const {
    QSqlQuery& query = runWith(m_selectWith, "SELECT key, type, value FROM %1 WHERE ref = ? ORDER BY rowid",
                               value, QStringLiteral("read by field"));
    QList<std::tuple<QString, int, QByteArray>> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toByteArray()});
    query.finish();
    return decodeRows(rows);
}

// Returns how many rows went, 0 when none matched. It deletes by the reference without decoding,
// so records that can no longer be read are removed too.
int Box::removeWith(const QVariant& value) {
    QSqlQuery& query =
        runWith(m_deleteWith, "DELETE FROM %1 WHERE ref = ?", value, QStringLiteral("delete by field"));
    return query.numRowsAffected();
}

} // namespace kmt

#include "moc_box_store.cpp"
