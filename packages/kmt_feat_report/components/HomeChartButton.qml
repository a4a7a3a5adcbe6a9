import QtQuick
import Kmt.Core
import Kmt.SharedDep

// The action at the foot of a chart card, at the bottom right: 150 by 30.
Item {
    id: root

    property string label: ""

    signal activated

    implicitHeight: 38

    KMTElevatedButton {
        objectName: root.objectName + "Button"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 150
        height: 30
        title: root.label
        fontSize: AppDimens.fontSmall
        onPressed: root.activated()
    }
}
