#include "kmt_core/box_store_controller/box_store.h"

#include <QCborValue>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

Q_LOGGING_CATEGORY(lcBox, "kmt.box")

namespace kmt {

namespace {

// Rows of type 0 hold a plain value; any other type is the id of a registered record type.
constexpr int kPlainValue = 0;

QString quoteIdentifier(const QString& name) {
    QString out = name;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

void exec(QSqlQuery& query, const QString& what) {
    if (!query.exec())
        throw BoxError(what + QStringLiteral(": ") + query.lastError().text());
}

void exec(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw BoxError(sql + QStringLiteral(": ") + query.lastError().text());
}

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
// transaction's part and does nothing of its own.
class Transaction {
public:
    Transaction(QSqlDatabase db, bool joined) : m_db(std::move(db)), m_done(joined) {
        if (joined)
            return;
        if (!m_db.transaction())
            throw BoxError(QStringLiteral("begin: ") + m_db.lastError().text());
    }
    ~Transaction() {
        if (!m_done)
            m_db.rollback();
    }
    void commit() {
        if (m_done)
            return;
        if (!m_db.commit())
            throw BoxError(QStringLiteral("commit: ") + m_db.lastError().text());
        m_done = true;
    }

private:
    QSqlDatabase m_db;
    bool m_done;
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The database and its journal files are readable by their owner alone. SQLite makes the WAL and
// shared-memory files with the database file's mode, so the file is made owner-only before it
// is opened; files left by an older version are narrowed too.
void restrictFiles(const QString& database) {
    QFile file(database);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    for (const QString& path :
         {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")})
        if (QFile::exists(path) && !QFile::setPermissions(path, kOwnerOnly))
            qCWarning(lcBox) << "cannot make" << path << "owner-only";
}

} // namespace

// --- BoxStore ---------------------------------------------------------------------------------

BoxStore::BoxStore(QObject* parent) : QObject(parent) {
    static std::atomic<int> counter{0};
    m_connection = QStringLiteral("kmt-box-store-%1").arg(counter++);
}

BoxStore::~BoxStore() {
    close();
}

QString BoxStore::filePath() const {
    return QDir(m_folder).filePath(QString::fromLatin1(kFileName));
}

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
        db = {};
        QSqlDatabase::removeDatabase(m_connection);
        throw BoxError(QStringLiteral("cannot open the box store: ") + error);
    }
    try {
        exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
        exec(db, QStringLiteral("PRAGMA secure_delete=ON"));
        restrictFiles(filePath());
    } catch (const BoxError&) {
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(m_connection);
        throw;
    }
    m_open = true;
}

Box* BoxStore::openBox(const QString& name) {
    if (!m_open)
        throw BoxError(QStringLiteral("the box store is not open"));
    if (auto it = m_boxes.find(name); it != m_boxes.end())
        return it->second.get();
    const QString table = quoteIdentifier(QStringLiteral("box:") + name);
    // The row id keeps the order in which keys were first written; an update keeps its row.
    exec(QSqlDatabase::database(m_connection, false),
         QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT NOT NULL UNIQUE, type INTEGER NOT NULL, "
                        "value BLOB NOT NULL)")
             .arg(table));
    auto box = std::unique_ptr<Box>(new Box(this, name, table));
    Box* raw = box.get();
    m_boxes.emplace(name, std::move(box));
    return raw;
}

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

const BoxAdapter* BoxStore::adapterFor(QMetaType type) const {
    for (const auto& adapter : m_byTypeId)
        if (adapter->metaType() == type)
            return adapter.get();
    return nullptr;
}

void BoxStore::beginTogether() {
    if (!m_open)
        throw BoxError(QStringLiteral("the box store is not open"));
    if (m_togetherDepth == 0) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (!db.transaction())
            throw BoxError(QStringLiteral("begin: ") + db.lastError().text());
        m_togetherFailed = false;
    }
    ++m_togetherDepth;
}

void BoxStore::endTogether(bool commit) {
    if (!commit)
        m_togetherFailed = true;
    if (--m_togetherDepth > 0)
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // A part that failed spoils the whole, even when an outer caller went on after it.
    if (m_togetherFailed) {
        db.rollback();
        if (commit)
            throw BoxError(QStringLiteral("a part of the transaction failed"));
        return;
    }
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        throw BoxError(QStringLiteral("commit: ") + error);
    }
}

