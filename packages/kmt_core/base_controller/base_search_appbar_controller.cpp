/*
 * Keeps the text and its two flags in step, then hands the actual search to the virtual
 * functionSearch().
 */
#include "kmt_core/base_controller/base_search_appbar_controller.h"

namespace kmt {

void BaseSearchAppbarController::search(const QString& text) {
    setSearchText(text);
    setIsSearchText(!text.isEmpty());
    setIsShowClear(!text.isEmpty());
    // Launched last, so a fetch reading searchText() sees the new text.
    launch(functionSearch());
}

void BaseSearchAppbarController::clearSearch() {
    setSearchText(QString());
    setIsSearchText(false);
    setIsShowClear(false);
    Q_EMIT searchReset();
}

Action<> BaseSearchAppbarController::functionSearch() {
    co_await onRefresh();
}

} // namespace kmt

#include "moc_base_search_appbar_controller.cpp"
