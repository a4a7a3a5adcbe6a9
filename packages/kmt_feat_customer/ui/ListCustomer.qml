pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Customer

// The customer rows of the list controller, with the search row and the add button above them:
// one card per customer (badge by type, name, phone and tax code, address, chevron), or the
// not-found text when there is none. On desktops "see more" under rows scrolls to the end.
Item {
    id: root
    objectName: "listCustomer"

    required property CustomerCtrl ctrl

    function typeIcon(type: int): string {
        switch (type) {
        case 1:
            return "person";
        case 2:
            return "groups";
        case 3:
            return "person_add";
        default:
            return "done_all";
        }
    }

    ListSection {
        id: section
        anchors.fill: parent
        controller: root.ctrl
        name: "customer"
        floating: [seeMore]
        searchHint: "customer_hintSearch"
        emptyText: "customerDetail_notFoundInfor"
        noResultText: "customerDetail_notFoundInfor"
        showAdd: true
        spacing: 8
        onAddClicked: root.ctrl.createCustomer()

        delegate: Rectangle {
            id: card
            required property int index
            required property string name
            required property string phoneNumber
            required property string taxCode
            required property string address
            required property int type

            objectName: "customerRow_" + card.index
            width: ListView.view.width
            height: lines.implicitHeight + 20
            radius: 8
            color: AppColors.white

            Rectangle {
                id: badge
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 20
                color: AppColors.background
                KMTIcon {
                    anchors.centerIn: parent
                    name: root.typeIcon(card.type)
                    color: AppColors.primary
                    size: AppDimens.fontBiggest
                }
            }
            Column {
                id: lines
                anchors.left: badge.right
                anchors.right: chevron.left
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 10
                anchors.rightMargin: 6
                spacing: 4
                ThemeText {
                    objectName: "customerRowName_" + card.index
                    width: parent.width
                    text: card.name
                    color: AppColors.textPrimary
                    textStyle: Theme.TitleMedium
                    elide: Text.ElideRight
                }
                ThemeText {
                    objectName: "customerRowPhone_" + card.index
                    width: parent.width
                    visible: card.phoneNumber !== ""
                    text: AppTranslation.text("customer_rowPhone", {
                        phone: card.phoneNumber
                    }) + (card.taxCode !== "" ? AppTranslation.text("customer_rowTaxCode", {
                        taxCode: card.taxCode
                    }) : "")
                    color: AppColors.textSecondary
                    textStyle: Theme.BodySmall
                    elide: Text.ElideRight
                }
                // The address on one line: a text too wide shrinks down to size 12, then is cut.
                Row {
                    objectName: "customerRowAddress_" + card.index
                    width: parent.width
                    visible: card.address !== ""
                    KMTIcon {
                        id: house
                        name: "home"
                        size: AppDimens.fontMedium
                    }
                    ThemeText {
                        objectName: "customerRowAddressText_" + card.index
                        width: parent.width - house.width
                        text: card.address
                        textStyle: Theme.BodyMedium
                        color: AppColors.textPrimary
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: AppDimens.fontSmallest
                        elide: Text.ElideRight
                    }
                }
            }
            KMTIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: AppDimens.fontBiggest
            }
            // On tablets the customer fills the pane beside the list: a second click loaded her
            // again.
            GuardedTapArea {
                tapId: card.objectName
                anchors.fill: parent
                onTapped: root.ctrl.onFuncItemCustomer(card.index)
            }
        }
    }

    KMTViewMorePage {
        id: seeMore
        objectName: "customerSeeMore"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        scrollTarget: section.listView
        isShow: section.count > 0
    }
}
