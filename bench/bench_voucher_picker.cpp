// The promotion picker's may-be-chosen test of one product group holding 5,000 products against
// excluded groups holding 20,000 product ids in all (the exclusions gathered, then the group
// checked), beside building one hash set of those 20,000 ids. Goal: at most 3x. The test is a
// lookup per product of the group once the excluded ids are in a set; comparing the group's ids
// with every excluded group's list instead would cost 5,000 x 20,000 comparisons.
//
//   build/bench/bench_voucher_picker
//   ends with one "ratio ... = N" line. Measured here (8 shared cores, under load): 0.30 (264 us
//   against 872 us): the exclusions' set is sized once before it is filled.

#include "kmt_feat_voucher/promotion/product_list/picker_rules.h"

#include "ratio_reporter.h"

#include <QSet>

#include <benchmark/benchmark.h>

namespace {

namespace rules = kmt::voucher::promotion::picker_rules;
using kmt::voucher::promotion::ProductGroup;

// 20 excluded groups of 1,000 ids each; none of them is in the checked group, so every one of
// its products is looked up.
QList<ProductGroup> excludedGroups() {
    QList<ProductGroup> out;
    for (int g = 0; g < 20; ++g) {
        ProductGroup group = ProductGroup::named(100 + g, QStringLiteral("Nhóm %1").arg(g));
        for (int i = 0; i < 1000; ++i)
            group.productIds.append(1'000'000 + g * 1000 + i);
        out.append(group);
    }
    return out;
}

ProductGroup checkedGroup() {
    ProductGroup group = ProductGroup::named(7, QStringLiteral("Nhóm lớn"));
    for (int i = 0; i < 5000; ++i)
        group.productIds.append(i);
    return group;
}

void BM_HashSetOfExcludedIds(benchmark::State& state) {
    const QList<ProductGroup> excluded = excludedGroups();
    for (auto _ : state) {
        QSet<qint64> ids;
        for (const ProductGroup& g : excluded)
            for (qint64 id : g.productIds)
                ids.insert(id);
        benchmark::DoNotOptimize(ids);
    }
}
BENCHMARK(BM_HashSetOfExcludedIds)->Unit(benchmark::kMicrosecond);

void BM_MayChooseGroup(benchmark::State& state) {
    const QList<ProductGroup> excluded = excludedGroups();
    const ProductGroup group = checkedGroup();
    for (auto _ : state) {
        const rules::Exclusions exclusions = rules::Exclusions::of({}, excluded);
        const bool may = rules::mayChooseGroup(group, exclusions);
        benchmark::DoNotOptimize(may);
    }
}
BENCHMARK(BM_MayChooseGroup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return kmt::bench::runWithRatios(argc, argv, {{"BM_MayChooseGroup", "BM_HashSetOfExcludedIds", 3}});
}
