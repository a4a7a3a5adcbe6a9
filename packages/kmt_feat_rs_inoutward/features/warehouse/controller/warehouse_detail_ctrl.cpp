/*
 * Loads one stock document by its id and holds it for the detail page. onInit() starts the
 * request, and getWarehouseDetail() swaps in the answer and emits documentChanged. The lines, the
 * time text and the copied number are all read from m_document, so until the first answer they
 * come from a default-made document.
 */
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_detail_ctrl.h"

#include "kmt_core/utils/clock.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kmt::rs_inoutward {

QVariantList WarehouseDetailCtrl::lines() const {
    QVariantList out;
    out.reserve(m_document.detail.size());
    for (const ProductWarehouseModel& line : m_document.detail)
        out.append(QVariant::fromValue(line));
    return out;
}

WarehouseDetailCtrlImp::WarehouseDetailCtrlImp(RsInOutWardServices services, qint64 documentId,
                                               QObject* parent)
    : WarehouseDetailCtrl(services.request, parent), m_services(services),
      m_repository(services.request, this) {
    m_documentId = documentId;
}

void WarehouseDetailCtrlImp::onInit() {
    WarehouseDetailCtrl::onInit();
    // An id of 0 stands for no document, and nothing is asked.
    if (m_documentId != 0)
        launch(getWarehouseDetail(m_documentId), Loading::Flag);
}

Action<> WarehouseDetailCtrlImp::getWarehouseDetail(qint64 id) {
    BaseResponsePos<WarehouseDetailModel> reply = co_await m_repository.getWarehouseDetail(id);
    try {
        // dataOrThrow() throws before the assignment takes place, so a refusal leaves m_document
        // untouched and no change is signalled.
        m_document = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // This page speaks the server's reason; the document shown stays.
        showRefusalReason(refusal);
        co_return;
    }
    Q_EMIT documentChanged();
}

// A document without a valid date shows the clock's present time, read anew at each call.
QString WarehouseDetailCtrlImp::timeText() const {
    const QDateTime at = m_document.date.isValid() ? m_document.date.value : m_services.clockOrSystem().now();
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void WarehouseDetailCtrlImp::copyNo() {
    // A process without a GUI (a logic test) has no clipboard.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(m_document.no);
    showSnackBar(QStringLiteral("wareHouse_copied"), defaultSnackBarMs, true);
}

} // namespace kmt::rs_inoutward

#include "moc_warehouse_detail_ctrl.cpp"
