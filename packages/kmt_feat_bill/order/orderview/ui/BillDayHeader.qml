import QtQuick
import Kmt.Core

// The header of one day of the bill list: the day written dd/MM/yyyy ("--/--/----" over the bills
// without a bill date) and the count of its bills loaded so far, on a light grey strip.
Rectangle {
    id: root

    // The day as "yyyy-MM-dd"; empty for rows without a bill date.
    required property string day
    required property int count
    readonly property date date: Date.fromLocaleString(Qt.locale(), root.day, "yyyy-MM-dd")

    objectName: "dayHeader_" + root.day
    height: 32
    color: AppColors.lightGrey

    ThemeText {
        objectName: "dayHeaderDate"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        // Bills without a bill date: the day no one knows, as a date box without a date reads.
        text: root.day === "" ? "--/--/----" : Qt.formatDate(root.date, "dd/MM/yyyy")
        color: AppColors.highlightText
        textStyle: Theme.TitleSmall
    }
    ThemeText {
        objectName: "dayHeaderCount"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "(" + root.count + ")"
        color: AppColors.highlightText
        textStyle: Theme.TitleSmall
    }
}
