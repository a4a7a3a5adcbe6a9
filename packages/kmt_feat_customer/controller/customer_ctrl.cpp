#include "kmt_feat_customer/controller/customer_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_customer/controller/customer_detail_ctrl.h"
#include "kmt_feat_customer/routes/route_page_customer.h"

#include <algorithm>

namespace kmt::customer {

namespace {

const QString contactsPermission = QStringLiteral("contacts");

} // namespace

QStringList CustomerCtrl::tabNames() const {
    QStringList names;
    for (const CustomerFilterModel& tab : m_tabs)
        names.append(tab.name);
    return names;
}

void CustomerCtrl::showChangedRow(const CustomerResponse& changed) {
    if (!m_items)
        return;
    for (qsizetype row = 0; row < m_items->rowCount(); ++row) {
        const CustomerResponse& shown = m_items->at(row);
        if (shown.id != changed.id || shown.id == 0)
            continue;
        CustomerResponse updated = shown;
        updated.pointBalance = changed.pointBalance;
        updated.moneyBalance = changed.moneyBalance;
        updated.cardInformation = changed.cardInformation;
        m_items->update(row, std::move(updated));
    }
}

CustomerCtrlImp::CustomerCtrlImp(CustomerServices services, QObject* parent)
    : CustomerCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    m_items = makeListItem<CustomerResponse>();
    // The list keeps no end: every pull asks the next page, also after an empty one.
    setEachPullAsksNextPage(true);
    initTabController();
}

void CustomerCtrlImp::onInit() {
    launch(firstLoad());
    CustomerCtrl::onInit();
    if (m_startsOnNewCustomer && m_services.tablet)
        launch(startCustomer());
}

CustomerDetailCtrl* CustomerCtrlImp::detailCtrl() const {
    return m_detail;
}

bool CustomerCtrlImp::hasContacts() const {
    return m_services.contacts && m_services.contacts->available();
}

Action<> CustomerCtrlImp::firstLoad() {
    // The contact rows exist before the first page arrives, so they follow it.
    if (hasContacts())
        co_await askContacts();
    co_await onRefresh();
}

Action<> CustomerCtrlImp::askContacts() {
    if (!m_services.platform)
        co_return;
    const QStringList asked{contactsPermission};
    const PermissionStatus status = co_await m_services.platform->checkPermission(asked);
    permissionStatus = status;
    switch (status) {
    case PermissionStatus::Denied:
        openAppSetting(feedback(), m_services.navigator, m_services.platform);
        break;
    case PermissionStatus::PermanentlyDenied:
        showSnackBar(QStringLiteral("customer_errorContactNotAvailable"), defaultSnackBarMs, false);
        break;
    case PermissionStatus::Granted:
    case PermissionStatus::Restricted:
    case PermissionStatus::Limited:
        permissionStatus = PermissionStatus::Granted;
        co_await updateData(QString());
        break;
    }
}

void CustomerCtrlImp::initTabController() {
    struct Candidate {
        QString code;
        int type;
        const char* fallback;
    };
    const Candidate candidates[] = {
        {display_codes::customer, 1, "customer_customer"},
        {display_codes::customerAndSupplier, 2, "customer_bothCustomerAndSupplier"},
        {display_codes::supplier, 3, "customer_supplier"},
    };
    QList<CustomerFilterModel> tabs;
    for (const Candidate& c : candidates) {
        if (!m_services.appInfor)
            break;
        const std::optional<DisplayConfigModel> entry = m_services.appInfor->displayConfig(c.code);
        if (!entry || !entry->active)
            continue;
        CustomerFilterModel tab;
        tab.type = c.type;
        // The default name is for an entry without one; a name given as "" is the store's.
        tab.name = entry->displayName.value_or(kmt::tr(QLatin1String(c.fallback)));
        tab.position = entry->position;
        tabs.append(tab);
    }
    // Equal positions keep the order KH, KHCC, NCC.
    std::stable_sort(
        tabs.begin(), tabs.end(),
        [](const CustomerFilterModel& a, const CustomerFilterModel& b) { return a.position < b.position; });
    CustomerFilterModel all;
    all.type = 0;
    all.name = kmt::tr(QStringLiteral("customer_all"));
    tabs.prepend(all);
    m_tabs = tabs;
    Q_EMIT tabsChanged();
}

Action<> CustomerCtrlImp::updateData(QString keyword) {
    if (!hasContacts() || permissionStatus != PermissionStatus::Granted)
        co_return;
    const QList<PhoneContact> contacts = co_await m_services.contacts->readContacts();
    const QString lowered = keyword.toLower();
    for (const PhoneContact& contact : contacts) {
        const QString phone = contact.phones.isEmpty() ? QString() : contact.phones.constFirst();
        const bool matches =
            keyword.isEmpty() || contact.displayName.toLower().contains(lowered) || phone.contains(keyword);
        if (matches)
            contactRows.append(contactRow(contact));
    }
}

QString CustomerCtrlImp::addressText(const ContactAddress& address) {
    QString out = address.street;
    const auto add = [&out](const QString& part, const QString& separator) {
        if (part.isEmpty())
            return;
        if (!out.isEmpty())
            out += separator;
        out += part;
    };
    add(address.city, QStringLiteral(", "));
    add(address.region, QStringLiteral(", "));
    add(address.postcode, QStringLiteral(" "));
    add(address.country, QStringLiteral(", "));
    return out;
}

