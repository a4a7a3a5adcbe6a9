#pragma once

#include "kmt_core/utils/model_fields.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt {

// One entry of the store's display configuration: a feature, tile, tab or screen section that the
// store may show, hide, rename and order. Pages read it from AppInfor's map by code.
struct DisplayConfigModel {
    Q_GADGET
    QML_VALUE_TYPE(displayConfigModel)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    // The store's own name, or "" when it gave none; pages that fall back to a default name
    // read the member, which tells a name given as "" from none.
    Q_PROPERTY(QString displayName READ displayText CONSTANT)
    Q_PROPERTY(int position MEMBER position CONSTANT)
    Q_PROPERTY(bool active MEMBER active CONSTANT)
    Q_PROPERTY(bool isHiddenAble MEMBER isHiddenAble CONSTANT)
    Q_PROPERTY(bool isRenameAble MEMBER isRenameAble CONSTANT)
    // The parent's code, or null for a top-level entry.
    Q_PROPERTY(QVariant parentCode READ parentCodeValue CONSTANT)
public:
    QString code;
    // None when the server sent null or no name: only then does a page show its default name;
    // a name given as "" is shown as "".
    std::optional<QString> displayName;
    int position = 0;
    bool active = false;
    bool isHiddenAble = false;
    bool isRenameAble = false;
    std::optional<QString> parentCode;

    QString displayText() const { return displayName.value_or(QString()); }

    QVariant parentCodeValue() const {
        return parentCode ? QVariant(*parentCode) : QVariant::fromValue(nullptr);
    }

    // A new entry with the given flag and name, the given position when passed, and the same
    // code, permissions and parent.
    DisplayConfigModel copyWith(bool active, const QString& displayName,
                                std::optional<int> position = std::nullopt) const;

    static constexpr auto fields() {
        using M = DisplayConfigModel;
        return std::tuple{field("code", &M::code),
                          field("displayName", &M::displayName),
                          field("position", &M::position),
                          field("active", &M::active),
                          field("isHiddenAble", &M::isHiddenAble),
                          field("isRenameAble", &M::isRenameAble),
                          field("parentCode", &M::parentCode)};
    }

    static DisplayConfigModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    // A JSON list of entries as the store configuration carries it; throws JsonError when the
    // text is absent, empty or not such a list.
    static QList<DisplayConfigModel> listFromJsonText(const QString& text);
    static QString listToJsonText(const QList<DisplayConfigModel>& list);

    bool operator==(const DisplayConfigModel&) const;
};

} // namespace kmt
