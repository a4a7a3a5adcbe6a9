pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.RsInOutWard

// The products of a goods receipt: groups, search and a grid of tiles page by page. A tracked
// product opens the line editor, an untracked one the add-stock sheet. On tablets the form stands
// at the right (7 : 3); on phones a bar opens it once a line is chosen.
BaseView {
    id: root
    objectName: "selectProductImportWarehousePage"
    readonly property CreateImportWarehouseCtrl ctrl: root.controller as CreateImportWarehouseCtrl

    function money(value: real): string {
        return CurrencyUtils.formatCurrencyForeign(value) + qsTrId("bills_vnd");
    }

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: qsTrId("rsInoutward_importWarehouseLabel")
        // The actions stand in the bar itself: a component handed to it could not reach this page.
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            KMTAppBarIconButton {
                objectName: "importWarehouseSearchToggle"
                visible: !root.ctrl.tablet
                icon: root.ctrl.isShowSearch ? "clear" : "search"
                onTapped: root.ctrl.toggleSearch()
            }
            KMTAppBarIconButton {
                objectName: "importWarehouseAddProductPage"
                icon: "add"
                onTapped: root.ctrl.addProduct()
            }
        }
    }

    Row {
        anchors.fill: parent

        Row {
            width: root.ctrl.tablet ? parent.width * 0.7 : parent.width
            height: parent.height

            // Tablets: the groups as a list.
            ListView {
                id: groupList
                objectName: "importWarehouseGroups"
                visible: root.ctrl.tablet
                width: root.ctrl.tablet ? 200 : 0
                height: parent.height
                topMargin: 8
                leftMargin: 8
                model: root.ctrl.groups
                // White entries between dividers; the list's ends are rounded.
                delegate: Item {
                    id: groupEntry
                    required property var modelData
                    required property int index
                    readonly property bool selected: groupEntry.index === root.ctrl.groupIndex
                    readonly property bool first: groupEntry.index === 0
                    readonly property bool last: groupEntry.index === groupList.count - 1
                    objectName: "importWarehouseGroup_" + groupEntry.index
                    width: 192
                    height: 49
                    clip: true
                    Rectangle {
                        x: 0
                        y: groupEntry.first ? 0 : -8
                        width: parent.width
                        height: parent.height - 1 + (groupEntry.first ? 0 : 8) + (groupEntry.last ? 0 : 8)
                        radius: groupEntry.first || groupEntry.last ? 8 : 0
                        color: AppColors.white
                    }
                    Row {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.margins: 16
                        spacing: 4
                        ThemeText {
                            objectName: "importWarehouseGroupName_" + groupEntry.index
                            width: parent.width - arrow.width - 4
                            anchors.verticalCenter: parent.verticalCenter
                            text: groupEntry.modelData.name
                            color: groupEntry.selected ? AppColors.primary : AppColors.black
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                        }
                        KMTIcon {
                            id: arrow
                            objectName: "importWarehouseGroupArrow_" + groupEntry.index
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron_right"
                            size: AppDimens.fontSmall
                            color: groupEntry.selected ? AppColors.primary : AppColors.black
                        }
                    }
                    KMTDivider {
                        visible: !groupEntry.last
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.selectGroup(groupEntry.index)
                    }
                }
            }

            Column {
                width: parent.width - groupList.width
                height: parent.height

                ListSection {
                    id: section
                    width: parent.width
                    height: parent.height - continueBar.height
                    controller: root.ctrl
                    name: "importWarehouseProducts"
                    floating: [seeMore]
                    showSearch: root.ctrl.tablet || root.ctrl.isShowSearch
                    searchRadius: 20
                    searchSideMargin: root.ctrl.tablet ? 8 : 12
                    emptyText: "rsInoutward_errorAddPrice"
                    noResultText: "rsInoutward_errorAddPrice"
                    // Tiles at most 160 wide on tablets and 130 on phones, 5 apart and 5 in from
                    // the edges, as wide as 0.75 of their height.
                    maxCellWidth: root.ctrl.tablet ? 160 : 130
                    cellRatio: 0.75
                    spacing: 5
                    viewMargins: 5

                    // Phones: the groups as tabs, under the search field.
                    underSearch: ListView {
                        id: tabs
                        objectName: "importWarehouseTabs"
                        visible: !root.ctrl.tablet
                        width: parent.width
                        height: root.ctrl.tablet ? 0 : 44
                        orientation: ListView.Horizontal
                        model: root.ctrl.groups
                        delegate: Item {
                            id: tab
                            required property var modelData
                            required property int index
                            readonly property bool selected: tab.index === root.ctrl.groupIndex
                            objectName: "importWarehouseTab_" + tab.index
                            width: tabText.implicitWidth + 24
                            height: 44
                            ThemeText {
                                id: tabText
                                objectName: "importWarehouseTabName_" + tab.index
                                anchors.centerIn: parent
                                text: tab.modelData.name
                                color: tab.selected ? AppColors.primaryDark : AppColors.tabInactive
                                font.bold: tab.selected
                            }
                            Rectangle {
                                objectName: "importWarehouseTabIndicator_" + tab.index
                                visible: tab.selected
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                color: AppColors.primaryDark
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.ctrl.selectGroup(tab.index)
                            }
                        }
                    }

                    delegate: ImportProductTile {
                        width: section.tileWidth
                        height: section.tileHeight
                        tablet: root.ctrl.tablet
                        onTapped: index => root.ctrl.openProduct(index)
                    }
                }

                // Phones: the way to the form once a line is chosen, 12 from the edges.
                Item {
                    id: continueBar
                    visible: !root.ctrl.tablet && root.ctrl.selectedCount > 0
                    width: parent.width
                    height: visible ? 64 : 0
                    Rectangle {
                        objectName: "importWarehouseContinue"
                        x: 12
                        y: 12
                        width: parent.width - 24
                        height: 40
                        radius: 8
                        color: AppColors.primary
                        Row {
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            // The cart with the number of chosen lines in its badge.
                            Item {
                                objectName: "importWarehouseContinueCart"
                                width: 32
                                height: 32
                                KMTIcon {
                                    anchors.centerIn: parent
                                    name: "shopping_cart"
                                    size: 24
                                    color: AppColors.white
                                }
                                Rectangle {
                                    objectName: "importWarehouseContinueBadge"
                                    anchors.right: parent.right
                                    anchors.top: parent.top
                                    width: Math.max(height, countText.implicitWidth + 6)
                                    height: countText.implicitHeight + 2
                                    radius: height / 2
                                    color: AppColors.failure
                                    ThemeText {
                                        id: countText
                                        objectName: "importWarehouseContinueCount"
                                        anchors.centerIn: parent
                                        text: root.ctrl.selectedCount
                                        font.pixelSize: AppDimens.fontSize10
                                        color: AppColors.white
                                    }
                                }
                            }
                            ThemeText {
                                objectName: "importWarehouseContinueAmount"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.money(root.ctrl.totalAmount)
                                color: AppColors.white
                            }
                        }
                        ThemeText {
                            objectName: "importWarehouseContinueLabel"
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("rsInoutward_configContinue")
                            color: AppColors.white
                            font.bold: true
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.ctrl.openForm()
                        }
                    }
                }
            }
        }

        // Tablets: the form beside the products.
        Rectangle {
            visible: root.ctrl.tablet
            width: root.ctrl.tablet ? parent.width * 0.3 : 0
            height: parent.height
            radius: 12
            color: AppColors.white
            ImportWarehouseForm {
                anchors.fill: parent
                anchors.margins: 12
                ctrl: root.ctrl
            }
        }
    }

    // Desktops: a way to the end of the products without touch scrolling.
    KMTViewMorePage {
        id: seeMore
        objectName: "importWarehouseSeeMore"
        anchors.right: parent.right
        anchors.rightMargin: root.width / 3.5
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12 + continueBar.height
        scrollTarget: section.view
        isShow: section.count > 0
    }

    ImportWarehouseSheet {
        ctrl: root.ctrl
        host: root.ctrl.tablet || !root.ctrl.formPageOpen
    }
}
