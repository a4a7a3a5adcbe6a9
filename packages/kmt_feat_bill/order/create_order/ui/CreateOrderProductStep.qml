pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The product step: the search field (phones, when shown), the group strip (phones), the grid
// with pull-to-refresh and load-more, and the phone's cart button.
Item {
    id: root
    required property CreateOrderCtrlImp ctrl
    property bool tablet: false

    Column {
        id: top
        width: parent.width
        KMTBuildSearch {
            id: searchField
            objectName: "orderSearch"
            visible: root.ctrl.isShowSearch && !root.tablet
            width: parent.width
            hintText: "order_hintSearch"
            // Online the search waits for a pause in typing; offline it searches the stored
            // products at every change.
            isOnline: !root.ctrl.isOffline
            held: root.ctrl.searchText
            onSearch: root.ctrl.search(searchField.text)
        }
        // Hidden, the search is emptied: shown again, the field holds no old word.
        Connections {
            target: root.ctrl
            function onSearchReset() {
                searchField.sync();
            }
        }
        Row {
            visible: !root.tablet && root.ctrl.listCategory.length > 0 && root.ctrl.displayActive("DM/BH")
            width: parent.width
            height: visible ? 44 : 0
            CategoryStrip {
                width: parent.width - groupPicker.width
                height: parent.height
                ctrl: root.ctrl
                tablet: false
            }
            // The phone's picker of every group, searchable and paged.
            KMTIcon {
                id: groupPicker
                objectName: "orderGroupPicker"
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                name: "tune"
                color: AppColors.primary
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.ctrl.openCategoryPicker()
                }
            }
        }
    }

    GridView {
        id: grid
        objectName: "productGrid"
        anchors.top: top.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: cartButton.visible ? cartButton.top : parent.bottom
        clip: true
        readonly property int columns: Math.max(2, Math.ceil(width / (root.tablet ? 160 : 130)))
        cellWidth: width / columns
        cellHeight: cellWidth / 0.75
        // Room under the last tiles for the floating "Xem thêm", which covered the last tile's
        // price and stock once the grid was at its end.
        bottomMargin: seeMoreRoom.room
        model: root.ctrl.gridModel
        delegate: Item {
            id: cell
            required property int index
            required property string productName
            required property double salePrice
            required property var unitId
            required property var unit
            required property bool isSelected
            required property bool haveTopping
            required property double quantity
            required property double totalQuantity
            required property bool inventoryTracking
            required property double inventoryCount
            required property bool isAddProduct
            required property string imageUrl
            width: grid.cellWidth
            height: grid.cellHeight
            ProductTile {
                anchors.fill: parent
                anchors.margins: 4
                ctrl: root.ctrl
                index: cell.index
                productName: cell.productName
                salePrice: cell.salePrice
                unitId: cell.unitId
                unit: cell.unit
                isSelected: cell.isSelected
                haveTopping: cell.haveTopping
                quantity: cell.quantity
                totalQuantity: cell.totalQuantity
                inventoryTracking: cell.inventoryTracking
                inventoryCount: cell.inventoryCount
                isAddProduct: cell.isAddProduct
                imageUrl: cell.imageUrl
            }
        }
        onAtYEndChanged: {
            if (atYEnd && count > 0)
                root.ctrl.loadMore();
        }
        onDragEnded: {
            if (contentY < -root.ctrl.pullDistance)
                root.ctrl.refresh();
        }
    }

    // "See more" over the grid on desktop systems: scrolls the grid to its end. It stands a third
    // of the screen in from the right: on tablets at the grid's right edge, beside the order panel.
    EndRoom {
        id: seeMoreRoom
        view: grid
        over: [seeMore]
    }

    KMTViewMorePage {
        id: seeMore
        objectName: "orderSeeMore"
        anchors.right: parent.right
        anchors.rightMargin: root.tablet ? 12 : root.width / 3
        anchors.bottom: grid.bottom
        anchors.bottomMargin: 12
        scrollTarget: grid
        // Products to scroll through, not the add tile alone.
        isShow: grid.count > (root.ctrl.isOffline ? 0 : 1)
    }

    Rectangle {
        id: cartButton
        objectName: "orderCartButton"
        visible: !root.tablet && root.ctrl.countProductSelected !== 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: visible ? 52 : 0
        color: AppColors.primary
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Item {
                width: 32
                height: 32
                KMTIcon {
                    anchors.centerIn: parent
                    name: "shopping_cart"
                    size: AppDimens.fontBiggest
                    color: AppColors.white
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    width: badge.implicitWidth + 6
                    height: badge.implicitHeight + 2
                    radius: height / 2
                    color: AppColors.failure
                    ThemeText {
                        id: badge
                        objectName: "orderCartCount"
                        anchors.centerIn: parent
                        text: root.ctrl.countProductSelected >= 100 ? "99+" : String(root.ctrl.countProductSelected)
                        font.pixelSize: AppDimens.fontSize10
                        color: AppColors.white
                    }
                }
            }
            ThemeText {
                objectName: "orderCartAmount"
                anchors.verticalCenter: parent.verticalCenter
                text: CurrencyUtils.formatCurrencyForeign(root.ctrl.amountProductSelected) + qsTrId("order_vnd")
                color: AppColors.white
            }
        }
        ThemeText {
            objectName: "orderCartContinue"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("order_configContinue")
            font.bold: true
            color: AppColors.white
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.ctrl.goToOrder()
        }
    }

    // The VAT rate of a product whose rate is typed at the sale.
    UpdateText {
        ctrl: root.ctrl
        tablet: root.tablet
    }
}
