pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// A small time picker: hours and minutes on two wheels, set to `initialTime` ("HH:mm", empty: the
// current time) when it opens. "Xác nhận" emits `picked("HH:mm")` and closes; closing otherwise
// picks nothing. With a `minuteStep` above 1 the minutes wheel offers only its multiples, and a
// time between them opens on the next one, so the picker never offers a moment before the one given.
Popup {
    id: root

    property string initialTime: ""
    property int minuteStep: 1

    signal picked(string time)

    function twoDigits(n: int): string {
        return n < 10 ? "0" + n : String(n);
    }

    function minuteAt(index: int): int {
        return index * Math.max(1, root.minuteStep);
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
        let hour = parts.length === 2 ? Number(parts[0]) || 0 : now.getHours();
        const minute = parts.length === 2 ? Number(parts[1]) || 0 : now.getMinutes();
        let row = Math.ceil(minute / Math.max(1, root.minuteStep));
        if (row >= minutes.count) {
            row = 0;
            hour = (hour + 1) % 24;
        }
        hours.currentIndex = hour;
        minutes.currentIndex = row;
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
                model: Math.ceil(60 / Math.max(1, root.minuteStep))
                visibleItemCount: 3
                delegate: ThemeText {
                    required property int index
                    text: root.twoDigits(root.minuteAt(index))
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
                root.picked(root.twoDigits(hours.currentIndex) + ":" + root.twoDigits(root.minuteAt(minutes.currentIndex)));
                root.close();
            }
        }
    }
}
