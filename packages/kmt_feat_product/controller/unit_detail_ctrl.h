#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_feat_product/repository/product_repository.h"
#include "kmt_feat_product/repository/unit_repository.h"
#include "kmt_feat_product/values/product_services.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::product {

// The create-unit sheet: one name added to the company's unit list. It closes with the created
// UnitResponse; a refusal keeps it open with the typed name.
class UnitDetailCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, unitNameText, setUnitNameText)
    KMT_PROPERTY(bool, isCreate, setIsCreate)
public:
    using BaseController::BaseController;

    // "Thêm đơn vị".
    Q_INVOKABLE virtual void createUnit() {}
    // The sheet closed without a unit.
    Q_INVOKABLE virtual void dismiss() {}

Q_SIGNALS:
    void pageClosed(const QVariant& result);
};

class UnitDetailCtrlImp : public UnitDetailCtrl {
    Q_OBJECT
public:
    explicit UnitDetailCtrlImp(ProductServices services, QObject* parent = nullptr);

    void createUnit() override;
    void dismiss() override;
    UnitRequest createUnitRequest() const;
    Action<> unitRequest(UnitRequest request);

private:
    // A unit sent, with the company's units of its name before the send: none of them is the new
    // one.
    struct SentUnit {
        UnitRequest request;
        QSet<qint64> heldBefore;
    };
    // The company's units bearing `name`, letter case aside.
    Action<QList<UnitResponse>> unitsNamed(QString name);
    // A create whose answer was lost is taken when a unit of its name not held before is listed;
    // that unit is kept in m_foundOnServer for the sheet to close with.
    Action<WriteFate> createFateOf(SentUnit sent);
    void close(const QVariant& result);
    ProductServices m_services;
    UnitRepository m_unitRepository;
    ProductRepository m_productRepository;
    UnansweredWrites<SentUnit> m_unanswered;
    std::optional<UnitResponse> m_foundOnServer;
};

} // namespace kmt::product
