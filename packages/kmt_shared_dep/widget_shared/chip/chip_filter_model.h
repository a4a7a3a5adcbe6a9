#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt {

// One chip of a filter sheet: its translated caption and either the key it stands for (a status,
// a kind, a sort order) or the first and last day ("dd/MM/yyyy") of the period it stands for.
struct ChipFilterModel {
    Q_GADGET
    QML_VALUE_TYPE(chipFilterModel)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QVariant value READ valueVariant)
    Q_PROPERTY(QString fromDate READ fromDateText)
    Q_PROPERTY(QString toDate READ toDateText)

public:
    QString label;
    std::optional<int> value;
    std::optional<QString> fromDate;
    std::optional<QString> toDate;

    QVariant valueVariant() const { return value ? QVariant(*value) : QVariant(); }
    QString fromDateText() const { return fromDate.value_or(QString()); }
    QString toDateText() const { return toDate.value_or(QString()); }

    bool operator==(const ChipFilterModel&) const = default;
};

// The text a date button shows: the date itself, or "--/--/----" for an empty text or "null".
class ChipFilterUtils : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static QString initDateTime(const QString& text) {
        return text.isEmpty() || text == QLatin1String("null") ? QStringLiteral("--/--/----") : text;
    }
    Q_INVOKABLE QString dateText(const QString& text) const { return initDateTime(text); }
};

} // namespace kmt
