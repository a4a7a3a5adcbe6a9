#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace kmt {

// One postal address of a contact, in its parts; a part the contact does not hold is empty.
struct ContactAddress {
    QString street;
    QString city;
    QString region;
    QString postcode;
    QString country;
};

// One contact of the phone's address book.
struct PhoneContact {
    QString displayName;
    QStringList phones;
    QList<ContactAddress> addresses;
};

// The phone's address book, beside PlatformSettings: phones have one (read after the "contacts"
// permission was granted); desktops have none and ask nothing. Tests use a double.
class ContactsBook {
public:
    virtual ~ContactsBook() = default;
    // False where there is no address book: nothing is asked and nothing read.
    virtual bool available() const = 0;
    // Every contact with its phone numbers and postal addresses, in the book's order by given name.
    virtual QCoro::Task<QList<PhoneContact>> readContacts() = 0;
};

// Desktops: no address book.
class DesktopContactsBook final : public ContactsBook {
public:
    bool available() const override { return false; }
    QCoro::Task<QList<PhoneContact>> readContacts() override { co_return {}; }
};

} // namespace kmt
