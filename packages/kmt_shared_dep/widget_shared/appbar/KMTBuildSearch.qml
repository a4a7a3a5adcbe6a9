import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// The rounded search field: a search runs 1 s after the last change, online or not; the clear
// button empties the field and searches at once. `hasText` says whether the last search ran with
// text.
Item {
    id: root

    property alias text: field.text
    property string hintText: "label_hintSearch"
    property bool hasText: false
    property color borderColor: AppColors.white
    property color hintColor: AppColors.textSecondary

    signal search

    function runSearch() {
        root.search();
        root.hasText = field.text !== "";
    }

    function clearSearch() {
        field.clear();
        root.hasText = false;
        root.search();
    }

    implicitHeight: 64
    implicitWidth: 240

    KMTTextInput {
        id: field
        objectName: "searchInput"
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        leftPadding: 36
        rightPadding: clear.visible ? 36 : 10
        hint: root.hintText
        hintColor: root.hintColor
        borderColor: root.borderColor
        borderRadius: 25
        focus: false
        onTextEdited: Debouncer.onTextChange(() => root.runSearch(), true)

        KMTIcon {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            color: AppColors.primary
            size: 20
        }
        ToolButton {
            id: clear
            objectName: "searchClear"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            visible: root.hasText
            contentItem: KMTIcon {
                name: "close"
                size: AppDimens.fontBig
                color: AppColors.prefixIconColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: root.clearSearch()
            onDoubleClicked: root.clearSearch()
        }
    }
}
