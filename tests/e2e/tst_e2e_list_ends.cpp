// Every list of the sample shop scrolled to its end, in both layouts, on a desktop system (where
// "Xem thêm" shows): its last row lies clear of whatever floats over the list's lower end, the
// round to-top button and the "Xem thêm" button, so its text and amounts read whole.

#include "e2e_app.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/test_time.h"

#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

namespace {

// The items of the window that float over a list: a to-top button ("<list>ToTop", or the page
// frame's "toTopButton") and every "Xem thêm" (the see-more control holds its "viewMoreButton").
QList<QQuickItem*> listEndFloaters(QQuickItem* item) {
    QList<QQuickItem*> found;
    const QString name = item->objectName();
    if (name.endsWith(QLatin1String("ToTop")) || name == QLatin1String("toTopButton"))
        found.append(item);
    else if (name == QLatin1String("viewMoreButton") && item->parentItem())
        found.append(item->parentItem());
    for (QQuickItem* child : item->childItems())
        found += listEndFloaters(child);
    return found;
}

// The list or grid named `name`: a page may carry the same name on the item around it.
QQuickItem* listEndView(QQuickItem* item, const QString& name) {
    if (item->objectName() == name && item->inherits("QQuickFlickable") && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = listEndView(child, name))
            return found;
    return nullptr;
}

// The names of the shown lists and grids under `item`, for a failure's message.
QStringList listEndViewNames(QQuickItem* item) {
    QStringList names;
    if (item->inherits("QQuickFlickable") && item->isVisible())
        names.append(item->objectName());
    for (QQuickItem* child : item->childItems())
        names += listEndViewNames(child);
    return names;
}

QRectF listEndRect(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Scrolls `view` to its very end (as a flick or "Xem thêm" takes it) until the list has no more
// to load: its rows stay as they are for a second at the end.
bool listEndScroll(QQuickItem* view) {
    QDeadlineTimer deadline(kmt::test::widenedMs(30000));
    int lastCount = -1;
    int still = 0;
    while (!deadline.hasExpired()) {
        const qreal originY = view->property("originY").toReal();
        const qreal end = originY + view->property("contentHeight").toReal() +
                          view->property("bottomMargin").toReal() - view->height();
        view->setProperty("contentY", std::max(originY, end));
        QTest::qWait(200);
        const int count = view->property("count").toInt();
        if (count == lastCount && view->property("atYEnd").toBool())
            ++still;
        else
            still = 0;
        if (still >= 5)
            return true;
        lastCount = count;
    }
    return false;
}

using ListEndStep = std::function<void(kmt::test::E2eApp&)>;

} // namespace

Q_DECLARE_METATYPE(ListEndStep)

class TestE2eListEnds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theLastRowIsClearOfTheFloatingButtons_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("list");
        // The shop's settings the list's page needs, before it opens.
        QTest::addColumn<ListEndStep>("before");
        // The page's tab that shows the list, when it is not the first.
        QTest::addColumn<QString>("tab");
        const ListEndStep none = [](kmt::test::E2eApp&) {};
        const ListEndStep kitchen = [](kmt::test::E2eApp& app) {
            kmt::test::showDisplayEntries(*app.program, {"CCB", "CCU"});
        };
        const ListEndStep products = [](kmt::test::E2eApp& app) {
            kmt::test::showDisplayEntries(*app.program, {"PRODUCT_GROUP", "SP"});
        };
        const ListEndStep stock = [](kmt::test::E2eApp& app) {
            kmt::test::showDisplayEntries(*app.program, {"RS_INOUT_WARD", "NK", "XK"});
        };
        struct Row {
            const char* what;
            QLatin1String route;
            const char* list;
            ListEndStep before;
            const char* phoneTab = "";
            const char* tabletTab = "";
        };
        const QList<Row> rows{
            {"customers", kmt::route_names::customer, "customerList", none},
            {"products", kmt::route_names::productManagement, "productGrid", products},
            {"invoices", kmt::route_names::invoices, "invoiceList", none},
            {"bills", kmt::route_names::orderView, "billList", none},
            {"notifications", kmt::route_names::notificationTab, "notificationList", none},
            {"discount codes", kmt::route_names::voucherManagement, "voucherList", none},
            {"promotions", kmt::route_names::voucherManagement, "promotionList", none, "voucherTab1",
             "voucherTile1"},
            {"printers", kmt::route_names::listPrinter, "printerList", none},
            {"processing areas", kmt::route_names::processingAreaList, "processingAreaList", none},
            {"cash book", kmt::route_names::receiptPayment, "receiptPaymentList", none},
            {"stock documents", kmt::route_names::warehouse, "warehouseList", stock},
            {"kitchen", kmt::route_names::kitchenProcessing, "preparationList", kitchen},
            {"order products", kmt::route_names::createOrder, "productGrid", none},
        };
        for (const bool tablet : {false, true})
            for (const Row& row : rows)
                QTest::addRow("%s %s", row.what, tablet ? "tablet" : "phone")
                    << tablet << QString(row.route) << QString::fromLatin1(row.list) << row.before
                    << QString::fromLatin1(tablet ? row.tabletTab : row.phoneTab);
    }
    void theLastRowIsClearOfTheFloatingButtons() {
        QFETCH(bool, tablet);
        QFETCH(QString, route);
        QFETCH(QString, list);
        QFETCH(ListEndStep, before);
        QFETCH(QString, tab);
        // "Xem thêm" is a desktop system's.
        QVERIFY(kmt::AppConfig::isDesktopPlatform());
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));
        before(app);
        program.navigator.open(route);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), route, 10000);
        if (!tab.isEmpty()) {
            QVERIFY(app.ui.waitForItem(tab, 10000));
            KMT_TRY_AT_REST(app.ui.find(tab));
            KMT_CLICK(app.ui, tab);
        }
        QQuickItem* root = program.window()->contentItem();
        QQuickItem* view = nullptr;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (view = listEndView(root, list)) != nullptr,
            qPrintable(QStringLiteral("no list %1 among %2")
                           .arg(list, listEndViewNames(root).join(QLatin1String(", ")))),
            10000);
        QTRY_VERIFY_WITH_TIMEOUT(view->property("count").toInt() > 0, 10000);
        KMT_TRY_AT_REST(view);
        QVERIFY2(listEndScroll(view), "the list did not come to its end");

        const int count = view->property("count").toInt();
        QQuickItem* last = nullptr;
        QVERIFY(QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, last),
                                          Q_ARG(int, count - 1)));
        QVERIFY2(last, "the last row is not drawn at the end");
        const QRectF row = listEndRect(last);
        QVERIFY2(listEndRect(view).adjusted(-0.5, -0.5, 0.5, 0.5).contains(row),
                 "the last row is cut by its list");
        int floating = 0;
        for (QQuickItem* button : listEndFloaters(root)) {
            if (!button->isVisible() || button->opacity() <= 0)
                continue;
            ++floating;
            const QRectF over = listEndRect(button);
            QVERIFY2(
                !row.adjusted(0.5, 0.5, -0.5, -0.5).intersects(over),
                qPrintable(QStringLiteral("%1 (%2 rows): the last row (%3 to %4) lies under %5 (%6 to %7)")
                               .arg(list)
                               .arg(count)
                               .arg(row.top())
                               .arg(row.bottom())
                               .arg(button->objectName().isEmpty() ? QStringLiteral("Xem thêm")
                                                                   : button->objectName())
                               .arg(over.top())
                               .arg(over.bottom())));
        }
        qInfo() << list << count << "rows," << floating << "floating buttons shown at the end";
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eListEnds)
#include "tst_e2e_list_ends.moc"
