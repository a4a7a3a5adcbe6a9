/*
 * Draws the ticket of the attached preview controller: a new controller or its ticketChanged
 * signal leads to relayout, which takes over the height and schedules the repaint that calls
 * paint.
 */
#include "kmt_feat_print_config/feat/preview/ticket_view.h"

#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"

#include <QPainter>

namespace kmt::print {

TicketView::TicketView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitWidth(TicketRenderer::kWidth);
    setFillColor(Qt::white);
}

void TicketView::setController(PreviewCtrl* controller) {
    if (m_controller == controller)
        return;
    // Otherwise the former controller's signal would go on triggering relayout here.
    disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &PreviewCtrl::ticketChanged, this, &TicketView::relayout);
    relayout();
    Q_EMIT controllerChanged();
}

void TicketView::relayout() {
    setImplicitHeight(m_controller ? m_controller->ticketHeight() : 0);
    update();
}

void TicketView::paint(QPainter* painter) {
    // The guarded pointer also turns null when the controller is destroyed.
    if (!m_controller)
        return;
    TicketRenderer::paint(*painter, m_controller->ticketLayout());
}

} // namespace kmt::print

#include "moc_ticket_view.cpp"
