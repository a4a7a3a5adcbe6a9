import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Gallery

// Every shared control once, in the layout the page gives.
Flickable {
    id: root

    required property GalleryCtrl ctrl
    property bool tablet: false

    contentHeight: column.height + 32
    clip: true

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        KMTBackgroundAppBar {
            objectName: "galleryAppBar"
            width: parent.width
            title: "label_menu"
        }
        Row {
            width: parent.width
            spacing: 8
            KMTElevatedButton {
                objectName: "galleryOpenVat"
                width: (parent.width - 16) / 3
                title: "label_selectVAT"
                onPressed: vatSheet.open()
            }
            KMTElevatedButton {
                objectName: "galleryOpenSheet"
                width: (parent.width - 16) / 3
                title: "label_menu"
                onPressed: menuSheet.open()
            }
            KMTElevatedButton {
                objectName: "galleryOpenDate"
                width: (parent.width - 16) / 3
                title: "label_notification"
                onPressed: datePicker.open()
            }
        }
        KMTNoInternet {
            id: noInternet
            objectName: "galleryNoInternet"
            width: parent.width
            height: noInternet.banner.height + 24

            Text {
                text: root.ctrl.lastEvent
                font: Theme.bodyMedium
                color: AppColors.textPrimary
            }
        }
        Row {
            spacing: 8
            width: parent.width

            KMTElevatedButton {
                objectName: "galleryElevated"
                width: (parent.width - 16) / 3
                title: "label_confirm"
                onPressed: root.ctrl.lastEvent = "elevated"
            }
            KMTElevatedButton {
                objectName: "galleryLoading"
                width: (parent.width - 16) / 3
                title: "label_confirm"
                isLoading: true
            }
            KMTButtonBorder {
                objectName: "galleryBorder"
                width: (parent.width - 16) / 3
                height: 40
                title: "label_cancel"
                onPressed: root.ctrl.lastEvent = "border"
            }
        }
        KMTBackConfirmButton {
            objectName: "galleryBackConfirm"
            width: parent.width
            onApplied: root.ctrl.lastEvent = "apply"
        }
        Row {
            spacing: 8
            KMTFilterButton {
                objectName: "galleryFilterOn"
                title: "label_menu"
                isSelected: true
            }
            KMTFilterButton {
                objectName: "galleryFilterOff"
                title: "label_skip"
            }
        }
        KMTMultiButton {
            objectName: "galleryMultiButton"
            width: parent.width
            title: "home_createBill"
            secondTitle: "label_cancel"
            isShowSecond: true
            isShowMore: true
            tablet: root.tablet
            moreItems: Component {
                KMTItemBottomSheet {
                    title: "label_confirm"
                }
            }
        }
        Row {
            spacing: 12
            KMTImageProduct {
                objectName: "galleryProduct"
                width: 70
                height: 70
                isShowBorder: true
            }
            KMTImageNetwork {
                objectName: "galleryNetwork"
                width: 50
                height: 50
                url: ""
                errorView: Component {
                    Rectangle {
                        color: AppColors.lightGrey
                    }
                }
            }
            KMTText {
                anchors.verticalCenter: parent.verticalCenter
                source: "label_hintSearch"
            }
            KMTMoney {
                anchors.verticalCenter: parent.verticalCenter
                amount: 125000
                isMinus: true
            }
        }
        KMTCardBase {
            width: parent.width
            height: lines.height

            Column {
                id: lines
                width: parent.width

                KMTMultiInforLine {
                    objectName: "galleryMoneyLine"
                    width: parent.width
                    title: "label_confirm"
                    value: 125000
                    isMoney: true
                    isMinus: true
                    isPrimary: true
                }
                KMTMultiInforLine {
                    objectName: "galleryTextLine"
                    width: parent.width
                    title: "label_menu"
                    value: "10%"
                    isShowIcon: true
                    isSuccess: true
                }
            }
        }
        KMTCardBase {
            width: parent.width
            height: utilities.height

            Column {
                id: utilities
                width: parent.width

                KMTItemLine {
                    objectName: "galleryItemLine"
                    width: parent.width
                    title: qsTrId("label_menu")
                    onTapped: root.ctrl.lastEvent = "itemLine"
                }
                KMTDivider {
                    width: parent.width
                }
                KMTItemSwitch {
                    id: gallerySwitch
                    objectName: "galleryItemSwitch"
                    width: parent.width - 16
                    x: 8
                    label: "label_notification"
                    onToggled: value => gallerySwitch.value = value
                }
                Row {
                    spacing: 8
                    KMTRadioButton {
                        objectName: "galleryRadioOn"
                        title: "label_confirm"
                        selected: true
                    }
                    KMTRadioButton {
                        objectName: "galleryRadioOff"
                        title: "label_cancel"
                    }
                    KMTTax {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "10%"
                    }
                    KMTIconButton {
                        objectName: "galleryIconButton"
                        iconSource: "qrc:/Kmt/SharedDep/resources/icons/products.svg"
                        onActivated: root.ctrl.lastEvent = "icon"
                    }
                    KMTSquareIconButton {
                        objectName: "gallerySquare"
                        onClicked: root.ctrl.lastEvent = "square"
                    }
                }
                KMTButtonWithIcon {
                    objectName: "galleryButtonWithIcon"
                    width: parent.width
                    title: "home_createBill"
                    onPressed: root.ctrl.lastEvent = "withIcon"
                }
                KMTListEmpty {
                    width: parent.width
                    key: "label_hintSearch"
                }
            }
        }
        KMTBuildSearch {
            objectName: "gallerySearch"
            width: parent.width
            borderColor: AppColors.primary
            onSearch: root.ctrl.lastEvent = "search"
        }
        KMTDropdown {
            objectName: "galleryDropdown"
            width: parent.width
            color: AppColors.lightGrey
            hint: "customerDetail_selectTypeCustomer"
            items: [{ value: 1, text: qsTrId("customer_all") }, { value: 2, text: qsTrId("customer_addCustomer") }]
            value: root.ctrl.dropdownValue
            onPicked: value => root.ctrl.dropdownValue = value
        }
        KMTChipGroup {
            objectName: "galleryChips"
            width: parent.width
            tablet: root.tablet
            caption: "label_menu"
            chips: [{ label: qsTrId("bills_today") }, { label: qsTrId("bills_thisWeek") }, { label: qsTrId("bills_thisMonth") }]
            onChosen: chip => root.ctrl.lastEvent = chip.label
        }
        KMTButtonDateOption {
            objectName: "galleryDate"
            caption: "label_notification"
            date: ""
            onPressedDate: datePicker.open()
        }
        KMTViewMorePage {
            objectName: "galleryViewMore"
            isShow: true
            scrollTarget: root
        }
        KMTCardBase {
            objectName: "galleryBuilders"
            width: parent.width
            height: builders.height + 16
            getShadow: false
            colorBorder: AppColors.divider

            Column {
                id: builders
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 8

                Row {
                    spacing: 12
                    height: 50
                    KMTLogo {
                        objectName: "galleryLogo"
                        anchors.verticalCenter: parent.verticalCenter
                        logoHeight: 40
                    }
                    KMTVerticalDivider {
                        height: parent.height
                    }
                    KMTButtonIcon {
                        objectName: "galleryButtonIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "print"
                        onTapped: root.ctrl.lastEvent = "buttonIcon"
                    }
                    KMTImageNetwork {
                        objectName: "galleryNetworkImage"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 50
                        height: 50
                        radius: 12
                        url: "qrc:/Kmt/Assets/resources/images/background/bg_win.svg"
                    }
                    KMTQrCode {
                        objectName: "galleryQrCode"
                        width: 50
                        height: 50
                        text: "https://tallyra.vn"
                    }
                }
                KMTIconBeforeText {
                    objectName: "galleryIconBeforeText"
                    width: parent.width
                    icon: "location_on"
                    iconPadding: 2
                    text: root.ctrl.lastEvent
                    wrapMode: Text.Wrap
                }
                KMTFullDivider {}
                KMTSearchEmpty {
                    objectName: "gallerySearchEmpty"
                    width: parent.width
                    text: qsTrId("label_hintSearch")
                }
                KMTInputQuantity {
                    objectName: "galleryQuantity"
                    controller: TextEditingController {
                        text: "1"
                    }
                }
                KMTListAndBtn {
                    width: parent.width
                    height: 160
                    KMTShimmerLoading {
                        objectName: "galleryShimmer"
                        anchors.fill: parent
                    }
                }
                KMTRefresherFooter {
                    width: parent.width
                    loading: true
                }
                KMTSafeArea {
                    width: parent.width
                    height: 60
                    color: AppColors.lightGrey
                    KMTMultiButton {
                        objectName: "galleryMultiButton"
                        width: parent.width
                        title: "home_createBill"
                        isShowSecond: true
                        secondTitle: "label_cancel"
                        isShowMore: true
                        tablet: root.tablet
                        moreItems: Component {
                            KMTItemBottomSheet {
                                title: "label_menu"
                            }
                        }
                        onPressed: root.ctrl.lastEvent = "multi"
                    }
                }
            }
        }
    }

    KMTBottomSheetVAT {
        id: vatSheet
        objectName: "galleryVatSheet"
        tablet: root.tablet
        vatRate: root.ctrl.vatRate
        onSelected: rate => root.ctrl.vatRate = rate
    }
    KMTBottomSheet {
        id: menuSheet
        objectName: "galleryMenuSheet"
        tablet: root.tablet
        title: "label_menu"
        isMiniSize: true
        isFitContent: true

        Column {
            width: parent.width
            KMTItemBottomSheet {
                objectName: "galleryMenuItem"
                title: "home_createBill"
                sheet: menuSheet
                onTapped: root.ctrl.lastEvent = "menu"
            }
        }
    }
    KMTDatePicker {
        id: datePicker
        objectName: "galleryDatePicker"
        onPicked: day => root.ctrl.lastEvent = day.toISOString()
    }
}
