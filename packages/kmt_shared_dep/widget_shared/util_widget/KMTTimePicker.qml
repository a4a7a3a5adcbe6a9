pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// A small time picker: hours and minutes on two wheels, set to `initialTime` ("HH:mm", empty: the
// current time) when it opens. "Xác nhận" emits `picked("HH:mm")` and closes; closing otherwise
// picks nothing. Each wheel follows a drag, the mouse wheel and a click on a value. With a `minuteStep` above 1 the minutes wheel offers only its multiples, and a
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

    // A wheel that a desktop's mouse turns too: a touch or a drag moves it as ever, a notch of the
    // mouse wheel moves it one value (a touchpad's small steps are added up to a notch), and a
    // click on a value above or below the middle one brings that value to the middle.
    component TimeWheel: Tumbler {
        id: wheel
        property real wheelRest: 0
        visibleItemCount: 3

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: event => {
                wheel.wheelRest += event.angleDelta.y;
                const notches = Math.trunc(wheel.wheelRest / 120);
                if (notches === 0 || wheel.count === 0)
                    return;
                wheel.wheelRest -= notches * 120;
                // Turned away from the user, the wheel shows the earlier values.
                wheel.currentIndex = ((wheel.currentIndex - notches) % wheel.count + wheel.count) % wheel.count;
            }
        }
    }
    component WheelValue: ThemeText {
        id: value
        required property int index
        required property Tumbler wheel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: AppColors.black

        MouseArea {
            // The wheel goes before its values when the picker is torn down.
            objectName: value.wheel ? value.wheel.objectName + "Value" + value.index : ""
            anchors.fill: parent
            onClicked: value.wheel.currentIndex = value.index
        }
    }

    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 16
    background: Rectangle {
        radius: 12
        color: AppColors.white
    }

    // Coming or going it changes what lies under the finger: a double click's second click lands
    // on nothing.
    onAboutToHide: TapGuard.holdPresses()
    onAboutToShow: {
        TapGuard.holdPresses();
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
            TimeWheel {
                id: hours
                objectName: root.objectName + "Hours"
                model: 24
                delegate: WheelValue {
                    wheel: hours
                    text: root.twoDigits(index)
                }
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: ":"
                color: AppColors.black
            }
            TimeWheel {
                id: minutes
                objectName: root.objectName + "Minutes"
                model: Math.ceil(60 / Math.max(1, root.minuteStep))
                delegate: WheelValue {
                    wheel: minutes
                    text: root.twoDigits(root.minuteAt(index))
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
