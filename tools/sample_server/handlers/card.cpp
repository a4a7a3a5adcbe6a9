// The shop's loyalty cards (data/cards.json): each company's cards in rank order, the default card
// first, with their holders taken from the customers fixture by customer id; searched, created,
// updated, deleted (a card that still has holders stays) and reordered in memory. The customer
// form's two card calls read the same cards. The rank policy (data/card_policy.json): one per
// company, its rules shown with the cards' current names; an update keeps the rules it does not
// name, unticked, and refuses a rule naming a card the company does not have.

#include "sample_server/sample_server.h"

#include <QSet>

#include <algorithm>

namespace sample {

namespace {

const QString kCards = QStringLiteral("cards.json");
const QString kCardCustomers = QStringLiteral("customers.json");
const QString kPolicy = QStringLiteral("card_policy.json");

// The sample shop answers for the signed-in user's first company: the session names no company.
qint64 cardCompanyOf(const Call& call) {
    const QJsonArray ids = call.user.value(u"companyIds").toArray();
    return ids.isEmpty() ? 0 : ids.first().toInteger();
}

// The card calls show the first entry of "message", on success and on refusal alike.
Answer said(bool status, const QString& text, const QJsonValue& data = QJsonValue::Null) {
    return {status ? 200 : 400,
            QJsonObject{{"status", status},
                        {"reason", status ? QJsonValue::Null : QJsonValue(text)},
                        {"message", QJsonArray{QJsonObject{{"code", ""}, {"message", text}}}},
                        {"data", data}}};
}

// A holder as a card lists it: the customer's plain fields, the card it holds as text.
QJsonObject holder(const QJsonObject& customer, const QString& cardName) {
    QJsonObject out;
    for (const char* key : {"comId", "id", "name", "code", "code2", "address", "phoneNumber", "email",
                            "taxCode", "idNumber", "type", "description", "city", "district", "note",
                            "createTime", "updateTime", "pointBalance", "moneyBalance"})
        if (customer.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), customer.value(QLatin1String(key)));
    out.insert(u"gender", customer.value(u"gender").isDouble()
                              ? QJsonValue(QString::number(customer.value(u"gender").toInteger()))
                              : customer.value(u"gender"));
    out.insert(u"cardInformation", cardName);
    return out;
}

QJsonObject shownCard(SampleServer& server, const QJsonObject& card) {
    QJsonArray customers;
    const QJsonArray holders = card.value(u"holders").toArray();
    for (const QJsonValue& v : server.fixture(kCardCustomers).value(u"customers").toArray()) {
        const QJsonObject customer = v.toObject();
        if (holders.contains(customer.value(u"id")))
            customers.append(holder(customer, card.value(u"name").toString()));
    }
    QJsonObject out;
    for (const char* key : {"id", "name", "count", "isDefault", "status", "rank", "note"})
        out.insert(QLatin1String(key), card.value(QLatin1String(key)));
    out.insert(u"customers", customers);
    return out;
}

// The company's cards in rank order (the default card has rank 1).
QList<QJsonObject> cardsOf(SampleServer& server, qint64 company) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : server.fixture(kCards).value(u"cards").toArray())
        if (v.toObject().value(u"comId").toInteger() == company)
            out.append(v.toObject());
    std::stable_sort(out.begin(), out.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(u"rank").toInteger() < b.value(u"rank").toInteger();
    });
    return out;
}

// Applies `change` to every card of the fixture (by reference) and stores the result.
template <typename F>
void eachCard(SampleServer& server, F change) {
    QJsonObject& fixture = server.fixture(kCards);
    QJsonArray cards = fixture.value(u"cards").toArray();
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QJsonObject card = cards.at(i).toObject();
        change(card);
        cards.replace(i, card);
    }
    fixture.insert(u"cards", cards);
}

std::optional<QJsonObject> cardById(SampleServer& server, qint64 company, const QString& idText) {
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    for (const QJsonObject& card : cardsOf(server, company))
        if (ok && card.value(u"id").toInteger() == id)
            return card;
    return std::nullopt;
}

