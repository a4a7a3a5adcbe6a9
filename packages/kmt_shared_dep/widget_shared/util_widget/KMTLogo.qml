import QtQuick

// The application's logo, 50 high unless given another height, its width following the
// picture's proportions (3.4 : 1).
Item {
    id: root
    objectName: "kmtLogo"

    property real logoHeight: 50
    // Width over height of the picture: a caller that must fit the logo into a width divides by it.
    readonly property real aspect: 3.4
    readonly property alias status: picture.status

    implicitHeight: root.logoHeight
    implicitWidth: root.logoHeight * root.aspect
    width: implicitWidth
    height: implicitHeight

    Image {
        id: picture
        objectName: "kmtLogoPicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        // Drawn once it has a size: without one an Image draws the drawing at its own size, which
        // a form still being laid out (the login page's) would draw again at once.
        source: root.width > 0 && root.height > 0 ? "qrc:/Kmt/Assets/resources/icons/logo_tallyra.svg" : ""
        // In the item's own units: Qt Quick draws a drawing at the screen's pixel ratio itself.
        sourceSize.width: Math.ceil(root.width)
        sourceSize.height: Math.ceil(root.height)
        smooth: true
    }
}
