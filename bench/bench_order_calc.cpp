// The order arithmetic after one quantity change, on carts of 50, 500 and 5,000 lines with two
// toppings each: the changed line's figures, every cart line prepared again with its toppings' VAT,
// then the whole totals chain (promotions, pre-tax, VAT per line, total, quantity and amount).
// Beside it, the baseline: one pass that only sums the lines' amounts.
//
//   build/bench/bench_order_calc   ends with "ratio ..." lines: the chain over the plain sum at
//                                  500 lines, and the chain at 500 over 50 and 5,000 over 500
//                                  (BM_ChainTenfold/50 and /500, timed in alternating rounds,
//                                  goal 12 or less: about 10 when the chain grows linearly)

#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/calc/update_topping.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kmt;
using namespace kmt::bill;

OrderCalcState makeCart(int lines) {
    OrderCalcState imp;
    imp.invoiceType = VatMode::perLine;
    imp.isDiscountVatLine = true;
    for (int i = 0; i < lines; ++i) {
        OrderProductMB l;
        l.productProductUnitId = 1000 + i;
        l.salePrice = 25000 + i % 7 * 1000.5;
        l.quantity = 1 + i % 3;
        l.vatRate = i % 2 ? 8 : 10;
        l.discountVatRate = i % 5 == 0 ? 3 : 0;
        l.discountPercent = i % 4 == 0 ? 10 : 0;
        l.isSelected = true;
        for (int t = 0; t < 2; ++t) {
            ProductToppingMB topping;
            topping.unitPrice = 5000 + t * 1500;
            topping.quantity = 1;
            topping.isTopping = true;
            l.toppings.append(topping);
        }
        UpdateList::updateLineFigures(imp, l);
        imp.listProductOrder.append(l);
    }
    Voucher v;
    v.id = 1;
    v.type = VoucherKind::billDiscountTiers;
    v.isSelected = true;
    Conditions c;
    c.minValue = 100000;
    c.discountPercent = 5;
    v.conditions = {c};
    imp.listVoucher = {v};
    imp.orderModel.discountPercentOrder = 3;
    return imp;
}

void BM_SumOnly(benchmark::State& state) {
    const OrderCalcState imp = makeCart(int(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (const OrderProductMB& l : imp.listProductOrder)
            sum += l.amount;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SumOnly)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One quantity change in the middle of the cart and the whole chain after it.
void changeAndChain(OrderCalcState& imp, int& step) {
    OrderProductMB& changed = imp.listProductOrder[imp.listProductOrder.size() / 2];
    changed.quantity = 2 + (step++ % 2);
    UpdateList::updateLineFigures(imp, changed);
    UpdateList::updateQuantityVoucherProd(imp, changed);
    for (OrderProductMB& l : imp.listProductOrder) {
        UpdateList::updateProductCreateOrder(imp, l);
        UpdateTopping::updateVatTopping(imp, l, l.toppings);
    }
    UpdateOrderModel::updateDiscountOrder(imp);
}

void BM_ChainAfterQuantityChange(benchmark::State& state) {
    OrderCalcState imp = makeCart(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        changeAndChain(imp, step);
        benchmark::DoNotOptimize(imp.orderModel.totalAmount);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChainAfterQuantityChange)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The chain on a larger cart over a tenth of it, the two timed in alternating rounds (CPU time),
// the same number of changes on each side: timed as separate benchmarks, the sides met different
// loads of the shared machine and 5,000 over 500 lines read from 9.6 to 12.4 between runs.
constexpr int kCalcChangesPerRound = 10;

auto chainChanges(OrderCalcState& imp) {
    return [&imp, step = 0]() mutable {
        for (int i = 0; i < kCalcChangesPerRound; ++i)
            changeAndChain(imp, step);
        benchmark::DoNotOptimize(imp.orderModel.totalAmount);
    };
}

void BM_ChainTenfold(benchmark::State& state) {
    const int lines = int(state.range(0));
    OrderCalcState large = makeCart(lines * 10);
    OrderCalcState small = makeCart(lines);
    for (auto _ : state) {
        const auto t = kmt::bench::timeInterleaved(chainChanges(large), chainChanges(small), 0.03, 10, 200);
        state.counters["large_us"] = 1e6 * t.measuredSeconds / t.rounds / kCalcChangesPerRound;
        state.counters["small_us"] = 1e6 * t.baselineSeconds / t.rounds / kCalcChangesPerRound;
        kmt::bench::reportPair(state, t);
    }
}
// 500 over 50 lines, and 5,000 over 500.
BENCHMARK(BM_ChainTenfold)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(
        argc, argv,
        {{"BM_ChainAfterQuantityChange/500", "BM_SumOnly/500"},
         {"BM_ChainAfterQuantityChange/500", "BM_ChainAfterQuantityChange/50"},
         {"BM_ChainAfterQuantityChange/5000", "BM_ChainAfterQuantityChange/500"}},
        {{"BM_ChainTenfold/50/iterations:1", 12}, {"BM_ChainTenfold/500/iterations:1", 12}});
}
