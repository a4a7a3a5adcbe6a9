// A 500-line order (two toppings on each line) read from bytes into the order model and written
// back as text, beside two baselines over the same bytes: QJsonDocument parsing them, and parsing
// then writing them back. Writing the order back is what the order page does when it opens an
// order to edit (the snapshot its change check compares with); the same writer makes the body of a
// save.
//
//   build/bench/bench_order_model      ends with "ratio BM_DecodeEncode / BM_ParseOnly = N" lines

#include "kmt_shared_dep/model/order_model_mb.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 500;

QByteArray makeBytes() {
    kmt::OrderModelMB order;
    order.id = 9000000001LL;
    order.code = QStringLiteral("HD000123");
    order.comId = 2001;
    order.customerName = QStringLiteral("Nguyễn Văn An");
    order.vatRate = 8;
    order.createTime = QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);
    order.payment = kmt::PaymentMB{};
    order.payment->paymentMethod = QStringLiteral("Tiền mặt");
    order.payment->amount = 1e7;
    QList<kmt::OrderProductMB> lines;
    for (int i = 0; i < kLines; ++i) {
        kmt::OrderProductMB line;
        line.id = 9000000000LL + i;
        line.productProductUnitId = 1000 + i;
        line.productId = 100 + i;
        line.productCode = QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'));
        line.productName = QStringLiteral("Cà phê sữa đá %1").arg(i);
        line.unit = QStringLiteral("Ly");
        line.salePrice = 25000 + i % 7 * 1000;
        line.unitPrice = line.salePrice;
        line.quantity = 1 + i % 3;
        line.amount = line.salePrice * line.quantity;
        line.totalAmount = line.amount;
        line.vatRate = 8;
        line.processingArea = kmt::ProcessingAreaModel{.id = 2, .name = QStringLiteral("Quầy pha chế")};
        line.groups = {
            kmt::ProductGroups{.id = 9, .comId = 2001, .name = "Đồ uống", .code = "DU", .description = ""}};
        for (int t = 0; t < 2; ++t) {
            kmt::ProductToppingMB topping;
            topping.productProductUnitId = 5000 + t;
            topping.productName = t == 0 ? QStringLiteral("Trân châu") : QStringLiteral("Thạch dừa");
            topping.quantity = 1;
            topping.unitPrice = 5000;
            topping.amount = 5000;
            topping.isTopping = true;
            topping.parentProductId = 100 + i;
            line.toppings.append(topping);
        }
        lines.append(line);
    }
    order.products = lines;
    return QJsonDocument(order.toJson()).toJson(QJsonDocument::Compact);
}

const QByteArray& bytes() {
    static const QByteArray b = makeBytes();
    return b;
}

void BM_ParseOnly(benchmark::State& state) {
    bytes(); // made before the clock starts
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes());
        benchmark::DoNotOptimize(doc);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// What QJsonDocument alone costs for the same round trip: parse, then write compact text.
void BM_ParseWrite(benchmark::State& state) {
    bytes(); // made before the clock starts
    for (auto _ : state) {
        QByteArray out = QJsonDocument::fromJson(bytes()).toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseWrite)->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
    bytes(); // made before the clock starts
    for (auto _ : state) {
        auto order = kmt::OrderModelMB::fromJson(kmt::json::parseObject(bytes()));
        benchmark::DoNotOptimize(order);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

// The order page's change check: the order written back as JSON text.
void BM_Encode(benchmark::State& state) {
    const auto order = kmt::OrderModelMB::fromJson(kmt::json::parseObject(bytes()));
    for (auto _ : state) {
        QByteArray out = order.fingerprint();
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

void BM_DecodeEncode(benchmark::State& state) {
    bytes(); // made before the clock starts
    for (auto _ : state) {
        const auto order = kmt::OrderModelMB::fromJson(kmt::json::parseObject(bytes()));
        QByteArray out = order.fingerprint();
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DecodeEncode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(argc, argv,
                                     {{"BM_Decode", "BM_ParseOnly"},
                                      {"BM_DecodeEncode", "BM_ParseOnly", 3},
                                      {"BM_DecodeEncode", "BM_ParseWrite"}});
}
