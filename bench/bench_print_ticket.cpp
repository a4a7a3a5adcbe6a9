// A receipt from its template to the bytes a network printer takes (laid out, painted at ratio 3
// strip by strip straight into the 590-dot picture, encoded as a raster with its cut), against the time the
// printer needs to print it: at 8 dots a millimetre, each row printed twice in height at density m = 2, at
// 250 mm a second. Drawing a ticket must never be what the user waits for: goal ratio <= 0.025. The three
// sizes (6, 60 and 600 lines) show that the work grows with the ticket, no faster.
//
//   build/bench/bench_print_ticket
//   each run reports "ratio BM_TicketToNetworkBytes/<lines> = N" (CPU time over paper time;
//   goal: N <= 0.025) with the wall-clock ratio beside it as the counter "wall_ratio"

#include "kmt_feat_print_config/feat/preview/ticket_renderer.h"
#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"

#include "ratio_reporter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

using namespace kmt;
using namespace kmt::print;

constexpr double kDotsPerMm = 8;
constexpr double kPaperMmPerSecond = 250;

LastPrintConfig benchRow(const QString& code, const QString& content, int isHeader, int fontSize = 14,
                         const QString& name = {}) {
    LastPrintConfig row;
    row.comId = 2001;
    row.name = name;
    LastPrintConfigDetail d;
    d.code = code;
    d.content = content;
    d.fontSize = fontSize;
    d.alignText = 1;
    d.isPrint = 1;
    d.isHeader = isHeader;
    d.isEditable = isHeader && code != QLatin1String("CustomerName") ? 1 : 0;
    row.lastPrintConfigDetail = d;
    return row;
}

LastPrintConfigDetail benchColumn(const QString& code) {
    LastPrintConfigDetail d;
    d.code = code;
    d.fontSize = 14;
    d.isPrint = 1;
    d.isBody = 1;
    return d;
}

// A payment receipt: the shop's heading, `lines` order lines with every column printed (every
// fifth with a discount, every third with VAT), the totals and the lookup QR code.
TicketInput receipt(int lines) {
    const QList<LastPrintConfig> headers{
        benchRow(QStringLiteral("StoreName"), QStringLiteral("Quán cà phê Tallyra"), 1, 18),
        benchRow(QStringLiteral("Address"), QStringLiteral("12 Nguyễn Huệ, Quận 1, TP. Hồ Chí Minh"), 1),
        benchRow(QStringLiteral("Title"), QStringLiteral("HOÁ ĐƠN THANH TOÁN"), 1, 20),
        benchRow(QStringLiteral("InvTime"), QStringLiteral("15/12/2026 10:30"), 1),
        benchRow(QStringLiteral("CustomerName"), QStringLiteral("Chị Lan"), 1, 14,
                 QStringLiteral("Khách hàng"))};
    const QList<LastPrintConfig> footers{
        benchRow(QStringLiteral("TotalAmount"), QStringLiteral("1.250.000"), 0, 16,
                 QStringLiteral("Tổng tiền")),
        benchRow(QStringLiteral("PaymentMethod"), QStringLiteral("Tiền mặt"), 0),
        benchRow(QStringLiteral("Footer"), QStringLiteral("Cảm ơn quý khách#Hẹn gặp lại"), 0),
        benchRow(QStringLiteral("QrSearch"), QStringLiteral("https://tra-cuu.example.vn/?code=AB12CD34"), 0,
                 12, QStringLiteral("Tra cứu hoá đơn"))};
    TicketInput input;
    input.typePrint = 1;
    input.headerCount = int(headers.size());
    for (const auto& row : headers)
        input.items.append(TicketItem{row});
    QList<OrderProductMB> products;
    for (int i = 0; i < lines; ++i) {
        input.items.append(TicketItem{});
        OrderProductMB line;
        line.productName = QStringLiteral("Món số %1 của thực đơn").arg(i + 1);
        line.unit = QStringLiteral("Ly");
        line.feature = 1;
        line.quantity = 1 + i % 3;
        const double price = 25000 + 1000 * (i % 7);
        line.unitPrice = price;
        line.amount = price * line.quantity;
        line.totalPreTax = line.amount;
        line.discountAmount = i % 5 == 0 ? 5000 : 0;
        line.vatRate = i % 3 == 0 ? 8 : 0;
        line.vatAmount = (line.amount - line.discountAmount) * line.vatRate / 100;
        line.totalAmountMax = line.amount;
        line.totalAmount = line.amount - line.discountAmount + line.vatAmount;
        products.append(line);
    }
    for (const auto& row : footers)
        input.items.append(TicketItem{row});
    input.order.code = QStringLiteral("HD0001");
    input.order.products = products;
    input.configProd.productName = benchColumn(QStringLiteral("ProductName"));
    input.configProd.productUnit = benchColumn(QStringLiteral("ProductUnit"));
    input.configProd.productUnitPrice = benchColumn(QStringLiteral("ProductUnitPrice"));
    input.configProd.productTotalPreTax = benchColumn(QStringLiteral("ProductTotalPreTax"));
    input.configProd.productDiscount = benchColumn(QStringLiteral("ProductDiscount"));
    input.configProd.productVat = benchColumn(QStringLiteral("ProductVat"));
    input.configProd.productTotalAmount = benchColumn(QStringLiteral("ProductTotalAmount"));
    return input;
}

// The CPU time of the calling thread: the share of the paper time the program itself spends,
// whatever else loads the machine.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_TicketToNetworkBytes(benchmark::State& state) {
    const TicketInput input = receipt(int(state.range(0)));
    double rows = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 iterations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        const TicketLayout layout = TicketRenderer::layout(input);
        const QSize fitted = escpos::fittedSize(TicketRenderer::captureSize(layout, 3),
                                                PrinterConnectionKind::network, layout.height);
        const QByteArray bytes = escpos::fittedTicketBytes(TicketRenderer::captureScaled(layout, 3, fitted),
                                                           PrinterConnectionKind::network);
        cpuSeconds += threadCpuSeconds() - cpuStart;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++iterations;
        rows = int(layout.height);
        benchmark::DoNotOptimize(bytes);
    }
    // m = 2 prints each raster row twice in height.
    const double paperSeconds = rows * 2 / kDotsPerMm / kPaperMmPerSecond;
    const double perTicketCpu = iterations > 0 ? cpuSeconds / double(iterations) : 0;
    state.counters["rows"] = rows;
    state.counters["paper_s"] = paperSeconds;
    state.counters["cpu_s"] = perTicketCpu;
    state.counters["wall_ratio"] =
        paperSeconds > 0 && iterations > 0 ? seconds / double(iterations) / paperSeconds : 0;
    // The goal is read on CPU time: render and raster within 2.5 % of the paper's time.
    kmt::bench::counterRatio(state, perTicketCpu, paperSeconds);
}
BENCHMARK(BM_TicketToNetworkBytes)->Arg(6)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The renderer paints text: fonts need the GUI application (offscreen without a display).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return kmt::bench::runWithRatios(argc, argv, {},
                                     {{"BM_TicketToNetworkBytes/6", 0.025},
                                      {"BM_TicketToNetworkBytes/60", 0.025},
                                      {"BM_TicketToNetworkBytes/600", 0.025}});
}
