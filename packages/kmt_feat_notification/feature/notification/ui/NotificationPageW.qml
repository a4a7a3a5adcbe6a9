import QtQuick
import Kmt.Feat.Notification

// The tablet and desktop layout: the list in the middle third of the width.
NotificationPage {
    tablet: true
}
