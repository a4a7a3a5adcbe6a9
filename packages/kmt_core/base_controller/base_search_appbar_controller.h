#pragma once

#include "kmt_core/base_controller/base_refresh_controller.h"

namespace kmt {

// Base of the searchable, paged lists: the search field of the app bar, pull-to-refresh,
// load-more and the to-top button. A list made with makePagedList() supplies only its fetch,
// which reads searchText(); others supply functionSearch, onRefresh and onLoadMore. A search is a
// refresh with the current text: it opens a new generation, so the reply to an older text never
// replaces the newer one.
class BaseSearchAppbarController : public kmt::BaseRefreshController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, searchText, setSearchText)
    KMT_PROPERTY(bool, isSearchText, setIsSearchText)
    KMT_PROPERTY(bool, isShowClear, setIsShowClear)
public:
    using BaseRefreshController::BaseRefreshController;

    // The search field's (debounced) text changed, or its clear button was pressed.
    Q_INVOKABLE void search(const QString& text);
    // Empties the search without searching again (a row tapped, a save, a field hidden): the
    // search field shows it at once, also when its typing had not reached the search yet.
    Q_INVOKABLE void clearSearch();

Q_SIGNALS:
    // The search was emptied by the controller, whatever the field held.
    void searchReset();

protected:
    // By default a refresh with the new text.
    virtual Action<> functionSearch();
};

} // namespace kmt
