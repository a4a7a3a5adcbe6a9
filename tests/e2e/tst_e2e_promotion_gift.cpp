// A gift promotion made through the form against the sample server, tablet layout: "+" in the
// "Khuyến mại" tab, code and name, "Tặng hàng hóa", a bill range, two items given from a group
// chosen in the picker; saved, it is listed, and its detail names the group.

#include "e2e_steps.h"

#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"

#include <QQuickItem>

#include <algorithm>

namespace {

// Scrolls the promotion form so that the item named `name` stands near its top.
bool revealGift(kmt::test::WindowDriver& ui, const char* name) {
    QQuickItem* scroll = ui.find("voucherCreateScroll");
    QQuickItem* target = ui.find(name);
    if (!scroll || !target)
        return false;
    auto* content = scroll->property("contentItem").value<QQuickItem*>();
    const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
    scroll->setProperty("contentY", std::max<qreal>(0, y - 40));
    return true;
}

} // namespace

class TestE2ePromotionGift : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void giftByGroupIsNamedAgain() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Tablet));

        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherTile1");
        QVERIFY(kmt::test::atRest(app.ui.find("voucherTile1")));
        KMT_CLICK(app.ui, "voucherTile1");
        KMT_WAIT_FOR_ITEM(app.ui, "promotionCardName0");
        KMT_CLICK(app.ui, "promotionAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "promotionCodeInput");
        KMT_TYPE_TEXT(app.ui, "promotionCodeInput", "KMQUA");
        KMT_TYPE_TEXT(app.ui, "promotionNameInput", "Tang ca phe");
        KMT_CLICK(app.ui, "promotionTypeInput");
        KMT_WAIT_FOR_ITEM(app.ui, "promotionTypeRow102");
        KMT_CLICK(app.ui, "promotionTypeRow102");
        KMT_CLICK(app.ui, "promotionTypeConfirm");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "promotionTypeConfirm");
        KMT_WAIT_FOR_ITEM(app.ui, "promotionTier0MinInput");
        QVERIFY(revealGift(app.ui, "promotionTier0MinInput"));
        KMT_TYPE_TEXT(app.ui, "promotionTier0MinInput", "100000");
        KMT_TYPE_TEXT(app.ui, "promotionTier0GetQuantityInput", "2");
        KMT_CLICK(app.ui, "promotionTier0GetItems");
        // The picker starts on the groups; the first one is ticked and confirmed.
        KMT_WAIT_FOR_ITEM(app.ui, "promotionPickerTitle0");
        const QString group = app.ui.find("promotionPickerTitle0")->property("text").toString();
        QVERIFY(!group.isEmpty());
        KMT_CLICK(app.ui, "promotionPickerRow0");
        QTRY_VERIFY(app.ui.find("promotionPickerTick0")->property("checked").toBool());
        KMT_CLICK(app.ui, "promotionPickerConfirm");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "promotionPickerConfirm");
        QTRY_COMPARE(app.ui.find("promotionTier0GetItems_input_field")->property("text").toString(), group);
        KMT_CLICK(app.ui, "promotionSaveButton");
        // Saved: the pane back to its prompt, the list from page 0.
        KMT_WAIT_FOR_ITEM(app.ui, "promotionPanePrompt");
        KMT_TYPE_TEXT(app.ui, "promotionSearch", "KMQUA");
        auto* list = program.registry.find<kmt::voucher::promotion::VoucherListController>();
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->listItem()->rowCount(), 1, 5000);
        KMT_CLICK(app.ui, "promotionCard0");
        KMT_WAIT_FOR_ITEM(app.ui, "promotionDetailTab1");
        KMT_CLICK(app.ui, "promotionDetailTab1");
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("promotionTierCard0Value3")->property("text").toString(), group,
                                  5000);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePromotionGift)
#include "tst_e2e_promotion_gift.moc"
