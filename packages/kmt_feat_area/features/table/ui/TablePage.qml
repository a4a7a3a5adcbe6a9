pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// The floor: the counts of empty and used tables, the area strip (across the top on phones, a
// column on the left on tablets), one block of tables per area with an add tile, and edit mode.
// The sheets and the bills dialog are TableSheets. Shared by both layouts (`tablet`).
BaseView {
    id: root
    objectName: "tablePage"
    readonly property TableCtrl ctrl: root.controller as TableCtrl
    property bool tablet: false

    function leave() {
        if (root.ctrl.back())
            root.backRequested();
    }

    background: Rectangle {
        color: AppColors.background
    }

    // Edit mode changes the floor in place, with no sheet or page to hold the window's presses:
    // the bar's add button comes under the edit button, and the tables turn into their edit
    // buttons.
    Connections {
        target: root.ctrl
        function onIsEditModeChanged() {
            TapGuard.holdPresses();
        }
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.isEditMode ? "table_tableSetting" : "table_labelManageTable"
        pressedAction: () => {
            if (TapGuard.tryTap("tableBack"))
                root.leave();
        }

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.ctrl.floorEditable
            KMTAppBarIconButton {
                objectName: "tableAddArea"
                icon: "add"
                onTapped: root.ctrl.addArea()
            }
            KMTAppBarIconButton {
                objectName: "tableEditMode"
                visible: !root.ctrl.isEditMode
                icon: "edit"
                onTapped: root.ctrl.enterEditMode()
            }
        }
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.leave();
        return true;
    }

    // While a table's bill loads the floor lies under the loading overlay, which takes the taps:
    // a table tapped meanwhile would act on a floor that is no longer the one shown.
    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl
        phoneLayout: !root.tablet

        Row {
            anchors.fill: parent

            // Tablets: the strip as a column on the left.
            Item {
                visible: root.tablet
                width: root.tablet ? 200 : 0
                height: parent.height
                AreaStrip {
                    anchors.fill: parent
                    anchors.topMargin: 12
                    ctrl: root.ctrl
                    vertical: true
                }
            }
            KMTVerticalDivider {
                visible: root.tablet
                height: parent.height
            }

            Item {
                width: parent.width - (root.tablet ? 201 : 0)
                height: parent.height

                KMTShimmerLoading {
                    anchors.fill: parent
                    visible: root.ctrl.isLoading
                }

                Flickable {
                    id: floor
                    objectName: "tableFloor"
                    anchors.fill: parent
                    visible: !root.ctrl.isLoading
                    clip: true
                    contentHeight: floorColumn.implicitHeight + 16

                    Column {
                        id: floorColumn
                        x: 8
                        y: 8
                        width: floor.width - 16
                        spacing: 12

                        CountsCard {
                            visible: !root.ctrl.isEditMode
                            width: parent.width
                            ctrl: root.ctrl
                        }

                        // Phones: the strip and the area menu above the blocks.
                        Item {
                            visible: !root.tablet
                            width: parent.width
                            height: root.tablet ? 0 : 40 + (root.ctrl.isEditMode ? 12 : 0)
                            AreaStrip {
                                anchors.left: parent.left
                                anchors.right: menuButton.left
                                anchors.bottom: parent.bottom
                                height: 40
                                ctrl: root.ctrl
                                vertical: false
                            }
                            KMTButtonIcon {
                                id: menuButton
                                objectName: "tableAreaMenu"
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 4
                                visible: root.ctrl.floorEditable
                                width: visible ? 32 : 0
                                height: 32
                                radius: 4
                                padding: 4
                                sizeIcon: 24
                                icon: "menu"
                                onTapped: root.ctrl.openFilter()
                            }
                        }

                        Repeater {
                            model: root.ctrl.areas
                            delegate: AreaBlock {
                                width: floorColumn.width
                                ctrl: root.ctrl
                                tablet: root.tablet
                            }
                        }
                    }
                }

                // The pulls of every list, and the floor fills its view as they do: while its tables
                // do not fill it (twenty to an area on a tall screen, or one short area chosen) it
                // asks the bigger floor until one brings nothing new.
                ListPaging {
                    list: floor
                    controller: root.ctrl
                }
            }
        }
    }

    TableSheets {
        ctrl: root.ctrl
        tablet: root.tablet
    }
}
