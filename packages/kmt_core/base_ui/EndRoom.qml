import QtQuick

// The room a list leaves under its last row for what floats over its lower end (the to-top
// button, a desktop's "Xem thêm"): from the highest such item's top down to the view's bottom, so
// that, scrolled to the end, no row's text or amount lies under one. An item counts while it
// shows, or always with `evenHidden` (a to-top button shows once the list is scrolled down: its
// room is kept from the start, so the list does not jump as it appears).
//
//   ListView {
//       id: list
//       bottomMargin: seeMoreRoom.room
//   }
//   EndRoom {
//       id: seeMoreRoom
//       view: list
//       over: [seeMore]
//   }
QtObject {
    id: root

    property Item view: null
    // The floating items: an array, or a list property such as ListSection's `floating`.
    property var over: []
    property bool evenHidden: false

    readonly property real room: {
        const view = root.view;
        if (!view)
            return 0;
        let most = 0;
        for (let i = 0; i < root.over.length; ++i) {
            const item = root.over[i];
            if (!item || !item.parent || !(root.evenHidden || item.visible))
                continue;
            // Through the item's parent, so that the room follows the item's place and the view's
            // size as the page lays them out.
            const top = item.parent.mapToItem(view, item.x, item.y).y;
            most = Math.max(most, view.height - top);
        }
        return most;
    }
}
