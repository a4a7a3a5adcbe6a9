// The card calls against the sample shop: each company's cards in rank order with their holders,
// a search, a create (a new default takes the flag), an update, a delete (refused while the card
// has holders) and a new order; the rank policy read, refused for another company's card, and
// written.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_tag/feat/tag/repository/tag_repository.h"
#include "kmt_feat_tag/feat/tag_policy/repository/tag_policy_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::tag;

// Each test function, and each row of a table, gets a new shop from init(), so the cards one test
// creates or deletes are not seen by the next. A test that does not call signIn() works on the
// four cards listed below for company 2001.
class TestTagSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;
    // Built from raw pointers into shop, so it is declared after it and goes before it, both in
    // cleanup() and when the members are destroyed.
    std::unique_ptr<TagRepository> repository;

    // The cards come as the server orders them, for the company signed in at that moment; without
    // a keyword the whole list is returned.
    QList<TagModel> cards(const QString& keyword = {}) {
        return test::await(repository->getAllTag(keyword)).data;
    }

    // Keeps the order of the rows, because the tests compare the order of the cards as well as
    // their names.
    QStringList names(const QList<TagModel>& rows) {
        QStringList out;
        for (const TagModel& row : rows)
            out.append(row.name);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        // A failed check returns from init() before the repository exists; Qt Test then does not
        // run the test function, so no test meets the null pointer.
        QVERIFY(shop->start());
        repository = std::make_unique<TagRepository>(shop->request.get(), shop->controller.get());
    }
    void cleanup() {
        // The repository goes first, while the request and controller it was given still exist.
        repository.reset();
        shop.reset();
    }

    void eachCompanyHasItsCards_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("2001") << "0900000001"
                              << QStringList{"Thẻ thường", "Thẻ bạc", "Thẻ vàng", "Thẻ kim cương"};
        QTest::newRow("2002") << "0900000002" << QStringList{"Thẻ thành viên", "Thẻ VIP"};
        // A company without cards is a valid case: the call succeeds and gives an empty list.
        QTest::newRow("2003") << "0900000003" << QStringList{};
    }
    void eachCompanyHasItsCards() {
        QFETCH(QString, user);
        shop->signIn(user);
        // QTEST compares with the "names" column of the current row, in order, so a wrong rank
        // order fails as well as a wrong card.
        QTEST(names(cards()), "names");
    }

    void theShopsCardsAsTheListShowsThem() {
        const QList<TagModel> all = cards();
        QVERIFY(all.at(0).isDefault);
        // The card's count is 7 while three holders come with it, so count cannot be worked out
        // from the length of the list.
        QCOMPARE(all.at(2).count, 7);
        QCOMPARE(all.at(2).customerCount(), 3);
        QVERIFY(all.at(2).customers.first().pointBalance > 0);
        // An inactive card is still part of the list; the list call does not filter by status.
        QVERIFY(!all.at(3).active());
        QCOMPARE(names(cards(QStringLiteral("vàng"))), QStringList{"Thẻ vàng"});
        QCOMPARE(test::await(repository->getTagById(73)).data->name, QStringLiteral("Thẻ vàng"));
    }

    // One run through the calls in which each step builds on the one before: the final order only
    // fits the cards that the create, the update and the delete have left.
    void createUpdateDeleteAndOrder() {
        TagRequest create;
        create.name = QStringLiteral("Thẻ bạch kim");
        create.isDefault = true;
        create.status = 1;
        // No id is set; false asks for a create. The id the server gave is taken from the list
        // afterwards.
        const auto created = test::await(repository->createUpdateTag(create, false));
        QVERIFY(created.status);
        QVERIFY(!created.message.isEmpty());
        QList<TagModel> all = cards();
        QCOMPARE(all.size(), 5);
        // The new card is last in rank order, behind the four that were there.
        const TagModel made = all.last();
        QCOMPARE(made.name, QStringLiteral("Thẻ bạch kim"));
        // The new default took the flag.
        QCOMPARE(std::count_if(all.begin(), all.end(), [](const TagModel& c) { return c.isDefault; }), 1);
        // With exactly one default counted above, this also shows that the first card, which held
        // the flag before, has lost it.
        QVERIFY(made.isDefault);

        TagRequest update;
        update.id = 72;
        update.name = QStringLiteral("Thẻ bạc mới");
        update.status = 0;
        QVERIFY(test::await(repository->createUpdateTag(update, true)).status);
        QCOMPARE(test::await(repository->getTagById(72)).data->status, 0);

        // The gold card has holders, the diamond card has none.
        const auto kept = test::await(repository->deleteTag(73));
        // The refusal comes back as an ordinary reply with a false status and a message, not as an
        // exception.
        QVERIFY(!kept.status);
        QVERIFY(!kept.message.isEmpty());
        QVERIFY(test::await(repository->deleteTag(74)).status);

        QList<TagSortRequest> order;
        // The four cards left now that 74 is gone, in reverse order. The loop numbers them from 1:
        // the new card gets rank 1, 73 rank 2, 72 rank 3 and 71 rank 4.
        const QList<qint64> ids{made.id, 73, 72, 71};
        for (int i = 0; i < ids.size(); ++i)
            order.append(TagSortRequest{.id = ids.at(i), .rank = i + 1});
        QVERIFY(test::await(repository->sortTag(order)).status);
        // The parentheses keep the commas inside the braces from being taken as separate macro
        // arguments. The third name is the one given by the update.
        QCOMPARE(names(cards()), (QStringList{"Thẻ bạch kim", "Thẻ vàng", "Thẻ bạc mới", "Thẻ thường"}));
    }

    // Signs in as the company that has no cards. The request does not set isDefault, yet the card
    // comes back as the default.
    void theFirstCardOfACompanyIsItsDefault() {
        shop->signIn(QStringLiteral("0900000003"));
        TagRequest create;
        create.name = QStringLiteral("Thẻ đầu tiên");
        create.status = 1;
        QVERIFY(test::await(repository->createUpdateTag(create, false)).status);
        QVERIFY(cards().first().isDefault);
    }

    // The comId in the request chooses the policy: the second half reads that of 2002 without
    // signing in as another user.
    void eachCompanyHasItsPolicy() {
        TagPolicyRepository policies(shop->request.get(), shop->controller.get());
        const auto first = test::await(policies.getAllCard(TagPolicyRequest{.comId = 2001}));
        // Checks that there is data before it is dereferenced below; a failed check leaves the
        // test here.
        QVERIFY(first.status && first.data);
        QCOMPARE(first.data->upgradeType, std::optional<int>(1));
        // Worked out from the server's own day, so the expected text moves along with the sample
        // data.
        QCOMPARE(first.data->fromDate,
                 shop->server->today().addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(first.data->conditions.size(), 4);
        const TagCondition& basic = first.data->conditions.at(0);
        QCOMPARE(basic.cardName, std::optional<QString>(QStringLiteral("Thẻ thường")));
        QVERIFY(basic.defaultCard());
        QCOMPARE(basic.upgradeValue, std::optional<qint64>(0));
        QCOMPARE(first.data->conditions.at(3).upgradeValue, std::optional<qint64>(20000000));
        QVERIFY(!first.data->conditions.at(3).checked);
        QCOMPARE(first.data->conditions.at(1).accumValue, std::optional<qint64>(10000));

        const auto second = test::await(policies.getAllCard(TagPolicyRequest{.comId = 2002}));
        QVERIFY(second.status && second.data);
        // A company without rules still gets a policy record, with an empty date and no
        // conditions, so data is present here too.
        QCOMPARE(second.data->fromDate, QString());
        QVERIFY(second.data->conditions.isEmpty());
    }

    // Sends two of the four rules, first together with a foreign card and then alone, and reads
    // the policy again to see what was kept.
    void policyUpdateKeepsTheCompanysCardsOnly() {
        TagPolicyRepository policies(shop->request.get(), shop->controller.get());
        TagPolicyResponse policy =
            test::await(policies.getAllCard(TagPolicyRequest{.comId = 2001})).data.value();
        TagPolicyUpdateRequest body;
        body.comId = 2001;
        body.id = policy.id;
        body.upgradeType = 2;
        body.fromDate = QStringLiteral("2030-01-02");
        TagCondition silver = policy.conditions.at(1);
        silver.upgradeValue = 2000000;
        body.conditions = {policy.conditions.at(0), silver};
        TagCondition foreign;
        foreign.cardId = 81;
        foreign.checked = true;
        // A copy, so that the foreign card does not reach body, which is sent afterwards and has
        // to be accepted.
        TagPolicyUpdateRequest refusedBody = body;
        refusedBody.conditions.append(foreign);
        const auto refused = test::await(policies.updateCardPolicy(refusedBody));
        QVERIFY(!refused.status);
        QVERIFY(!refused.message.isEmpty());
        // The message names the card at fault, here 81, so the user can tell which rule was
        // refused.
        QVERIFY(refused.message.first().message.contains(QStringLiteral("81")));

        QVERIFY(test::await(policies.updateCardPolicy(body)).status);
        // Read anew from the server: the checks below are on what was stored, not on what was
        // sent.
        const TagPolicyResponse after =
            test::await(policies.getAllCard(TagPolicyRequest{.comId = 2001})).data.value();
        QCOMPARE(after.upgradeType, std::optional<int>(2));
        QCOMPARE(after.fromDate, QStringLiteral("2030-01-02"));
        QCOMPARE(after.conditions.size(), 4);
        QCOMPARE(after.conditions.at(1).upgradeValue, std::optional<qint64>(2000000));
        // Rules left out stay, unticked.
        QVERIFY(after.conditions.at(0).checked && after.conditions.at(1).checked);
        QVERIFY(!after.conditions.at(2).checked && !after.conditions.at(3).checked);
        // The rule that was not sent is only unticked; its value stays as it was.
        QCOMPARE(after.conditions.at(2).upgradeValue, std::optional<qint64>(5000000));
    }
};

QTEST_GUILESS_MAIN(TestTagSampleShop)
#include "tst_tag_sample_shop.moc"
