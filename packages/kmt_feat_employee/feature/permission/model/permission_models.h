#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::employee {

// One row of the role list.
struct PermissionRespone {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
public:
    qint64 id = 0;
    std::optional<qint64> comId;
    QString code;
    QString name;
    QList<qint64> permissions;

    static constexpr auto fields() {
        using M = PermissionRespone;
        return std::tuple{field("id", &M::id), field("comId", &M::comId), field("code", &M::code),
                          field("name", &M::name), field("permissions", &M::permissions)};
    }
    static PermissionRespone fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const PermissionRespone&) const;
};

// The role list's query; the keyword goes as typed.
struct PermissionRequest {
    int page = 0;
    int size = 10;
    QString keyword;

    static constexpr auto fields() {
        using M = PermissionRequest;
        return std::tuple{field("page", &M::page), field("size", &M::size), field("keyword", &M::keyword)};
    }
};

// One role read by id; comId 0 is a role of no company, shown read-only.
struct PermissionRoleRespone {
    qint64 id = 0;
    qint64 comId = 0;
    QString code;
    QString name;
    QList<qint64> permissions;

    static constexpr auto fields() {
        using M = PermissionRoleRespone;
        return std::tuple{field("id", &M::id), field("comId", &M::comId), field("code", &M::code),
                          field("name", &M::name), field("permissions", &M::permissions)};
    }
    static PermissionRoleRespone fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};

// One node of the permission tree: groups at the top, their permissions as children. `checked`
// is none for a partly ticked group.
struct PermissionAllRespone {
    qint64 id = 0;
    QString text;
    QString value;
    bool disabled = false;
    std::optional<bool> checked;
    bool collapsed = false;
    qint64 parentId = 0;
    QList<PermissionAllRespone> children;

    static constexpr auto fields() {
        using M = PermissionAllRespone;
        return std::tuple{field("id", &M::id),
                          field("text", &M::text),
                          field("value", &M::value),
                          field("disabled", &M::disabled),
                          field("checked", &M::checked),
                          field("collapsed", &M::collapsed),
                          field("parentId", &M::parentId),
                          field("children", &M::children)};
    }
    // The server marks an opened group with "checked"; that is the node's starting fold.
    static PermissionAllRespone fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const PermissionAllRespone&) const;
};

// The body of creating and updating a role; "id" is null when creating.
struct PermissionRoleRequest {
    QString code;
    std::optional<qint64> id;
    QString name;
    qint64 comId = 0;
    QList<qint64> permissions;

    static constexpr auto fields() {
        using M = PermissionRoleRequest;
        return std::tuple{field("code", &M::code), field("id", &M::id), field("name", &M::name),
                          field("comId", &M::comId), field("permissions", &M::permissions)};
    }
    QByteArray toText() const { return json::toText(*this); }
};

// One line of the role editor's tree as the view draws it.
struct PermissionRow {
    Q_GADGET
    Q_PROPERTY(int groupIndex MEMBER groupIndex)
    Q_PROPERTY(int childIndex MEMBER childIndex)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int checkState MEMBER checkState)
    Q_PROPERTY(bool hasChildren MEMBER hasChildren)
    Q_PROPERTY(bool collapsed MEMBER collapsed)
    Q_PROPERTY(bool shown MEMBER shown)
public:
    int groupIndex = 0;
    // -1 for the group's own line.
    int childIndex = -1;
    QString text;
    // Qt::CheckState: 0 not ticked, 1 partly, 2 ticked.
    int checkState = 0;
    bool hasChildren = false;
    bool collapsed = false;
    // A permission line shows while its group is opened.
    bool shown = true;
    bool operator==(const PermissionRow&) const = default;
};

// The tick rules of the two-level tree.
namespace permission_tree {

// Every node not ticked.
void reset(QList<PermissionAllRespone>& tree);
// The ticks of a role's saved ids: a permission is ticked when its id is saved; a group follows
// its permissions (all: ticked, some: partly, none: not), and a group without permissions is
// ticked only when its own id is saved.
void applyRole(QList<PermissionAllRespone>& tree, const QList<qint64>& savedIds);
// The box of a group: partly and not ticked become ticked, ticked becomes not; its permissions
// follow.
void tapGroup(PermissionAllRespone& group);
// The box of a permission: it flips, and its group follows its permissions.
void tapChild(PermissionAllRespone& group, int childIndex);
// The ids a save sends, in tree order: a fully ticked group's id, then its ticked permissions.
QList<qint64> selectedIds(const QList<PermissionAllRespone>& tree);
// The lines of the view.
QList<PermissionRow> rows(const QList<PermissionAllRespone>& tree);

} // namespace permission_tree

} // namespace kmt::employee
