import QtQuick
import Kmt.Core

// The skip / apply pair at the foot of filter sheets: skip goes back one route, apply runs
// `applied`.
Row {
    id: root

    signal applied
    signal skipped

    spacing: 8

    KMTButtonBorder {
        objectName: "skipButton"
        width: (root.width - root.spacing) / 2
        height: 40
        title: "label_skip"
        borderColor: AppColors.prefixIconColor
        borderRadius: 4
        onPressed: root.skipped()
    }
    KMTElevatedButton {
        objectName: "applyButton"
        width: (root.width - root.spacing) / 2
        height: 40
        title: "promotion_apply"
        borderRadius: 4
        onPressed: root.applied()
    }
}
