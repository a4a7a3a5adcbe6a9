// The reservation calls against the sample shop: 45 bookings of company 2001 over the week in every
// status, paged by ten and by status; a booking made, changed, seated by a status-only update and
// deleted; an update without id refused.

#include "kmt_feat_area/features/reservation/repository/reservation_repository.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::area;

// Each test starts its own link to the sample shop and talks to it through the repository. Checks
// read the bookings back through the paged list, so they show what the shop holds and not just
// what a call answered.
class TestReservationSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;
    // Built on raw pointers taken from `shop`, so it has to go first: cleanup() resets it first,
    // and being declared later it is also destroyed first.
    std::unique_ptr<ReservationRepository> repo;

    // No status asks for bookings in any status. A refused reply gives an empty list too, so
    // callers can't tell it from a page past the end.
    QList<ReservationResponse> pageOf(std::optional<int> status, int page = 0) {
        ReservationPagingRequest query;
        query.page = page;
        query.status = status;
        auto reply = test::await(repo->getReservationWithPaging(query));
        return reply.status ? reply.data : QList<ReservationResponse>{};
    }

    // Every booking of the shop, page by page.
    QList<ReservationResponse> everyBooking(std::optional<int> status) {
        // Reads until the first empty page: 45 bookings by ten take pages 0 to 4 and the empty
        // page 5. The limit of 20 pages ends the loop if no empty page ever comes.
        QList<ReservationResponse> out;
        for (int page = 0; page < 20; ++page) {
            const QList<ReservationResponse> rows = pageOf(status, page);
            if (rows.isEmpty())
                break;
            out.append(rows);
        }
        return out;
    }

    // Searches the whole list for the id; nullopt is how a test sees that a booking was deleted.
    std::optional<ReservationResponse> bookingOf(qint64 id) {
        for (const ReservationResponse& row : everyBooking(std::nullopt))
            if (row.id == id)
                return row;
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        QVERIFY(shop->start());
        repo = std::make_unique<ReservationRepository>(shop->request.get(), shop->controller.get());
    }
    void cleanup() {
        repo.reset();
        shop.reset();
    }

    void theShopHasAWeekOfBookingsInEveryStatus() {
        const QList<ReservationResponse> all = everyBooking(std::nullopt);
        QCOMPARE(all.size(), 45);
        QCOMPARE(pageOf(std::nullopt).size(), 10);
        const QDate today = QDate::currentDate();
        int withoutStatus = 0;
        int withoutName = 0;
        // A missing count is taken as 0 below, which would pull `least` under the expected 1.
        qint64 most = 0;
        qint64 least = 1000000;
        for (const ReservationResponse& row : all) {
            withoutStatus += row.status ? 0 : 1;
            withoutName += row.customerName ? 0 : 1;
            const QDate day =
                QDate::fromString(row.orderDate.value_or(QString()), QStringLiteral("yyyy-MM-dd"));
            // A missing or unreadable date gives an invalid QDate, which sorts before valid ones
            // and so fails here as well.
            QVERIFY(day >= today.addDays(-1) && day <= today.addDays(6));
            most = qMax(most, row.peopleCount.value_or(0));
            least = qMin(least, row.peopleCount.value_or(0));
        }
        QCOMPARE(withoutStatus, 1);
        QCOMPARE(withoutName, 2);
        QCOMPARE(most, 1200);
        QCOMPARE(least, 1);
        int byStatus = 0;
        for (int status = 0; status < 4; ++status) {
            const QList<ReservationResponse> rows = everyBooking(status);
            QVERIFY(!rows.isEmpty());
            for (const ReservationResponse& row : rows)
                QCOMPARE(row.status, status);
            byStatus += int(rows.size());
        }
        // One fewer than the 45, because the booking without a status turns up under none of the
        // four.
        QCOMPARE(byStatus, 44);
    }

    void aBookingIsMadeChangedSeatedAndDeleted() {
        ReservationCreateRequest create;
        create.comId = 2001;
        create.customerName = QStringLiteral("Trần Bình");
        create.customerPhone = QStringLiteral("0912000111");
        create.orderDate = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        create.orderTime = QStringLiteral("19:30");
        create.peopleCount = 4;
        create.note = QString();
        QVERIFY(test::await(repo->createReservation(create)).status);
        // Relies on the list putting the newest booking first; the name is compared next to make
        // sure it is the one just made.
        const ReservationResponse made = pageOf(std::nullopt).first();
        QCOMPARE(made.customerName, QStringLiteral("Trần Bình"));
        QCOMPARE(made.status, 0);
        const qint64 id = made.id.value_or(0);

        ReservationCreateRequest change = create;
        change.id = id;
        change.peopleCount = 6;
        QVERIFY(test::await(repo->updateReservation(change)).status);
        // Carries just the ids and the status. The checks below prove that fields left unset are
        // kept: the count stays at the changed 6, and the name and creation time are as before.
        ReservationCreateRequest seat;
        seat.id = id;
        seat.comId = 2001;
        seat.status = 2;
        QVERIFY(test::await(repo->updateReservation(seat)).status);
        const std::optional<ReservationResponse> seated = bookingOf(id);
        QVERIFY(seated);
        QCOMPARE(seated->status, 2);
        QCOMPARE(seated->peopleCount, 6);
        QCOMPARE(seated->customerName, QStringLiteral("Trần Bình"));
        QCOMPARE(seated->createTime, made.createTime);

        AreaBaseRequest gone;
        gone.id = id;
        gone.comId = 2001;
        QVERIFY(test::await(repo->deleteReservation(gone)).status);
        QVERIFY(!bookingOf(id));
        // Deleting the same id again has to be refused, not answered as a success.
        QVERIFY(!test::await(repo->deleteReservation(gone)).status);
    }

    void anUpdateWithoutIdIsRefused() {
        ReservationCreateRequest seat;
        seat.comId = 2001;
        seat.status = 2;
        bool refused = false;
        // The refusal may come as a reply with a false status or as a RequestError; both count,
        // while another exception would still fail the test.
        try {
            refused = !test::await(repo->updateReservation(seat)).status;
        } catch (const RequestError&) {
            refused = true;
        }
        QVERIFY(refused);
    }
};

QTEST_MAIN(TestReservationSampleShop)
#include "tst_reservation_sample_shop.moc"
