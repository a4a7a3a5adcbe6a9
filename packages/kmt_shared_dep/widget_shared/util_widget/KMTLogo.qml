import QtQuick

// The application's logo, 50 high unless given another height, its width following the
// picture's proportions.
Image {
    id: root
    objectName: "kmtLogo"

    property real logoHeight: 50

    height: root.logoHeight
    width: root.logoHeight * 3.4
    fillMode: Image.PreserveAspectFit
    source: "qrc:/Kmt/Assets/resources/icons/logo_tallyra.svg"
    sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
    smooth: true
}
