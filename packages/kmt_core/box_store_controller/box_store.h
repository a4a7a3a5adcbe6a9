#pragma once

#include "kmt_core/box_store_controller/box_record.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace kmt {

class BoxStore;

// One box of the store: keys to values, kept in the order the keys were first written. A value is
// none, a boolean, an integer, a floating number, a text, a date and time, or a record of a
// registered type. Every write is one transaction, on disk when the call returns.
//
// A box may keep one field of its records in an indexed column (BoxStore::openBox), written by the
// same statement as the record, so the records with a given value there (an order's lines by the
// order's id) are found without reading the others.
class Box {
public:
    const QString& name() const { return m_name; }
    // The record field kept indexed; none for a box without one.
    std::optional<int> indexedField() const { return m_indexedField; }

    // Throws BoxError when the value cannot be stored (unregistered record type, disk failure).
    void put(const QString& key, const QVariant& value);
    // Several keys in one transaction: all of them are stored, or none.
    void putAll(const QList<QPair<QString, QVariant>>& entries);
    // Stores `value` under `key` unless the box holds the key: then false, and nothing is written.
    // One statement where a look-up and a write were two (a record under a freshly drawn key).
    bool putNew(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void clear();

    // The stored value; invalid when the key is absent or its value cannot be read (logged).
    QVariant get(const QString& key) const;
    bool containsKey(const QString& key) const;
    // Those of `keys` that the box holds, in one query.
    QSet<QString> presentKeys(const QStringList& keys) const;
    QStringList keys() const;
    // Every readable value in the box's order; unreadable ones are logged and left out.
    QList<QVariant> values() const;

    // The keys, and the readable values, of the records whose indexed field holds `value` (an
    // integer or a text, of the field's own kind), in the box's order. Throws BoxError for a box
    // without an indexed field.
    QStringList keysWith(const QVariant& value) const;
    QList<QVariant> valuesWith(const QVariant& value) const;
    // Removes those records in one statement; the number removed.
    int removeWith(const QVariant& value);

    template <typename T>
    std::optional<T> getAs(const QString& key) const {
        const QVariant v = get(key);
        if (!v.isValid() || v.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return v.value<T>();
    }

    template <typename T>
    QList<T> valuesAs() const {
        return onlyOf<T>(values());
    }

    template <typename T>
    QList<T> valuesWithAs(const QVariant& value) const {
        return onlyOf<T>(valuesWith(value));
    }

private:
    friend class BoxStore;
    Box(BoxStore* store, QString name, QString table, std::optional<int> indexedField)
        : m_store(store), m_name(std::move(name)), m_table(std::move(table)), m_indexedField(indexedField) {}

    template <typename T>
    static QList<T> onlyOf(QList<QVariant> all) {
        QList<T> out;
        out.reserve(all.size());
        for (QVariant& v : all)
            if (v.metaType() == QMetaType::fromType<T>())
                out.append(std::move(*static_cast<T*>(v.data()))); // the variant is ours alone
        return out;
    }

    QVariant decodeRow(const QString& key, int type, const QByteArray& bytes) const;
    // The readable values of rows (key, type, bytes), in their order.
    QList<QVariant> decodeRows(const QList<std::tuple<QString, int, QByteArray>>& rows) const;
    // The statement in `slot`, prepared on first use from `pattern` (its "%1" the table) and kept
    // for the box's life: preparing the same SQL on every call cost as much as the write itself.
    QSqlQuery& statement(std::unique_ptr<QSqlQuery>& slot, const char* pattern) const;
    // The statement `pattern` (its "?" the indexed value) run; throws BoxError without an index.
    QSqlQuery& runWith(std::unique_ptr<QSqlQuery>& slot, const char* pattern, const QVariant& value,
                       const QString& what) const;

    BoxStore* m_store;
    QString m_name;
    QString m_table; // quoted table name
    std::optional<int> m_indexedField;
    mutable std::unique_ptr<QSqlQuery> m_upsert;
    mutable std::unique_ptr<QSqlQuery> m_insertNew;
    mutable std::unique_ptr<QSqlQuery> m_select;
    mutable std::unique_ptr<QSqlQuery> m_exists;
    mutable std::unique_ptr<QSqlQuery> m_present;
    mutable std::unique_ptr<QSqlQuery> m_keys;
    mutable std::unique_ptr<QSqlQuery> m_values;
    static constexpr int kPresentKeysBatch = 32;
    mutable std::unique_ptr<QSqlQuery> m_delete;
    mutable std::unique_ptr<QSqlQuery> m_keysWith;
    mutable std::unique_ptr<QSqlQuery> m_selectWith;
    mutable std::unique_ptr<QSqlQuery> m_deleteWith;
};

// The local box store: one SQLite database in the store folder, a table per box. WAL journal,
// synchronous=FULL and one transaction per write, so a write that returned survives a killed
// process or a power cut. Deleted content is overwritten, so a value taken out of the file (a
// secret moved to the key store) does not linger in free pages.
//
// Used from one thread. Record types are registered before any box that holds them is read.
class BoxStore : public QObject {
    Q_OBJECT
public:
    static constexpr auto kFileName = "boxes.sqlite";

    explicit BoxStore(QObject* parent = nullptr);
    ~BoxStore() override;

    // Opens (and creates) the store in `folder`, made readable by its owner only. Throws BoxError.
    void init(const QString& folder);
    bool isOpen() const { return m_open; }
    QString folder() const { return m_folder; }
    QString filePath() const;

    // A box by name, created on first use; the store keeps it until it closes. With
    // `indexedField` (a field index of the box's records), the box keeps that field of each record
    // in an indexed column: every write sets it with the record, and a box whose column was filled
    // for another field, for none, or by a version of the store without the column (its rows
    // written before) has it filled again from the records here, in one transaction. Opening an
    // open box again with another field throws BoxError.
    Box* openBox(const QString& name, std::optional<int> indexedField = std::nullopt);

    template <typename T>
    void registerAdapter() {
        registerAdapter(std::make_shared<TypedBoxAdapter<T>>());
    }
    void registerAdapter(std::shared_ptr<BoxAdapter> adapter);
    bool isAdapterRegistered(int typeId) const { return m_byTypeId.contains(typeId); }

    // Runs `work` as one transaction over every box of the store: the puts, removes and clears it
    // makes are on disk together when it returns, or none of them is when it throws (the failure
    // goes on to the caller). A call inside `work` joins the outer transaction.
    template <typename Work>
    void writeTogether(Work&& work) {
        beginTogether();
        try {
            work();
        } catch (...) {
            endTogether(false);
            throw;
        }
        endTogether(true);
    }

    // Moves the write-ahead log into the database file and empties it.
    void checkpoint();
    void close();

    // The connection name of the store's QSqlDatabase.
    const QString& connectionName() const { return m_connection; }

private:
    friend class Box;
    const BoxAdapter* adapterFor(QMetaType type) const;
    const BoxAdapter* adapterFor(int typeId) const { return m_byTypeId.value(typeId).get(); }
    void beginTogether();
    void endTogether(bool commit);
    // Adds the "ref" column to a table of an older store, and fills it again when it was filled
    // for another field than `field` (or for none).
    void prepareIndex(const QString& name, const QString& table, std::optional<int> field);
    void fillIndex(const QString& name, const QString& table, int field);

    int m_togetherDepth = 0;
    bool m_togetherFailed = false;

    QString m_connection;
    QString m_folder;
    bool m_open = false;
    QHash<int, std::shared_ptr<BoxAdapter>> m_byTypeId;
    std::map<QString, std::unique_ptr<Box>> m_boxes;
};

} // namespace kmt
