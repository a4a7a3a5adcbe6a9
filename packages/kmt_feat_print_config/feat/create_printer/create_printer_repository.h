#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_feat_print_config/feat/list_printer/printer_model.h"

#include <QJsonValue>
#include <QMetaType>

#include <optional>

namespace kmt::print {

// The wizard's steps, in order.
enum class CreatePrinterStepEnum { step1 = 0, step2 = 1, step3 = 2 };

// One device found by a Bluetooth scan. Each report of the scan is a new device, even when it
// names an address seen before: `serial` tells them apart (the card whose device was tapped is
// the one outlined, and a new scan outlines none).
struct BluetoothPrinter {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(int serial MEMBER serial)
public:
    std::optional<int> id;
    QString name;
    QString address;
    int serial = 0;

    bool isSame(const BluetoothPrinter& other) const { return serial == other.serial; }
};

// The new printer as the server takes it: keys in this order, "typeTemplate" always null.
struct CreatePrinterRequest {
    qint64 comId = 0;
    QString printName;
    // A LAN printer's IP address, a Bluetooth printer's device address; none when no device.
    std::optional<QString> ipAddress;
    int type = int(PrinterTypeEnum::lan); // 0 Bluetooth, 1 LAN
    QString pageSize = QStringLiteral("K58");
    std::optional<int> typeTemplate;

    static constexpr auto fields() {
        using M = CreatePrinterRequest;
        return std::tuple{field("comId", &M::comId),         field("printName", &M::printName),
                          field("ipAddress", &M::ipAddress), field("type", &M::type),
                          field("pageSize", &M::pageSize),   field("typeTemplate", &M::typeTemplate)};
    }
    QByteArray toJsonText() const;
};

class CreatePrinterRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;
    static constexpr auto createPrinterPath = "/api/client/page/print-setting/create";
    QCoro::Task<BaseResponsePos<QJsonValue>> createPrinter(CreatePrinterRequest request);
};

} // namespace kmt::print

Q_DECLARE_METATYPE(kmt::print::BluetoothPrinter)
