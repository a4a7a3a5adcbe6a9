// Decoding a 10,000-row page of the product list from bytes into the list's own records, as the
// product list reads its pages (kmt::product::shownProductPage: the envelope, each row's 23
// declared keys with the product's groups, its units and its processing area nested, and the
// answer's default flag), beside a baseline that only parses the same bytes with QJsonDocument:
// the ratio is what our decoding (kind checks, defaults, struct building) costs on top of the
// parse.
//
// Both ways the list can read the page: through QJsonDocument (BM_DecodeVsParse) and straight from
// the bytes (json_bytes.h, BM_DecodeFromBytesVsParse), the way the page reads it.
//
//   build/bench/bench_envelope      ends with "ratio BM_DecodeVsParse = N (+/- S %)" and the same
//                                   for BM_DecodeFromBytesVsParse (goal <= 1.2)

#include "kmt_core/utils/json.h"
#include "kmt_feat_product/repository/product_repository.h"

#include "product_rows.h"
#include "ratio_reporter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

QByteArray makeBytes(int rows) {
    QJsonArray data;
    for (int i = 0; i < rows; ++i)
        data.append(kmt::bench::productJson(i));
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
    decodeVsParse(state,
                  [] { return kmt::product::shownProductPage(kmt::json::parseObject(bytes()), true); });
}
BENCHMARK(BM_DecodeVsParse)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same page read straight from its bytes, as the product list reads it.
void BM_DecodeFromBytesVsParse(benchmark::State& state) {
    decodeVsParse(state, [] { return kmt::product::shownProductPage(bytes(), true); });
}
BENCHMARK(BM_DecodeFromBytesVsParse)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(argc, argv, {}, {{"BM_DecodeFromBytesVsParse/iterations:1", 1.2}});
}
