// The owner's stores: the owners with their stores for the store list, the owners a store may be
// added under, and adding and editing a store (kept in memory, so a store added is then listed).

#include "sample_server/sample_server.h"

namespace sample {

namespace {

const QString kCompanyFile = QStringLiteral("company.json");

// Success reply of the writes. The text travels as a one-entry message array that replaces
// whatever message the ok() body held.
Answer companyDone(const QString& text) {
    Answer answer = SampleServer::ok(QJsonValue::Null);
    answer.body.insert(u"message", QJsonArray{QJsonObject{{"code", "SUCCESS"}, {"message", text}}});
    return answer;
}

// Returns a copy, good for reading only; the writes below take the fixture by reference instead.
QJsonArray owners(SampleServer& server) {
    return server.fixture(kCompanyFile).value(u"owners").toArray();
}

// With a keyword, each owner keeps just the stores whose name contains it, in any letter case, and
// an owner left without stores is dropped. Without one, owners with no stores are listed as well.
// The count is of owners, not stores, and no page or size is read.
Answer listWithPaging(SampleServer& server, const Call& call) {
    const QString keyword = call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded);
    QJsonArray out;
    for (const QJsonValue& v : owners(server)) {
        QJsonObject owner = v.toObject();
        // The user ids serve only to match users to owners, so they are taken off the copy before
        // it is sent.
        owner.remove(u"userIds");
        if (!keyword.isEmpty()) {
            QJsonArray kept;
            for (const QJsonValue& store : owner.value(u"companies").toArray())
                if (store.toObject().value(u"name").toString().contains(keyword, Qt::CaseInsensitive))
                    kept.append(store);
            if (kept.isEmpty())
                continue;
            owner.insert(u"companies", kept);
        }
        out.append(owner);
    }
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", out},
                             {"count", qint64(out.size())}}};
}

// The user id comes from the tail of the path; text that is not a number reads as 0. The reply
// carries four fields of each owner and leaves out its stores.
Answer ownersOfUser(SampleServer& server, const Call& call) {
    const qint64 userId = call.tail.toLongLong();
    QJsonArray out;
    for (const QJsonValue& v : owners(server)) {
        const QJsonObject owner = v.toObject();
        bool mine = false;
        for (const QJsonValue& id : owner.value(u"userIds").toArray())
            mine = mine || id.toInteger() == userId;
        if (mine)
            out.append(QJsonObject{{"id", owner.value(u"id")},
                                   {"name", owner.value(u"name")},
                                   {"taxCode", owner.value(u"taxCode")},
                                   {"ownerName", owner.value(u"ownerName")}});
    }
    return {200,
            QJsonObject{
                {"status", true}, {"message", QJsonArray{}}, {"data", out}, {"count", qint64(out.size())}}};
}

// Shared by create and update: the store passed in keeps its other keys, such as id and parent. A
// text that is absent or not a string is written as "", so an update that omits "phone" clears the
// stored phone.
QJsonObject storeFromBody(const QJsonObject& body, QJsonObject store) {
    for (const char* key : {"name", "address", "phone", "description"}) {
        const QJsonValue v = body.value(QLatin1String(key));
        store.insert(QLatin1String(key), v.isString() ? v.toString() : QString());
    }
    return store;
}

Answer createCompany(SampleServer& server, const Call& call) {
    // A name of blanks counts as empty here, though an accepted name is stored untrimmed.
    if (call.body.value(u"name").toString().trimmed().isEmpty())
        return SampleServer::failure(400, QStringLiteral("Tên cửa hàng không được để trống"));
    // Must be a reference: the inserts below are what make the new store show up in later calls.
    QJsonObject& data = server.fixture(kCompanyFile);
    QJsonArray list = data.value(u"owners").toArray();
    const qint64 ownerId = call.body.value(u"comOwnerId").toInteger();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject owner = list.at(i).toObject();
        if (owner.value(u"id").toInteger() != ownerId)
            continue;
        // The id is taken only once the owner is found, so a refused request uses none up. With
        // nextCompanyId at 2005 the store gets 2005 and the counter moves to 2006.
        const qint64 id = data.value(u"nextCompanyId").toInteger();
        data.insert(u"nextCompanyId", id + 1);
        QJsonObject store{{"id", id}, {"businessId", 1}, {"parent", false}, {"isCurrent", false}};
        QJsonArray stores = owner.value(u"companies").toArray();
        stores.append(storeFromBody(call.body, store));
        // Qt's JSON values are copies, so the change is put back level by level: stores into
        // owner, owner into list, list into the fixture. Leaving out one step loses the store.
        owner.insert(u"companies", stores);
        list[i] = owner;
        data.insert(u"owners", list);
        return companyDone(QStringLiteral("Thêm cửa hàng thành công"));
    }
    return SampleServer::failure(400, QStringLiteral("Không tìm thấy công ty chủ"));
}

// comId alone picks the store, searched through the owners in turn. comOwnerId is not read, so a
// store stays under its owner.
Answer updateCompany(SampleServer& server, const Call& call) {
    QJsonObject& data = server.fixture(kCompanyFile);
    QJsonArray list = data.value(u"owners").toArray();
    const qint64 comId = call.body.value(u"comId").toInteger();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject owner = list.at(i).toObject();
        QJsonArray stores = owner.value(u"companies").toArray();
        for (qsizetype j = 0; j < stores.size(); ++j) {
            if (stores.at(j).toObject().value(u"id").toInteger() != comId)
                continue;
            // Built on the stored object, so the id and flags survive the edit.
            stores[j] = storeFromBody(call.body, stores.at(j).toObject());
            owner.insert(u"companies", stores);
            list[i] = owner;
            data.insert(u"owners", list);
            return companyDone(QStringLiteral("Cập nhật cửa hàng thành công"));
        }
    }
    return SampleServer::failure(400, QStringLiteral("Không tìm thấy cửa hàng"));
}

// The route that ends in a slash and passes true is the one whose handler reads call.tail.
const Feature company({
    {"GET", QStringLiteral("/api/page/company/get-with-paging"), &listWithPaging},
    {"GET", QStringLiteral("/api/page/company/get-company-owner/"), &ownersOfUser, true},
    {"POST", QStringLiteral("/api/page/company/create"), &createCompany},
    {"PUT", QStringLiteral("/api/page/company/update"), &updateCompany},
});

} // namespace

} // namespace sample
