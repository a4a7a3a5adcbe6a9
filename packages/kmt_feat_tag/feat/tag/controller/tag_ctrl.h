#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_tag/feat/tag/models/tag_models.h"
#include "kmt_feat_tag/feat/tag/repository/tag_repository.h"
#include "kmt_feat_tag/feat/tag_sort/controller/tag_sort_ctrl.h"
#include "kmt_feat_tag/values/tag_services.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kmt::tag {

class TagDetailCtrl;

// The card list: every card matching the keyword (never paged), searched, pulled to refresh; the
// way into a card's detail, a new card and the card order.
class TagCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // Some card of the company (searched for or not) is its default card.
    KMT_READONLY_PROPERTY(bool, hasDefault, setHasDefault)
    // The keyword of the last search, sent with every load.
    KMT_READONLY_PROPERTY(QString, keyword, setKeyword)
    // The action sheet offers the card order ("SXT" on).
    Q_PROPERTY(bool canSort READ canSort CONSTANT)
    // The sort sheet's controller while the sheet is open.
    Q_PROPERTY(kmt::tag::TagSortCtrl* sortCtrl READ sortCtrl NOTIFY sortCtrlChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    const QList<TagModel>& rows() const { return m_items->rows(); }
    virtual bool canSort() const { return false; }
    TagSortCtrl* sortCtrl() const { return m_sortCtrl; }

    // All cards of the keyword, afresh; what the detail beside the list awaits after a save.
    virtual Action<> getAllTag() { co_return; }
    // The same load run by this list, which shows its failure: the detail beside it does not wait.
    void reloadAll() { launch(getAllTag()); }
    // Opens card `id` (0: a new card): the pane beside the list, or the phone's detail page.
    Q_INVOKABLE virtual void goToDetailPage(qint64 id) { Q_UNUSED(id) }
    // The three-dot button (here or in the management page's app bar): the list page shows its
    // action sheet.
    Q_INVOKABLE void manageCard() { Q_EMIT manageCardRequested(); }
    // The action sheet's "order" row; the sheet opens when `sortCtrl` is set.
    Q_INVOKABLE virtual void goToSortPage() {}
    // The sort sheet closed, saved or dismissed: its controller goes and the list reloads.
    Q_INVOKABLE virtual void sortSheetClosed() {}

Q_SIGNALS:
    void manageCardRequested();
    void sortCtrlChanged();

protected:
    // Made by the implementation.
    GadgetListModel<TagModel>* m_items = nullptr;
    QPointer<TagSortCtrl> m_sortCtrl;
};

class TagCtrlImp : public TagCtrl {
    Q_OBJECT
public:
    explicit TagCtrlImp(TagServices services, QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;
    bool canSort() const override;

    Action<> getAllTag() override;
    Action<> goToDetail(qint64 id);
    Q_INVOKABLE void goToDetailPage(qint64 id) override { launch(goToDetail(id)); }
    Q_INVOKABLE void goToSortPage() override;
    Q_INVOKABLE void sortSheetClosed() override;
    // The detail beside the list on tablets: the host hands it over.
    void setDetailPane(TagDetailCtrl* detail) { m_detail = detail; }

protected:
    Action<> onRefresh() override;
    Action<> functionSearch() override;

private:
    void endSortCtrl();

    TagServices m_services;
    TagRepository m_repository;
    QPointer<TagDetailCtrl> m_detail;
};

} // namespace kmt::tag
