import QtQuick
import Kmt.SharedDep
import Kmt.Feat.Report

// The from and to boxes of the shared range (2 parts each) and the reset button (2 parts) or an
// empty part. The boxes follow the range wherever it is chosen; a picked day becomes the range.
Item {
    id: root

    required property BaseChartController controller
    property bool showReset: false

    readonly property real part: root.width / (root.showReset ? 6 : 5)

    implicitHeight: fromBox.implicitHeight

    ReportFilterItem {
        id: fromBox
        objectName: root.objectName + "From"
        width: root.part * 2
        label: qsTrId("home_fromDateText")
        value: root.controller.fromText
        onTapped: {
            const b = root.controller.fromDatePicker();
            picker.forFrom = true;
            picker.initialDate = b.initial;
            picker.minDate = b.min;
            picker.maxDate = b.max;
            picker.open();
        }
    }
    ReportFilterItem {
        objectName: root.objectName + "To"
        x: root.part * 2
        width: root.part * 2
        label: qsTrId("home_toDateText")
        value: root.controller.toText
        onTapped: {
            const b = root.controller.toDatePicker();
            picker.forFrom = false;
            picker.initialDate = b.initial;
            picker.minDate = b.min;
            picker.maxDate = b.max;
            picker.open();
        }
    }
    ReportResetButton {
        objectName: root.objectName + "Reset"
        visible: root.showReset
        x: root.part * 4
        y: root.height - height
        width: root.part * 2 - 8
        onTapped: root.controller.resetDateTime()
    }

    KMTDatePicker {
        id: picker
        property bool forFrom: true
        onPicked: day => {
            if (picker.forFrom)
                root.controller.pickFromDate(day);
            else
                root.controller.pickToDate(day);
        }
    }
}
