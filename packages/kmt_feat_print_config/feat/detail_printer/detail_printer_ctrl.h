#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_print_config/feat/list_printer/printer_model.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QJsonValue>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt {
class AppBox;
class Navigator;
} // namespace kmt

namespace kmt::print {

class ListPrinterCtrl;

// A printer's change as the server takes it: keys in this order. The template type goes as the
// printer's own, so an update never drops what the store had set for it.
struct UpdatePrinterRequest {
    qint64 id = 0;
    qint64 comId = 0;
    QString printName;
    QString ipAddress;
    int type = int(PrinterTypeEnum::lan); // 0 Bluetooth, 1 LAN
    QString pageSize = QStringLiteral("K58");
    std::optional<int> typeTemplate;

    static constexpr auto fields() {
        using M = UpdatePrinterRequest;
        return std::tuple{field("id", &M::id),
                          field("comId", &M::comId),
                          field("printName", &M::printName),
                          field("ipAddress", &M::ipAddress),
                          field("type", &M::type),
                          field("pageSize", &M::pageSize),
                          field("typeTemplate", &M::typeTemplate)};
    }
    QByteArray toJsonText() const;
};

class DetailPrinterRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;
    static constexpr auto updatePrinterPath = "/api/client/page/print-setting/update";
    static constexpr auto deletePrinterPath = "/api/client/page/print-setting/delete/";
    // The delete path of printer `id` (`ApiUrl.urlDeletePrinter`).
    static QString urlDeletePrinter(qint64 id);
    QCoro::Task<BaseResponsePos<QJsonValue>> updatePrinter(UpdatePrinterRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deletePrinter(qint64 id);
};

// One printer of the store as a form: name, IP address (LAN printers only) and paper size; the
// connection kind is shown, never changed. Update and delete (after a confirmation).
class DetailPrinterCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // A printer is shown: the title, the delete icon; none shows the tablet pane's hint.
    Q_PROPERTY(bool hasPrinter READ hasPrinter NOTIFY printerModelChanged)
    // 0 Bluetooth, 1 LAN.
    Q_PROPERTY(int printerType READ printerTypeIndex NOTIFY printerTypeChanged)
    // The type line's title key ("printerSetting_bluetooth", "printerSetting_lan").
    Q_PROPERTY(QString printerTypeTitle READ printerTypeTitle NOTIFY printerTypeChanged)
    // 0 58 mm, 1 80 mm.
    Q_PROPERTY(int pageSize READ pageSizeIndex NOTIFY pageSizeChanged)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    // The fields' messages after an update was tried: "name", "ipAddress".
    KMT_PROPERTY(QVariantMap, formErrors, setFormErrors)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* ipAddressController READ ipAddressController CONSTANT)
public:
    static constexpr auto updateKey = "update";
    static constexpr auto deleteKey = "delete";

    explicit DetailPrinterCtrl(BaseRequest* request, QObject* parent = nullptr);

    const std::optional<PrinterModel>& printerModel() const { return m_printerModel; }
    bool hasPrinter() const { return m_printerModel.has_value(); }
    PrinterTypeEnum printerType() const { return m_printerType; }
    int printerTypeIndex() const { return int(m_printerType); }
    QString printerTypeTitle() const { return printerTypeTitleKey(m_printerType); }
    PageSizeEnum pageSize() const { return m_pageSize; }
    int pageSizeIndex() const { return int(m_pageSize); }
    virtual bool tablet() const { return false; }
    // An update or a delete is in flight: both wait.
    bool saving() const;
    TextEditingController* nameController() const { return m_name; }
    TextEditingController* ipAddressController() const { return m_ipAddress; }
    Q_INVOKABLE QString errorOf(const QString& field) const { return formErrors().value(field).toString(); }

    Q_INVOKABLE void changePaperSize(int size);
    Q_INVOKABLE virtual void updatePrinter() {}
    Q_INVOKABLE virtual void deletePrinter() {}
    Q_INVOKABLE virtual void close() {}

Q_SIGNALS:
    void printerModelChanged();
    void printerTypeChanged();
    void pageSizeChanged();

protected:
    void setPrinterModel(std::optional<PrinterModel> printer);
    void setPrinterType(PrinterTypeEnum type);

    std::optional<PrinterModel> m_printerModel;
    TextEditingController* m_name;
    TextEditingController* m_ipAddress;
    PrinterTypeEnum m_printerType = PrinterTypeEnum::lan;
    PageSizeEnum m_pageSize = PageSizeEnum::size58;
};

class DetailPrinterCtrlImp final : public DetailPrinterCtrl {
    Q_OBJECT
public:
    struct Services {
        BaseRequest* request = nullptr;
        AppBox* appBox = nullptr;
        Navigator* navigator = nullptr;
        // The printer list: reloaded after a change; beside the pane on tablets.
        ListPrinterCtrl* listPrinterCtrl = nullptr;
        bool tablet = false;
    };

    // `printer`: the phone page's route argument (none shows an empty form).
    explicit DetailPrinterCtrlImp(Services services, std::optional<PrinterModel> printer = std::nullopt,
                                  QObject* parent = nullptr);

    // The company, then the route's printer.
    void onInit() override;
    bool tablet() const override { return m_s.tablet; }
    qint64 comId() const { return m_comId; }
    ListPrinterCtrl* listPrinterCtrl() const;
    void setListPrinterCtrl(ListPrinterCtrl* list);

    void mapPrinterModelToUi(const PrinterModel& printer);
    // The tablet list's tap: the form shows this printer; what was typed for another is dropped.
    void selectPrinter(const PrinterModel& printer);
    UpdatePrinterRequest updateRequest() const;
    // Checks the form: the messages go under the fields; false when one fails.
    bool validateForm();

    void updatePrinter() override;
    // Asks for a confirmation first; "printerSetting_delete" deletes.
    void deletePrinter() override;
    void close() override;

    Action<> runUpdate();
    Action<> runDelete();

private:
    // A change the server took: the list reloads, the tablet pane goes back to its hint, the
    // phone page closes; the reply's first message (else "label_success") shows.
    void afterSuccess(const BaseResponsePos<QJsonValue>& reply);
    void afterSuccess(const QString& shown);
    // A delete whose answer was lost is done when the printer is no longer among the store's.
    Action<WriteFate> deleteFateOf(qint64 id);

    Services m_s;
    DetailPrinterRepository m_repository;
    PrinterRepository m_printers;
    // Deletes whose answer was lost, by "delete:<id>".
    UnansweredWrites<qint64> m_unanswered;
    std::optional<PrinterModel> m_argument;
    QPointer<ListPrinterCtrl> m_list;
    qint64 m_comId = 0;
};

} // namespace kmt::print
