#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_feat_tag/feat/tag/models/tag_models.h"
#include "kmt_feat_tag/feat/tag/repository/tag_repository.h"
#include "kmt_feat_tag/values/tag_services.h"

#include <QtQml/qqmlregistration.h>

namespace kmt::tag {

// The card order: the cards in the server's order, moved by dragging, saved as ranks 1..n. The
// first row (the default card) keeps its place.
class TagSortCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // Shown in the card list's sheet (with its note) rather than as the card-order page.
    Q_PROPERTY(bool inSheet READ inSheet CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    const QList<TagModel>& rows() const { return m_items->rows(); }
    virtual bool inSheet() const { return false; }
    bool saving() const { return isBusy(QStringLiteral("save")); }

    // A row dragged from `oldIndex` was dropped at `newIndex` (counted with the dragged row).
    Q_INVOKABLE virtual void reOrder(int oldIndex, int newIndex) {
        Q_UNUSED(oldIndex)
        Q_UNUSED(newIndex)
    }
    Q_INVOKABLE virtual void saveOrder() {}

Q_SIGNALS:
    // The order was saved: the sheet closes.
    void saved();

protected:
    GadgetListModel<TagModel>* m_items = nullptr;
};

class TagSortCtrlImp : public TagSortCtrl {
    Q_OBJECT
public:
    TagSortCtrlImp(TagServices services, bool isRoute, QObject* parent = nullptr);

    void onInit() override;
    bool inSheet() const override { return !m_isRoute; }

    Action<> getAllTag();
    Q_INVOKABLE void reOrder(int oldIndex, int newIndex) override;
    static TagSortRequest getTagSortRequest(const TagModel& card, int rank);
    // One row per card, in screen order, ranks from 1.
    QList<TagSortRequest> sortRequest() const;
    Q_INVOKABLE void saveOrder() override;
    Action<> sendOrder();

protected:
    Action<> onRefresh() override;

private:
    void setRows(QList<TagModel> rows);

    TagServices m_services;
    TagRepository m_repository;
    bool m_isRoute;
};

} // namespace kmt::tag