CustomerResponse CustomerCtrlImp::contactRow(const PhoneContact& contact) {
    CustomerResponse row = CustomerResponse::blank();
    row.name = contact.displayName;
    row.phoneNumber = contact.phones.isEmpty() ? QString() : contact.phones.constFirst();
    row.address = contact.addresses.isEmpty() ? QString() : addressText(contact.addresses.constFirst());
    return row;
}

Action<> CustomerCtrlImp::functionSearch() {
    const QString text = searchText();
    contactRows.clear();
    query.keyword = text;
    // Blanks only: nothing is asked and the rows stay; the blank keyword (sent as "") still
    // replaces the earlier one for the refreshes and tabs that follow.
    if (!text.isEmpty() && text.trimmed().isEmpty())
        co_return;
    co_await updateData(text);
    m_items->clear();
    co_await onRefresh();
}

Action<> CustomerCtrlImp::onRefresh() {
    co_await loadPage(beginRefresh());
}

Action<> CustomerCtrlImp::onLoadMore() {
    co_await loadPage(beginLoadMore());
}

Action<> CustomerCtrlImp::reload() {
    co_await onRefresh();
}

Action<> CustomerCtrlImp::loadPage(PageTicket ticket) {
    CustomerParam asked = query;
    asked.page = ticket.page;
    const int tab = currentTab();
    std::optional<QList<CustomerResponse>> page;
    std::optional<ResponseRefused> refused;
    try {
        page = co_await takePage<CustomerResponse>(ticket, m_repository.getCustomers(asked));
    } catch (const ResponseRefused& refusal) {
        // A refused page adds no server rows, yet like any short page it ends with the contact
        // rows: the list a phone shows never loses them to a server's refusal.
        refused = refusal;
        page = QList<CustomerResponse>();
    }
    if (refused)
        showRefusal(*refused);
    // An empty next page of the current load (the kit moved the index onto it and ended the
    // list) ends the server's rows: the contact rows may still be due after it.
    const bool emptyNextPage = !page && ticket.page > 0 && !isClosed() &&
                               beginLoadMore().generation == ticket.generation &&
                               pageIndex() == ticket.page && isEndOfList();
    if (emptyNextPage)
        page = QList<CustomerResponse>();
    if (!page)
        co_return;
    // The walk-in customer is the company's default; the list never shows it.
    const QString walkIn = kmt::tr(QStringLiteral("customer_customerCodeDefault"));
    QList<CustomerResponse> rows;
    for (const CustomerResponse& row : *page)
        if (row.code != walkIn)
            rows.append(row);
    if (ticket.page == 0)
        m_contactsShown = false;
    // A short page on the first two tabs is followed by the contact rows, once per refresh: a
    // later short page (or a load past the end) does not repeat them.
    if (rows.size() < asked.size && tab <= 1 && !m_contactsShown && !contactRows.isEmpty()) {
        rows.append(contactRows);
        m_contactsShown = true;
    }
    if (ticket.page == 0)
        m_items->replace(rows);
    else
        m_items->append(rows);
}

void CustomerCtrlImp::onPageViewChange(int index) {
    if (index < 0 || index >= m_tabs.size())
        return;
    setCurrentTab(index);
    query.type = m_tabs.at(index).type;
    m_items->clear();
    refresh();
}

void CustomerCtrlImp::onFuncItemCustomer(int row) {
    if (row < 0 || row >= m_items->rows().size())
        return;
    launch(openCustomer(m_items->at(row)));
}

Action<> CustomerCtrlImp::openCustomer(CustomerResponse customer) {
    if (!m_services.pass(permission_codes::open))
        co_return;
    if (m_services.tablet) {
        if (m_detail)
            m_detail->showCustomer(customer);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    // Made before the await: g++ 12 destroys an aggregate made inside one twice.
    const QVariantMap args = CustomerDetailArgs{.customer = customer}.toArgs();
    co_await m_services.navigator->toNamed(RoutePageCustomer::customerDetail, args);
    refresh();
}

void CustomerCtrlImp::createCustomer() {
    launch(startCustomer());
}

Action<> CustomerCtrlImp::startCustomer() {
    if (m_services.tablet) {
        // Tested on the table alone, without the gate's connectivity test: the form opens
        // offline too.
        if (m_services.permission && !m_services.permission->isGranted(permission_codes::create)) {
            if (feedback())
                feedback()->showErrorMessage(QStringLiteral("label_accessDenied"));
            co_return;
        }
        if (m_detail)
            m_detail->showCustomer(CustomerResponse::blank());
        co_return;
    }
    if (!m_services.pass(permission_codes::createOnPhone) || !m_services.navigator)
        co_return;
    // The detail reloads the list itself after a save.
    const QVariantMap args = CustomerDetailArgs{}.toArgs();
    co_await m_services.navigator->toNamed(RoutePageCustomer::customerDetail, args);
}

} // namespace kmt::customer

#include "moc_customer_ctrl.cpp"
