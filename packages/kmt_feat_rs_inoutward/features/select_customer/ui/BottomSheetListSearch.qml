pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The supplier picker of a goods receipt, titled "Nhà cung cấp", in the shared sheet frame over
// the form (at the bottom on phones, a centred box on tablets): a tapped supplier is the answer. A
// tap beside the sheet, its close button, the back key and Esc close it without an answer, and the
// form keeps its supplier.
BaseView {
    id: root

    readonly property BottomSheetListSearchController ctrl: root.controller as BottomSheetListSearchController
    property bool tablet: false

    objectName: "supplierSheet"

    // The page only carries the sheet: the form below stays in sight, dimmed by the sheet.
    background: null
    readonly property bool carriesASheet: true
    StackView.onActivated: {
        if (!sheet.opened)
            sheet.open();
    }
    // The customer pages of the add button open over the sheet: it steps aside for them and comes
    // back with the list reloaded.
    StackView.onDeactivating: sheet.close()

    KMTBottomSheet {
        id: sheet

        boxName: "supplierSheetBox"
        title: "rsInoutward_supplier"
        tablet: root.tablet
        isMiniSize: true
        focus: true
        // Only while this page is the one in front: a page closed by its answer takes its sheet
        // with it, and one covered by the customer pages only steps aside.
        onClosed: {
            if (root.StackView.status === StackView.Active)
                root.requestBack();
        }

        SupplierListBody {
            width: parent.width
            height: parent.height
            controller: root.ctrl
            tablet: root.tablet
        }
    }
}
