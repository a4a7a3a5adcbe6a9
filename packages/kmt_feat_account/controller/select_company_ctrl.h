#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class BrokerSubscription;
class LinkState;
} // namespace kmt

namespace kmt::account {

class Login;

// The company-choice page's fields: the companies offered ({"id", "name"} in the server's order)
// and the one chosen.
class SelectCompanyCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QVariantList, companies, setCompanies)
    // Index into `companies`; -1 when none is chosen.
    KMT_PROPERTY(int, selectedIndex, setSelectedIndex)
    // Opened by the settings page's change of company rather than after a login.
    KMT_PROPERTY(bool, changeCompanyFromProfilePage, setChangeCompanyFromProfilePage)
public:
    using BaseController::BaseController;

    std::optional<qint64> selectedCompanyId() const;

    Q_INVOKABLE virtual void funcSelectCompany() {}
};

class SelectCompanyCtrlImp : public SelectCompanyCtrl {
    Q_OBJECT
public:
    SelectCompanyCtrlImp(Login* login, LinkState* link, QObject* parent = nullptr);

    void onInit() override;
    Q_INVOKABLE void funcSelectCompany() override;

    Action<> selectCompany();
    // A change of company from the settings page: the old company's broker subscription goes
    // once the new login has succeeded (its offline data went before the login was asked).
    void setLeaving(BrokerSubscription* broker) { m_broker = broker; }

private:
    BrokerSubscription* m_broker = nullptr;
    QPointer<Login> m_login;
    QPointer<LinkState> m_link;
};

} // namespace kmt::account
