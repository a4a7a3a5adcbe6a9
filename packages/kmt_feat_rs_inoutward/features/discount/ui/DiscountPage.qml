pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The goods receipt's discount sheet, titled "Giảm giá", in the shared sheet frame over the
// form (at the bottom on phones, a centred box on tablets): the keypad's confirm key answers with
// what was typed. A tap beside the sheet, its close button, the back key and Esc close it without
// an answer, and the form stays as it was.
BaseView {
    id: root

    readonly property DiscountCtrl ctrl: root.controller as DiscountCtrl
    property bool tablet: false

    objectName: "discountPage"

    // The page only carries the sheet: the form below stays in sight, dimmed by the sheet.
    background: null
    readonly property bool carriesASheet: true
    StackView.onActivated: {
        if (!sheet.opened)
            sheet.open();
    }

    KMTBottomSheet {
        id: sheet

        boxName: "discountSheetBox"
        title: "rsInoutward_discount"
        tablet: root.tablet
        isMiniSize: true
        miniSizeHeight: body.implicitHeight
        focus: true
        onOpened: body.inputField.forceActiveFocus()
        // Only while this page is the one in front: a page closed by its answer takes its sheet
        // with it and asks for nothing more.
        onClosed: {
            if (root.StackView.status === StackView.Active)
                root.requestBack();
        }

        DiscountBody {
            id: body

            width: parent.width
            height: parent.height
            controller: root.ctrl
            tablet: root.tablet
        }
    }
}
