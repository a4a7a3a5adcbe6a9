import QtQuick
import Kmt.SharedDep

// The head icon of a notice: an alarm clock struck through (time-out), a warning triangle (the
// server refused), a Wi-Fi sign struck through (no connection), or an empty bell.
Item {
    id: root

    property int kind: PopupIcon.Bell
    property int size: 40
    property int topPadding: 0
    readonly property string source: {
        switch (root.kind) {
        case PopupIcon.Timeout:
            return "alarm_off.svg";
        case PopupIcon.Warning:
            return "warning.svg";
        case PopupIcon.NoConnection:
            return "wifi_off.svg";
        default:
            return "bell.svg";
        }
    }

    implicitWidth: root.size
    implicitHeight: root.size + root.topPadding

    Image {
        y: root.topPadding
        width: root.size
        height: root.size
        sourceSize.width: root.size
        sourceSize.height: root.size
        source: "../../resources/icons/" + root.source
    }
}
