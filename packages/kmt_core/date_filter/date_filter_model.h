#pragma once

#include "kmt_core/utils/property.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt {

class DateFilterManager;

// One date range as the screens hold it: "dd/MM/yyyy" texts, both days included, with the label
// of the preset it came from. Presets are shared for the whole run, so their `isSelected` shows
// the choice of the last date-filter sheet wherever the preset appears.
class DateFilterModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DateFilterManager and the date-filter sheet")
    KMT_PROPERTY(QString, name, setName)
    KMT_PROPERTY(QString, fromDate, setFromDate)
    KMT_PROPERTY(QString, toDate, setToDate)
    KMT_PROPERTY(bool, isSelected, setIsSelected)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY displayNameChanged)

public:
    DateFilterModel(const QString& name, const QString& fromDate, const QString& toDate,
                    QObject* parent = nullptr);

    // The label, or "fromDate - toDate" when there is none.
    QString displayName() const;
    bool hasData() const;
    // The same range and label, not selected. The caller owns it.
    DateFilterModel* clone(QObject* parent = nullptr) const;
    // Same dates, same shown name and same selection.
    bool equals(const DateFilterModel* other) const;
    // Takes the label of the preset with this range, when there is one.
    DateFilterModel* pick(const DateFilterManager& manager);

Q_SIGNALS:
    void displayNameChanged();
};

} // namespace kmt
