pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Report

// The best-seller card of tablets: the title with the order choice and the ranked list (a spinner
// while loading, "label_dataEmpty" without rows).
Item {
    id: root

    required property ProductHotSalesController controller

    ReportCardTitle {
        id: title
        objectName: "hotSalesTitle"
        width: parent.width
        title: qsTrId("report_product_hot_sales_stats_title")
        hint: "report_statistics_by"
        items: root.controller.typeNames
        chosen: root.controller.type
        extraRightPadding: 20
        dropDownFlex: 3
        onChose: index => root.controller.setType(index)
    }

    LoadingCircleView {
        controller: root.controller
        anchors.top: title.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width

        Text {
            objectName: "hotSalesEmpty"
            visible: !root.controller.hasData
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            text: qsTrId("label_dataEmpty")
            font.pixelSize: AppDimens.fontMedium
            color: AppColors.textSecondary
        }
        ListView {
            objectName: "hotSalesList"
            visible: root.controller.hasData
            anchors.fill: parent
            clip: true
            model: root.controller.rows
            delegate: Column {
                id: seller
                required property var modelData
                required property int index
                width: ListView.view.width
                ReportSimpleProductItem {
                    objectName: "hotSalesItem_" + seller.index
                    width: parent.width
                    index: seller.index
                    imageUrl: seller.modelData.image
                    name: seller.modelData.name
                    subtitle: seller.modelData.unit
                    amount: seller.modelData.amountShort
                    quantity: seller.modelData.quantity
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: AppColors.chipColorTheme
                }
            }
        }
    }
}
