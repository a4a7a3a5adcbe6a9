import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Tallyra.App

// The settings rows both layouts share, top to bottom. On tablets the four rows with a page of
// their own fill the detail pane (highlighted while shown) instead of opening it.
Column {
    id: root
    // Untyped: the keys of the actions in flight.
    readonly property var busyKeys: root.ctrl.busy

    required property SettingCtrl ctrl
    property bool tablet: false
    property real dividerIndent: 75

    function highlight(index: int): color {
        return root.tablet && root.ctrl.detailIndex === index ? AppColors.lightColor : "transparent";
    }

    // Account.
    Item {
        width: parent.width
        height: 64
        Rectangle {
            id: avatar
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 18
            color: AppColors.primary
            Text {
                anchors.centerIn: parent
                text: root.ctrl.userName.length > 0 ? root.ctrl.userName.charAt(0).toUpperCase() : ""
                font.pixelSize: AppDimens.fontMedium
                color: AppColors.white
            }
        }
        Text {
            objectName: "settingUserName"
            anchors.left: avatar.right
            anchors.leftMargin: 12
            anchors.right: logout.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.ctrl.userName
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.bold: true
            font.pixelSize: AppDimens.fontBig
            color: AppColors.primary
        }
        LogoutButton {
            id: logout
            objectName: "settingLogout"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.tablet
            width: root.tablet ? 0 : implicitWidth
            ctrl: root.ctrl
        }
    }
    KMTDivider {
        x: root.dividerIndent
        width: parent.width - root.dividerIndent
    }
    SettingLine {
        objectName: "settingCompany"
        width: parent.width
        visible: root.ctrl.companyName !== ""
        height: visible ? implicitHeight : 0
        title: root.ctrl.companyName
        onTapped: root.ctrl.openRow("company")
    }
    KMTDivider {
        x: root.dividerIndent
        width: parent.width - root.dividerIndent
        visible: root.ctrl.companyName !== ""
    }
    SettingLine {
        objectName: "settingEInvoice"
        width: parent.width
        title: qsTrId(root.ctrl.eInvoiceLinked ? "profile_connectingSuccess" : "profile_linkBilvanto")
        backgroundColor: root.highlight(1)
        chevron: !root.tablet
        onTapped: root.tablet ? root.ctrl.showDetail(1) : root.ctrl.openRow("configAccount")
    }
    SettingLine {
        objectName: "settingChangeCompany"
        width: parent.width
        title: qsTrId("profile_changeCompany")
        busy: root.busyKeys.company === true
        onTapped: root.ctrl.gotoSelectCompany()
    }
    SettingLine {
        objectName: "settingChangePassword"
        width: parent.width
        title: qsTrId("changePassword_title")
        backgroundColor: root.highlight(2)
        chevron: !root.tablet
        onTapped: root.tablet ? root.ctrl.showDetail(2) : root.ctrl.openRow("changePassword")
    }
    SettingLine {
        objectName: "settingStoreConfig"
        width: parent.width
        visible: root.ctrl.enableConfigPage
        height: visible ? implicitHeight : 0
        title: qsTrId("config_config")
        backgroundColor: root.highlight(3)
        chevron: !root.tablet
        onTapped: root.tablet ? root.ctrl.showDetail(3) : root.ctrl.openRow("storeConfig")
    }
    SettingLine {
        objectName: "settingDisplayConfig"
        width: parent.width
        title: qsTrId("config_displaySetting")
        backgroundColor: root.highlight(4)
        chevron: !root.tablet
        onTapped: root.tablet ? root.ctrl.showDetail(4) : root.ctrl.openRow("displayConfig")
    }
    KMTDivider {
        x: root.dividerIndent
        width: parent.width - root.dividerIndent
    }
    SettingLine {
        objectName: "settingHotline"
        width: parent.width
        title: root.ctrl.hotlineText
        onTapped: root.ctrl.callHotline()
    }
    SettingLine {
        objectName: "settingRate"
        width: parent.width
        visible: !root.tablet
        height: visible ? implicitHeight : 0
        title: qsTrId("profile_rateUs")
    }
    SettingLine {
        objectName: "settingShare"
        width: parent.width
        visible: !root.tablet
        height: visible ? implicitHeight : 0
        title: qsTrId("profile_shareApp")
        onTapped: root.ctrl.shareApp()
    }
    KMTDivider {
        x: root.dividerIndent
        width: parent.width - root.dividerIndent
    }
    SettingLine {
        id: versionRow
        objectName: "settingVersion"
        width: parent.width
        title: root.ctrl.versionText
        chevron: false
        // A double tap with the HTTP log's access code on the clipboard opens the log. Above the
        // row's own tap area, watching without taking the taps.
        Item {
            anchors.fill: parent
            z: 1
            TapHandler {
                onDoubleTapped: HttpLog.showHttpLog(versionRow)
            }
        }
    }
    SettingLine {
        objectName: "settingAbout"
        width: parent.width
        title: qsTrId("profile_aboutUs")
        chevron: false
        note: qsTrId("profile_copyright").replace("@year", new Date().getFullYear())
        // Seven quick taps with the switcher's access code on the clipboard open the environment
        // switcher. Counted apart from the row's own guarded tap, which drops quick repeats.
        Item {
            anchors.fill: parent
            z: 1
            TapHandler {
                onTapped: aboutTaps.tap()
            }
        }
        TapCounter {
            id: aboutTaps
            count: 7
            onCountReached: envSwitcher.showEnvSwitcher()
        }
    }

    // Choosing a server here logs out: the next login goes to that server.
    EnvSwitcherSheet {
        id: envSwitcher
        tablet: root.tablet
        onSelected: {
            envSwitcher.close();
            root.ctrl.logoutWithoutAsking();
        }
    }
}
