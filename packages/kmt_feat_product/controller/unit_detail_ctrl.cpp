#include "kmt_feat_product/controller/unit_detail_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"

namespace kmt::product {

UnitDetailCtrlImp::UnitDetailCtrlImp(ProductServices services, QObject* parent)
    : UnitDetailCtrl(services.request, parent), m_services(services),
      m_unitRepository(services.request, this) {
    setIsCreate(true);
}

UnitRequest UnitDetailCtrlImp::createUnitRequest() const {
    UnitRequest request;
    if (m_services.appInfor)
        request.comId = m_services.appInfor->lastUser.comId.value_or(0);
    request.unitName = unitNameText().trimmed();
    return request;
}

void UnitDetailCtrlImp::createUnit() {
    // The form has no rule of its own: an empty name goes too, and the server says why not.
    const UnitRequest request = createUnitRequest();
    launchExclusive(QStringLiteral("save"), unitRequest(request), Loading::Overlay);
}

Action<> UnitDetailCtrlImp::unitRequest(UnitRequest request) {
    const auto reply = co_await m_unitRepository.createUnit(request);
    std::optional<UnitResponse> created;
    try {
        created = reply.dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // The sheet stays open with the typed name.
        showRefusalReason(refusal);
        co_return;
    }
    close(QVariant::fromValue(*created));
    // The server's reason when it gives one; it gives none on success, and an empty green bar
    // tells the user nothing.
    showSnackBar(successTextOf(reply.reason, "productDetail_addUnitSuccess"), defaultSnackBarMs, true);
}

void UnitDetailCtrlImp::dismiss() {
    close(QVariant());
}

void UnitDetailCtrlImp::close(const QVariant& result) {
    emit pageClosed(result);
    if (m_services.navigator)
        m_services.navigator->back(result);
}

} // namespace kmt::product

#include "moc_unit_detail_ctrl.cpp"
