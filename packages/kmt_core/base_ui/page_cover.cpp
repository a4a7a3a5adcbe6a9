/*
 * Tells whether another page of a QQuickStackView stands above the page that holds the target, and
 * can hide an open popup. A setter call that changes something, or a depth change of the watched
 * stack, runs update(), which finds the page, looks through the stack and emits coveredChanged()
 * only when the answer differs. putAway() stands apart: it acts on the popup it is given and does
 * not read the covered state.
 */
#include "kmt_core/base_ui/page_cover.h"

namespace kmt {

void PageCover::setTarget(QObject* target) {
    if (m_target == target)
        return;
    m_target = target;
    emit targetChanged();
    update();
}

void PageCover::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    update();
}

QQuickItem* PageCover::stackedPageOf(QObject* object) {
    // A popup is no item: its QObject parent is the item it was declared in.
    QQuickItem* item = nullptr;
    for (QObject* o = object; o && !item; o = o->parent())
        item = qobject_cast<QQuickItem*>(o);
    // Climbs until the item's direct parent is a stack view, so with nested stacks the innermost
    // one counts.
    for (; item && item->parentItem(); item = item->parentItem())
        if (item->parentItem()->inherits("QQuickStackView"))
            return item;
    return nullptr;
}

void PageCover::putAway(QObject* popup, bool away, bool closed) {
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    QQuickItem* box = content ? content->parentItem() : nullptr;
    QQuickItem* overlay = box ? box->parentItem() : nullptr;
    if (!box || !overlay)
        return;
    QList<QQuickItem*> hidden{box};
    // The style's dimming is the overlay's item just below the popup's box.
    const QList<QQuickItem*> layers = overlay->childItems();
    const qsizetype at = layers.indexOf(box);
    if (at > 0 && !layers.at(at - 1)->inherits("QQuickPopupItem"))
        hidden.append(layers.at(at - 1));
    for (QQuickItem* item : hidden) {
        item->setContainmentMask(away ? this : nullptr);
        if (!closed)
            item->setVisible(!away);
    }
}

void PageCover::update() {
    QQuickItem* page = m_active ? stackedPageOf(m_target) : nullptr;
    QQuickItem* stack = page ? page->parentItem() : nullptr;
    // The signal is connected again only for another stack; connecting at every update would pile
    // up calls of this slot.
    if (stack != m_stack) {
        QObject::disconnect(m_depthWatch);
        m_stack = stack;
        if (stack)
            m_depthWatch = connect(stack, SIGNAL(depthChanged()), this, SLOT(update()));
    }
    bool covered = false;
    if (stack) {
        const int depth = stack->property("depth").toInt();
        bool above = false;
        // Index 0 is the bottom page. With the target in A and the stack A, B, the flag above is
        // set at 0, and B covers at 1 unless it carries a sheet.
        for (int i = 0; i < depth && !covered; ++i) {
            QQuickItem* at = nullptr;
            QMetaObject::invokeMethod(stack, "get", Q_RETURN_ARG(QQuickItem*, at), Q_ARG(int, i));
            if (at == page)
                above = true;
            else if (above && at && !at->property("carriesASheet").toBool())
                covered = true;
        }
    }
    if (covered == m_covered)
        return;
    m_covered = covered;
    emit coveredChanged();
}

} // namespace kmt

#include "moc_page_cover.cpp"
