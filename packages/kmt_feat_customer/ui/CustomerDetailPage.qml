pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Customer

// The customer form: general information and card information in tabs (one tab for a supplier),
// the save button and, on phones, cancel; the menu of an existing customer holds the changes of the
// loyalty account and the delete; the third tab holds the card history.
// The customer form as a phone page of its own, and the right-hand pane of the tablet customer page.
BaseView {
    id: root
    objectName: "customerDetailPage"
    readonly property CustomerDetailCtrl ctrl: root.controller as CustomerDetailCtrl
    property bool tablet: false
    readonly property bool placeholder: root.tablet && root.ctrl.showPlaceholder

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.title
        backButton: !root.tablet
        RoundButton {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            objectName: "customerMenu"
            visible: root.ctrl.isEdit && !root.placeholder
            width: 36
            height: 36
            flat: true
            contentItem: KMTIcon {
                name: "more_vert"
                color: AppColors.white
                size: AppDimens.fontBiggest
            }
            onClicked: menuSheet.open()
        }
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.cancel();
        return true;
    }

    Connections {
        target: root.ctrl
        function onFormErrorsChanged() {
            nameField.input.errorText = root.ctrl.errorOf("name");
            phoneField.input.errorText = root.ctrl.errorOf("phone");
            emailField.input.errorText = root.ctrl.errorOf("email");
            idNumberField.input.errorText = root.ctrl.errorOf("idNumber");
            taxCodeField.input.errorText = root.ctrl.errorOf("taxCode");
            cardCodeField.input.errorText = root.ctrl.errorOf("cardCode");
            pointField.input.errorText = root.ctrl.errorOf("point");
        }
    }

    component FormCard: Rectangle {
        default property alias content: column.data
        width: parent ? parent.width : 0
        height: column.implicitHeight + 24
        radius: 8
        color: AppColors.white
        Column {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12
        }
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        ThemeText {
            objectName: "customerPlaceholder"
            anchors.centerIn: parent
            visible: root.placeholder
            text: qsTrId("customer_viewDetailCustomer")
            textStyle: Theme.BodyLarge
        }

        ColumnLayout {
            anchors.fill: parent
            visible: !root.placeholder
            spacing: 0

            TabBar {
                id: tabs
                // The shown tabs share the bar's width equally, so each title reads whole.
                readonly property int shown: root.ctrl.numberOfTab
                // The layout's width: the bar's own width follows its tabs.
                readonly property real tabWidth: (tabs.parent.width - (tabs.shown - 1) * tabs.spacing) / Math.max(1, tabs.shown)
                objectName: "customerDetailTabs"
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                visible: !root.ctrl.isSupplier
                background: Rectangle {
                    color: AppColors.white
                }
                TabButton {
                    objectName: "customerTabGeneral"
                    width: tabs.tabWidth
                    leftPadding: 4
                    rightPadding: 4
                    text: qsTrId("customerDetail_generalInfor")
                    font: Theme.titleSmall
                }
                TabButton {
                    id: cardTab
                    objectName: "customerTabCard"
                    visible: root.ctrl.numberOfTab >= 2
                    width: cardTab.visible ? tabs.tabWidth : 0
                    leftPadding: 4
                    rightPadding: 4
                    text: qsTrId("customerDetail_moreInfor")
                    font: Theme.titleSmall
                }
                TabButton {
                    id: historyTab
                    objectName: "customerTabHistory"
                    visible: root.ctrl.numberOfTab >= 3
                    width: historyTab.visible ? tabs.tabWidth : 0
                    leftPadding: 4
                    rightPadding: 4
                    text: qsTrId("customerDetail_historyCard")
                    font: Theme.titleSmall
                }
            }

            StackLayout {
                objectName: "customerDetailPages"
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: Math.min(tabs.currentIndex, root.ctrl.numberOfTab - 1)

                Flickable {
                    objectName: "customerGeneralPage"
                    contentHeight: general.implicitHeight + 24
                    clip: true

                    Column {
                        id: general
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 12

                        FormCard {
                            KMTInputWithLabel {
                                id: nameField
                                objectName: "customerName"
                                width: parent.width
                                labelModel: KMTInputLabelModel {
                                    label: "customerDetail_nameCustomer"
                                    isValidate: true
                                }
                                textModel: KMTInputTextModel {
                                    textController: root.ctrl.nameInput
                                    hintText: "customerDetail_hintCusName"
                                    inputFormatters: 0
                                    nextNode: phoneField.input
                                }
                            }
                            ThemeText {
                                text: qsTrId("customerDetail_typeCustomer") + "<font color=\"" + AppColors.failure + "\"> *</font>"
                                textFormat: Text.StyledText
                                textStyle: Theme.TitleSmall
                            }
                            DropdownButtonCustom {
                                objectName: "customerType"
                                width: parent.width
                                items: root.ctrl.typeItems
                                value: root.ctrl.typeCustomer
                                hint: "customerDetail_selectTypeCustomer"
                                showUnderline: true
                                onPicked: value => root.ctrl.chooseType(value)
                            }
                            Item {
                                objectName: "customerBirthday"
                                width: parent.width
                                height: 40
                                ThemeText {
                                    anchors.left: parent.left
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTrId("customerDetail_birthday")
                                    textStyle: Theme.TitleSmall
                                }
                                Row {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 4
                                    ThemeText {
                                        objectName: "customerBirthdayValue"
                                        text: root.ctrl.birthdayText
                                        textStyle: Theme.BodyMedium
                                    }
                                    KMTIcon {
                                        name: "chevron_right"
                                        size: AppDimens.fontBiggest
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        birthdayPicker.initialDate = root.ctrl.birthdayStart();
                                        birthdayPicker.open();
                                    }
                                }
                            }
                            KMTDivider {
                                width: parent.width
                            }
                            Column {
                                objectName: "customerBalances"
                                width: parent.width
                                spacing: 6
                                visible: root.ctrl.isEdit && !root.ctrl.isSupplier
                                Item {
                                    width: parent.width
                                    height: moneyValue.implicitHeight
                                    ThemeText {
                                        text: qsTrId("customerDetail_moneyBalance")
                                        textStyle: Theme.BodyMedium
                                    }
                                    ThemeText {
                                        id: moneyValue
                                        objectName: "customerMoneyBalance"
                                        anchors.right: parent.right
                                        text: root.ctrl.moneyBalanceText
                                        textStyle: Theme.TitleSmall
                                    }
                                }
                                Item {
                                    width: parent.width
                                    height: pointValue.implicitHeight
                                    ThemeText {
                                        text: qsTrId("customerDetail_pointBalance")
                                        textStyle: Theme.BodyMedium
                                    }
                                    ThemeText {
                                        id: pointValue
                                        objectName: "customerPointBalance"
                                        anchors.right: parent.right
                                        text: root.ctrl.pointBalanceText
                                        textStyle: Theme.TitleSmall
                                    }
                                }
                            }
                        }

                        FormCard {
                            KMTInputWithLabel {
                                id: phoneField
                                objectName: "customerPhone"
                                width: parent.width
                                labelModel: KMTInputLabelModel {
                                    label: "customerDetail_phoneCustomer"
                                }
                                textModel: KMTInputTextModel {
                                    textController: root.ctrl.phoneInput
                                    hintText: "customerDetail_hintCusPhone"
                                    inputFormatters: 8
                                    maxLength: 14
                                    textInputType: Qt.ImhDialableCharactersOnly
                                    nextNode: addressField.input
                                }
                            }
                            KMTInputWithLabel {
                                id: addressField
                                objectName: "customerAddress"
                                width: parent.width
                                labelModel: KMTInputLabelModel {
                                    label: "customerDetail_addressCustomer"
                                }
                                textModel: KMTInputTextModel {
                                    textController: root.ctrl.addressInput
                                    hintText: "customerDetail_hintCusAddress"
                                    inputFormatters: 0
                                    nextNode: taxCodeField.input
                                }
                            }
                            Row {
                                width: parent.width
                                spacing: 8
                                KMTInputWithLabel {
                                    id: taxCodeField
                                    objectName: "customerTaxCode"
                                    width: parent.width - lookUp.width - 8
                                    labelModel: KMTInputLabelModel {
                                        label: "customerDetail_taxCodeCustomer"
                                    }
                                    textModel: KMTInputTextModel {
                                        textController: root.ctrl.taxCodeInput
                                        hintText: "customerDetail_hintCusTaxCode"
                                        inputFormatters: 2
                                        maxLength: 14
                                        textInputType: Qt.ImhDigitsOnly
                                        nextNode: idNumberField.input
                                    }
                                }
                                KMTElevatedButton {
                                    id: lookUp
                                    objectName: "customerLookUp"
                                    anchors.bottom: parent.bottom
                                    width: 140
                                    height: 44
                                    title: "customerDetail_getInforCustomer"
                                    glyph: "sync"
                                    // Grey until the tax code has its ten digits.
                                    color: root.ctrl.canLookUp ? AppColors.primary : AppColors.lightGrey
                                    textColor: root.ctrl.canLookUp ? AppColors.white : AppColors.textSecondary
                                    iconColor: lookUp.textColor
                                    isLoading: root.ctrl.isLoading
                                    onPressed: root.ctrl.getInforCustomer()
                                }
                            }
                            KMTInputWithLabel {
                                id: idNumberField
                                objectName: "customerIdNumber"
                                width: parent.width
                                labelModel: KMTInputLabelModel {
                                    label: "customerDetail_idNumberCustomer"
                                }
                                textModel: KMTInputTextModel {
                                    textController: root.ctrl.idNumberInput
                                    hintText: "customerDetail_hintCusCitizenID"
                                    inputFormatters: 7
                                    maxLength: 12
                                    textInputType: Qt.ImhDigitsOnly
                                    nextNode: emailField.input
                                }
                            }
                            KMTInputWithLabel {
                                id: emailField
                                objectName: "customerEmail"
                                width: parent.width
                                labelModel: KMTInputLabelModel {
                                    label: "customerDetail_emailCustomer"
                                }
                                textModel: KMTInputTextModel {
                                    textController: root.ctrl.emailInput
                                    hintText: "customerDetail_hintCusEmail"
                                    inputFormatters: 9
                                    textInputType: Qt.ImhEmailCharactersOnly
                                    nextNode: descriptionField.input
                                }
                            }
                            KMTInputWithLabel {
                                id: descriptionField
                                objectName: "customerDescription"
                                width: parent.width
                                labelModel: KMTInputLabelModel {
                                    label: "customerDetail_descCustomer"
                                }
                                textModel: KMTInputTextModel {
                                    textController: root.ctrl.descriptionInput
                                    hintText: "customerDetail_hintCusDescription"
                                    inputFormatters: 0
                                }
                            }
                        }
                    }
                }

                Flickable {
                    objectName: "customerCardPage"
                    contentHeight: cardCard.height + 24
                    clip: true

                    FormCard {
                        id: cardCard
                        x: 12
                        y: 12
                        width: parent.width - 24

                        ThemeText {
                            text: qsTrId("customerDetail_rankMembership")
                            textStyle: Theme.TitleSmall
                        }
                        ThemeText {
                            objectName: "customerCardName"
                            text: root.ctrl.cardName
                            textStyle: Theme.BodyMedium
                        }
                        KMTInputWithLabel {
                            id: cardCodeField
                            objectName: "customerCardCode"
                            width: parent.width
                            labelModel: KMTInputLabelModel {
                                label: "customerDetail_membershipCardCode"
                            }
                            textModel: KMTInputTextModel {
                                textController: root.ctrl.cardCodeInput
                                hintText: "customerDetail_hintMembershipCardCode"
                                inputFormatters: 1
                                textInputType: Qt.ImhDigitsOnly
                                // The locked points and balance take no typing: nothing follows then.
                                nextNode: root.ctrl.cardLocked ? null : pointField.input
                            }
                        }
                        KMTInputWithLabel {
                            id: pointField
                            objectName: "customerPoint"
                            width: parent.width
                            labelModel: KMTInputLabelModel {
                                label: "customerDetail_pointOfCus"
                            }
                            textModel: KMTInputTextModel {
                                textController: root.ctrl.pointInput
                                hintText: "customerDetail_hintPointOfCus"
                                inputFormatters: 4
                                readOnly: root.ctrl.cardLocked
                                textInputType: Qt.ImhDigitsOnly
                                nextNode: amountField.input
                            }
                        }
                        KMTInputWithLabel {
                            id: amountField
                            objectName: "customerAmount"
                            width: parent.width
                            labelModel: KMTInputLabelModel {
                                label: "customerDetail_amountOfCus"
                            }
                            textModel: KMTInputTextModel {
                                textController: root.ctrl.amountInput
                                hintText: "customerDetail_hintAmountOfCus"
                                inputFormatters: 4
                                readOnly: root.ctrl.cardLocked
                                textInputType: Qt.ImhDigitsOnly
                            }
                        }
                    }
                }

                // The card history of the shown customer, made when the tab is first shown; another
                // customer gets a history of its own from page 0.
                Item {
                    id: historyHolder
                    objectName: "customerHistoryPage"
                    Repeater {
                        model: tabs.currentIndex === 2 && root.ctrl.numberOfTab >= 3 && root.ctrl.customerId > 0 ? [root.ctrl.customerId] : []
                        delegate: TransactionHistory {
                            required property var modelData
                            width: historyHolder.width
                            height: historyHolder.height
                            controller: root.ctrl.historyFor(modelData)
                        }
                    }
                }
            }

            KMTMultiButton {
                objectName: "customerSave"
                Layout.fillWidth: true
                title: root.ctrl.isEdit ? "customerDetail_update" : "customerDetail_add"
                secondTitle: "customerDetail_cancel"
                isShowSecond: !root.tablet
                tablet: root.tablet
                enabled: !root.ctrl.saving && !root.ctrl.picking
                onPressed: root.ctrl.importCustomer()
                onSecondPressed: root.ctrl.cancel()
            }
        }
    }

    KMTDatePicker {
        id: birthdayPicker
        objectName: "customerBirthdayPicker"
        minDate: new Date(1900, 0, 1)
        maxDate: new Date()
        onPicked: day => root.ctrl.pickBirthDay(day)
    }

    KMTBottomSheet {
        id: menuSheet
        objectName: "customerMenuSheet"
        title: "label_menu"
        tablet: root.tablet
        isMiniSize: true
        miniSizeHeight: 300

        ListButtonMore {
            width: parent.width
            ctrl: root.ctrl
            onActionPicked: sheet => {
                amountPointSheet.ctrl = sheet;
                amountPointSheet.open();
            }
            onDeletePicked: {
                menuSheet.done(null);
                root.ctrl.deleteCustomer();
            }
        }
    }

    BottomSheetAmountPoint {
        id: amountPointSheet
        tablet: root.tablet
        onFinished: result => {
            // A saved change also closes the menu.
            if (result)
                menuSheet.done(null);
        }
        onClosed: {
            amountPointSheet.ctrl = null;
            root.ctrl.closeChangePoint();
        }
    }
}
