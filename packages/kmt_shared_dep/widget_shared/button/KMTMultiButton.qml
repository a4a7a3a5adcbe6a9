import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep

// The action bar at the foot of forms: an optional secondary outlined button, the main button and
// an optional "more" button that opens the extra actions in a sheet.
Rectangle {
    id: root

    property string title
    property url icon
    // An icon-font picture before the main button's title.
    property string glyph
    property color mainColor: AppColors.primary
    property string secondTitle
    // The secondary button's objectName, for a page whose secondary button does something of its
    // own (leaves the page) to name it apart.
    property string secondName: "multiSecondButton"
    property bool isShowSecond: false
    property int secondFlex: 1
    property bool isShowMore: false
    // The extra actions (KMTItemBottomSheet rows) shown in the sheet.
    property Component moreItems: null
    // Or the rows themselves, declared in place (a page whose components are bound to their file
    // cannot hand its rows over as a Component).
    property alias moreRows: moreRowsColumn.data
    property bool tablet: false
    // How the extra-actions sheet opens: its fixed height (half the screen when negative), the
    // room below it and its place in the tablet layout. On a desktop system it is at most a
    // third of the window wide.
    property real sheetHeight: -1
    property real sheetBottom: 0
    property int sheetAlignment: Qt.AlignCenter
    property bool desktop: AppConfig.isDesktopPlatform()
    property color backgroundColor: AppColors.white
    // The sheet of the extra actions, for its rows to close before they act.
    readonly property KMTBottomSheet moreSheetItem: moreSheet

    signal pressed
    signal secondPressed

    implicitHeight: 58
    color: root.backgroundColor

    RowLayout {
        anchors.fill: parent
        anchors.bottomMargin: 8
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        // The shared builder's bordered button: its title is auto-sized.
        OutlinedButton {
            objectName: root.secondName
            visible: root.isShowSecond
            Layout.fillWidth: true
            Layout.preferredWidth: root.secondFlex
            Layout.preferredHeight: 40
            title: root.secondTitle
            textColor: AppColors.primary
            borderColor: AppColors.primary
            onPressed: root.secondPressed()
        }
        KMTElevatedButton {
            objectName: "multiMainButton"
            Layout.fillWidth: true
            Layout.preferredWidth: root.isShowSecond ? 2 : 5
            Layout.preferredHeight: 40
            title: root.title
            icon: root.icon
            glyph: root.glyph
            color: root.mainColor
            onPressed: root.pressed()
        }
        Rectangle {
            objectName: "multiMoreButton"
            visible: root.isShowMore
            Layout.preferredWidth: 70
            Layout.preferredHeight: 40
            radius: 8
            color: AppColors.lightGrey

            KMTIcon {
                anchors.centerIn: parent
                name: "more_horiz"
                color: AppColors.textPrimary
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (TapGuard.tryTap("multiMoreButton"))
                        moreSheet.open();
                }
            }
        }
    }

    KMTBottomSheet {
        id: moreSheet
        objectName: "multiMoreSheet"
        title: "label_menu"
        tablet: root.tablet
        isMiniSize: true
        miniSizeHeight: root.sheetHeight >= 0 ? root.sheetHeight : -1
        paddingBottom: root.sheetBottom
        alignment: root.sheetAlignment
        maxWidth: root.desktop ? moreSheet.areaWidth / 3 : -1

        Flickable {
            width: parent.width
            height: parent.height
            contentHeight: moreBody.height
            clip: true

            Column {
                id: moreBody
                width: parent.width

                Loader {
                    id: more
                    width: parent.width
                    sourceComponent: root.moreItems
                }
                Column {
                    id: moreRowsColumn
                    width: parent.width
                }
            }
        }
    }
}
