pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// A small time picker: hours and minutes on two wheels, set to `initialTime` ("HH:mm", empty: the
// current time) when it opens. "Xác nhận" emits `picked("HH:mm")` and closes; closing otherwise
// picks nothing.
Popup {
    id: root

    property string initialTime: ""

    signal picked(string time)

    function twoDigits(n: int): string {
        return n < 10 ? "0" + n : String(n);
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 16
    background: Rectangle {
        radius: 12
        color: AppColors.white
    }

    onAboutToShow: {
        const parts = root.initialTime.split(":");
        const now = new Date();
        hours.currentIndex = parts.length === 2 ? Number(parts[0]) || 0 : now.getHours();
        minutes.currentIndex = parts.length === 2 ? Number(parts[1]) || 0 : now.getMinutes();
    }

    Column {
        spacing: 12

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Tumbler {
                id: hours
                objectName: root.objectName + "Hours"
                model: 24
                visibleItemCount: 3
                delegate: ThemeText {
                    required property int index
                    text: root.twoDigits(index)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: AppColors.black
                }
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: ":"
                color: AppColors.black
            }
            Tumbler {
                id: minutes
                objectName: root.objectName + "Minutes"
                model: 60
                visibleItemCount: 3
                delegate: ThemeText {
                    required property int index
                    text: root.twoDigits(index)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: AppColors.black
                }
            }
        }
        Button {
            objectName: root.objectName + "Confirm"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("promotion_confirm")
            onClicked: {
                root.picked(root.twoDigits(hours.currentIndex) + ":" + root.twoDigits(minutes.currentIndex));
                root.close();
            }
        }
    }
}
