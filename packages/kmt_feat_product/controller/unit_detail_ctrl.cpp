#include "kmt_feat_product/controller/unit_detail_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"

namespace kmt::product {

UnitDetailCtrlImp::UnitDetailCtrlImp(ProductServices services, QObject* parent)
    : UnitDetailCtrl(services.request, parent), m_services(services),
      m_unitRepository(services.request, this), m_productRepository(services.request, this) {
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
    const QString key = QStringLiteral("create");
    // The last create got no answer: the server may hold the unit, and refuses its name sent
    // again ("đã tồn tại"). Found while the sheet still holds that name, it is the one made.
    if (const std::optional<SentUnit> kept = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, createFateOf(*kept));
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("productDetail_addUnitStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken && m_foundOnServer && kept->request.unitName == request.unitName) {
            close(QVariant::fromValue(*m_foundOnServer));
            showSnackBar(QStringLiteral("productDetail_addUnitFoundOnServer"), defaultSnackBarMs, true);
            co_return;
        }
    }
    // The company's units of that name before the send: none of them is ever taken for the new one.
    SentUnit sent;
    sent.request = request;
    sent.heldBefore = co_await heldBeforeSend(unitsNamed(request.unitName));
    const auto reply = co_await m_unanswered.send(key, std::move(sent), m_unitRepository.createUnit(request));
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

Action<QList<UnitResponse>> UnitDetailCtrlImp::unitsNamed(QString name) {
    BaseResponseBoList<UnitResponse> reply = co_await m_productRepository.getAllProductUnit();
    QList<UnitResponse> named;
    // The server refuses a second unit of a name in another letter case: it is the same name.
    for (const UnitResponse& unit : std::move(reply).dataOrThrow())
        if (unit.name.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            named.append(unit);
    co_return named;
}

Action<WriteFate> UnitDetailCtrlImp::createFateOf(SentUnit sent) {
    m_foundOnServer.reset();
    const QList<UnitResponse> named = co_await unitsNamed(sent.request.unitName);
    m_foundOnServer = newRecordHolding(named, sent.heldBefore, [](const UnitResponse&) { return true; });
    co_return recordFate(m_foundOnServer.has_value());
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
