import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// On tablets and desktops, the conversion-unit editor in a sheet over the product
// editor, titled "Thêm đơn vị quy đổi" or "Sửa đơn vị quy đổi", on white. Closing the sheet any
// other way than by "Xong" leaves the product's units as they were.
Page {
    id: root
    objectName: "productUnitPage"

    required property BaseController controller
    readonly property ProductUnitCtrl ctrl: root.controller as ProductUnitCtrl

    signal backRequested

    function requestBack(): bool {
        root.backRequested();
        return true;
    }

    focus: true

    // The page only carries the sheet: the editor below stays in sight, dimmed by the sheet.
    background: null
    readonly property bool carriesASheet: true
    StackView.onActivated: {
        if (!sheet.opened)
            sheet.open();
    }
    // Shown outside the navigator's stack (a page test), the sheet opens once the page is in
    // its window.
    Timer {
        interval: 0
        running: !root.StackView.view && root.Window.window !== null
        onTriggered: {
            if (!root.StackView.view && root.Window.window && !sheet.opened)
                sheet.open();
        }
    }

    KMTBottomSheet {
        id: sheet
        boxName: "productUnitSheetBox"
        tablet: true
        title: root.ctrl.isCreate ? "productDetail_addUnitMore" : "productDetail_editUnit"
        // Only while this page is in front: a page closed by "Xong" takes its sheet with it.
        onClosed: {
            if (root.StackView.status === StackView.Active)
                root.requestBack();
        }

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
}
