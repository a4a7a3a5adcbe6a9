import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Tallyra.App

// The settings tab, phone layout: every row opens its own page.
BaseView {
    id: root
    objectName: "settingPageM"
    readonly property SettingCtrl ctrl: root.controller as SettingCtrl

    header: KMTBackgroundAppBar {
        objectName: "settingAppBar"
        title: "label_setting"
        backButton: false
    }
    background: Rectangle {
        color: AppColors.white
    }

    BaseShowLoading {
        anchors.fill: parent
        controller: root.controller
        KMTNoInternet {
            anchors.fill: parent
            Flickable {
                width: parent.width
                height: parent.height
                contentHeight: rows.height
                clip: true
                SettingRows {
                    id: rows
                    width: parent.width
                    ctrl: root.ctrl
                }
            }
        }
    }
}
