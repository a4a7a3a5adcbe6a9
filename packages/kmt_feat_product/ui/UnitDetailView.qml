import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Product

// The create-unit form: the unit's name (required) and "Thêm đơn vị" under it.
Column {
    id: root
    objectName: "unitDetailView"

    required property UnitDetailCtrl ctrl

    spacing: 12

    ProductDetailField {
        objectName: "unitDetailName"
        width: parent.width
        label: "productDetail_unit"
        hint: "productDetail_hintUnit"
        required: true
        text: root.ctrl.unitNameText
        onEdited: value => root.ctrl.unitNameText = value
        onDone: root.ctrl.createUnit()
    }
    KMTElevatedButton {
        objectName: "unitDetailCreate"
        width: parent.width
        height: 44
        title: "productDetail_addUnit"
        enabled: !("save" in root.ctrl.busy)
        onPressed: root.ctrl.createUnit()
    }
}
