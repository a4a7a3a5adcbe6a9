import Kmt.Feat.Report

// The report page on tablets and desktops.
ReportPage {
    tablet: true
}
