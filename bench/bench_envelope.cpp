// Decoding a 10,000-row list envelope of product rows from bytes into structs, beside a baseline
// that only parses the same bytes with QJsonDocument: the ratio is what our decoding (kind checks,
// defaults, struct building) costs on top of the parse. The rows have the shape of the product
// list's record: 24 keys, with the product's groups, its extra units and its processing area
// nested.
//
// The same rows read straight from the bytes (json_bytes.h) beside the same parse: what the large
// lists cost now.
//
//   build/bench/bench_envelope      ends with "ratio BM_DecodeVsParse = N (+/- S %)" and the same
//                                   for BM_DecodeFromBytesVsParse

#include "kmt_core/base_repository/bytes_list.h"
#include "kmt_core/models/base_response.h"
#include "kmt_core/utils/model_fields.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

struct Group {
    std::optional<qint64> id;
    qint64 comId = 0;
    QString name;
    QString code;
    QString description;

    static constexpr auto fields() {
        using M = Group;
        return std::tuple{kmt::field("id", &M::id), kmt::field("comId", &M::comId),
                          kmt::field("name", &M::name), kmt::field("code", &M::code),
                          kmt::field("description", &M::description)};
    }
    static constexpr bool kReadsAsDeclared = true;
    static Group fromJson(const QJsonObject& o) { return kmt::json::readModel<Group>(o); }
};

struct Area {
    qint64 id = 0;
    std::optional<QString> name;

    static constexpr auto fields() {
        using M = Area;
        return std::tuple{kmt::field("id", &M::id), kmt::field("name", &M::name).orEmpty()};
    }
    static constexpr bool kReadsAsDeclared = true;
    static Area fromJson(const QJsonObject& o) { return kmt::json::readModel<Area>(o); }
};

struct Unit {
    std::optional<QString> barcode;
    std::optional<qint64> id;
    double convertRate = 0;
    std::optional<int> formula;
    std::optional<double> purchasePrice;
    std::optional<double> salePrice;
    std::optional<bool> directSale;
    std::optional<QString> description;
    std::optional<bool> isPrimary;
    std::optional<QString> unitName;
    std::optional<qint64> productUnitId;
    std::optional<double> onHand;
    std::optional<Area> processingArea;

    static constexpr auto fields() {
        using M = Unit;
        return std::tuple{kmt::field("barcode", &M::barcode),
                          kmt::field("id", &M::id),
                          kmt::field("convertRate", &M::convertRate),
                          kmt::field("formula", &M::formula),
                          kmt::field("purchasePrice", &M::purchasePrice),
                          kmt::field("salePrice", &M::salePrice),
                          kmt::field("directSale", &M::directSale),
                          kmt::field("description", &M::description),
                          kmt::field("isPrimary", &M::isPrimary),
                          kmt::field("unitName", &M::unitName),
                          kmt::field("productUnitId", &M::productUnitId),
                          kmt::field("onHand", &M::onHand),
                          kmt::field("processingArea", &M::processingArea)};
    }
    static constexpr bool kReadsAsDeclared = true;
    static Unit fromJson(const QJsonObject& o) { return kmt::json::readModel<Unit>(o); }
};

struct Topping {
    std::optional<qint64> id;
    QString name;
    QString imageUrl;
    double salePrice = 0;
    bool isTopping = false;

    static constexpr auto fields() {
        using M = Topping;
        return std::tuple{kmt::field("id", &M::id), kmt::field("name", &M::name),
                          kmt::field("imageUrl", &M::imageUrl), kmt::field("salePrice", &M::salePrice),
                          kmt::field("isTopping", &M::isTopping)};
    }
    static constexpr bool kReadsAsDeclared = true;
    static Topping fromJson(const QJsonObject& o) { return kmt::json::readModel<Topping>(o); }
};

struct ProductRow {
    qint64 id = 0;
    qint64 comId = 0;
    QString code;
    QString code2;
    QString name;
    QString barcode;
    std::optional<qint64> unitId;
    std::optional<QString> unit;
    double purchasePrice = 0;
    double salePrice = 0;
    std::optional<int> vatRate;
    std::optional<int> discountVatRate;
    bool inventoryTracking = false;
    std::optional<double> inventoryCount;
    QList<Group> groups;
    QString description;
    QString updateTime;
    QString createTime;
    QString imageUrl;
    QList<Unit> conversionUnits;
    std::optional<bool> isTopping;
    QList<Topping> toppings;
    std::optional<Area> processingArea;
    bool isDefault = false;

    static constexpr auto fields() {
        using M = ProductRow;
        return std::tuple{kmt::field("id", &M::id),
                          kmt::field("comId", &M::comId),
                          kmt::field("code", &M::code),
                          kmt::field("code2", &M::code2),
                          kmt::field("name", &M::name),
                          kmt::field("barcode", &M::barcode),
                          kmt::field("unitId", &M::unitId),
                          kmt::field("unit", &M::unit),
                          kmt::field("purchasePrice", &M::purchasePrice),
                          kmt::field("salePrice", &M::salePrice),
                          kmt::field("vatRate", &M::vatRate),
                          kmt::field("discountVatRate", &M::discountVatRate),
                          kmt::field("inventoryTracking", &M::inventoryTracking),
                          kmt::field("inventoryCount", &M::inventoryCount),
                          kmt::field("groups", &M::groups),
                          kmt::field("description", &M::description),
                          kmt::field("updateTime", &M::updateTime),
                          kmt::field("createTime", &M::createTime),
                          kmt::field("imageUrl", &M::imageUrl),
                          kmt::field("conversionUnits", &M::conversionUnits),
                          kmt::field("isTopping", &M::isTopping),
                          kmt::field("toppings", &M::toppings),
                          kmt::field("processingArea", &M::processingArea),
                          kmt::field("isDefault", &M::isDefault)};
    }
    static constexpr bool kReadsAsDeclared = true;
    static ProductRow fromJson(const QJsonObject& o) { return kmt::json::readModel<ProductRow>(o); }
};

