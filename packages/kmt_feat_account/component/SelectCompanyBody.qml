pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Account

// The company choice both layouts share: back (after a login) or a blank (from the settings
// page), the title, the companies in the server's order and the continue button.
ColumnLayout {
    id: root

    required property SelectCompanyCtrl ctrl
    // The dropdown's background: white on tablets, light grey on phones.
    property color fieldColor: AppColors.white

    spacing: 16

    Item {
        visible: root.ctrl.changeCompanyFromProfilePage
        Layout.preferredHeight: 200
    }
    BuildBackButton {
        visible: !root.ctrl.changeCompanyFromProfilePage
    }

    KMTLogo {}

    ThemeText {
        objectName: "selectCompanyTitle"
        text: qsTrId("login_selectCompany")
        textStyle: Theme.TitleLarge
    }

    // The shared drop-down over the companies' ids; a pick chooses that company.
    KMTDropdown {
        objectName: "selectCompanyDropdown"
        Layout.fillWidth: true
        color: root.fieldColor
        items: {
            const choices = [];
            const companies = root.ctrl.companies;
            for (let i = 0; i < companies.length; ++i)
                choices.push({
                    value: companies[i].id,
                    text: companies[i].name
                });
            return choices;
        }
        value: {
            const chosen = root.ctrl.companies[root.ctrl.selectedIndex];
            return chosen ? chosen.id : undefined;
        }
        onPicked: value => {
            const companies = root.ctrl.companies;
            for (let i = 0; i < companies.length; ++i) {
                if (companies[i].id === value)
                    root.ctrl.selectedIndex = i;
            }
        }
    }

    AccountButton {
        objectName: "selectCompanyContinue"
        Layout.fillWidth: true
        title: "login_continueLogin"
        loading: root.ctrl.isLoading
        enabled: root.ctrl.selectedIndex >= 0
        onActivated: root.ctrl.funcSelectCompany()
    }
}
