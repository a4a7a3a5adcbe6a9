pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The goods-receipt form on phones: a page over the picker, on the picker's controller.
BaseView {
    id: root
    objectName: "createImportWarehousePage"
    readonly property ImportWarehouseFormHost host: root.controller as ImportWarehouseFormHost

    background: Rectangle {
        color: AppColors.white
    }

    header: KMTBackgroundAppBar {
        title: qsTrId("rsInoutward_createImportWarehouseLabel")
    }

    // The form needs the picker's controller; without one (the picker closed) the page is empty.
    Repeater {
        model: root.host !== null && root.host.form !== null ? [root.host.form] : []
        delegate: Item {
            id: holder
            required property CreateImportWarehouseCtrl modelData
            anchors.fill: parent

            ImportWarehouseForm {
                anchors.fill: parent
                ctrl: holder.modelData
                onBackToPicker: root.requestBack()
            }
            ImportWarehouseSheet {
                ctrl: holder.modelData
            }
        }
    }
}
