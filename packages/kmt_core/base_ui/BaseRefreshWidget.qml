import QtQuick
import Kmt.Core

// Base of pull-to-refresh pages; their controller is a BaseRefreshController.
BaseView {
}
