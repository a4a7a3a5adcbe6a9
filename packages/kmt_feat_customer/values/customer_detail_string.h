#pragma once

#include <QStringList>

namespace kmt::customer {

// Fixed texts of the customer form.
struct CustomerDetailString {
    // The 63 provinces and centrally run cities, in the order the form keeps them.
    static const QStringList& listProvices();
};

} // namespace kmt::customer
