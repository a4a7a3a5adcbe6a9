pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core

// A lazily built list with an optional fixed first row, an optional fixed last row and optional
// separators between its items. It has no empty or error state; callers show their own.
//
// Builders are Components. An item or separator builder reads its position from the property
// `itemIndex` it declares (set when the row is built).
ListView {
    id: root
    objectName: "fluxaListView"

    property int itemCount: 0
    property Component itemBuilder
    property Component headerBuilder
    property Component footerBuilder
    property Component dividerBuilder

    FluxaListLayout {
        id: rows
        itemCount: root.itemCount
        hasHeader: root.headerBuilder !== null
        hasFooter: root.footerBuilder !== null
        hasDivider: root.dividerBuilder !== null
    }

    model: rows.rowCount
    delegate: Loader {
        id: row
        required property int index
        readonly property int type: rows.typeAt(index)
        readonly property int itemIndex: rows.indexAt(index)

        width: ListView.view ? ListView.view.width : implicitWidth
        sourceComponent: {
            switch (row.type) {
            case FluxaListLayout.Header:
                return root.headerBuilder;
            case FluxaListLayout.Footer:
                return root.footerBuilder;
            case FluxaListLayout.DividerData:
                return root.dividerBuilder;
            default:
                return root.itemBuilder;
            }
        }
        onLoaded: {
            // The builder's row declares `itemIndex` when it wants its position.
            const built = row.item;
            if (built && built["itemIndex"] !== undefined)
                built["itemIndex"] = row.itemIndex;
        }
    }
}
