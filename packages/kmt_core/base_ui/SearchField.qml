import QtQuick
import QtQuick.Controls
import Kmt.Core

// The shared search field of the list screens: a field 40 high with `verticalPadding` above and
// below, filled white, a blue magnifier (20) in front, the translated hint, an outline of
// `borderColor` rounded `borderRadius`, and a clear button while `hasText` holds. Every change
// goes through the shared Debouncer: where the search goes to the server (`isOnline`) it runs one
// second after the last change, the pause shared by every field of the program; a page that
// searches what it holds searches at every change. A search emits `search` and then sets `hasText`
// to whether the field holds text; the clear button empties the field, clears `hasText` and
// searches at once.
//
// Bound to a controller, `held` is the controller's search text: whenever the controller changes
// it (a search emptied by a save or a row's tap), the field shows it; `sync()` shows it again when
// the controller emptied a search whose text had not reached it yet. While typing waits for its
// pause the field shows more than the controller holds.
Item {
    id: root

    readonly property alias text: field.text
    property alias held: heldText.held
    property string hintText: "label_hintSearch"
    property bool hasText: false
    property bool isOnline: true
    property color borderColor: AppColors.white
    property real borderRadius: 25
    property color hintColor: AppColors.textSecondary
    property real verticalPadding: 12
    // The objectNames of the field and of its clear button.
    property string fieldName: "searchInput"
    property string clearName: "searchClear"

    signal search

    function runSearch() {
        root.search();
        root.hasText = field.text !== "";
    }

    function sync() {
        heldText.sync();
    }

    function clearSearch() {
        field.clear();
        root.hasText = false;
        root.search();
    }

    implicitHeight: 40 + 2 * root.verticalPadding
    implicitWidth: 240

    OutlinedField {
        id: field
        objectName: root.fieldName
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 40
        leftPadding: 36
        rightPadding: clear.visible ? 36 : 10
        hint: root.hintText
        hintColor: root.hintColor
        borderColor: root.borderColor
        borderRadius: root.borderRadius
        focus: false

        HeldText {
            id: heldText
            followEdits: false
            onEdited: Debouncer.onTextChange(() => root.runSearch(), root.isOnline)
        }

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
            objectName: root.clearName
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
