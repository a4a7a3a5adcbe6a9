#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_receipt_payment/feat/models/receipt_payment_models.h"
#include "kmt_feat_receipt_payment/feat/repository/receipt_payment_repository.h"
#include "kmt_feat_receipt_payment/values/receipt_payment_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::receipt_payment {

// The business types of one voucher type, in a sheet over the voucher form: search, a radio
// choice, an add form, an edit list and a rename form. There is no delete.
class TypeReceiptPaymentCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the voucher form")
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* renameController READ renameController CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    // The id marked as chosen; null while none is.
    Q_PROPERTY(QVariant selectedId READ selectedIdValue NOTIFY selectedIdChanged)
    // Which sheet shows: the list, the add form, the edit list or the rename form.
    KMT_READONLY_PROPERTY(int, sheet, setSheet)
    KMT_READONLY_PROPERTY(QString, nameError, setNameError)
    KMT_READONLY_PROPERTY(QString, renameError, setRenameError)
    // The row being renamed.
    KMT_READONLY_PROPERTY(int, renameIndex, setRenameIndex)
public:
    enum Sheet { ListSheet = 0, AddSheet = 1, EditListSheet = 2, RenameSheet = 3 };
    Q_ENUM(Sheet)

    explicit TypeReceiptPaymentCtrl(BaseRequest* request, QObject* parent = nullptr);

    TextEditingController* nameController() const { return m_name; }
    TextEditingController* renameController() const { return m_rename; }
    bool saving() const { return isBusy(QStringLiteral("save")); }
    std::optional<qint64> selectedId() const { return m_selectedId; }
    QVariant selectedIdValue() const { return m_selectedId ? QVariant(*m_selectedId) : QVariant(); }
    const QList<BusinessTypeModelResponse>& types() const { return m_types->rows(); }

    // What the confirm button hands back; none when the sheet was dismissed.
    virtual std::optional<CreateReceiptPaymentModel> confirmedResult() const { return std::nullopt; }

    Q_INVOKABLE virtual void selectBusinessType(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void confirm() { Q_EMIT finished(); }
    Q_INVOKABLE virtual void dismiss() { Q_EMIT finished(); }
    Q_INVOKABLE virtual void openAdd() {}
    Q_INVOKABLE virtual void closeAdd() {}
    Q_INVOKABLE virtual void openEditList() {}
    Q_INVOKABLE virtual void closeEditList() {}
    Q_INVOKABLE virtual void openRename(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void closeRename() {}
    Q_INVOKABLE virtual void renameTyped(const QString& text) { Q_UNUSED(text) }
    Q_INVOKABLE virtual void submitAdd() {}
    Q_INVOKABLE virtual void submitRename() {}

Q_SIGNALS:
    // Confirmed or dismissed: the voucher form reads confirmedResult().
    void finished();
    void selectedIdChanged();

protected:
    GadgetListModel<BusinessTypeModelResponse>* m_types = nullptr;
    TextEditingController* m_name;
    TextEditingController* m_rename;
    std::optional<qint64> m_selectedId;
};

class TypeReceiptPaymentCtrlImp : public TypeReceiptPaymentCtrl {
    Q_OBJECT
public:
    TypeReceiptPaymentCtrlImp(ReceiptPaymentServices services, ReceiptPaymentArgument argument,
                              QObject* parent = nullptr);

    void onInit() override;

    const ReceiptPaymentArgument& argument() const { return m_argument; }
    GetListBusinessTypeModel query;

    Action<> getListBusinessType();
    Action<> createBusinessType();
    Action<> editBusinessType(int index);
    // The text of a business-type write's reply: its first message, else its reason, else a
    // generic text.
    static QString replyText(const BaseResponsePos<QJsonValue>& reply);

    std::optional<CreateReceiptPaymentModel> confirmedResult() const override;
    void selectBusinessType(int index) override;
    void confirm() override;
    void dismiss() override;
    void openAdd() override;
    void closeAdd() override;
    void openEditList() override;
    void closeEditList() override;
    void openRename(int index) override;
    void closeRename() override;
    void renameTyped(const QString& text) override;
    void submitAdd() override;
    void submitRename() override;

protected:
    Action<> onRefresh() override;
    Action<> functionSearch() override;

private:
    // A business type's create sent, with the types the sheet showed before it: none of those is
    // the new one.
    struct SentType {
        CreateBusinessTypeRequest request;
        QSet<qint64> heldBefore;
    };
    int voucherType() const { return m_argument.type.value_or(kReceipt); }
    // A create the server took, its answer come or found later: the list reloads, the add sheet
    // closes and `text` says so.
    Action<> created(QString text);
    // A create whose answer was lost is taken when a type of the voucher's kind the sheet did not
    // show bears the name sent (the server keeps names apart regardless of case and blanks).
    Action<WriteFate> createFateOf(SentType sent);

    ReceiptPaymentServices m_services;
    ReceiptPaymentRepository m_repository;
    ReceiptPaymentArgument m_argument;
    // Filled only by a tap on a radio mark.
    std::optional<CreateReceiptPaymentModel> m_tapped;
    bool m_confirmed = false;
    UnansweredWrites<SentType> m_unanswered;
};

} // namespace kmt::receipt_payment
