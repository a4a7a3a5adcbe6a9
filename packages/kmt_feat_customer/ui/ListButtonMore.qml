pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Customer

// The detail's menu: the four changes of the loyalty account for an existing customer who is not a
// supplier (the server decides whether they are allowed), and the delete, always last.
Column {
    id: root
    objectName: "listButtonMore"

    required property CustomerDetailCtrl ctrl
    readonly property bool showActions: root.ctrl.customerId > 0 && !root.ctrl.isSupplier
    readonly property var actions: [
        {
            type: 0,
            icon: "payments",
            label: "customerDetail_recharge"
        },
        {
            type: 1,
            icon: "trending_up",
            label: "customerDetail_addPoint"
        },
        {
            type: 2,
            icon: "trending_down",
            label: "customerDetail_minusPoint"
        },
        {
            type: 3,
            icon: "swap_horiz",
            label: "customerDetail_exchange"
        }
    ]

    // An action was picked: the detail's controller made the change sheet's controller.
    signal actionPicked(ChangePointController sheet)
    signal deletePicked

    component MenuRow: ItemDelegate {
        id: row
        property string iconName
        property string label
        width: root.width
        contentItem: KMTIconBeforeText {
            icon: row.iconName
            text: qsTrId(row.label)
            textStyle: Theme.BodyLarge
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppColors.divider
        }
    }

    Repeater {
        model: root.showActions ? root.actions : []
        delegate: MenuRow {
            required property var modelData
            objectName: "customerMenuAction_" + modelData.type
            iconName: modelData.icon
            label: modelData.label
            onClicked: root.actionPicked(root.ctrl.actionCustomer(modelData.type))
        }
    }

    MenuRow {
        objectName: "customerMenuDelete"
        iconName: "delete"
        label: "customerDetail_delete"
        onClicked: root.deletePicked()
    }
}
