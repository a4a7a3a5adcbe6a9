// Decoding a 10,000-row list envelope of product-like rows from bytes into structs, beside a
// baseline that only parses the same bytes with QJsonDocument: the ratio is what our decoding
// (kind checks, defaults, struct building) costs on top of the parse.

#include "kmt_core/models/base_response.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

namespace {

struct ProductRow {
    qint64 id = 0;
    QString code;
    QString name;
    double salePrice = 0;
    double purchasePrice = 0;
    int vatRate = -4;
    bool inventoryTracking = false;
    QList<QString> barcodes;

    static ProductRow fromJson(const QJsonObject& json) {
        const kmt::JsonReader r(json);
        ProductRow p;
        p.id = r.int64(u"id");
        p.code = r.text(u"code");
        p.name = r.text(u"name");
        p.salePrice = r.real(u"salePrice");
        p.purchasePrice = r.real(u"purchasePrice");
        p.vatRate = r.int32(u"vatRate", -4);
        p.inventoryTracking = r.boolean(u"inventoryTracking");
        p.barcodes = r.texts(u"barcodes");
        return p;
    }
};

QByteArray makeBytes(int rows) {
    QJsonArray data;
    for (int i = 0; i < rows; ++i)
        data.append(QJsonObject{{"id", 9000000000LL + i},
                                {"code", QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'))},
                                {"name", QStringLiteral("Cà phê sữa đá %1").arg(i)},
                                {"salePrice", 25000 + i % 7 * 1000},
                                {"purchasePrice", 12000.5},
                                {"vatRate", 8},
                                {"inventoryTracking", i % 2 == 0},
                                {"barcodes", QJsonArray{QStringLiteral("893%1").arg(i)}}});
    return QJsonDocument(QJsonObject{{"status", true}, {"count", rows}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

const QByteArray& bytes() {
    static const QByteArray b = makeBytes(10000);
    return b;
}

void BM_ParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes());
        benchmark::DoNotOptimize(doc);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeEnvelope(benchmark::State& state) {
    for (auto _ : state) {
        auto envelope = kmt::BaseResponseBoList<ProductRow>::fromJson(kmt::json::parseObject(bytes()),
                                                                      &ProductRow::fromJson);
        benchmark::DoNotOptimize(envelope);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DecodeEnvelope)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(argc, argv, {{"BM_DecodeEnvelope", "BM_ParseOnly"}});
}
