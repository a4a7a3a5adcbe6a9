import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A product's thumbnail on a white bordered box; without a picture (or when it fails) the product
// icon in the primary blue.
KMTContainerBorder {
    id: root

    property string imageUrl
    property bool isShowBorder: false
    property real placeholderInset: 12

    readonly property bool hasPicture: root.imageUrl.trim() !== ""

    implicitWidth: 70
    implicitHeight: 70
    color: AppColors.white
    noBorder: !root.isShowBorder
    borderColor: root.hasPicture ? "transparent" : AppColors.borderLightPrimaryColor

    KMTImageNetwork {
        id: picture
        objectName: "productPicture"
        anchors.fill: parent
        url: root.imageUrl
        radius: root.borderRadius
    }

    // Also shown when there is no picture.
    Image {
        objectName: "productPlaceholder"
        visible: picture.failed
        anchors.fill: parent
        anchors.margins: root.placeholderInset
        source: "../../resources/icons/products.svg"
        sourceSize.width: 36
        sourceSize.height: 36
        fillMode: Image.PreserveAspectFit
    }
}
