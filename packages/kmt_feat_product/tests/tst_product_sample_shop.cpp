// The product and group calls against the sample shop: its 60 products in six groups, the
// multipart create and update read back, a barcode found as one path segment, and group writes.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/route/registry.h"
#include "kmt_feat_product/controller/product_detail_ctrl.h"
#include "kmt_feat_product/platform/product_image_cache.h"
#include "kmt_feat_product/repository/product_group_repository.h"
#include "kmt_feat_product/repository/product_processing_area_repository.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_feat_product/repository/product_topping_repository.h"
#include "kmt_feat_product/repository/unit_repository.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

// Runs the product, group, unit, topping and processing area repositories against a running sample
// shop and checks what each write leaves behind by reading it back. Each test builds its
// repositories on the request and controller of the shared link, sends a call, and blocks in the
// await helper until the answer arrives. The link is rebuilt before each test and dropped after
// it, so the repositories, which take raw pointers from it, must stay local to a test. Expected
// counts and ids such as 61 products, 25 group entries and product 401 are tied to the sample data
// and change with it.
class TestProductSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test calls this before each test function. A failed check here skips that test, so the
    // tests use the link without testing it again.
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        QVERIFY(shop->start());
    }
    // The link goes only after the test function has returned, when its local repositories, which
    // hold pointers into the link, are already destroyed.
    void cleanup() { shop.reset(); }

    void productsAndGroupsOfTheShop() {
        ProductRepository products(shop->request.get(), shop->controller.get());
        ProductGroupRepository groups(shop->request.get(), shop->controller.get());
        ProductRequestList query;
        // A page size above the shop's 61 products brings them all in one answer, so the length of
        // the list and the reported total can both be compared with 61.
        query.size = 100;
        const auto all = test::await(products.getListProduct(query));
        QVERIFY(all.status);
        QCOMPARE(all.data.size(), 61);
        QCOMPARE(all.count, 61);
        qsizetype kh1 = 0;
        qsizetype defaults = 0;
        for (const auto& p : all.data) {
            // The comparison yields a bool that adds 0 or 1, so the sum counts the products with
            // this code. Exactly one must have it.
            kh1 += p.code == QLatin1String("KH1");
            defaults += p.isDefault;
        }
        QCOMPARE(kh1, 1);
        QVERIFY(defaults >= 1);

        const auto entries = test::await(groups.getListAllProductGroup());
        QCOMPARE(entries.data.size(), 25);
        // A product can belong to several groups, so this sum may count it more than once and need
        // not equal 61. The check only asks that the counts are filled in.
        qint64 counted = 0;
        for (const auto& g : entries.data)
            counted += g.productCount;
        QVERIFY(counted > 0);

        // One group's products, searched without marks.
        query.groupId = entries.data.first().id;
        // The query still has its size of 100, so the group's products fit on one page as long as
        // its count is no higher than that. The filtered list must then agree with the count the
        // group itself reports.
        const auto inGroup = test::await(products.getListProduct(query));
        QCOMPARE(inGroup.data.size(), entries.data.first().productCount);
        ProductRequestList search;
        // The keyword has no diacritics while the expected name has them, so a hit shows that the
        // search ignores the marks: "ca phe" has to find "Cà phê".
        search.keyword = QStringLiteral("ca phe");
        const auto found = test::await(products.getListProduct(search));
        QVERIFY(!found.data.isEmpty());
        QVERIFY(found.data.first().name.contains(QStringLiteral("Cà phê")));
    }

    void aBarcodeGoesAsOneSegment() {
        ProductRepository products(shop->request.get(), shop->controller.get());
        const auto hit = test::await(products.getProductByBarCode(QStringLiteral("8930010000031")));
        QVERIFY(hit.data);
        QCOMPARE(hit.data->name, QStringLiteral("Cà phê sữa đá"));
        QVERIFY(!hit.data->groups.isEmpty());
        // A raw slash would split the path and a raw question mark would start the query string,
        // so both must be escaped. The refusal ends with the code as the shop received it, which
        // shows that "89/30?x" arrived whole.
        const auto miss = test::await(products.getProductByBarCode(QStringLiteral("89/30?x")));
        QVERIFY(!miss.status);
        QVERIFY(miss.reason.endsWith(QStringLiteral("89/30?x")));
    }

    void aCreatedProductReadsBackAndUpdates() {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("banh.png"));
        {
            // The inner scope closes the file, which flushes the three bytes to disk before the
            // upload reads them by path.
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("PNG");
        }
        ProductRepository products(shop->request.get(), shop->controller.get());
        ProductRequest create;
        create.comId = 2001;
        create.code2 = QStringLiteral("BN99");
        create.name = QStringLiteral("Bánh mới");
        create.unit = QStringLiteral("Cái");
        create.salePrice = 12000.0;
        create.groups = {301, 305};
        create.imageFile = picture;
        // The unit named in the request itself is the base unit, and this list holds only the
        // additional ones. One box therefore reads back as two conversion units, with "Cái" first
        // and "Hộp" second.
        ConversionUnit box;
        box.unitName = QStringLiteral("Hộp");
        box.convertRate = 6;
        box.formula = 0;
        create.conversionUnits = {box};
        const auto made = test::await(products.createProductFull(create));
        QVERIFY(made.status);

        ProductRequestList query;
        query.keyword = QStringLiteral("BN99");
        const auto listed = test::await(products.getListProduct(query));
        QCOMPARE(listed.data.size(), 1);
        const ProductItemResponseList stored = listed.data.first();
        QCOMPARE(stored.salePrice, 12000.0);
        // The request never sets a VAT rate, so this is the value a product gets when none is
        // given.
        QCOMPARE(stored.vatRate, std::optional<int>(-4));
        QCOMPARE(stored.groups.size(), 2);
        // The base unit first, marked primary; the box marked not primary, with an id of its own.
        QCOMPARE(stored.conversionUnits.size(), 2);
        QCOMPARE(stored.conversionUnits.at(0).isPrimary, std::optional<bool>(true));
        QCOMPARE(stored.conversionUnits.at(0).unitName, std::optional<QString>(QStringLiteral("Cái")));
        QCOMPARE(stored.conversionUnits.at(1).convertRate, 6.0);
        QCOMPARE(stored.conversionUnits.at(1).isPrimary, std::optional<bool>(false));
        QVERIFY(stored.conversionUnits.at(1).id.value_or(0) > 0);
        // The picture is served at the address the product names.
        QVERIFY2(stored.imageUrl.startsWith(shop->env->baseUrl()) &&
                     stored.imageUrl.endsWith(QStringLiteral("/images/%1-banh.png").arg(stored.id)),
                 qPrintable(stored.imageUrl));
        QNetworkAccessManager web;
        // The manager is the parent of its replies and would delete any still alive. Declaring the
        // reply after the manager destroys it first, so it is not deleted twice.
        std::unique_ptr<QNetworkReply> got(web.get(QNetworkRequest(QUrl(stored.imageUrl))));
        // The reply finishes through the event loop, which does not run between the request and
        // this line, so the spy cannot miss the signal.
        QSignalSpy finished(got.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(kmt::test::widenedMs(5000)));
        QCOMPARE(got->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
        QCOMPARE(got->readAll(), QByteArray("PNG"));

        // The copy keeps the code, name, unit and conversion units of the first request. With the
        // id set it addresses the stored product, and the cleared file path means that no picture
        // is sent.
        ProductRequest update = create;
        update.id = stored.id;
        update.imageFile.reset();
        // The fraction shows that a price passes through the form fields and back without being
        // rounded to a whole number.
        update.salePrice = 15000.5;
        update.groups = {302};
        const auto changed = test::await(products.editProductFull(update));
        QVERIFY(changed.data);
        QCOMPARE(changed.data->salePrice, 15000.5);
        // The group list sent replaces the stored one: 301 and 305 are gone and only 302 is left.
        QCOMPARE(changed.data->groups.size(), 1);
        QCOMPARE(changed.data->groups.first().id, std::optional<qint64>(302));

        const auto removed = test::await(products.deleteListProduct(stored.id));
        QVERIFY(removed.status);
        // Reading a deleted product gives an answer without data, which is how the caller learns
        // that it no longer exists.
        QVERIFY(!test::await(products.getProductById(stored.id)).data);
    }

    // Edits that leave the picture alone keep it: the editor sends back its cached copy, and the
    // shop keeps only the picture a save sends.
    void aPictureSurvivesEditsThatLeaveIt() {
        QTemporaryDir dir;
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        {
            // The buffer writes straight into the byte array. These bytes must form a real image,
            // because the picture is decoded again at the end of the test.
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(image.save(&buffer, "PNG"));
        }
        const QString picture = dir.filePath(QStringLiteral("tra.png"));
        {
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(png);
        }
        ProductRepository products(shop->request.get(), shop->controller.get());
        ProductRequest create;
        create.comId = 2001;
        create.code2 = QStringLiteral("TR77");
        create.name = QStringLiteral("Trà vải");
        create.unit = QStringLiteral("Ly");
        create.salePrice = 30000.0;
        create.imageFile = picture;
        QVERIFY(test::await(products.createProductFull(create)).status);
        ProductRequestList query;
        query.keyword = QStringLiteral("TR77");
        // A default item stands in when the search finds nothing, so an empty list does not cause
        // an out of range access and the id check below reports it.
        const qint64 id = test::await(products.getListProduct(query)).data.value(0).id;
        QVERIFY(id > 0);

        Registry registry;
        // The registry is handed the address of this local cache. The cache is declared later and
        // so destroyed earlier, which is why it is taken out of the registry at the end of the
        // test.
        ProductImageCache cache(dir.filePath(QStringLiteral("cache")));
        registry.put(&cache);
        ProductServices services;
        services.request = shop->request.get();
        services.registry = &registry;
        QNetworkAccessManager web;
        // Two rounds are needed because the second editor opens the product as the first one saved
        // it. A picture lost or damaged by the first save would show up there.
        for (const QString& price : {QStringLiteral("31,000"), QStringLiteral("32,000")}) {
            ProductDetailCtrlImp editor(services, id);
            editor.onInit();
            // Opening the editor starts asynchronous loading. The name and picture path can be
            // read only once no action is running.
            QTRY_COMPARE(editor.runningActions(), 0);
            QCOMPARE(editor.nameText(), QStringLiteral("Trà vải"));
            // A path inside the cache folder shows that the editor holds a local copy of the
            // picture, which the save can then upload again.
            QVERIFY2(editor.imageFile().startsWith(cache.folder()), qPrintable(editor.imageFile()));
            editor.setOutPriceText(price);
            // The spy is attached before the save so that the closing signal is caught however
            // soon it comes.
            QSignalSpy closed(&editor, &ProductDetailCtrl::pageClosed);
            editor.save();
            QTRY_COMPARE(closed.size(), 1);
            QCOMPARE(closed.first().first().toString(), QStringLiteral("change success"));

            const auto stored = test::await(products.getProductById(id));
            QVERIFY(stored.data);
            QCOMPARE(stored.data->salePrice, CurrencyUtils::formatNumberCurrency(price));
            QVERIFY2(!stored.data->imageUrl.isEmpty(), "the edit cost the product its picture");
            std::unique_ptr<QNetworkReply> got(web.get(QNetworkRequest(QUrl(stored.data->imageUrl))));
            QSignalSpy finished(got.get(), &QNetworkReply::finished);
            QVERIFY(finished.wait(kmt::test::widenedMs(5000)));
            // Decoded images are compared, not bytes, so the check is about the pixels and does
            // not depend on how the file was encoded.
            QCOMPARE(QImage::fromData(got->readAll()), QImage::fromData(png));
        }
        registry.removeObject(&cache);
    }

    void unitsAreCreatedAndConversionUnitsDeleted() {
        UnitRepository units(shop->request.get(), shop->controller.get());
        ProductRepository products(shop->request.get(), shop->controller.get());
        const qsizetype before = test::await(products.getAllProductUnit()).data.size();
        const auto made = test::await(units.createUnit(UnitRequest{2001, QStringLiteral("Két")}));
        QVERIFY(made.data);
        QCOMPARE(made.data->name, QStringLiteral("Két"));
        QCOMPARE(made.data->comId, 2001);
        const auto listed = test::await(products.getAllProductUnit()).data;
        QCOMPARE(listed.size(), before + 1);
        // A new unit is appended, so the last entry must equal the one returned by the create
        // call.
        QCOMPARE(listed.last(), *made.data);
        // A name already listed, and an empty one, are refused with a reason.
        for (const QString& name : {QStringLiteral("két"), QString()}) {
            const auto refused = test::await(units.createUnit(UnitRequest{2001, name}));
            QVERIFY(!refused.status);
            QVERIFY(!refused.reason.isEmpty());
        }

        // A product with a saved conversion unit loses it, and only it.
        ProductRequestList query;
        query.size = 100;
        std::optional<ProductItemResponseList> held;
        // The base unit comes first in the list, so a product with more than one entry has a saved
        // conversion unit at index 1. The first such product is kept.
        for (const auto& p : test::await(products.getListProduct(query)).data)
            if (p.conversionUnits.size() > 1 && !held)
                held = p;
        QVERIFY(held);
        const ConversionUnit gone = held->conversionUnits.at(1);
        QVERIFY(test::await(units.deleteConversionUnit(DeleteUnitRequest{2001, gone.id.value_or(0)})).status);
        const auto after = test::await(products.getProductById(held->id));
        QCOMPARE(after.data->conversionUnits.size(), held->conversionUnits.size() - 1);
        QVERIFY(!after.data->conversionUnits.contains(gone));
        // Deleting the same id again is refused, so a repeated delete is reported as a failure and
        // does not pass silently.
        QVERIFY(
            !test::await(units.deleteConversionUnit(DeleteUnitRequest{2001, gone.id.value_or(0)})).status);
    }

    void groupsAreCreatedEditedAndDeleted() {
        ProductGroupRepository groups(shop->request.get(), shop->controller.get());
        ProductGroupRequest create;
        create.comId = 2001;
        create.name = QStringLiteral("Kem");
        const auto made = test::await(groups.createProductGroup(create));
        QVERIFY(made.data);
        const qint64 id = made.data->id;
        // The count goes from 25 to 26 here and must be back at 25 after the delete, so the test
        // leaves the group list at its starting length.
        QCOMPARE(test::await(groups.getListAllProductGroup()).data.size(), 26);

        ProductGroupRequest edit = create;
        edit.id = id;
        edit.name = QStringLiteral("Kem que");
        QCOMPARE(test::await(groups.editProductGroup(edit)).data->name, QStringLiteral("Kem que"));
        QCOMPARE(test::await(groups.getProductGroupById(id)).data->name, QStringLiteral("Kem que"));
        // A name already taken is refused with a reason.
        edit.name = QStringLiteral("Cà phê");
        const auto taken = test::await(groups.editProductGroup(edit));
        QVERIFY(!taken.status);
        QVERIFY(!taken.reason.isEmpty());

        DeleteProductGroupRequest remove;
        remove.id = id;
        remove.comId = 2001;
        QVERIFY(test::await(groups.deleteProductGroup(remove)).status);
        QCOMPARE(test::await(groups.getListAllProductGroup()).data.size(), 25);
    }

    void toppingGroupsAreCreatedEditedAndDeleted() {
        ProductToppingRepository toppings(shop->request.get(), shop->controller.get());
        ToppingGroupGetAllRequest query;
        query.comId = 2001;
        const auto before = test::await(toppings.getListToppingWithPaging(query));
        QVERIFY(before.status);
        const qsizetype groups = before.data.size();
        QVERIFY(groups > 0);

        ToppingGroupModelRequest body;
        body.comId = 2001;
        body.name = QStringLiteral("Kem");
        body.requiredOptional = true;
        body.products = QList<ToppingGroupProduct>{{460, QStringLiteral("Kem cheese")}, {459, std::nullopt}};
        QVERIFY(test::await(toppings.createToppingGroup(body)).status);
        // The create call is checked only by its status, so the new id is found by searching. The
        // lower case keyword must match "Kem" and nothing else, since exactly one result is
        // expected.
        query.keyword = QStringLiteral("kem");
        const auto found = test::await(toppings.getListToppingWithPaging(query));
        QCOMPARE(found.data.size(), 1);
        const qint64 id = found.data.first().id;
        QCOMPARE(found.data.first().numberOption, 2);

        const auto made = test::await(toppings.getToppingGroupById(id));
        QVERIFY(made.data);
        QCOMPARE(made.data->products.size(), 2);
        QCOMPARE(made.data->requiredOptional, std::optional<bool>(true));

        body.id = id;
        body.name = QStringLiteral("Kem tươi");
        // The products sent replace the stored ones, so the group drops from two products to one.
        body.products = QList<ToppingGroupProduct>{{460, std::nullopt}};
        QVERIFY(test::await(toppings.editToppingGroup(body)).status);
        const auto edited = test::await(toppings.getToppingGroupById(id));
        QCOMPARE(edited.data->name, std::optional<QString>(QStringLiteral("Kem tươi")));
        QCOMPARE(edited.data->products.size(), 1);

        // The offer of a product holds the groups and the topping products.
        ToppingOfProductRequestList offer;
        offer.id = 401;
        const auto offered = test::await(toppings.getListTopping(offer));
        QVERIFY(offered.data.size() > 4);

        QVERIFY(test::await(toppings.deleteToppingGroup(id)).status);
        // With the keyword cleared the query is the same as the one that gave the starting count,
        // so the two lengths can be compared.
        query.keyword.clear();
        QCOMPARE(test::await(toppings.getListToppingWithPaging(query)).data.size(), groups);
        QVERIFY(!test::await(toppings.getToppingGroupById(id)).data);
    }

    void theAreaListHoldsTheActiveAreas() {
        ProductProcessingAreaRepository areas(shop->request.get(), shop->controller.get());
        AreaRequest query;
        query.comId = 2001;
        query.name = QString();
        query.active = AreaStatusEnum::active;
        const auto active = test::await(areas.getProcessingAreaList(query));
        // A first page of the thirteen active areas; the paused one is never among them.
        QCOMPARE(active.data.size(), 10);
        QVERIFY(std::none_of(active.data.cbegin(), active.data.cend(),
                             [](const auto& area) { return area.id == 3; }));
        query.name = QStringLiteral("bếp");
        QCOMPARE(test::await(areas.getProcessingAreaList(query)).data.size(), 6);
    }

    void aProductReadsBackItsGroupsToppingsAndArea() {
        ProductRepository products(shop->request.get(), shop->controller.get());
        const auto loaded = test::await(products.getProductById(401));
        QVERIFY(loaded.data);
        ProductRequest update;
        // The name, unit and price are copied from the loaded product so that the save carries its
        // present values, while the groups, toppings and area are the parts under test.
        update.id = 401;
        update.comId = 2001;
        update.name = loaded.data->name;
        update.unit = loaded.data->unit.value_or(QString());
        update.unitId = loaded.data->unitId;
        update.salePrice = loaded.data->salePrice;
        // The ids are sent in descending order and must come back as 302, 301, so a shop that
        // sorted them would fail the check.
        update.groups = {302, 301};
        ToppingOfProductResponseList topping;
        topping.id = 460;
        // One list carries both single topping products and topping groups, and this flag tells
        // them apart: 460 is a product and 501 a group.
        topping.isTopping = true;
        ToppingOfProductResponseList group;
        group.id = 501;
        group.isTopping = false;
        update.toppings = {topping, group};
        update.processingArea = 2;
        QVERIFY(test::await(products.editProductFull(update)).status);
        const auto back = test::await(products.getProductById(401));
        QVERIFY(back.data);
        QList<qint64> groupIds;
        for (const ProductGroupModel& g : back.data->groups)
            groupIds.append(g.id.value_or(0));
        QCOMPARE(groupIds, (QList<qint64>{302, 301}));
        QCOMPARE(back.data->toppings.size(), 2);
        // Only the id of the group was sent, so its name must have been filled in by the shop. The
        // group is still last, as it was in the request.
        QCOMPARE(back.data->toppings.last().name, std::optional<QString>(QStringLiteral("Thêm")));
        QVERIFY(back.data->processingArea);
        QCOMPARE(back.data->processingArea->id, 2);
        QCOMPARE(back.data->processingArea->name, std::optional<QString>(QStringLiteral("Bếp")));
    }
};

// The guiless main creates a core application without a window system, which is enough for the
// event loop, the network and QImage. The moc include that follows is needed because the Q_OBJECT
// class is declared in a source file.
QTEST_GUILESS_MAIN(TestProductSampleShop)
#include "tst_product_sample_shop.moc"
