#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_bill/order/create_order/repository/online/create_order_repository.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"
#include "kmt_shared_dep/model/order_product_mb.h"

#include <QJsonArray>
#include <QQmlEngine>

namespace kmt {
class ConfigTY;
class BarcodeScanner;
} // namespace kmt

namespace kmt::bill {

// Selling by barcode: every code read adds one piece of its product to the sheet's lines (the
// order's cart lines first). Codes are looked up on the server, or offline in the product box,
// where a product whose barcode is the code itself wins over one whose barcode only contains it.
// A hand-held reader types into the code field (desktops); elsewhere the camera scanner opens at
// once and again from the scan button. Empty and cancelled scans are ignored.
class CreateOrderWithBarcodeController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(int, scannedCount, setScannedCount)
    KMT_READONLY_PROPERTY(double, scannedTotal, setScannedTotal)
    KMT_READONLY_PROPERTY(double, scanQuantity, setScanQuantity)
    // The lines with a quantity above 0: what the sheet lists and hands back.
    Q_PROPERTY(kmt::GadgetListModelBase* scannedModel READ scannedModel CONSTANT)
    // A camera scanner runs here (not a desktop): the scan button shows, the code field does not.
    Q_PROPERTY(bool usesCamera READ usesCamera CONSTANT)
    // The badge over the cart icon: the count, "99+" from 100 on.
    Q_PROPERTY(QString countBadge READ countBadge NOTIFY scannedCountChanged)
public:
    CreateOrderWithBarcodeController(FeatureServices services, ConfigTY* connectivity,
                                     const OfflineBoxStore* boxes, BarcodeScanner* scanner,
                                     QList<OrderProductMB> orderLines, int quantityScale = 6,
                                     QObject* parent = nullptr);

    QList<OrderProductMB> scannedLines;
    QList<OrderProductMB> orderLines;
    CreateOrderRepository createOrderRepository;
    std::optional<OfflineRepository> offlineRepository;

    GadgetListModelBase* scannedModel() const { return m_shown; }
    bool usesCamera() const { return m_scanner != nullptr; }
    QString countBadge() const;
    bool isOffline() const;
    // The lines with a quantity above 0, in the sheet's order.
    QList<OrderProductMB> listScanBarcodeProduct() const;

protected:
    FeatureServices m_services;
    ConfigTY* m_connectivity;
    BarcodeScanner* m_scanner;
    GadgetListModel<OrderProductMB>* m_shown;
    int m_quantityScale;
    // Cart lines set to 0 on the sheet: they go back with quantity 0 and leave the cart.
    QList<OrderProductMB> m_removedCartLines;
    bool m_closing = false;
};

class CreateOrderWithBarcodeCtrImp : public kmt::bill::CreateOrderWithBarcodeController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    using CreateOrderWithBarcodeController::CreateOrderWithBarcodeController;

    void onInit() override;
    void getProductFromCreateOrder();
    // The camera: one code read and looked up.
    Q_INVOKABLE void scan();
    // The code field's text (the reader's Enter): looked up unless empty.
    Q_INVOKABLE void scanText(const QString& code);
    Action<> getProductFromBE(QString code);
    void getProductFromBox(const QString& code);
    void addProduct(const OrderProductMB& product);
    static OrderProductMB updateProduct(OrderProductMB line, double quantity);
    // A quantity typed or stepped for shown row `row`; 0 or less removes the line.
    Q_INVOKABLE void setQuantityBarcode(const QString& text, int row);
    Q_INVOKABLE QString quantityText(double quantity) const;
    void totalProductScan();
    // The continue bar and the back key: closes with the sheet's lines.
    Q_INVOKABLE void continues();
    // What the sheet closes with: the shown lines, then the cart lines set to 0.
    QJsonArray result() const;

Q_SIGNALS:
    void closed(const QJsonArray& lines);

private:
    Action<> scanAction();
    void lookUp(const QString& code);
    void publishLines();
};

} // namespace kmt::bill
