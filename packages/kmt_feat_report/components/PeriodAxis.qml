import QtQuick
import QtCharts
import Kmt.Core

// The period axis of a curve chart. Its labels lie flat while each fits the width of its period;
// on a narrow chart (a phone) they turn upright, so every label reads whole instead of "…".
BarCategoryAxis {
    id: root

    // The width of the plot that the periods share.
    property real plotWidth: 0
    // The labels' size lying flat, and turned (a little smaller, so that a day of hours stands
    // side by side on a phone).
    readonly property real flatSize: AppDimens.fontSmallest
    readonly property real turnedSize: AppDimens.fontSize10
    // The widest label lying flat; measured again when the labels change.
    property real widest: 0
    readonly property real periodWidth: root.count > 0 ? root.plotWidth / root.count : root.plotWidth
    // A little room either side of a flat label.
    readonly property bool turned: root.count > 0 && root.periodWidth < root.widest + 6
    readonly property TextMetrics metrics: TextMetrics {}

    function measure(): void {
        root.metrics.font.pixelSize = root.flatSize;
        let widest = 0;
        for (const label of root.categories) {
            root.metrics.text = label;
            widest = Math.max(widest, root.metrics.advanceWidth);
        }
        root.widest = widest;
    }

    labelsColor: AppColors.black
    labelsAngle: root.turned ? -90 : 0
    labelsFont.pixelSize: root.turned ? root.turnedSize : root.flatSize
    onCategoriesChanged: root.measure()
    Component.onCompleted: root.measure()
}