QJsonObject productJson(int i) {
    const QJsonObject area{{"id", 2}, {"name", QStringLiteral("Quầy pha chế")}};
    QJsonArray units;
    for (int u = 0; u < 2; ++u)
        units.append(QJsonObject{{"barcode", QStringLiteral("893%1%2").arg(i).arg(u)},
                                 {"id", 700000 + i * 2 + u},
                                 {"convertRate", u == 0 ? 1 : 12},
                                 {"formula", 0},
                                 {"purchasePrice", 12000.5 * (u == 0 ? 1 : 12)},
                                 {"salePrice", 25000 * (u == 0 ? 1 : 12)},
                                 {"directSale", true},
                                 {"description", QJsonValue::Null},
                                 {"isPrimary", u == 0},
                                 {"unitName", u == 0 ? QStringLiteral("Ly") : QStringLiteral("Thùng")},
                                 {"productUnitId", 9000000000LL + i * 2 + u},
                                 {"onHand", 42.5},
                                 {"processingArea", area}});
    return QJsonObject{{"id", 9000000000LL + i},
                       {"comId", 2001},
                       {"code", QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'))},
                       {"code2", QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("Cà phê sữa đá %1").arg(i)},
                       {"barcode", QStringLiteral("893%1").arg(i)},
                       {"unitId", 3},
                       {"unit", QStringLiteral("Ly")},
                       {"purchasePrice", 12000.5},
                       {"salePrice", 25000 + i % 7 * 1000},
                       {"vatRate", 8},
                       {"discountVatRate", QJsonValue::Null},
                       {"inventoryTracking", i % 2 == 0},
                       {"inventoryCount", 120},
                       {"groups", QJsonArray{QJsonObject{{"id", 9},
                                                         {"comId", 2001},
                                                         {"name", QStringLiteral("Đồ uống")},
                                                         {"code", "DU"},
                                                         {"description", ""}}}},
                       {"description", QStringLiteral("Pha phin")},
                       {"updateTime", "2025-03-04T17:05:00"},
                       {"createTime", "2025-01-02T08:30:00"},
                       {"imageUrl", QStringLiteral("https://cdn.example.vn/p/%1.jpg").arg(i)},
                       {"conversionUnits", units},
                       {"isTopping", false},
                       {"toppings", QJsonArray{QJsonObject{{"id", 5000},
                                                           {"name", QStringLiteral("Trân châu")},
                                                           {"imageUrl", ""},
                                                           {"salePrice", 5000},
                                                           {"isTopping", true}}}},
                       {"processingArea", area},
                       {"isDefault", false}};
}

QByteArray makeBytes(int rows) {
    QJsonArray data;
    for (int i = 0; i < rows; ++i)
        data.append(productJson(i));
    return QJsonDocument(QJsonObject{{"status", true}, {"count", rows}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

const QByteArray& bytes() {
    static const QByteArray b = makeBytes(kRows);
    return b;
}

// Rounds of one parse and one `decode` (giving the envelope), in alternating order, until the ratio
// is known within +/- 3 %: one decode of 10,000 rows is a sample too short and too noisy to be read
// alone.
template <typename Decode>
void decodeVsParse(benchmark::State& state, Decode&& decodeEnvelope) {
    bytes(); // made before the clock starts
    const auto parse = [] {
        QJsonDocument doc = QJsonDocument::fromJson(bytes());
        benchmark::DoNotOptimize(doc);
    };
    bool complete = true;
    const auto decode = [&] {
        auto envelope = decodeEnvelope();
        complete = complete && envelope.data.size() == kRows;
        benchmark::DoNotOptimize(envelope);
    };
    for (auto _ : state) {
        const kmt::bench::PairTiming t = kmt::bench::timeInterleaved(decode, parse, 0.03, 10, 300);
        if (!complete)
            state.SkipWithError("rows missing");
        state.counters["decode_ms"] = 1000 * t.measuredSeconds / t.rounds;
        state.counters["parse_ms"] = 1000 * t.baselineSeconds / t.rounds;
        kmt::bench::reportPair(state, t);
    }
}

void BM_DecodeVsParse(benchmark::State& state) {
    decodeVsParse(state, [] {
        return kmt::BaseResponseBoList<ProductRow>::fromJson(kmt::json::parseObject(bytes()),
                                                             &ProductRow::fromJson);
    });
}
BENCHMARK(BM_DecodeVsParse)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same envelope read straight from its bytes (json_bytes.h), as the large lists read it.
void BM_DecodeFromBytesVsParse(benchmark::State& state) {
    decodeVsParse(state, [] { return kmt::listFromBytes<ProductRow>(bytes()); });
}
BENCHMARK(BM_DecodeFromBytesVsParse)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(argc, argv, {});
}
