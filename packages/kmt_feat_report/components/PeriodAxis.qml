import QtQuick
import QtCharts
import Kmt.Core

// The periods under a curve chart's points (point i stands at value i). The chart gives every
// label the plot's width shared among all labels, and cuts a label that does not fit to "…": a
// month of days on a phone would read "…" under every point. So only as many labels are written
// as the width holds whole, every so many periods from the first, each under its own point.
CategoryAxis {
    id: root

    // The width of the plot the labels share.
    property real plotWidth: 0
    // The period of each point, in the points' order.
    property var periods: []
    // A label is written every `step` periods.
    property int step: 1

    readonly property FontMetrics metrics: FontMetrics {
        font: root.labelsFont
    }

    // How many periods apart the labels must be for each to fit whole.
    function stepFor(width: real): int {
        let widest = 0;
        for (const label of root.periods)
            widest = Math.max(widest, root.metrics.boundingRect(label).width);
        // Each label gets the width over the labels and one, less 4 either side; 4 more keep
        // neighbours apart.
        const fits = Math.max(1, Math.floor(width / (widest + 12)) - 1);
        return Math.max(1, Math.ceil(root.periods.length / fits));
    }

    function relabel(): void {
        const count = root.periods.length;
        root.step = root.stepFor(root.plotWidth);
        // The labels' list is read anew at each step: taken whole first, or every other
        // label would stay.
        for (const old of Array.from(root.categoriesLabels))
            root.remove(old);
        root.min = -0.5;
        root.max = Math.max(count, 1) - 0.5;
        root.startValue = -0.5;
        // Labels must differ; a period written twice (a range longer than a month of days)
        // is told apart by an invisible mark.
        const written = {};
        for (let i = 0; i < count; i += root.step) {
            let label = root.periods[i];
            while (written[label] !== undefined)
                label += "\u200B";
            written[label] = i;
            root.append(label, i);
        }
    }

    labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
    labelsColor: AppColors.black
    onPeriodsChanged: root.relabel()
    // The plot's width moves a little with the labels written: they are written again only
    // for a new step, so the two never chase each other.
    onPlotWidthChanged: {
        if (root.stepFor(root.plotWidth) !== root.step)
            root.relabel();
    }
}
