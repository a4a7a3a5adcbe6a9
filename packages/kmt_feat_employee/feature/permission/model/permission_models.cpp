/*
 * Turns role and permission JSON into models and back, and works out the ticks of the two-level
 * permission tree. The tree functions keep no state: they change the list or group handed to them,
 * so the caller owns the tree and must build the lines again with rows() after a change. A role's
 * saved ids enter through applyRole, taps change single groups, and selectedIds reads the result
 * back as ids. A group's mixed state is held as an empty optional, which the functions treat as
 * not ticked when they choose the next tick or collect ids.
 */
#include "kmt_feat_employee/feature/permission/model/permission_models.h"

namespace kmt::employee {

PermissionRespone PermissionRespone::fromJson(const QJsonObject& json) {
    return json::readModel<PermissionRespone>(json);
}
QJsonObject PermissionRespone::toJson() const {
    return json::writeModel(*this);
}
bool PermissionRespone::operator==(const PermissionRespone& o) const {
    return fields::equal(*this, o);
}

PermissionRoleRespone PermissionRoleRespone::fromJson(const QJsonObject& json) {
    return json::readModel<PermissionRoleRespone>(json);
}
QJsonObject PermissionRoleRespone::toJson() const {
    return json::writeModel(*this);
}

PermissionAllRespone PermissionAllRespone::fromJson(const QJsonObject& json) {
    PermissionAllRespone out = json::readModel<PermissionAllRespone>(json);
    // Overwrites whatever "collapsed" the JSON held. A missing or null "checked" gives false, so
    // the group starts folded.
    out.collapsed = out.checked.value_or(false);
    return out;
}
QJsonObject PermissionAllRespone::toJson() const {
    return json::writeModel(*this);
}
bool PermissionAllRespone::operator==(const PermissionAllRespone& o) const {
    return fields::equal(*this, o);
}

namespace permission_tree {

namespace {

// The group's state from its permissions.
void follow(PermissionAllRespone& group) {
    // Without this return an empty group would count 0 ticked and lose a tick of its own.
    if (group.children.isEmpty())
        return;
    qsizetype ticked = 0;
    for (const PermissionAllRespone& child : group.children)
        if (child.checked.value_or(false))
            ++ticked;
    // With three permissions, 0 ticked gives false, 3 give true, and 1 or 2 give none.
    if (ticked == 0)
        group.checked = false;
    else if (ticked == group.children.size())
        group.checked = true;
    else
        group.checked = std::nullopt;
}

int stateOf(const std::optional<bool>& checked) {
    if (!checked)
        return Qt::PartiallyChecked;
    return *checked ? Qt::Checked : Qt::Unchecked;
}

} // namespace

void reset(QList<PermissionAllRespone>& tree) {
    for (PermissionAllRespone& group : tree) {
        group.checked = false;
        for (PermissionAllRespone& child : group.children)
            child.checked = false;
    }
}

void applyRole(QList<PermissionAllRespone>& tree, const QList<qint64>& savedIds) {
    reset(tree);
    for (PermissionAllRespone& group : tree) {
        if (group.children.isEmpty()) {
            // Only a group without permissions looks at its own id. With children 11 and 12, saved
            // ids {1, 11} leave group 1 partly ticked, although its id is saved.
            group.checked = savedIds.contains(group.id);
            continue;
        }
        for (PermissionAllRespone& child : group.children)
            child.checked = savedIds.contains(child.id);
        follow(group);
    }
}

void tapGroup(PermissionAllRespone& group) {
    const bool next = !group.checked.value_or(false);
    group.checked = next;
    for (PermissionAllRespone& child : group.children)
        child.checked = next;
}

void tapChild(PermissionAllRespone& group, int childIndex) {
    if (childIndex < 0 || childIndex >= group.children.size())
        return;
    PermissionAllRespone& child = group.children[childIndex];
    // A permission whose state is none stays none, and follow() counts it as not ticked.
    if (child.checked)
        child.checked = !*child.checked;
    follow(group);
}

QList<qint64> selectedIds(const QList<PermissionAllRespone>& tree) {
    QList<qint64> out;
    for (const PermissionAllRespone& group : tree) {
        // A partly ticked group adds no id of its own: group 1 with only 11 of 11 and 12 ticked
        // gives [11], with both it gives [1, 11, 12].
        if (group.checked.value_or(false))
            out.append(group.id);
        for (const PermissionAllRespone& child : group.children)
            if (child.checked.value_or(false))
                out.append(child.id);
    }
    return out;
}

QList<PermissionRow> rows(const QList<PermissionAllRespone>& tree) {
    QList<PermissionRow> out;
    for (int g = 0; g < tree.size(); ++g) {
        const PermissionAllRespone& group = tree.at(g);
        PermissionRow line;
        line.groupIndex = g;
        line.text = group.text;
        line.checkState = stateOf(group.checked);
        line.hasChildren = !group.children.isEmpty();
        line.collapsed = group.collapsed;
        out.append(line);
        for (int c = 0; c < group.children.size(); ++c) {
            PermissionRow child;
            child.groupIndex = g;
            child.childIndex = c;
            child.text = group.children.at(c).text;
            child.checkState = stateOf(group.children.at(c).checked);
            // `collapsed` true means opened here. Lines of a folded group are still built, only
            // with `shown` false, so folding never changes the number of lines or their indexes.
            child.shown = group.collapsed;
            out.append(child);
        }
    }
    return out;
}

} // namespace permission_tree

} // namespace kmt::employee

#include "moc_permission_models.cpp"
