import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The create-unit sheet "Thêm đơn vị" over the page that opened it (at the bottom
// on phones, a centred box on the larger layouts). Closes with the created unit; closing the
// sheet otherwise closes it with none.
SheetPage {
    id: root
    objectName: "unitDetailPage"

    required property BaseController controller
    readonly property UnitDetailCtrl ctrl: root.controller as UnitDetailCtrl

    // The tablet form is UnitDetailPageW.qml: the route picks the page per layout.
    tablet: false

    sheet.boxName: "unitDetailSheetBox"
    sheet.title: "productDetail_addUnit"
    sheet.isMiniSize: true
    sheet.isFitContent: true
    sheet.paddingBox: 16

    UnitDetailView {
        width: parent.width
        ctrl: root.ctrl
    }
}