// "keyword" over the names; all cards without one.
Answer listCards(SampleServer& server, const Call& call) {
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    QJsonArray rows;
    for (const QJsonObject& card : cardsOf(server, cardCompanyOf(call)))
        if (keyword.isEmpty() || card.value(u"name").toString().contains(keyword, Qt::CaseInsensitive))
            rows.append(shownCard(server, card));
    return {200, QJsonObject{{"status", true},
                             {"reason", QJsonValue::Null},
                             {"message", QJsonArray{}},
                             {"data", rows},
                             {"count", rows.size()}}};
}

Answer byId(SampleServer& server, const Call& call) {
    if (const auto card = cardById(server, cardCompanyOf(call), call.tail))
        return SampleServer::ok(shownCard(server, *card));
    return said(false, QStringLiteral("Không tìm thấy thẻ"));
}

// A new default card takes the flag from the others.
void takeDefault(SampleServer& server, qint64 company, qint64 id) {
    eachCard(server, [company, id](QJsonObject& card) {
        if (card.value(u"comId").toInteger() == company)
            card.insert(u"isDefault", card.value(u"id").toInteger() == id);
    });
}

Answer createCard(SampleServer& server, const Call& call) {
    const QString name = call.body.value(u"name").toString().trimmed();
    if (name.isEmpty())
        return said(false, QStringLiteral("Tên thẻ không được để trống"));
    const qint64 company = cardCompanyOf(call);
    const QList<QJsonObject> existing = cardsOf(server, company);
    for (const QJsonObject& card : existing)
        if (card.value(u"name").toString().compare(name, Qt::CaseInsensitive) == 0)
            return said(false, QStringLiteral("Tên thẻ đã tồn tại"));
    QJsonObject& fixture = server.fixture(kCards);
    const qint64 id = fixture.value(u"nextId").toInteger(1);
    fixture.insert(u"nextId", id + 1);
    qint64 rank = 0;
    for (const QJsonObject& card : existing)
        rank = std::max(rank, card.value(u"rank").toInteger());
    // A company's first card is its default card, whatever the form said.
    const bool isDefault = existing.isEmpty() || call.body.value(u"isDefault").toBool();
    QJsonArray cards = fixture.value(u"cards").toArray();
    cards.append(QJsonObject{{"id", id},
                             {"comId", company},
                             {"name", name},
                             {"count", 0},
                             {"isDefault", isDefault},
                             {"status", call.body.value(u"status").toInteger()},
                             {"rank", rank + 1},
                             {"note", QJsonValue::Null},
                             {"redeemValue", 0},
                             {"holders", QJsonArray{}}});
    fixture.insert(u"cards", cards);
    if (isDefault)
        takeDefault(server, company, id);
    return said(true, QStringLiteral("Thêm mới thẻ thành công"));
}

Answer updateCard(SampleServer& server, const Call& call) {
    const qint64 company = cardCompanyOf(call);
    const auto stored = cardById(server, company, QString::number(call.body.value(u"id").toInteger()));
    if (!stored)
        return said(false, QStringLiteral("Không tìm thấy thẻ"));
    const QString name = call.body.value(u"name").toString().trimmed();
    if (name.isEmpty())
        return said(false, QStringLiteral("Tên thẻ không được để trống"));
    const qint64 id = stored->value(u"id").toInteger();
    const bool wasDefault = stored->value(u"isDefault").toBool();
    const bool isDefault = call.body.value(u"isDefault").toBool();
    if (wasDefault && !isDefault)
        return said(false, QStringLiteral("Công ty phải có một thẻ mặc định"));
    eachCard(server, [&](QJsonObject& card) {
        if (card.value(u"id").toInteger() != id)
            return;
        card.insert(u"name", name);
        card.insert(u"status", call.body.value(u"status").toInteger());
    });
    if (isDefault && !wasDefault)
        takeDefault(server, company, id);
    return said(true, QStringLiteral("Cập nhật thẻ thành công"));
}

