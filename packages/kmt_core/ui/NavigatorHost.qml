import QtQuick
import QtQuick.Controls

// The one StackView of the program; the Navigator pushes and pops pages through it.
StackView {
    id: stack
    objectName: "navigatorHost"

    // The keys go to the page on top (the back key and Esc among them, which the Navigator answers
    // here when the page does not): it takes the focus whenever it comes to the top, and the page
    // below gets back the field it had when it is on top again.
    focus: true
    onCurrentItemChanged: {
        if (stack.currentItem)
            stack.currentItem.forceActiveFocus();
    }

    // A page that only carries a sheet over the page that opened it (`carriesASheet`) comes and
    // goes without a transition, and the page below stays in sight under the sheet's dimming. Even
    // without a transition the stack leaves the covered page where its push-exit transition ends
    // (slid out, faded, hidden), so it is put back.
    function carriesASheet(page): bool {
        return page.carriesASheet === true;
    }

    function pushPage(page) {
        if (!stack.carriesASheet(page)) {
            stack.push(page);
            return;
        }
        const below = stack.currentItem;
        stack.push(page, {}, StackView.Immediate);
        if (below) {
            below.x = 0;
            below.opacity = 1;
            below.visible = true;
        }
    }

    // The navigator only ever closes the top page. StackView's pop() leaves its last page in place,
    // and the navigator then destroys that page: the view must let go of it first.
    function popPage(page) {
        if (stack.currentItem !== page)
            return;
        // pop(null) would take every page but the first: the page below is named.
        if (stack.depth > 1)
            stack.pop(stack.get(stack.depth - 2, StackView.DontLoad), stack.carriesASheet(page) ? StackView.Immediate : StackView.PopTransition);
        else
            stack.clear();
    }

    // Every page goes at once, without a transition: the navigator replaces the whole stack. Popping
    // them one by one would pop again while the first pop's transition still runs.
    function clearPages() {
        stack.clear(StackView.Immediate);
    }

    // The top page gives way to another in one transition.
    function replacePage(leaving, page) {
        if (stack.currentItem === leaving)
            stack.replace(page);
        else
            stack.push(page);
    }
}
