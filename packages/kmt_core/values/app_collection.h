#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Fixed choice lists, each in the order the screens show them. Labels are looked up in the
// translation table when called. The VAT rate list lives with the VAT model.
namespace kmt::AppCollection {

using Choices = QList<QPair<int, QString>>;

Choices listTaxDeduction();
Choices listTypeCustomer();
Choices listStatusVoucher();
Choices listTypeVoucher();

} // namespace kmt::AppCollection
