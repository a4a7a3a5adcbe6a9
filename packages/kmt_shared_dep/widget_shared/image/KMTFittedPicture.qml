import QtQuick

// A picture of the resources drawn at the size it fills on this screen rather than at a fixed
// size of its own, off the GUI thread, so the page's first frame does not wait for it. Nothing
// is drawn until the item has its size: a page is built before the stack gives it one, and the
// picture would otherwise be drawn twice, first at its own size.
Image {
    id: root

    // The picture; empty draws nothing.
    property url picture

    asynchronous: true
    // Kept out of Qt's picture cache: a picture drawn at its item's size is seldom asked for again
    // at that size, and a cached one would come back while its source is being set, inside the
    // binding that reads the size.
    cache: false
    // In the item's own units: Qt Quick draws a drawing at the screen's pixel ratio itself.
    sourceSize.width: Math.ceil(root.width)
    sourceSize.height: Math.ceil(root.height)
    // Follows the item's size, not the source size: an Image reports a new source size when its
    // picture arrives, so a source that read it was set again inside its own binding (a loop).
    source: root.width > 0 && root.height > 0 ? root.picture : ""
}
