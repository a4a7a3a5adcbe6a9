import QtQuick
import Kmt.Feat.Report

// The home chart block, tablet layout: bills, then revenue beside invoices.
HomeChartWidget {
    tablet: true
}
