pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core

// One line of a report table: cell i in column i's share of the width and its alignment, at most
// two lines. A row with fewer cells than columns draws only its cells.
Item {
    id: root

    property var cells: []
    property var columns: []

    readonly property real flexSum: {
        let sum = 0;
        for (const c of root.columns)
            sum += c.flex;
        return Math.max(1, sum);
    }

    implicitHeight: Math.max(24, line.implicitHeight) + 32

    Row {
        id: line
        y: 16
        width: root.width
        Repeater {
            model: Math.min(root.cells.length, root.columns.length)
            delegate: Text {
                id: cell
                required property int index
                objectName: root.objectName + "Cell_" + cell.index
                width: root.width * root.columns[cell.index].flex / root.flexSum
                leftPadding: 8
                rightPadding: 8
                text: root.cells[cell.index]
                horizontalAlignment: root.columns[cell.index].centred ? Text.AlignHCenter : Text.AlignLeft
                font.pixelSize: AppDimens.fontMedium
                font.weight: Font.Medium
                color: AppColors.textPrimary
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
        }
    }
}
