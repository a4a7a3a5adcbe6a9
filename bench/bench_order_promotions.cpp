// The promotions step after a page of the product grid: the products the gift conditions name
// (as get-by-ids answers them) get their conditions, then the grid products and cart lines of the
// same product units. Measured on a grid of 1,000 and of 10,000 products with 500 cart lines and
// 200 conditions (100 buy-and-get, 100 gift-by-bill-value).
//
// Timed in whole steps, as the page runs them: a page of 40 merged into the grid, then the
// promotions step with its publish, 20 steps in a row, in CPU time; the grid is put back between
// the rounds, untimed. A step timed alone lasts microseconds, less than pausing the clock costs,
// so single steps swung the ratio from 0.3 to 65 between runs.
//
//   build/bench/bench_order_promotions   ends with "ratio BM_PromotionsStep10000Vs1000 = N (+/- S %)
//                                        (goal <= 1.5: ...)": the step at 10,000 products over the
//                                        step at 1,000 (about 1: the step reaches grid rows through
//                                        the grid's index and never walks the grid per condition)

#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"

#include "ratio_reporter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace kmt;
using namespace kmt::bill;

constexpr int kCartLines = 500;
constexpr int kProgrammes = 100; // of each kind: 200 conditions

OrderProductMB promoBenchProduct(qint64 unit, int i) {
    OrderProductMB p;
    p.productProductUnitId = unit;
    p.productId = unit;
    p.productName = QStringLiteral("Món %1").arg(i);
    p.salePrice = 25000 + i % 7 * 1000;
    p.vatRate = 8;
    p.groupId = 300 + i % 10;
    return p;
}

struct PromoBenchPage {
    std::unique_ptr<CreateOrderCtrlImp> ctrl;
    QList<OrderProductMB> fetched; // what get-by-ids answers for the conditions' product units
};

PromoBenchPage promoBenchPage(int gridSize) {
    PromoBenchPage page;
    page.ctrl = std::make_unique<CreateOrderCtrlImp>(CreateOrderServices{});
    CreateOrderCtrlImp& ctrl = *page.ctrl;
    ctrl.initControllers();
    for (int i = 0; i < gridSize; ++i)
        ctrl.appendToGrid(promoBenchProduct(1000 + i, i));
    for (int i = 0; i < kCartLines; ++i) {
        OrderProductMB line = promoBenchProduct(1000 + i * 2, i * 2);
        line.quantity = 1 + i % 4;
        line.isSelected = true;
        ctrl.calc.listProductOrder.append(line);
    }
    QList<Voucher> programmes;
    for (int i = 0; i < kProgrammes; ++i) {
        Voucher buyAndGet;
        buyAndGet.id = 5000 + i;
        buyAndGet.type = VoucherKind::buyAndGet;
        Conditions c;
        c.type = VoucherKind::buyAndGet;
        c.buyQuantity = 3;
        c.getQuantity = 1;
        c.buyProductProductUnitId = {1000 + i * 4};
        c.getProductProductUnitId = {1000 + i * 4 + 1};
        buyAndGet.conditions = {c};
        programmes.append(buyAndGet);
        Voucher gift;
        gift.id = 6000 + i;
        gift.type = VoucherKind::billGiftTiers;
        Conditions g;
        g.type = VoucherKind::billGiftTiers;
        g.minValue = 100000 * (i % 5);
        g.getProductProductUnitId = {1000 + i * 4 + 2};
        gift.conditions = {g};
        programmes.append(gift);
    }
    for (qsizetype i = 0; i < programmes.size(); ++i)
        ctrl.promotionHanlingCtrl->getListProdVoucher(programmes, i, 601);
    QSet<qint64> named;
    for (qint64 unit : std::as_const(ctrl.promotionHanlingCtrl->listProductIds))
        if (!named.contains(unit)) {
            named.insert(unit);
            page.fetched.append(promoBenchProduct(unit, int(unit - 1000)));
        }
    ctrl.publish();
    return page;
}

QList<OrderProductMB> nextGridPage(qint64& next) {
    QList<OrderProductMB> page;
    for (int i = 0; i < 40; ++i)
        page.append(promoBenchProduct(next++, i));
    return page;
}

constexpr int kStepsPerRound = 20;

// The grid back to its first `size` products, the model and the index following it.
void shrinkGrid(CreateOrderCtrlImp& ctrl, int size) {
    const qsizetype extra = ctrl.calc.listProduct.size() - size;
    if (extra <= 0)
        return;
    ctrl.calc.listProduct.resize(size);
    ctrl.gridModel()->remove(size + 1, int(extra)); // after the add tile and the grid
    ctrl.gridIndexOf(0);                            // the index follows the smaller grid
}

// One page and its promotions, as the page's load runs them; the pages made beforehand.
struct PromoSteps {
    explicit PromoSteps(int gridSize) : size(gridSize), page(promoBenchPage(gridSize)) {
        qint64 next = 1000000;
        for (int i = 0; i < kStepsPerRound; ++i)
            pages.append(nextGridPage(next));
    }
    void run() {
        for (const QList<OrderProductMB>& rows : std::as_const(pages)) {
            page.ctrl->productHandlingCtrl->updateListSelected(rows);
            page.ctrl->promotionHanlingCtrl->applyFetched(page.fetched, {});
        }
        benchmark::DoNotOptimize(page.ctrl->promotionHanlingCtrl->listProductType200.size());
    }
    void reset() { shrinkGrid(*page.ctrl, size); }

    int size;
    PromoBenchPage page;
    QList<QList<OrderProductMB>> pages;
};

void BM_PromotionsStep10000Vs1000(benchmark::State& state) {
    PromoSteps large(10000);
    PromoSteps small(1000);
    for (auto _ : state) {
        const kmt::bench::PairTiming t =
            kmt::bench::timeInterleaved([&] { large.run(); }, [&] { small.run(); },
                                        [&] {
                                            large.reset();
                                            small.reset();
                                        },
                                        0.03, 10, 300);
        state.counters["step_us_10000"] = 1e6 * t.measuredSeconds / t.rounds / kStepsPerRound;
        state.counters["step_us_1000"] = 1e6 * t.baselineSeconds / t.rounds / kStepsPerRound;
        kmt::bench::reportPair(state, t);
    }
}
BENCHMARK(BM_PromotionsStep10000Vs1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv, {}, {{"BM_PromotionsStep10000Vs1000/iterations:1", 1.5}});
}
