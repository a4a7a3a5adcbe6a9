import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The create-unit sheet "Thêm đơn vị" over the page that opened it (at the bottom
// on phones, a centred box on the larger layouts). Closes with the created unit; closing the
// sheet otherwise closes it with none.
Page {
    id: root
    objectName: "unitDetailPage"

    required property BaseController controller
    readonly property UnitDetailCtrl ctrl: root.controller as UnitDetailCtrl
    // The tablet form is UnitDetailPageW.qml: the route picks the page per layout.
    property bool tablet: false

    signal backRequested

    function requestBack(): bool {
        root.backRequested();
        return true;
    }

    focus: true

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
        boxName: "unitDetailSheetBox"
        tablet: root.tablet
        title: "productDetail_addUnit"
        isMiniSize: true
        isFitContent: true
        paddingBox: 16
        onClosed: {
            if (root.StackView.status === StackView.Active)
                root.requestBack();
        }

        UnitDetailView {
            width: parent.width
            ctrl: root.ctrl
        }
    }
}
