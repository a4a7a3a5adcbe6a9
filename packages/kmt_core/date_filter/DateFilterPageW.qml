import QtQuick
import Kmt.Core

// The date-filter sheet, tablet layout: three chips a row.
DateFilterPage {
    tablet: true
}
