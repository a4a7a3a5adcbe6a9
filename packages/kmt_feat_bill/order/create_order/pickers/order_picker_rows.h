#pragma once

#include <QObject>
#include <QString>

namespace kmt::bill {

// A row of the customer picker: the name, and the phone line when there is one.
struct CustomerPickRow {
    Q_GADGET
    Q_PROPERTY(qint64 rowId MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber)
    // The phone without surrounding blanks is not empty.
    Q_PROPERTY(bool showPhone READ showPhone)
public:
    qint64 id = 0;
    QString name;
    QString phoneNumber;

    bool showPhone() const { return !phoneNumber.trimmed().isEmpty(); }
    friend bool operator==(const CustomerPickRow&, const CustomerPickRow&) = default;
};

// A tile of the group picker.
struct CategoryPickRow {
    Q_GADGET
    Q_PROPERTY(qint64 rowId MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
public:
    qint64 id = 0;
    QString name;

    friend bool operator==(const CategoryPickRow&, const CategoryPickRow&) = default;
};

} // namespace kmt::bill
