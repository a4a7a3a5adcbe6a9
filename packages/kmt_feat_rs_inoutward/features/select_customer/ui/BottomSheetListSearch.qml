pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The supplier picker of a goods receipt, titled "Nhà cung cấp", in the shared sheet frame over
// the form (at the bottom on phones, a centred box on tablets): a tapped supplier is the answer. A
// tap beside the sheet, its close button, the back key and Esc close it without an answer, and the
// form keeps its supplier. The customer pages of the add button open over the sheet: it steps
// aside for them and comes back with the list reloaded.
SheetPage {
    id: root

    required property BaseController controller
    readonly property BottomSheetListSearchController ctrl: root.controller as BottomSheetListSearchController

    objectName: "supplierSheet"
    tablet: false

    sheet.boxName: "supplierSheetBox"
    sheet.title: "rsInoutward_supplier"
    sheet.isMiniSize: true

    SupplierListBody {
        width: parent.width
        height: parent.height
        controller: root.ctrl
        tablet: root.tablet
    }
}
