#include "kmt_feat_customer/controller/tab_history_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

namespace kmt::customer {

TabHistoryCtrl::TabHistoryCtrl(BaseRequest* request, qint64 customerId, QObject* parent)
    : BaseRefreshController(request, parent), m_customerId(customerId) {
    setCurrentTab(0);
}

QString TabHistoryCtrl::typeLine(const QString& typeName, const QString& billCode) {
    if (billCode.isEmpty())
        return typeName;
    return typeName + QLatin1Char('(') + billCode + QLatin1Char(')');
}

QString TabHistoryCtrl::tone(int type) {
    if (type == 5)
        return QStringLiteral("blue");
    if (type == 2 || type == 3)
        return QStringLiteral("red");
    return QStringLiteral("green");
}

QString TabHistoryCtrl::valueText(double point, double amount) const {
    return CurrencyUtils::formatCurrency(currentTab() == 0 ? point : amount);
}

// ---- behaviour ---------------------------------------------------------------------------------

TabHistoryCtrlImp::TabHistoryCtrlImp(CustomerServices services, qint64 customerId, QObject* parent)
    : TabHistoryCtrl(services.request, customerId, parent), m_services(services),
      m_repository(services.request, this) {
    // The kit's page tickets drop a reply of a view or a refresh that was left meanwhile, and move
    // the page index only when its page arrived.
    m_listHistory = makePagedList<HistoryCardResponse>([this](int page) {
        HistoryCardRequestParam query = m_param;
        query.page = page;
        return m_repository.getHistoryCard(query);
    });
    // A pull-up after the last page asks the next page again.
    setEachPullAsksNextPage(true);
}

void TabHistoryCtrlImp::onInit() {
    m_param.comId = m_services.appBox ? m_services.appBox->comId().value_or(0) : 0;
    m_param.customerId = m_customerId;
    refresh();
    TabHistoryCtrl::onInit();
}

void TabHistoryCtrlImp::onPageViewChange(int index) {
    setCurrentTab(index);
    m_param.type = index + 1;
    m_listHistory->replace({});
    refresh();
}

} // namespace kmt::customer

#include "moc_tab_history_ctrl.cpp"
