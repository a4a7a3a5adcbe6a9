// The order page's controller on large carts and grids, against the arithmetic alone:
//
// - one quantity change on a cart of 50, 500 and 5,000 loaded lines in edit mode, through the
//   cart's quantity box (stock check, line figures, cart rebuild, totals chain, the change check
//   against the snapshot, the list models' changed rows), beside the totals chain alone after the
//   same change (BM_TotalsChain); the ratios of the change are timed in alternating rounds
//   (BM_ChangeVsChain500, BM_Change5000Vs500);
// - a grid of 40 and of 10,000 products: one tap on a tile of the filled grid (BM_GridTap), and
//   one more page of 40 merged in (BM_GridPage), each timed on its own.
//
//   build/bench/bench_create_order   ends with "ratio ..." lines: the page's change over the chain
//                                    at 500 lines (BM_ChangeVsChain500, goal 2 or less), the
//                                    page's change at 5,000 over 500 (BM_Change5000Vs500, about 10
//                                    when linear, goal 12 or less), and the
//                                    tap and the page merge on the 10,000-product grid over the
//                                    40-product one (goal 2 or less each)

#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/calc/update_topping.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace kmt;
using namespace kmt::bill;

OrderProductMB benchLine(qint64 unit, int i) {
    OrderProductMB l;
    l.productProductUnitId = unit;
    l.productId = unit;
    l.productName = QStringLiteral("Món %1").arg(i);
    l.salePrice = 25000 + i % 7 * 1000.5;
    l.quantity = 1 + i % 3;
    l.vatRate = i % 2 ? 8 : 10;
    l.isSelected = true;
    return l;
}

OrderModelMB loadedOrder(int lines) {
    OrderModelMB order;
    order.id = 77;
    order.status = 0;
    order.billDate = QStringLiteral("2026-05-09 08:00:00");
    QList<OrderProductMB> products;
    for (int i = 0; i < lines; ++i)
        products.append(benchLine(1000 + i, i));
    order.products = products;
    return order;
}

std::unique_ptr<CreateOrderCtrlImp> editPage(int lines) {
    auto ctrl = std::make_unique<CreateOrderCtrlImp>(CreateOrderServices{});
    ctrl->initControllers();
    ctrl->setCompanyFlags(VatMode::perLine, false, false, false);
    ctrl->setUpdateMode(true);
    ctrl->orderHandlingCtrl->updateArgument(loadedOrder(lines));
    return ctrl;
}

void BM_TotalsChain(benchmark::State& state) {
    auto ctrl = editPage(int(state.range(0)));
    OrderCalcState& imp = ctrl->calc;
    int step = 0;
    for (auto _ : state) {
        OrderProductMB& changed = imp.listProductOrder[imp.listProductOrder.size() / 2];
        changed.quantity = 2 + (step++ % 2);
        UpdateList::updateLineFigures(imp, changed);
        UpdateOrderModel::updateDiscountOrder(imp);
        benchmark::DoNotOptimize(imp.orderModel.totalAmount);
    }
}
BENCHMARK(BM_TotalsChain)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_PageQuantityChange(benchmark::State& state) {
    auto ctrl = editPage(int(state.range(0)));
    const int row = int(ctrl->cartModel()->rows().size() / 2);
    int step = 0;
    for (auto _ : state) {
        ctrl->setCartQuantity(row, (step++ % 2) ? QStringLiteral("2") : QStringLiteral("3"));
        benchmark::DoNotOptimize(ctrl->isChangeOrder());
    }
}
BENCHMARK(BM_PageQuantityChange)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The ratios of the quantity change, each pair timed in alternating rounds (CPU time): timed as
// separate benchmarks, the sides met different loads of the shared machine, and the change at
// 5,000 over 500 lines read from 10.5 to 18.2 between three runs of the same build.
constexpr int kChangesPerRound = 8;

auto pageChanges(CreateOrderCtrlImp& ctrl) {
    return [&ctrl, row = int(ctrl.cartModel()->rows().size() / 2), step = 0]() mutable {
        for (int i = 0; i < kChangesPerRound; ++i)
            ctrl.setCartQuantity(row, (step++ % 2) ? QStringLiteral("2") : QStringLiteral("3"));
        benchmark::DoNotOptimize(ctrl.isChangeOrder());
    };
}

