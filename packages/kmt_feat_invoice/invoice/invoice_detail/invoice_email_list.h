#pragma once

#include "kmt_core/utils/property.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kmt::invoice {

// The e-mail sheet's addresses and field for the whole run: every detail page's sheet shows the
// same ones, so addresses entered for one invoice are offered again for the next. Only a chip's
// delete button removes an address.
class InvoiceEmailList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the invoice package")
    KMT_READONLY_PROPERTY(QStringList, listResult, setListResult)
    // The address field's text.
    KMT_PROPERTY(QString, emailText, setEmailText)
    KMT_READONLY_PROPERTY(bool, isLoadingEmail, setIsLoadingEmail)
public:
    using QObject::QObject;

    // What became of an address: added, or why not.
    enum class AddResult { Added, Blank, Invalid, Duplicate };

    // Adds the trimmed text (see the detail controller for what is shown): blank is refused
    // silently, a text that is no address and an address already listed (letter case counts)
    // are refused; an added address empties the field.
    AddResult addEmail(const QString& text);
    Q_INVOKABLE void removeEmail(int index);
    void setLoading(bool loading) { setIsLoadingEmail(loading); }
};

} // namespace kmt::invoice
