pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// "Chọn đơn vị tính": the company's units as radio rows (the chosen one tapped again clears the
// choice), a search over them, a square button that creates a unit, and "Xong". The product
// editor's base unit and the conversion-unit editor both use it; each decides what "Xong" does.
KMTBottomSheet {
    id: sheet

    // {id, name} rows, the pending choice's id (undefined: none).
    property var rows: []
    property var selectedId: undefined

    signal searched(string text)
    signal picked(var id, int index)
    signal addRequested
    signal confirmed

    objectName: "unitPickerSheet"
    title: "productDetail_selectProductUnit"

    Item {
        width: parent.width
        height: parent.height

        Row {
            id: searchRow
            width: parent.width
            height: 44
            spacing: 8

            KMTBuildSearch {
                id: search
                objectName: "unitPickerSearch"
                width: parent.width - 52
                height: parent.height
                onSearch: sheet.searched(search.text)
            }
            RoundButton {
                objectName: "unitPickerAdd"
                width: 44
                height: 44
                radius: 6
                contentItem: KMTIcon {
                    name: "add"
                    color: AppColors.white
                }
                background: Rectangle {
                    radius: 6
                    color: AppColors.primary
                }
                onClicked: sheet.addRequested()
            }
        }

        ListView {
            id: list
            objectName: "unitPickerList"
            anchors.top: searchRow.bottom
            anchors.topMargin: 8
            anchors.bottom: done.top
            anchors.bottomMargin: 8
            width: parent.width
            clip: true
            model: sheet.rows
            delegate: Column {
                id: row
                required property var modelData
                required property int index
                readonly property bool chosen: sheet.selectedId !== undefined && sheet.selectedId !== null && Number(sheet.selectedId) === Number(row.modelData.id)
                width: list.width

                ItemDelegate {
                    objectName: "unitPickerRow_" + row.index
                    width: parent.width
                    onClicked: sheet.picked(row.chosen ? undefined : row.modelData.id, row.index)
                    contentItem: Row {
                        spacing: 8
                        RadioButton {
                            anchors.verticalCenter: parent.verticalCenter
                            checked: row.chosen
                            enabled: false
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.name
                            textStyle: Theme.BodyMedium
                            font.bold: row.chosen
                            color: row.chosen ? AppColors.textPrimary : AppColors.textSecondary
                        }
                    }
                }
                KMTDivider {
                    width: parent.width
                }
            }
        }

        KMTElevatedButton {
            id: done
            objectName: "unitPickerDone"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 44
            title: "productDetail_done"
            onPressed: {
                sheet.close();
                sheet.confirmed();
            }
        }
    }
}
