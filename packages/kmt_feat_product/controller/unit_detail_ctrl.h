#pragma once

#include "kmt_core/base_controller/base_controller.h"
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
    void close(const QVariant& result);
    ProductServices m_services;
    UnitRepository m_unitRepository;
};

} // namespace kmt::product
