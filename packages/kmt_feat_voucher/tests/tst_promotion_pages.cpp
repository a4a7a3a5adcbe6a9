// The promotion list page in both layouts: the cards with their chips, period and type, the
// empty text, and on tablets the right half and the marked card.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_feat_voucher/promotion/util/date_time_range.h"
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"
#include "support/await.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

namespace promo = kmt::voucher::promotion;
using kmt::test::FakeReply;
using promo::PromotionCondition;
using promo::PromotionExtTimeCondition;
using promo::ReadContext;
using promo::VoucherDetailControllerImp;
using promo::VoucherListController;
using promo::VoucherListControllerImp;
using promo::VoucherResponse;

namespace {

const QString kPromoPagesPath = QStringLiteral("/api/client/page/voucher/get-with-paging");

QJsonObject promoPagesEnvelope(const QJsonArray& rows) {
    return {{"status", true}, {"message", QJsonArray{}}, {"data", rows}, {"count", rows.size()}};
}

QJsonArray promoPagesRows() {
    return {QJsonObject{{"id", 11},
                        {"code", "KM11"},
                        {"name", "Giảm 5% cho hoá đơn từ 100.000đ"},
                        {"status", 1},
                        {"type", 100},
                        {"startTime", "2025-03-01 00:00:00"},
                        {"endTime", "2025-04-30T00:00:00Z"}},
            QJsonObject{{"id", 12},
                        {"code", "KM12"},
                        {"name", "Tặng bánh"},
                        {"status", 0},
                        {"type", 102},
                        {"startTime", "2025-05-01"}},
            QJsonObject{{"id", 13},
                        {"code", "KM13"},
                        {"name", "Loại lạ"},
                        {"status", 2},
                        {"type", 150},
                        {"startTime", "2025-05-01"}}};
}

QString promoText(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

QUrl promoPage() {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Voucher/ui/VoucherListPage.qml"));
}

} // namespace

class TestPromotionPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    void listPage_data() { kmt::test::layouts(); }
    void listPage() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        kmt::test::await(app.appBox.put(QString::fromLatin1(kmt::app_info::keyComId), 2001));
        app.server.on("GET", kPromoPagesPath, FakeReply::json(200, promoPagesEnvelope(promoPagesRows())));
        auto* ctrl = app.start(new VoucherListControllerImp(app.services(tablet), &app.clock));
        QTRY_COMPARE(ctrl->rows()->rowCount(), 3);
        QVERIFY(app.show(
            promoPage(), nullptr, tablet,
            {{QStringLiteral("ctrl"), QVariant::fromValue(ctrl)}, {QStringLiteral("tablet"), tablet}}));
        QTRY_VERIFY(app.find("promotionCardName0"));
        QCOMPARE(promoText(app.find("promotionCardName0")),
                 QStringLiteral("Giảm 5% cho hoá đơn từ 100.000đ"));
        QCOMPARE(app.find("promotionCardCode0")->property("value").toString(), QStringLiteral("KM11"));
        QCOMPARE(app.find("promotionCardTime0")->property("value").toString(),
                 QStringLiteral("Từ 01/03 đến 30/04"));
        QCOMPARE(app.find("promotionCardTime1")->property("value").toString(), QStringLiteral("Từ 01/05"));
        QCOMPARE(app.find("promotionCardType0")->property("value").toString(),
                 QStringLiteral("Giảm giá theo tổng tiền"));
        QCOMPARE(app.find("promotionCardType2")->property("value").toString(),
                 QStringLiteral("Chọn hình thức"));
        QCOMPARE(app.find("promotionCardStatus1")->property("color").value<QColor>(),
                 QColor(0xFF, 0xC7, 0xC7));
        QCOMPARE(
            app.find("promotionCardFrame0")->property("border").value<QObject*>()->property("width").toInt(),
            0);
        if (tablet) {
            QVERIFY(app.find("promotionPanePrompt")->isVisible());
            KMT_CLICK(app, "promotionCard1");
            QTRY_COMPARE(ctrl->markedId(), qint64(12));
            QTRY_COMPARE(app.find("promotionCardFrame1")
                             ->property("border")
                             .value<QObject*>()
                             ->property("width")
                             .toInt(),
                         1);
            QVERIFY(app.find("promotionPaneUnavailable")->isVisible());
            QVERIFY(!app.find("promotionPanePrompt")->isVisible());
        }
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_list_tablet")
                                   : QStringLiteral("promotion_list_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    void emptyList_data() { kmt::test::layouts(); }
    void emptyList() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.server.on("GET", kPromoPagesPath, FakeReply::json(200, promoPagesEnvelope({})));
        auto* ctrl = app.start(new VoucherListControllerImp(app.services(tablet), &app.clock));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(app.show(
            promoPage(), nullptr, tablet,
            {{QStringLiteral("ctrl"), QVariant::fromValue(ctrl)}, {QStringLiteral("tablet"), tablet}}));
        QTRY_VERIFY(app.find("promotionEmpty") && app.find("promotionEmpty")->isVisible());
        KMT_VERIFY_QML_CLEAN(app);
    }