Answer remove(SampleServer& server, const Call& call) {
    const qint64 company = cardCompanyOf(call);
    const auto stored = cardById(server, company, call.tail);
    if (!stored)
        return said(false, QStringLiteral("Không tìm thấy thẻ"));
    if (stored->value(u"isDefault").toBool())
        return said(false, QStringLiteral("Không thể xóa thẻ mặc định"));
    if (!stored->value(u"holders").toArray().isEmpty())
        return said(false, QStringLiteral("Thẻ đang có khách hàng, không thể xóa"));
    QJsonObject& fixture = server.fixture(kCards);
    QJsonArray cards = fixture.value(u"cards").toArray();
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (cards.at(i).toObject().value(u"id") == stored->value(u"id")) {
            cards.removeAt(i);
            break;
        }
    fixture.insert(u"cards", cards);
    return said(true, QStringLiteral("Xóa thẻ thành công"));
}

// [{"id", "rank"}]: each listed card of the company takes its rank.
Answer sort(SampleServer& server, const Call& call) {
    const qint64 company = cardCompanyOf(call);
    QHash<qint64, qint64> ranks;
    for (const QJsonValue& v : call.bodyList) {
        const QJsonObject row = v.toObject();
        if (!row.value(u"id").isDouble() || !row.value(u"rank").isDouble())
            return said(false, QStringLiteral("Dữ liệu sắp xếp không hợp lệ"));
        ranks.insert(row.value(u"id").toInteger(), row.value(u"rank").toInteger());
    }
    eachCard(server, [&](QJsonObject& card) {
        const qint64 id = card.value(u"id").toInteger();
        if (card.value(u"comId").toInteger() == company && ranks.contains(id))
            card.insert(u"rank", ranks.value(id));
    });
    return said(true, QStringLiteral("Sắp xếp thẻ thành công"));
}

// The customer form's question: the company's default card, as {"id", "name"}.
Answer defaultCard(SampleServer& server, const Call& call) {
    bool ok = false;
    const qint64 company = call.tail.toLongLong(&ok);
    for (const QJsonObject& card : cardsOf(server, ok ? company : -1))
        if (card.value(u"isDefault").toBool())
            return SampleServer::ok(QJsonObject{{"id", card.value(u"id")}, {"name", card.value(u"name")}});
    return SampleServer::failure(400, QStringLiteral("Công ty chưa có thẻ thành viên"));
}

// The company a policy call names ("comId", in the query or the body), else the user's.
qint64 policyCompany(const Call& call, const QJsonValue& named) {
    const qint64 company = named.toInteger();
    return company != 0 ? company : cardCompanyOf(call);
}

// The company's stored policy (its apply date set on first use, "monthOffset" months from the
// shop's today), or an empty object.
QJsonObject storedPolicy(SampleServer& server, qint64 company) {
    QJsonObject& fixture = server.fixture(kPolicy);
    QJsonArray policies = fixture.value(u"policies").toArray();
    for (qsizetype i = 0; i < policies.size(); ++i) {
        QJsonObject policy = policies.at(i).toObject();
        if (policy.value(u"comId").toInteger() != company)
            continue;
        if (policy.contains(u"monthOffset")) {
            policy.insert(u"fromDate", server.today()
                                           .addMonths(policy.value(u"monthOffset").toInt())
                                           .toString(QStringLiteral("yyyy-MM-dd")));
            policy.remove(u"monthOffset");
            policies.replace(i, policy);
            fixture.insert(u"policies", policies);
        }
        return policy;
    }
    return {};
}

void storePolicy(SampleServer& server, const QJsonObject& policy) {
    QJsonObject& fixture = server.fixture(kPolicy);
    QJsonArray policies = fixture.value(u"policies").toArray();
    for (qsizetype i = 0; i < policies.size(); ++i)
        if (policies.at(i).toObject().value(u"comId") == policy.value(u"comId")) {
            policies.replace(i, policy);
            fixture.insert(u"policies", policies);
            return;
        }
    policies.append(policy);
    fixture.insert(u"policies", policies);
}

