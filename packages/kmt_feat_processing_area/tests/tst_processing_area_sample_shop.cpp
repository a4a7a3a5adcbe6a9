// The processing-area calls against the sample shop: fourteen areas of company 2001, an area's
// detail with its product units, a new area with three units found without accents, renamed,
// a unit taken out, deleted; a save without products refused.

#include "kmt_feat_processing_area/processing_area/repository/processing_area_repository.h"
#include "kmt_feat_processing_area/processing_area_detail/repository/processing_area_detail_repository.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::processing_area;

class TestProcessingAreaSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;
    std::unique_ptr<ProcessingAreaRepository> areas;
    std::unique_ptr<ProcessingAreaDetailRepository> detail;

    QList<AreaRow> everyArea(const QString& name = {}) {
        QList<AreaRow> out;
        for (int page = 0; page < 10; ++page) {
            AreaListRequest query;
            query.comId = 2001;
            query.page = page;
            query.name = name;
            const auto reply = test::await(areas->getProcessingAreaList(query));
            if (!reply.status || reply.data.isEmpty())
                break;
            out.append(reply.data);
        }
        return out;
    }

    QList<ProductAreaModel> unitsFound(const QString& keyword) {
        ProductAreaRequest query;
        query.comId = 2001;
        query.keyword = keyword;
        return test::await(detail->getListProductToAdd(query)).data;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        QVERIFY(shop->start());
        areas = std::make_unique<ProcessingAreaRepository>(shop->request.get(), shop->controller.get());
        detail =
            std::make_unique<ProcessingAreaDetailRepository>(shop->request.get(), shop->controller.get());
    }
    void cleanup() {
        detail.reset();
        areas.reset();
        shop.reset();
    }

    void theShopsAreasAndOneAreasUnits() {
        QCOMPARE(everyArea().size(), 14);
        QCOMPARE(everyArea(QStringLiteral("Bếp nóng")).size(), 1);
        const auto one = test::await(detail->getProcessingAreaDetail(14));
        QVERIFY(one.status);
        QCOMPARE(one.data->processingArea->name, std::optional<QString>(QStringLiteral("Quầy khăn lạnh")));
        QCOMPARE(one.data->processingAreaProductItemResponses.size(), 1);
        const auto drinks = test::await(detail->getProcessingAreaDetail(1));
        QVERIFY(drinks.data->processingAreaProductItemResponses.size() > 10);
    }

    void anAreaIsMadeChangedAndDeleted() {
        const QList<ProductAreaModel> found = unitsFound(QStringLiteral("banh"));
        QVERIFY(found.size() >= 3);
        for (const ProductAreaModel& unit : found)
            QVERIFY2(unit.searchName.contains(QLatin1String("banh")), qPrintable(unit.name));
        CreateUpdateAreaRequest made;
        made.comId = 2001;
        made.name = QStringLiteral("Quầy bánh mới");
        made.listProduct = {found.at(0).productProductUnitId, found.at(1).productProductUnitId,
                            found.at(2).productProductUnitId};
        QVERIFY(test::await(detail->createArea(made)).status);
        const QList<AreaRow> named = everyArea(QStringLiteral("bánh mới"));
        QCOMPARE(named.size(), 1);
        const qint64 id = named.first().area.id;
        auto read = test::await(detail->getProcessingAreaDetail(id));
        QCOMPARE(read.data->processingAreaProductItemResponses.size(), 3);
        QCOMPARE(read.data->processingArea->setting,
                 std::optional<AreaSettingEnum>(AreaSettingEnum::printer));
        // The units now belong to the new area.
        QCOMPARE(unitsFound(found.at(0).name).first().processingAreaId, id);

        CreateUpdateAreaRequest changed = made;
        changed.id = id;
        changed.name = QStringLiteral("Quầy bánh");
        changed.listProduct.removeLast();
        QVERIFY(test::await(detail->updateArea(changed)).status);
        read = test::await(detail->getProcessingAreaDetail(id));
        QCOMPARE(read.data->processingArea->name, std::optional<QString>(QStringLiteral("Quầy bánh")));
        QCOMPARE(read.data->processingAreaProductItemResponses.size(), 2);

        QVERIFY(test::await(detail->deleteArea(id)).status);
        QVERIFY(!test::await(detail->getProcessingAreaDetail(id)).status);
        QCOMPARE(everyArea().size(), 14);
    }

    void aSaveWithoutProductsIsRefused() {
        CreateUpdateAreaRequest empty;
        empty.comId = 2001;
        empty.name = QStringLiteral("Trống");
        const auto reply = test::await(detail->createArea(empty));
        QVERIFY(!reply.status);
        QVERIFY(!reply.failureText().isEmpty());
        QCOMPARE(everyArea().size(), 14);
    }
};

QTEST_MAIN(TestProcessingAreaSampleShop)
#include "tst_processing_area_sample_shop.moc"
