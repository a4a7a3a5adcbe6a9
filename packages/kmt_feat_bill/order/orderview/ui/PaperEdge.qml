import QtQuick
import QtQuick.Shapes
import Kmt.Core

// The torn edge of a printed bill: a row of white teeth standing on the page's grey, as wide as
// its parent, above the bill's money block.
Rectangle {
    id: root

    // The width of one tooth.
    property real tooth: 12

    // The outline of the white paper: up to each tooth's tip and down again, then along the foot.
    function outline(w: real, h: real, t: real): string {
        let path = "M 0 " + h;
        for (let x = 0; x < w; x += t)
            path += " L " + Math.min(x + t / 2, w) + " 0 L " + Math.min(x + t, w) + " " + h;
        return path + " L " + w + " " + (h + 1) + " L 0 " + (h + 1) + " Z";
    }

    height: 8
    color: AppColors.lightGrey

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillColor: AppColors.white
            PathSvg {
                path: root.outline(root.width, root.height, root.tooth)
            }
        }
    }
}
