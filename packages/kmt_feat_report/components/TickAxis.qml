import QtQuick
import QtCharts

// The value axis of a curve chart: from the first tick to the last, each further tick labelled
// at its value (the controller's compact money texts).
CategoryAxis {
    id: root

    // The ticks, lowest first: each {value, label}.
    property var ticks: []

    labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
    onTicksChanged: {
        // The labels' list is read anew at each step: taken whole first, or every other
        // label would stay.
        for (const old of Array.from(root.categoriesLabels))
            root.remove(old);
        if (root.ticks.length === 0)
            return;
        root.min = root.ticks[0].value;
        root.max = root.ticks[root.ticks.length - 1].value;
        root.startValue = root.ticks[0].value;
        for (let k = 1; k < root.ticks.length; ++k)
            root.append(root.ticks[k].label, root.ticks[k].value);
    }
}
