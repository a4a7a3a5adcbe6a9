import QtQuick
import Kmt.Feat.Setting

ChangePasswordPage {
    objectName: "changePasswordPageW"
    tablet: true
}
