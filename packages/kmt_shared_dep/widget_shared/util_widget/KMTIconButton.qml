import QtQuick
import QtQuick.Controls
import Kmt.Core

// An icon button 30 wide; a tap passes the tap guard.
ToolButton {
    id: root

    property url iconSource
    property string tapId: root.objectName + "/" + String(root.iconSource)

    signal activated

    function tap() {
        if (TapGuard.tryTap(root.tapId))
            root.activated();
    }

    implicitWidth: 30
    padding: 0
    onClicked: root.tap()
    onDoubleClicked: root.tap()
    contentItem: Image {
        source: root.iconSource
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 20
        sourceSize.height: 20
    }
}