void reportChanges(benchmark::State& state, const kmt::bench::PairTiming& t) {
    state.counters["measured_us"] = 1e6 * t.measuredSeconds / t.rounds / kChangesPerRound;
    state.counters["baseline_us"] = 1e6 * t.baselineSeconds / t.rounds / kChangesPerRound;
    kmt::bench::reportPair(state, t);
}

// The page's change at 5,000 lines over the same at 500 (about 10 when linear).
void BM_Change5000Vs500(benchmark::State& state) {
    auto large = editPage(5000);
    auto small = editPage(500);
    for (auto _ : state)
        reportChanges(state,
                      kmt::bench::timeInterleaved(pageChanges(*large), pageChanges(*small), 0.03, 10, 200));
}
BENCHMARK(BM_Change5000Vs500)->Unit(benchmark::kMillisecond)->Iterations(1);

// The page's change at 500 lines over the totals chain alone after the same change.
void BM_ChangeVsChain500(benchmark::State& state) {
    auto page = editPage(500);
    auto chainPage = editPage(500);
    OrderCalcState& imp = chainPage->calc;
    auto chain = [&imp, step = 0]() mutable {
        for (int i = 0; i < kChangesPerRound; ++i) {
            OrderProductMB& changed = imp.listProductOrder[imp.listProductOrder.size() / 2];
            changed.quantity = 2 + (step++ % 2);
            UpdateList::updateLineFigures(imp, changed);
            UpdateOrderModel::updateDiscountOrder(imp);
        }
        benchmark::DoNotOptimize(imp.orderModel.totalAmount);
    };
    for (auto _ : state)
        reportChanges(state, kmt::bench::timeInterleaved(pageChanges(*page), chain, 0.03, 10, 200));
}
BENCHMARK(BM_ChangeVsChain500)->Unit(benchmark::kMillisecond)->Iterations(1);

// A grid of `size` products as a page shows it after its pages came in.
std::unique_ptr<CreateOrderCtrlImp> gridPage(int size) {
    auto ctrl = std::make_unique<CreateOrderCtrlImp>(CreateOrderServices{});
    ctrl->initControllers();
    QList<OrderProductMB> products;
    for (int i = 0; i < size; ++i) {
        OrderProductMB p = benchLine(1000 + i, i);
        p.isSelected = false;
        products.append(p);
    }
    ctrl->productHandlingCtrl->updateListSelected(products);
    ctrl->publish();
    return ctrl;
}

// One tap on a tile in the middle of a filled grid of `size` products: the tile's quantity goes
// up by one and the cart holds that one line.
void BM_GridTap(benchmark::State& state) {
    const int size = int(state.range(0));
    auto ctrl = gridPage(size);
    const int tile = size / 2;
    for (auto _ : state) {
        ctrl->tapProduct(tile, ctrl->tileQuantityText(tile));
        benchmark::DoNotOptimize(ctrl->countProductSelected());
    }
    if (ctrl->cartModel()->rows().size() != 1)
        state.SkipWithError("the tap did not reach the cart");
}
BENCHMARK(BM_GridTap)->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One more page of 40 new products merged into a grid of `size` and handed to the views; between
// rounds, untimed, the page goes again so the grid keeps its size.
void BM_GridPage(benchmark::State& state) {
    const int size = int(state.range(0));
    auto ctrl = gridPage(size);
    qint64 next = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        QList<OrderProductMB> page;
        for (int i = 0; i < 40; ++i) {
            OrderProductMB p = benchLine(next++, i);
            p.isSelected = false;
            page.append(p);
        }
        state.ResumeTiming();
        ctrl->productHandlingCtrl->updateListSelected(page);
        ctrl->publish();
        benchmark::DoNotOptimize(ctrl->gridModel()->rows().size());
        state.PauseTiming();
        ctrl->calc.listProduct.resize(size);
        ctrl->gridModel()->remove(size + 1, 40); // after the add tile and the grid
        ctrl->gridIndexOf(0);                    // the index follows the smaller grid
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridPage)->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(
        argc, argv, {{"BM_GridTap/10000", "BM_GridTap/40", 2}, {"BM_GridPage/10000", "BM_GridPage/40", 2}},
        {{"BM_ChangeVsChain500/iterations:1", 2}, {"BM_Change5000Vs500/iterations:1", 12}});
}
