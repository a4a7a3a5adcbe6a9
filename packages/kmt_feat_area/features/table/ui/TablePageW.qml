import QtQuick
import Kmt.Feat.Area

// The floor on tablets and desktops: the area strip as a column on the left.
TablePage {
    tablet: true
}