    void timeSections_data() { kmt::test::layouts(); }
    void timeSections() {
        QFETCH(bool, tablet);
        kmt::test::PageFixture app;
        app.clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        QJsonObject json = promoPagesRows().first().toObject();
        json.insert(
            u"extTimeConditions",
            QJsonArray{QJsonObject{{"type", "days_of_the_week"}, {"values", QJsonArray{"SAT", "MON"}}},
                       QJsonObject{{"type", "ignore_days"}, {"values", QJsonArray{"2025-03-20"}}}});
        auto* ctrl = app.start(new VoucherDetailControllerImp(
            app.services(tablet), &app.clock, VoucherResponse::fromJson(json, {2001, app.clock.now()})));
        QVERIFY(app.show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Voucher/ui/PromotionTimeSections.qml")), nullptr,
                         tablet,
                         {{QStringLiteral("ctrl"), QVariant::fromValue<QObject*>(ctrl)},
                          {QStringLiteral("tablet"), tablet}}));
        QTRY_VERIFY(app.find("promotionStartText"));
        QCOMPARE(promoText(app.find("promotionStartText")), QStringLiteral("01/03/2025"));
        QCOMPARE(promoText(app.find("promotionEndText")), QStringLiteral("30/04/2025"));
        QCOMPARE(promoText(app.find("promotionWeekdaysText")).normalized(QString::NormalizationForm_C),
                 QStringLiteral("Thứ 7, Thứ 2"));
        QCOMPARE(promoText(app.find("promotionIgnoreChip0")), QStringLiteral("20/03/2025"));
        // The weekdays sheet: Monday only, confirmed, kept Monday first.
        KMT_CLICK(app, "promotionWeekdays");
        KMT_WAIT_FOR_ITEM(app, "promotionChoice0");
        KMT_CLICK(app, "promotionChoice5");
        KMT_CLICK(app, "promotionChoiceConfirm");
        QTRY_COMPARE(ctrl->weekdays(),
                     QStringList{kmt::voucher::promotion::date_time_range::weekdayLabels().first()});
        KMT_WAIT_FOR_ITEM_GONE(app, "promotionChoice0");
        // The empty slot row shows neither remove nor add; a complete one shows both.
        QVERIFY(!app.find("promotionSlotRemove0")->isVisible());
        ctrl->setSlotStart(0, QStringLiteral("08:00"));
        ctrl->setSlotEnd(0, QStringLiteral("12:00"));
        QTRY_VERIFY(app.find("promotionSlotAdd") && app.find("promotionSlotAdd")->isVisible());
        KMT_CLICK(app, "promotionSlotAdd");
        QTRY_COMPARE(ctrl->timeSlots(), (QStringList{"08:00-12:00", "-"}));
        KMT_CLICK(app, "promotionIgnoreRemove0");
        QTRY_VERIFY(ctrl->ignoreDays().isEmpty());
        KMT_CLICK(app, "promotionEndClear");
        QTRY_COMPARE(promoText(app.find("promotionEndText")), QString());
        KMT_SCREENSHOT(app, tablet ? QStringLiteral("promotion_time_tablet")
                                   : QStringLiteral("promotion_time_phone"));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

QTEST_MAIN(TestPromotionPages)
#include "tst_promotion_pages.moc"
