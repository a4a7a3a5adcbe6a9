pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.Report

// A report table: the blue header band (a tappable column runs `headerTapped(index)`), the rows
// (`rows`, a list model of TableRowModel) and, with `showFooter`, the blue totals band. Without
// rows only the header and the "label_dataEmpty" text show. A paged table (`pager`) is paged by
// ListPaging: pulled past its top it refreshes, at its end it loads more, short it fills itself.
Rectangle {
    id: root

    property var columns: []
    property var rows: null
    property bool showFooter: false
    // The rows' list controller when the table is paged: ListPaging drives its pulls and fills
    // the view; none for a table of one answer.
    property BaseRefreshController pager: null
    readonly property bool loadingMore: root.pager !== null && root.pager.isLoadingMore

    signal headerTapped(int index)

    readonly property real flexSum: {
        let sum = 0;
        for (const c of root.columns)
            sum += c.flex;
        return Math.max(1, sum);
    }
    readonly property int rowCount: root.rows ? root.rows.count : 0

    color: AppColors.white

    function markOf(icon: string): string {
        return icon === "up" ? "arrow_upward" : icon === "down" ? "arrow_downward" : icon === "nameDefault" ? "sort_by_alpha" : icon === "default" ? "unfold_more" : "";
    }

    Rectangle {
        id: headerBand
        objectName: root.objectName + "Header"
        width: root.width
        height: headerRow.implicitHeight + 32
        radius: 8
        color: AppColors.primary
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 8
            color: AppColors.primary
        }
        Row {
            id: headerRow
            y: 16
            width: parent.width
            Repeater {
                model: root.columns
                delegate: Item {
                    id: head
                    required property var modelData
                    required property int index
                    objectName: root.objectName + "Head_" + head.index
                    width: root.width * head.modelData.flex / root.flexSum
                    implicitHeight: headText.implicitHeight
                    height: implicitHeight
                    Row {
                        x: head.modelData.centred ? (head.width - width) / 2 : 8
                        spacing: 4
                        Text {
                            id: headText
                            width: Math.min(implicitWidth, head.width - 16 - (headIcon.visible ? 24 : 0))
                            text: head.modelData.title
                            font.pixelSize: AppDimens.fontBig
                            font.bold: true
                            color: AppColors.white
                            elide: Text.ElideRight
                        }
                        KMTIcon {
                            id: headIcon
                            objectName: root.objectName + "HeadIcon_" + head.index
                            property string mark: head.modelData.sortIcon
                            visible: root.markOf(mark).length > 0
                            name: root.markOf(mark)
                            size: 18
                            color: AppColors.white
                        }
                    }
                    TapHandler {
                        enabled: head.modelData.tappable
                        onTapped: root.headerTapped(head.index)
                    }
                }
            }
        }
    }

    Text {
        objectName: root.objectName + "Empty"
        visible: root.rowCount === 0
        anchors.top: headerBand.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTrId("label_dataEmpty")
        font.pixelSize: AppDimens.fontMedium
        color: AppColors.textSecondary
    }

    ListView {
        id: list
        objectName: root.objectName + "List"
        visible: root.rowCount > 0
        anchors.top: headerBand.bottom
        anchors.bottom: footerBand.visible ? footerBand.top : parent.bottom
        width: root.width
        clip: true
        model: root.rows
        boundsBehavior: Flickable.DragOverBounds
        delegate: Column {
            id: rowItem
            required property var cells
            required property int index
            width: list.width
            TableRowItem {
                objectName: root.objectName + "Row_" + rowItem.index
                width: parent.width
                cells: rowItem.cells
                columns: root.columns
            }
            Rectangle {
                width: parent.width
                height: 1
                color: AppColors.chipColorTheme
            }
        }
    }

    ListPaging {
        list: list
        controller: root.pager
    }

    BusyIndicator {
        objectName: root.objectName + "LoadingMore"
        anchors.bottom: list.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: 28
        height: 28
        visible: root.loadingMore
        running: visible
    }

    Rectangle {
        id: footerBand
        objectName: root.objectName + "Footer"
        visible: root.showFooter && root.rowCount > 0
        anchors.bottom: parent.bottom
        width: root.width
        height: visible ? footerRow.implicitHeight + 32 : 0
        radius: 8
        color: AppColors.primary
        Rectangle {
            width: parent.width
            height: 8
            color: AppColors.primary
        }
        Row {
            id: footerRow
            y: 16
            width: parent.width
            Repeater {
                model: root.columns
                delegate: Text {
                    id: foot
                    required property var modelData
                    required property int index
                    objectName: root.objectName + "Foot_" + foot.index
                    width: root.width * foot.modelData.flex / root.flexSum
                    leftPadding: 8
                    rightPadding: 8
                    text: foot.modelData.footer
                    horizontalAlignment: foot.modelData.centred ? Text.AlignHCenter : Text.AlignLeft
                    font.pixelSize: AppDimens.fontBig
                    font.bold: true
                    color: AppColors.white
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
            }
        }
    }
}
