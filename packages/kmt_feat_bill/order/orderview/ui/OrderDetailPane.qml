pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The right pane of the side-by-side bill page: the chosen bill's detail, or the hint to tap one.
Item {
    id: root
    objectName: "orderDetailPane"

    required property OrderViewCtrl listCtrl
    readonly property bool chosen: root.listCtrl.hasDetailBill && root.listCtrl.detailCtrl !== null

    onChosenChanged: detail.load()

    Column {
        anchors.fill: parent
        visible: !root.chosen

        KMTBackgroundAppBar {
            width: parent.width
            title: "bills_billDetailTitle"
            backButton: false
        }
        Rectangle {
            width: parent.width
            height: parent.height - 56
            color: AppColors.lightGrey
            ThemeText {
                objectName: "detailHint"
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("bills_clickOrderToSeeDetail")
            }
        }
    }

    // Built from its file with its properties: a Loader cannot build a component of this (bound)
    // file in a context of its own.
    Loader {
        id: detail
        anchors.fill: parent

        function load() {
            if (root.chosen)
                detail.setSource("OrderDetailPage.qml", {
                    "controller": root.listCtrl.detailCtrl,
                    "tablet": true
                });
            else
                detail.source = "";
        }

        Component.onCompleted: detail.load()
    }
}
