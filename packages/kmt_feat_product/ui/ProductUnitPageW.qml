import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// On tablets and desktops, the conversion-unit editor in a sheet over the product
// editor, titled "Thêm đơn vị quy đổi" or "Sửa đơn vị quy đổi", on white. Closing the sheet any
// other way than by "Xong" leaves the product's units as they were.
SheetPage {
    id: root
    objectName: "productUnitPage"

    required property BaseController controller
    readonly property ProductUnitCtrl ctrl: root.controller as ProductUnitCtrl

    tablet: true

    sheet.boxName: "productUnitSheetBox"
    sheet.title: root.ctrl.isCreate ? "productDetail_addUnitMore" : "productDetail_editUnit"

    BuildLoadingOverlay {
        width: parent.width
        height: parent.height
        controller: root.ctrl

        ProductUnitView {
            anchors.fill: parent
            ctrl: root.ctrl
        }
    }
}
