/*
 * Keeps the sheet's list of lines while barcodes are read, starting from the order's cart lines. A
 * code from the camera or the text field goes through lookUp to the server or the offline box, and
 * the product found ends in addProduct, which raises an existing line or appends a new one.
 * scannedLines is the shared state: totalProductScan derives the count and the sum from it, and
 * publishLines copies its lines with a quantity above 0 to the model. Code that changes
 * scannedLines has to run both, or the figures and the rows drift apart. Closing hands back the
 * shown lines plus the cart lines set to 0.
 */
#include "kmt_feat_bill/order/create_order/pickers/create_order_with_barcode_ctrl.h"

#include "kmt_feat_bill/order/create_order/pickers/close_later.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/create_order/sub_controller/order_offline_ctrls.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_shared_dep/platform/barcode_scanner.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <algorithm>
#include <cmath>

namespace kmt::bill {

// ---- CreateOrderWithBarcodeController ----------------------------------------------------------

CreateOrderWithBarcodeController::CreateOrderWithBarcodeController(
    FeatureServices services, ConfigTY* connectivity, const OfflineBoxStore* boxes, BarcodeScanner* scanner,
    QList<OrderProductMB> lines, int quantityScale, QObject* parent)
    : BaseController(services.request, parent), orderLines(std::move(lines)),
      createOrderRepository(services.request, this), m_services(services), m_connectivity(connectivity),
      m_scanner(scanner), m_shown(new GadgetListModel<OrderProductMB>(this)), m_quantityScale(quantityScale) {
    m_scanQuantity = 1;
    // Without boxes the repository stays empty, and an offline lookup then ends in the not-found
    // message.
    if (boxes)
        offlineRepository.emplace(boxes);
}

QString CreateOrderWithBarcodeController::countBadge() const {
    return scannedCount() >= 100 ? QStringLiteral("99+") : QString::number(scannedCount());
}

bool CreateOrderWithBarcodeController::isOffline() const {
    return m_connectivity && m_connectivity->isOffline();
}

QList<OrderProductMB> CreateOrderWithBarcodeController::listScanBarcodeProduct() const {
    QList<OrderProductMB> out;
    for (const OrderProductMB& line : scannedLines)
        if (line.quantity > 0)
            out.append(line);
    return out;
}

// ---- CreateOrderWithBarcodeCtrImp --------------------------------------------------------------

void CreateOrderWithBarcodeCtrImp::onInit() {
    BaseController::onInit();
    // The cart lines must be in place before the first scan: a product already in the cart then
    // raises its own line instead of starting a second one.
    getProductFromCreateOrder();
    totalProductScan();
    if (usesCamera())
        scan();
}

void CreateOrderWithBarcodeCtrImp::getProductFromCreateOrder() {
    // Appends, so a second call would double the cart lines. orderLines itself stays unchanged,
    // because setQuantityBarcode later asks it which lines came from the cart.
    scannedLines.append(orderLines);
    publishLines();
}

void CreateOrderWithBarcodeCtrImp::scan() {
    launch(scanAction());
}

Action<> CreateOrderWithBarcodeCtrImp::scanAction() {
    if (!m_scanner)
        co_return;
    QString code;
    bool failed = false;
    try {
        code = co_await m_scanner->scanBarcode(kmt::tr(QStringLiteral("productDetail_lineColor")),
                                               kmt::tr(QStringLiteral("productDetail_cancel")));
    } catch (const BarcodeScanError&) {
        failed = true;
    }
    // A scanner that failed or was cancelled, or read nothing, adds nothing.
    if (!failed && BarcodeScanner::isCode(code))
        lookUp(code.trimmed());
}

void CreateOrderWithBarcodeCtrImp::scanText(const QString& code) {
    // The done key looks up whatever the field holds, an empty code too.
    lookUp(code.trimmed());
}

void CreateOrderWithBarcodeCtrImp::lookUp(const QString& code) {
    if (isOffline())
        getProductFromBox(code);
    else
        launch(getProductFromBE(code));
}

// The code is taken by value because the coroutine outlives the caller's string while it waits for
// the reply. A reply that throws leaves the lines and totals untouched.
Action<> CreateOrderWithBarcodeCtrImp::getProductFromBE(QString code) {
    BaseResponsePos<OrderProductMB> reply = co_await createOrderRepository.getProductByBarcode(code);
    // A code the server does not know shows its text (or a generic one) through the runner.
    addProduct(std::move(reply).dataOrThrow());
    totalProductScan();
}

void CreateOrderWithBarcodeCtrImp::getProductFromBox(const QString& code) {
    // Stays empty when there is no box, no data or no match; all three end in the same message. A
    // refusal shows its own text instead and returns early.
    std::optional<ProductOffline> found;
    if (offlineRepository) {
        const auto reply = offlineRepository->getListProduct([&] {
            BaseRequestWithItem request;
            request.key = code;
            return request;
        }());
        try {
            reply.throwIfRefused();
        } catch (const ResponseRefused& refusal) {
            showRefusal(refusal);
            return;
        }
        if (reply.data)
            found = GetDataCtrl::pickByBarcode(reply.data->listResult);
    }
    if (!found) {
        showSnackBar(kmt::tr(QStringLiteral("order_barcodeNotFound"), {{QStringLiteral("code"), code}}),
                     defaultSnackBarMs, false);
        return;
    }
    addProduct(mapToOrderProductMB(*found));
    totalProductScan();
}

// Works on its own copy of the line and returns it. Both amounts become price times quantity with
// no discount taken off: 15000 at quantity 2 gives 30000 in amount and in totalPreTax.
OrderProductMB CreateOrderWithBarcodeCtrImp::updateProduct(OrderProductMB line, double quantity) {
    line.isSelected = true;
    line.quantity = quantity;
    const double amount = (ExactDecimal::of(line.salePrice) * ExactDecimal::of(quantity)).toDouble();
    line.amount = amount;
    line.totalPreTax = amount;
    return line;
}

void CreateOrderWithBarcodeCtrImp::addProduct(const OrderProductMB& product) {
    // A cart line set to 0 and scanned again is a line of the sheet once more.
    m_removedCartLines.removeIf(
        [&](const OrderProductMB& l) { return l.productProductUnitId == product.productProductUnitId; });
    // Lines are matched by productProductUnitId, so the same product in another unit gets a line
    // of its own.
    for (qsizetype i = 0; i < scannedLines.size(); ++i) {
        if (scannedLines.at(i).productProductUnitId != product.productProductUnitId)
            continue;
        // One piece more than the line holds: 2.5 becomes 3.5. A cart line kept at 0 becomes 1 and
        // shows again.
        const double quantity =
            (ExactDecimal::of(scannedLines.at(i).quantity) + ExactDecimal::of(1)).toDouble();
        setScanQuantity(quantity);
        // The line is rebuilt from the product just looked up and keeps its place in the list;
        // only the quantity carries over from the old line.
        scannedLines[i] = updateProduct(product, quantity);
        publishLines();
        return;
    }
    setScanQuantity(1);
    scannedLines.append(updateProduct(product, 1));
    publishLines();
}

void CreateOrderWithBarcodeCtrImp::setQuantityBarcode(const QString& text, int row) {
    // The row counts shown lines only, while scannedLines may also hold lines at 0. With
    // quantities 0, 2 and 5, row 0 is index 1 of scannedLines, so the line is found again by its
    // unit id.
    const QList<OrderProductMB> shown = listScanBarcodeProduct();
    if (row < 0 || row >= shown.size())
        return;
    const qint64 unit = shown.at(row).productProductUnitId;
    qsizetype at = -1;
    for (qsizetype i = 0; i < scannedLines.size() && at < 0; ++i)
        if (scannedLines.at(i).productProductUnitId == unit && scannedLines.at(i).quantity > 0)
            at = i;
    if (at < 0)
        return;
    const double quantity = CurrencyUtils::formatNumberCurrency(text);
    // Written as a negation so that a quantity that is not a number removes the line too.
    if (!(quantity > 0)) {
        OrderProductMB removed = scannedLines.takeAt(at);
        removed.isSelected = false;
        removed.quantity = 0;
        removed.totalPreTax = 0;
        removed.totalAmount = 0;
        // Only a line that came with the order has to go back at quantity 0, since the cart still
        // holds it. One scanned for the first time on this sheet just disappears.
        const bool fromCart =
            std::any_of(orderLines.cbegin(), orderLines.cend(), [&](const OrderProductMB& l) {
                return l.productProductUnitId == removed.productProductUnitId;
            });
        if (fromCart)
            m_removedCartLines.append(removed);
    } else {
        scannedLines[at] = updateProduct(scannedLines.at(at), quantity);
    }
    totalProductScan();
    publishLines();
}

QString CreateOrderWithBarcodeCtrImp::quantityText(double quantity) const {
    return CurrencyUtils::formatCurrencyForeign(quantity, std::nullopt, m_quantityScale);
}

void CreateOrderWithBarcodeCtrImp::totalProductScan() {
    double total = 0;
    int count = 0;
    for (const OrderProductMB& line : std::as_const(scannedLines)) {
        if (line.quantity <= 0)
            continue;
        // Counts lines, not pieces: one line with quantity 5 adds 1. A line that is not selected
        // is counted too but adds nothing to the total.
        ++count;
        if (line.isSelected)
            total += std::trunc(line.totalPreTax);
    }
    // Each line was cut to a whole number before adding, so 10.9 and 5.9 give 15, not 16.
    setScannedTotal(total);
    setScannedCount(count);
}

QJsonArray CreateOrderWithBarcodeCtrImp::result() const {
    QJsonArray out;
    for (const OrderProductMB& line : listScanBarcodeProduct())
        out.append(line.toJson());
    for (const OrderProductMB& line : m_removedCartLines)
        out.append(line.toJson());
    return out;
}

void CreateOrderWithBarcodeCtrImp::continues() {
    // The page goes only after the current event, so a second tap or the back key can still arrive
    // here; the flag keeps the result from being sent twice.
    if (m_closing)
        return;
    m_closing = true;
    totalProductScan();
    const QJsonArray lines = result();
    Q_EMIT closed(lines);
    closeLater(m_services.navigator, lines);
}

void CreateOrderWithBarcodeCtrImp::publishLines() {
    const QList<OrderProductMB> rows = listScanBarcodeProduct();
    // Rows keep their items while only figures change, so a quantity being typed keeps its field.
    if (rows.size() != m_shown->rows().size()) {
        m_shown->replace(rows);
        return;
    }
    // With equal sizes, rows are compared place by place and only those that differ are updated.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!(m_shown->at(i) == rows.at(i)))
            m_shown->update(i, rows.at(i));
}

} // namespace kmt::bill

#include "moc_create_order_with_barcode_ctrl.cpp"