// The policy as the client reads it: the rules of the company's existing cards in rank order,
// each with the card's name and default flag.
QJsonObject shownPolicy(SampleServer& server, qint64 company) {
    QJsonObject policy = storedPolicy(server, company);
    if (policy.isEmpty())
        return QJsonObject{{"comId", company}, {"id", QJsonValue::Null}, {"upgradeType", QJsonValue::Null}};
    if (!policy.contains(u"conditions"))
        return policy;
    const QJsonArray stored = policy.value(u"conditions").toArray();
    QJsonArray rules;
    for (const QJsonObject& card : cardsOf(server, company))
        for (const QJsonValue& v : stored) {
            QJsonObject rule = v.toObject();
            if (rule.value(u"cardId") != card.value(u"id"))
                continue;
            rule.insert(u"cardName", card.value(u"name"));
            rule.insert(u"isDefault", card.value(u"isDefault"));
            rule.insert(u"checkLocal", false);
            rules.append(rule);
        }
    policy.insert(u"conditions", rules);
    return policy;
}

Answer policyGet(SampleServer& server, const Call& call) {
    const qint64 company =
        policyCompany(call, call.query.queryItemValue(QStringLiteral("comId")).toLongLong());
    return SampleServer::ok(shownPolicy(server, company));
}

Answer policyUpdate(SampleServer& server, const Call& call) {
    const qint64 company = policyCompany(call, call.body.value(u"comId"));
    QSet<qint64> cardIds;
    for (const QJsonObject& card : cardsOf(server, company))
        cardIds.insert(card.value(u"id").toInteger());
    const QJsonArray sent = call.body.value(u"conditions").toArray();
    QJsonArray rules;
    QSet<qint64> named;
    for (const QJsonValue& v : sent) {
        const QJsonObject rule = v.toObject();
        const qint64 cardId = rule.value(u"cardId").toInteger();
        if (!cardIds.contains(cardId))
            return said(false, QStringLiteral("Thẻ %1 không thuộc công ty").arg(cardId));
        QJsonObject kept;
        for (const char* key : {"cardId", "accumValue", "redeemValue", "upgradeValue", "desc", "upgradeTime"})
            kept.insert(QLatin1String(key), rule.value(QLatin1String(key)));
        kept.insert(u"checked", true);
        rules.append(kept);
        named.insert(cardId);
    }
    QJsonObject policy = storedPolicy(server, company);
    // Rules the update leaves out stay, unticked.
    for (const QJsonValue& v : policy.value(u"conditions").toArray()) {
        QJsonObject rule = v.toObject();
        if (named.contains(rule.value(u"cardId").toInteger()))
            continue;
        rule.insert(u"checked", false);
        rules.append(rule);
    }
    policy.insert(u"comId", company);
    if (!policy.contains(u"id"))
        policy.insert(u"id", 500 + company % 100);
    policy.insert(u"upgradeType", call.body.value(u"upgradeType"));
    policy.insert(u"fromDate", call.body.value(u"fromDate"));
    policy.insert(u"conditions", rules);
    storePolicy(server, policy);
    return said(true, QStringLiteral("Cập nhật chính sách thành công"), shownPolicy(server, company));
}

const Feature cardCalls({
    // The card list asks with the final slash, the customer form without it.
    {"GET", QStringLiteral("/api/client/page/card/get-all/"), &listCards},
    {"GET", QStringLiteral("/api/client/page/card/get-all"), &listCards},
    {"GET", QStringLiteral("/api/client/page/card/by-id/"), &byId, true},
    {"GET", QStringLiteral("/api/client/page/card/get-default/"), &defaultCard, true},
    {"POST", QStringLiteral("/api/client/page/card/create"), &createCard},
    {"PUT", QStringLiteral("/api/client/page/card/update"), &updateCard},
    {"PUT", QStringLiteral("/api/client/page/card/delete/"), &remove, true},
    {"POST", QStringLiteral("/api/client/page/card/sort"), &sort, false, true, true},
    {"GET", QStringLiteral("/api/client/page/card-policy/get-all"), &policyGet},
    {"PUT", QStringLiteral("/api/client/page/card-policy/update"), &policyUpdate},
});

} // namespace

} // namespace sample
