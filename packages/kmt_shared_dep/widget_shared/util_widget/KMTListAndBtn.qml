import QtQuick

// The shared list frame: the list fills the height; below it a slot that is never shown.
Item {
    id: root

    default property alias list: holder.data

    Item {
        id: holder
        objectName: "listAndBtnList"
        anchors.fill: parent
    }
}