void BoxStore::checkpoint() {
    if (m_open)
        exec(QSqlDatabase::database(m_connection, false), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void BoxStore::close() {
    if (!m_open)
        return;
    m_boxes.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_open = false;
}

// --- Box --------------------------------------------------------------------------------------

namespace {

struct Encoded {
    int type = kPlainValue;
    QByteArray bytes;
};

Encoded encode(const BoxAdapter* adapter, const QVariant& value, const QString& key) {
    if (adapter)
        return {adapter->typeId(), adapter->write(value).toCborValue().toCbor()};
    if (!isPlain(value))
        throw BoxError(QStringLiteral("no record type is registered for %1 (key %2)")
                           .arg(QString::fromLatin1(value.metaType().name()), key));
    const QCborValue plain =
        value.isValid() && !value.isNull() ? QCborValue::fromVariant(value) : QCborValue(nullptr);
    return {kPlainValue, plain.toCbor()};
}

} // namespace

QSqlQuery& Box::statement(std::unique_ptr<QSqlQuery>& slot, const QString& sql) const {
    if (!slot) {
        auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_store->m_connection, false));
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            throw BoxError(sql + QStringLiteral(": ") + query->lastError().text());
        slot = std::move(query);
    }
    return *slot;
}

void Box::put(const QString& key, const QVariant& value) {
    putAll({{key, value}});
}

void Box::putAll(const QList<QPair<QString, QVariant>>& entries) {
    QSqlDatabase db = QSqlDatabase::database(m_store->m_connection, false);
    QList<Encoded> encoded;
    encoded.reserve(entries.size());
    for (const auto& [key, value] : entries)
        encoded.append(encode(m_store->adapterFor(value.metaType()), value, key));

    Transaction transaction(db, m_store->m_togetherDepth > 0);
    QSqlQuery& query =
        statement(m_upsert, QStringLiteral(
                                "INSERT INTO %1 (key, type, value) VALUES (?, ?, ?) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value")
                                .arg(m_table));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        query.bindValue(0, entries[i].first);
        query.bindValue(1, encoded[i].type);
        query.bindValue(2, encoded[i].bytes);
        exec(query, QStringLiteral("write ") + entries[i].first);
    }
    transaction.commit();
}

void Box::remove(const QString& key) {
    QSqlQuery& query = statement(m_delete, QStringLiteral("DELETE FROM %1 WHERE key = ?").arg(m_table));
    query.bindValue(0, key);
    exec(query, QStringLiteral("delete ") + key);
}

void Box::clear() {
    exec(QSqlDatabase::database(m_store->m_connection, false), QStringLiteral("DELETE FROM %1").arg(m_table));
}

QVariant Box::decodeRow(const QString& key, int type, const QByteArray& bytes) const {
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(bytes, &error);
    if (error.error != QCborError::NoError) {
        qCWarning(lcBox) << "box" << m_name << "key" << key << "unreadable:" << error.errorString();
        return {};
    }
    if (type == kPlainValue) {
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
    try {
        return adapter->read(value.toMap());
    } catch (const BoxError& e) {
        qCWarning(lcBox) << "box" << m_name << "key" << key << "unreadable:" << e.what();
        return {};
    }
}

QVariant Box::get(const QString& key) const {
    QSqlQuery& query =
        statement(m_select, QStringLiteral("SELECT type, value FROM %1 WHERE key = ?").arg(m_table));
    query.bindValue(0, key);
    exec(query, QStringLiteral("read ") + key);
    if (!query.next())
        return {};
    const int type = query.value(0).toInt();
    const QByteArray bytes = query.value(1).toByteArray();
    // A kept statement is reset, so it holds no read open between calls.
    query.finish();
    return decodeRow(key, type, bytes);
}

bool Box::containsKey(const QString& key) const {
    QSqlQuery& query = statement(m_exists, QStringLiteral("SELECT 1 FROM %1 WHERE key = ?").arg(m_table));
    query.bindValue(0, key);
    exec(query, QStringLiteral("look up ") + key);
    const bool found = query.next();
    query.finish();
    return found;
}

QSet<QString> Box::presentKeys(const QStringList& keys) const {
    QSet<QString> out;
    if (keys.isEmpty())
        return out;
    QSqlQuery query(QSqlDatabase::database(m_store->m_connection, false));
    query.setForwardOnly(true);
    QStringList marks(keys.size(), QStringLiteral("?"));
    query.prepare(QStringLiteral("SELECT key FROM %1 WHERE key IN (%2)").arg(m_table, marks.join(u',')));
    for (qsizetype i = 0; i < keys.size(); ++i)
        query.bindValue(int(i), keys[i]);
    exec(query, QStringLiteral("look up keys"));
    while (query.next())
        out.insert(query.value(0).toString());
    return out;
}

QStringList Box::keys() const {
    QSqlQuery query(QSqlDatabase::database(m_store->m_connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT key FROM %1 ORDER BY rowid").arg(m_table));
    exec(query, QStringLiteral("list keys"));
    QStringList out;
    while (query.next())
        out.append(query.value(0).toString());
    return out;
}

QList<QVariant> Box::values() const {
    QSqlQuery query(QSqlDatabase::database(m_store->m_connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT key, type, value FROM %1 ORDER BY rowid").arg(m_table));
    exec(query, QStringLiteral("list values"));
    QList<QVariant> out;
    while (query.next()) {
        QVariant v =
            decodeRow(query.value(0).toString(), query.value(1).toInt(), query.value(2).toByteArray());
        if (v.isValid())
            out.append(std::move(v));
    }
    return out;
}

} // namespace kmt
