import QtQuick
import Tallyra.App

// The Home tab, tablet layout: the same page with the tablet's proportions.
HomePage {
    tablet: true
}
