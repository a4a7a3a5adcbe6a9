import QtQuick.Controls

// The tooltip shown above a tapped figure; an empty text shows nothing.
ToolTip {
    id: root
    timeout: 2000
    visible: false
    function reveal(): void {
        if (root.text.length > 0)
            root.open();
    }
}
