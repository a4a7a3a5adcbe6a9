// The discount-code calls against the sample shop: its codes of company 2001 page by page, a
// search, and a code created (once per company), updated and deleted. The promotion programmes:
// every sample row reads, and a written programme comes back as it was written.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_voucher/promotion/repository/promotion_repository.h"
#include "kmt_feat_voucher/voucher/apply_voucher/apply_voucher_repository.h"
#include "kmt_feat_voucher/voucher/create_voucher/voucher_repository.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::voucher;

// Qt Test calls init() and cleanup() around each test function and around each row of a data
// table, so no test works on the link of the one before it. Helpers that take parameters or return
// a value may stand among the slots: Qt Test runs just the private slots that return void and take
// none.
class TestVoucherSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;

    // A code of the company 2001 from the 15th of March 2025, its value in both fields as the
    // editor sends it; `type` 0 percentage, 1 amount.
    static CreateVoucherRequest codeBody(const QString& code, const QString& name, qint64 value, int type) {
        // Neither the id nor the end date is set here: a test adds the end date if it wants one,
        // and the id once the server has given it.
        CreateVoucherRequest body;
        body.code = code;
        body.name = name;
        body.startTime = QStringLiteral("2025-03-15");
        body.comId = 2001;
        VoucherConditionModel condition;
        // For MOI50K this puts 50000 in the percentage as well as in the amount; discountType
        // alone tells which of the two is meant.
        condition.discountValue = condition.discountPercent = value;
        condition.discountType = type;
        body.conditions = {condition};
        return body;
    }

    // A refused reply gives an empty list, just as a search without a match does, so a caller that
    // expects rows checks the size before it takes first().
    QList<VoucherModel> codes(const std::optional<QString>& keyword, int page = 0, qint64 comId = 2001) {
        VoucherManagementRepository repository(shop->request.get(), shop->controller.get());
        VoucherRequest query;
        query.comId = comId;
        query.page = page;
        query.keyword = keyword;
        auto reply = test::await(repository.getListVoucher(query));
        return reply.status ? reply.data : QList<VoucherModel>{};
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        // When this check fails, Qt Test skips the test function that was to follow, so the tests
        // may use `shop` without checking it again.
        QVERIFY(shop->start());
    }
    void cleanup() { shop.reset(); }

    // Code 902 of company 2001 starts on two cards and three customers.
    QList<ApplyVoucherModel> assignmentRows(int type, qint64 voucherId = 902, int page = 0) {
        ApplyVoucherRepository repository(shop->request.get(), shop->controller.get());
        ApplyVoucherDetailRequest query;
        query.comId = 2001;
        query.voucherId = voucherId;
        query.type = type;
        // The request's own default is true; the controller of the sheet sends false as well, so
        // the tests read the list in the same way.
        query.getDefault = false;
        query.page = page;
        // The default page holds 10 rows. With 100 a whole type fits in one page, and the tests
        // below take the size of that page as the number of cards or customers there are.
        query.size = 100;
        auto reply = test::await(repository.getListApplyVoucher(query));
        return reply.status ? reply.data : QList<ApplyVoucherModel>{};
    }
    // Pass the type the rows were read with: applyId() takes the card's id for type 1 and the
    // customer's id for any other. A set is returned so that the server's order does not matter to
    // the comparisons.
    static QSet<qint64> assignedIds(const QList<ApplyVoucherModel>& rows, int type) {
        QSet<qint64> out;
        for (const ApplyVoucherModel& r : rows)
            if (r.assigned())
                out.insert(r.applyId(type));
        return out;
    }

    void codeAssignmentsChangeOneByOneAndAll() {
        const QList<ApplyVoucherModel> cards = assignmentRows(1);
        QCOMPARE(cards.size(), 4);
        QCOMPARE(assignedIds(cards, 1), QSet<qint64>({71, 72}));
        QCOMPARE(assignedIds(assignmentRows(2), 2), QSet<qint64>({602, 604, 606}));
        ApplyVoucherRepository repository(shop->request.get(), shop->controller.get());
        // Untick 71 (it has an id), tick 73 (it has none).
        ApplyVoucherRequest body{
            2001, 902, 1, {ApplyItem{cards.at(0).id, 71}, ApplyItem{std::nullopt, 73}}, 2};
        // The first row has to be card 71, as its assignment id is sent together with that number.
        // The closing 2 is checkNone, which the controller also sends while select-all is
        // untouched.
        QVERIFY(test::await(repository.applyVoucher(body)).status);
        // {71, 72} less 71 plus 73 gives {72, 73}: card 72 was not named in the request and keeps
        // its assignment.
        QCOMPARE(assignedIds(assignmentRows(1), 1), QSet<qint64>({72, 73}));
        // Every customer but 601.
        const qsizetype customers = assignmentRows(2).size();
        // With checkAll the listed items are the exceptions. 601 goes without an assignment id
        // because it was not among 602, 604 and 606.
        ApplyVoucherRequest all{2001, 902, 2, {ApplyItem{std::nullopt, 601}}, ApplyVoucherRequest::checkAll};
        const auto reply = test::await(repository.applyAllVoucher(all));
        QVERIFY(reply.status);
        // The reply carries a text on success too, and the sheet's submit() shows it in place of
        // its own message.
        QVERIFY(!reply.failureText().isEmpty());
        const QSet<qint64> now = assignedIds(assignmentRows(2), 2);
        QCOMPARE(now.size(), customers - 1);
        QVERIFY(!now.contains(601));
        // None, then only 605.
        ApplyVoucherRequest none{
            2001, 902, 2, {ApplyItem{std::nullopt, 605}}, ApplyVoucherRequest::checkNone};
        // With checkNone the meaning of the list turns round: 605 is the one customer who holds
        // the code afterwards, although the step before had assigned all but 601.
        QVERIFY(test::await(repository.applyAllVoucher(none)).status);
        QCOMPARE(assignedIds(assignmentRows(2), 2), QSet<qint64>({605}));
        // A finished code (904, status 3) is refused with a text.
        ApplyVoucherRequest finished{2001, 904, 1, {ApplyItem{std::nullopt, 71}}, 2};
        const auto refused = test::await(repository.applyVoucher(finished));
        QVERIFY(!refused.status);
        QVERIFY(!refused.failureText().isEmpty());
        // A refusal must leave the assignments untouched, so they are read back besides checking
        // the status.
        QVERIFY(assignedIds(assignmentRows(1, 904), 1).isEmpty());
    }

    void promotionAssignmentReadsByType() {
        // The promotion namespace has its own VoucherRepository, which takes a callback for the
        // company and the moment of reading. A fixed moment keeps the test apart from the clock of
        // the machine it runs on.
        promotion::VoucherRepository repository(shop->request.get(), shop->controller.get(), [] {
            return promotion::ReadContext{2001, QDateTime(QDate(2025, 3, 15), QTime(9, 0))};
        });
        promotion::ApplyRequest query;
        query.comId = 2001;
        query.voucherId = 1001;
        // No type is set for this first read: the request's default has to mean cards, which
        // isCard() confirms row by row.
        const auto cards = test::await(repository.getApplies(query));
        QVERIFY(cards.status);
        QCOMPARE(cards.count, 4);
        qsizetype ticked = 0;
        for (const promotion::PromotionApplyRow& row : cards.data) {
            QVERIFY(row.isCard());
            ticked += row.ticked() ? 1 : 0;
        }
        QCOMPARE(ticked, 1);
        // The same request is used again, so company and programme stay and just the type and the
        // keyword change.
        query.type = 2;
        query.keyword = QStringLiteral("Công ty");
        const auto customers = test::await(repository.getApplies(query));
        QVERIFY(customers.status);
        QVERIFY(!customers.data.isEmpty());
        QVERIFY(!customers.data.first().isCard());
        QVERIFY(customers.data.first().title().contains(QStringLiteral("Công ty")));
        QVERIFY(!customers.data.first().taxCodeText().isEmpty());
    }

    void pickerPagesTheCatalogue() {
        promotion::VoucherRepository repository(shop->request.get(), shop->controller.get(), [] {
            return promotion::ReadContext{2001, QDateTime(QDate(2025, 3, 15), QTime(9, 0))};
        });
        promotion::ProductRequest query;
        const auto first = test::await(repository.getProducts(query));
        QVERIFY(first.status);
        QCOMPARE(first.data.size(), 20);
        QVERIFY(first.count > 20);
        // Pages count from 0, so 1 asks for the second one. Comparing the first product unit of
        // both pages shows that the page number reaches the server.
        query.page = 1;
        const auto second = test::await(repository.getProducts(query));
        QVERIFY(!second.data.isEmpty());
        QVERIFY(second.data.first().productProductUnitId != first.data.first().productProductUnitId);
        // Back to the first page before searching: the matches for one product name may not fill a
        // second page.
        query.page = 0;
        query.keyword = first.data.first().productName;
        const auto searched = test::await(repository.getProducts(query));
        QVERIFY(!searched.data.isEmpty());
        QCOMPARE(searched.data.first().productName, first.data.first().productName);
        // The groups carry their products, for the picker's exclusions.
        const auto groups = test::await(repository.getProductGroups({}));
        QVERIFY(groups.status && !groups.data.isEmpty());
        QVERIFY(!groups.data.first().productIds.isEmpty());
        // The count the server states has to agree with the ids it lists, as the two arrive as
        // separate fields.
        QCOMPARE(groups.data.first().productCount,
                 std::optional<qint64>(groups.data.first().productIds.size()));
    }

    void programmesReadAndWriteBack() {
        promotion::VoucherRepository repository(shop->request.get(), shop->controller.get(), [] {
            return promotion::ReadContext{2001, QDateTime(QDate(2025, 3, 15), QTime(9, 0))};
        });
        const auto page = test::await(repository.getVouchers({}));
        QVERIFY(page.status);
        // Every programme of the sample reads; the hidden one is the list's to leave out.
        QCOMPARE(page.data.size(), int(page.count));
        QList<int> statuses;
        for (const promotion::VoucherResponse& row : page.data) {
            // A missing status becomes -2, a value not looked for below, so it cannot pass for the
            // -1 that is.
            statuses.append(row.status.value_or(-2));
            // 300 is the type of the discount codes, which codesComePageByPage() checks from the
            // other side; the programme list must not mix them in.
            QVERIFY(row.type != 300);
        }
        QVERIFY(statuses.contains(-1) && statuses.contains(0) && statuses.contains(2));
        const auto byCode = [&page](const QString& code) {
            for (const promotion::VoucherResponse& row : page.data)
                if (row.code == code)
                    return row;
            // An unknown code gives a default response instead of ending the search with an error,
            // so a wrong code shows in the comparisons that follow.
            return promotion::VoucherResponse{};
        };
        const promotion::VoucherResponse tiers = byCode(QStringLiteral("KMTONGTIEN"));
        // QCOMPARE leaves the function on a mismatch, so at(0) and at(1) are reached just when
        // both conditions are there.
        QCOMPARE(tiers.conditions.size(), 2);
        QCOMPARE(tiers.conditions.at(0).discountType, promotion::PromotionCondition::percent);
        QCOMPARE(tiers.conditions.at(1).discountValue, std::optional<qint64>(50000));
        QVERIFY(!tiers.conditions.at(1).maxValue);
        // A missing history counts as an empty list, which fails against 3 without reading an
        // empty optional.
        QCOMPARE(tiers.historyUsage.value_or(QList<HistoryUsage>{}).size(), 3);
        QCOMPARE(tiers.extTimeConditions.size(), 6);
        QCOMPARE(byCode(QStringLiteral("TANG25MON")).conditions.first().getProductProductUnitId.size(), 25);

        promotion::VoucherResponse written;
        written.code = QStringLiteral("KMMOI");
        written.name = QStringLiteral("Giảm 10%");
        written.startTime = QDateTime(QDate(2025, 3, 15), QTime(0, 0));
        written.status = 1;
        written.type = 100;
        // The tier is made for t100 to match the type 100 set on the programme. The test sets no
        // discountType by hand, yet expects percent when the programme is read back.
        promotion::PromotionCondition tier = promotion::PromotionCondition::fromType(PromotionTypeEnum::t100);
        tier.minValue = 0;
        tier.discountPercent = 10;
        written.conditions = {tier};
        QVERIFY(test::await(repository.createVoucher(written)).status);
        promotion::VoucherRequest query;
        query.keyword = QStringLiteral("KMMOI");
        const auto again = test::await(repository.getVouchers(query));
        QCOMPARE(again.data.size(), 1);
        const promotion::PromotionCondition read = again.data.first().conditions.first();
        QCOMPARE(read.discountType, promotion::PromotionCondition::percent);
        QCOMPARE(read.discountPercent, std::optional<qint64>(10));
        // The company was not set on the written programme; 2001 is the one the context callback
        // gives.
        QCOMPARE(again.data.first().comId, std::optional<qint64>(2001));
        // The id is known just from reading the programme back, since the written object has none.
        QVERIFY(test::await(repository.deleteVoucher(*again.data.first().id)).status);
    }

    void codesComePageByPage() {
        const QList<VoucherModel> first = codes(std::nullopt);
        QCOMPARE(first.size(), 20);
        const QList<VoucherModel> second = codes(std::nullopt, 1);
        QVERIFY(!second.isEmpty());
        // A full first page and a shorter, non-empty second one put the number of codes between 21
        // and 39; sample data outside that range breaks this test.
        QVERIFY(second.size() < 20);
        for (const VoucherModel& code : first + second)
            QCOMPARE(code.type, PromotionTypeEnum::t300);
        // Dated from today: some codes have no end, some ended, some have not begun.
        int noEnd = 0;
        for (const VoucherModel& code : first + second)
            noEnd += code.endTime ? 0 : 1;
        QVERIFY(noEnd > 0);
        // Another company sees its own codes: 3 for 2002, against more than 20 for 2001.
        QCOMPARE(codes(std::nullopt, 0, 2002).size(), 3);
        // The search ignores case, as the code is written KM01, and one match means that no other
        // code of the company contains these letters.
        QCOMPARE(codes(QStringLiteral("km01")).size(), 1);
    }

    // The sample's codes hold their discount in one condition, as the editor keeps a code, so the
    // card and the form show it; only the sample's code of no discount has none (and shows 0). A
    // code with a percentage counts as one; an amount code, as the server keeps it, holds none.
    void sampleCodesHoldTheirDiscount_data() {
        // `discount` is a percentage or an amount depending on `percent`, and 0 stands for a code
        // without any condition.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<qint64>("discount");
        QTest::newRow("amount offered for bills") << "GIAM10K" << false << qint64(10000);
        QTest::newRow("amount that ended") << "HETHAN" << false << qint64(5000);
        QTest::newRow("percentage") << "KM01" << true << qint64(20);
        QTest::newRow("amount of a programme for products") << "KM02" << false << qint64(50000);
        QTest::newRow("no discount") << "KM04" << false << qint64(0);
    }
    void sampleCodesHoldTheirDiscount() {
        QFETCH(QString, code);
        QFETCH(bool, percent);
        QFETCH(qint64, discount);
        const QList<VoucherModel> found = codes(code);
        QCOMPARE(found.size(), 1);
        const VoucherModel& row = found.first();
        QCOMPARE(row.code, code);
        // KM01 with 20 must have one condition, KM04 with 0 none.
        QCOMPARE(row.conditions.size(), discount == 0 ? 0 : 1);
        QCOMPARE(row.isPercent(), percent);
        // KM04 takes the discountValue() branch, so this also checks that the accessor gives 0
        // when there is no condition to read.
        QCOMPARE(percent ? row.discountPercent() : row.discountValue(), discount);
    }

    void createUpdateDelete() {
        VoucherRepository repository(shop->request.get(), shop->controller.get());
        CreateVoucherRequest body = codeBody(QStringLiteral("MOI30"), QStringLiteral("Giảm 30%"), 30, 0);
        body.endTime = QStringLiteral("2025-04-15");
        const auto created = test::await(repository.createUpdateOrder(body));
        QVERIFY(created.status);
        QVERIFY(!created.message.isEmpty());
        // The same code twice in one company is refused, with a text to show.
        const auto twice = test::await(repository.createUpdateOrder(body));
        QVERIFY(!twice.status);
        // The text is compared word for word, so a change of the server's wording has to be made
        // here too.
        QCOMPARE(twice.message.first().message, QStringLiteral("Mã voucher đã tồn tại"));

        const QList<VoucherModel> found = codes(QStringLiteral("MOI30"));
        QCOMPARE(found.size(), 1);
        QVERIFY(found.first().isPercent());
        QCOMPARE(found.first().discountPercent(), qint64(30));
        // The update sends the full body again, with the id from the search and the new status;
        // the other fields stay as they were created.
        body.id = found.first().id;
        body.status = 2;
        QVERIFY(test::await(repository.updateVoucher(body)).status);
        QCOMPARE(codes(QStringLiteral("MOI30")).first().status, 2);

        QVERIFY(test::await(repository.deleteVoucher(found.first().id)).status);
        QVERIFY(codes(QStringLiteral("MOI30")).isEmpty());
        // `found` is a copy made before the deletion, so its id can be sent again; deleting a code
        // that is gone must be refused, not taken as done.
        QVERIFY(!test::await(repository.deleteVoucher(found.first().id)).status);
    }

    // The editor sends the typed value in both fields; the server keeps no percentage for an
    // amount code, so the code reads back, and opens again, as the amount it was saved as.
    void anAmountCodeReadsBackAsAnAmount() {
        VoucherRepository repository(shop->request.get(), shop->controller.get());
        CreateVoucherRequest body =
            codeBody(QStringLiteral("MOI50K"), QStringLiteral("Giảm 50.000đ"), 50000, 1);
        QVERIFY(test::await(repository.createUpdateOrder(body)).status);
        const QList<VoucherModel> found = codes(QStringLiteral("MOI50K"));
        QCOMPARE(found.size(), 1);
        QVERIFY(!found.first().isPercent());
        QCOMPARE(found.first().discountValue(), qint64(50000));
        body.id = found.first().id;
        // The body still has 50000 in both fields, so this checks that an update drops the
        // percentage just as creating the code did.
        QVERIFY(test::await(repository.updateVoucher(body)).status);
        QVERIFY(!codes(QStringLiteral("MOI50K")).first().isPercent());
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that the Q_OBJECT members are not defined.
QTEST_MAIN(TestVoucherSampleShop)
#include "tst_voucher_sample_shop.moc"
