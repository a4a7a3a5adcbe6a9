/*
 * Checks and edits the shared address list. Each change is made on a copy and stored through the
 * property setter, and a refused address leaves both list and field as they were.
 */
#include "kmt_feat_invoice/invoice/invoice_detail/invoice_email_list.h"

#include "kmt_shared_dep/utils/validate/validate.h"

namespace kmt::invoice {

InvoiceEmailList::AddResult InvoiceEmailList::addEmail(const QString& text) {
    const QString address = text.trimmed();
    if (address.isEmpty())
        return AddResult::Blank;
    if (!validate::isEmail(address))
        return AddResult::Invalid;
    if (listResult().contains(address))
        return AddResult::Duplicate;
    QStringList list = listResult();
    list.append(address);
    setListResult(list);
    setEmailText({});
    return AddResult::Added;
}

void InvoiceEmailList::removeEmail(int index) {
    QStringList list = listResult();
    // An index outside the list, or any index when it is empty, is ignored.
    if (index < 0 || index >= list.size())
        return;
    list.removeAt(index);
    setListResult(list);
}

} // namespace kmt::invoice

#include "moc_invoice_email_list.cpp"
