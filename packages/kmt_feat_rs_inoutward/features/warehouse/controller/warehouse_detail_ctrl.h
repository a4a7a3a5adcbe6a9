#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_rs_inoutward/features/warehouse/model/warehouse_models.h"
#include "kmt_feat_rs_inoutward/features/warehouse/repository/warehouse_repository.h"
#include "kmt_feat_rs_inoutward/values/rs_inoutward_services.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt::rs_inoutward {

// One stock document with its lines and amounts; read only. Registered under its id's text, so
// each document shown keeps its own controller and what it loaded.
class WarehouseDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // A document is shown (an id other than 0).
    Q_PROPERTY(bool hasDocument READ hasDocument CONSTANT)
    Q_PROPERTY(int type READ type NOTIFY documentChanged)
    Q_PROPERTY(bool isImport READ isImport NOTIFY documentChanged)
    Q_PROPERTY(QString no READ no NOTIFY documentChanged)
    // "yyyy-MM-dd HH:mm": the document's time, the current time for a document without date.
    Q_PROPERTY(QString timeText READ timeText NOTIFY documentChanged)
    // The supplier for a receipt, the customer otherwise.
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY documentChanged)
    Q_PROPERTY(QString typeDesc READ typeDesc NOTIFY documentChanged)
    Q_PROPERTY(QString description READ description NOTIFY documentChanged)
    Q_PROPERTY(double quantity READ quantity NOTIFY documentChanged)
    Q_PROPERTY(double amount READ amount NOTIFY documentChanged)
    Q_PROPERTY(double discountAmount READ discountAmount NOTIFY documentChanged)
    Q_PROPERTY(double costAmount READ costAmount NOTIFY documentChanged)
    Q_PROPERTY(double totalAmount READ totalAmount NOTIFY documentChanged)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY documentChanged)
public:
    using BaseController::BaseController;

    qint64 documentId() const { return m_documentId; }
    bool hasDocument() const { return m_documentId != 0; }
    const WarehouseDetailModel& document() const { return m_document; }
    int type() const { return m_document.type; }
    bool isImport() const { return m_document.type == kImport; }
    QString no() const { return m_document.no; }
    virtual QString timeText() const { return {}; }
    QString partnerName() const { return isImport() ? m_document.supplierName : m_document.customerName; }
    QString typeDesc() const { return m_document.typeDesc; }
    QString description() const { return m_document.description; }
    double quantity() const { return m_document.quantity; }
    double amount() const { return m_document.amount; }
    double discountAmount() const { return m_document.discountAmount; }
    double costAmount() const { return m_document.costAmount; }
    double totalAmount() const { return m_document.totalAmount; }
    QVariantList lines() const;

    // Puts the document number on the clipboard, then says so.
    Q_INVOKABLE virtual void copyNo() {}

Q_SIGNALS:
    void documentChanged();

protected:
    qint64 m_documentId = 0;
    WarehouseDetailModel m_document;
};

class WarehouseDetailCtrlImp : public WarehouseDetailCtrl {
    Q_OBJECT
public:
    WarehouseDetailCtrlImp(RsInOutWardServices services, qint64 documentId, QObject* parent = nullptr);

    void onInit() override;
    QString timeText() const override;
    void copyNo() override;

    Action<> getWarehouseDetail(qint64 id);

private:
    RsInOutWardServices m_services;
    WarehouseDetailRepository m_repository;
};

} // namespace kmt::rs_inoutward
