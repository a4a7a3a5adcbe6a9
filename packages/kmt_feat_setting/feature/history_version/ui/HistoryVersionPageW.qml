import QtQuick
import Kmt.Feat.Setting

HistoryVersionPage {
    objectName: "historyVersionPageW"
    tablet: true
}
