#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_print_config/feat/preview/printer_picker.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kmt::print {

enum class PrinterTypeEnum { bluetooth = 0, lan = 1 };
enum class PageSizeEnum { size58, size80 };

// "K58"/"K80" in any case; none for any other text.
std::optional<PageSizeEnum> parsePageSize(const QString& text);
QString pageSizeText(PageSizeEnum size);
// The translation keys of the titles.
QString printerTypeTitleKey(PrinterTypeEnum type);
QString pageSizeTitleKey(PageSizeEnum size);

// A printer of the store as the server keeps it. `ipAddress` is a network printer's IP address
// or a Bluetooth printer's device address. A missing or unknown type reads as LAN, a missing or
// unknown page size as 58 mm, a template type outside 0..4 as none.
struct PrinterModel {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString printName MEMBER printName)
    Q_PROPERTY(QString ipAddress READ qmlIpAddress)
    Q_PROPERTY(bool isBluetooth READ isBluetooth)

public:
    qint64 id = 0;
    QString printName;
    std::optional<QString> ipAddress;
    PrinterTypeEnum type = PrinterTypeEnum::lan;
    PageSizeEnum pageSize = PageSizeEnum::size58;
    std::optional<int> typeTemplate;

    QString qmlIpAddress() const { return ipAddress.value_or(QString()); }
    bool isBluetooth() const { return type == PrinterTypeEnum::bluetooth; }

    // Throws JsonError on a value of the wrong kind ("id" a text, "printName" a number...).
    static PrinterModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const PrinterModel&) const = default;
};

// How the print flow reaches a printer chosen in the picker: Bluetooth by its device address, a
// LAN printer on `port` (9100 unless a setting says otherwise) with 5 seconds to connect whatever
// the record holds. None without an address.
std::optional<PickedPrinter> connectionOf(const PrinterModel& printer,
                                          int port = PrinterConnectionInput::kNetworkPort);

struct ListPrinterRequest {
    static constexpr int kPageSize = 10;
    int page = 0;
    QString keyword;
};

// The store's printers, page by page.
class PrinterRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;
    static constexpr auto getListPrinterPath = "/api/client/page/print-setting/get-with-paging";
    // The most pages a lookup after a lost answer reads before it gives up (FateNotLearnt).
    static constexpr int kLookupPages = 20;
    QCoro::Task<BaseResponseBoList<PrinterModel>> getListPrinter(ListPrinterRequest request);
    // Every printer whose name or address holds `keyword` (all of them for none), read to the last
    // page: what a write whose answer was lost is looked for in. A refusal or no answer goes on
    // to the caller; more than kLookupPages pages throw kmt::FateNotLearnt.
    QCoro::Task<QList<PrinterModel>> findAll(QString keyword);
};

} // namespace kmt::print
