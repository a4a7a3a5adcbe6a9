#include "kmt_feat_print_config/feat/adjust_model/adjust_model_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/config_print/models/print_codes.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer_local_model/function_print.h"
#include "kmt_feat_print_config/routes/route_page_print.h"
#include "kmt_shared_dep/utils/formatter/formatter.h"

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

namespace kmt::print {

AdjustModelRow AdjustModelRow::of(const LastPrintConfig& row) {
    AdjustModelRow out;
    out.name = row.name;
    if (const auto& d = row.lastPrintConfigDetail) {
        out.heading = AdjustModelCtrl::headingOf(d->code);
        out.content = d->content;
        out.fontSize = d->fontSize;
        out.isPrint = d->isPrint == 1;
        out.isInvTime = d->code == QLatin1String(code::invTime);
    }
    return out;
}

AdjustModelCtrl::AdjustModelCtrl(BaseRequest* request, QObject* parent)
    : BaseController(request, parent), m_rows(new GadgetListModel<AdjustModelRow>(this)),
      m_fontSize(new TextEditingController(this)), m_content(new TextEditingController(this)) {}

QString AdjustModelCtrl::headingOf(const QString& code) {
    if (code == QLatin1String(code::storeName))
        return QStringLiteral("printer_generalInfor");
    if (code == QLatin1String(code::totalProd))
        return QStringLiteral("printer_orderInfor");
    if (code == QLatin1String(code::productName))
        return QStringLiteral("printer_ProdInfor");
    return {};
}

QString AdjustModelCtrl::titleOf(int typePrint) {
    switch (typePrint) {
    case 0:
        return QStringLiteral("config_printerSettingNewly");
    case 1:
        return QStringLiteral("config_printerSettingDone");
    case 2:
        return QStringLiteral("config_printerSettingProcessing");
    case 3:
        return QStringLiteral("config_printerSettingCancel");
    case 4:
        return QStringLiteral("config_printerSettingServe");
    default:
        return {};
    }
}

QString AdjustModelCtrl::title() const {
    return titleOf(m_typePrint);
}

void AdjustModelCtrl::setListPrintConfig(QList<LastPrintConfig> rows) {
    m_listPrintConfig = std::move(rows);
    QList<AdjustModelRow> shown;
    shown.reserve(m_listPrintConfig.size());
    for (const LastPrintConfig& row : std::as_const(m_listPrintConfig))
        shown.append(AdjustModelRow::of(row));
    m_rows->replace(shown);
}

LastPrintConfigDetail* AdjustModelCtrl::detailAt(int row) {
    if (row < 0 || row >= m_listPrintConfig.size())
        return nullptr;
    auto& detail = m_listPrintConfig[row].lastPrintConfigDetail;
    return detail ? &*detail : nullptr;
}

void AdjustModelCtrl::refreshRow(int row) {
    m_rows->update(row, AdjustModelRow::of(m_listPrintConfig.at(row)));
}

void AdjustModelCtrl::setRowPrint(int row, bool print) {
    if (auto* detail = detailAt(row)) {
        detail->isPrint = print ? 1 : 0;
        refreshRow(row);
    }
}

QString AdjustModelCtrl::sheetTitle() const {
    return m_editingRow < 0 ? QString() : m_listPrintConfig.at(m_editingRow).name;
}

bool AdjustModelCtrl::sheetEditable() const {
    const auto* detail = const_cast<AdjustModelCtrl*>(this)->detailAt(m_editingRow);
    return detail && detail->isEditable == 1;
}

bool AdjustModelCtrl::sheetStoreName() const {
    const auto* detail = const_cast<AdjustModelCtrl*>(this)->detailAt(m_editingRow);
    return detail && detail->code == QLatin1String(code::storeName);
}

bool AdjustModelCtrl::sheetIsBody() const {
    const auto* detail = const_cast<AdjustModelCtrl*>(this)->detailAt(m_editingRow);
    return detail && detail->isBody == 1;
}

bool AdjustModelCtrl::sheetBold() const {
    const auto* detail = const_cast<AdjustModelCtrl*>(this)->detailAt(m_editingRow);
    return detail && detail->isBold == 1;
}

void AdjustModelCtrl::openRow(int row) {
    const auto* detail = detailAt(row);
    if (!detail)
        return;
    m_editingRow = row;
    m_sheetAlign = detail->alignText;
    m_fontSize->setText(QString::number(detail->fontSize));
    m_content->setText(detail->content);
    Q_EMIT sheetChanged();
}

void AdjustModelCtrl::setSheetBold(bool bold) {
    // Written into the row at once: dismissing the sheet afterwards keeps it.
    if (auto* detail = detailAt(m_editingRow)) {
        detail->isBold = bold ? 1 : 0;
        Q_EMIT sheetChanged();
    }
}

void AdjustModelCtrl::setSheetAlign(int align) {
    if (align < 0 || align > 2 || align == m_sheetAlign)
        return;
    m_sheetAlign = align;
    Q_EMIT sheetChanged();
}

void AdjustModelCtrl::confirmSheet() {
    auto* detail = detailAt(m_editingRow);
    if (!detail)
        return;
    detail->alignText = m_sheetAlign;
    bool ok = false;
    const int size = m_fontSize->text().trimmed().toInt(&ok);
    detail->fontSize = ok ? size : 0;
    if (detail->isEditable == 1)
        detail->content = m_content->text();
    const int row = m_editingRow;
    m_editingRow = -1;
    refreshRow(row);
    Q_EMIT sheetChanged();
}

void AdjustModelCtrl::dismissSheet() {
    if (m_editingRow < 0)
        return;
    const int row = m_editingRow;
    m_editingRow = -1;
    refreshRow(row);
    Q_EMIT sheetChanged();
}

AdjustModelCtrlImp::AdjustModelCtrlImp(Services services, int typePrint, QObject* parent)
    : AdjustModelCtrl(services.request, parent), m_s(std::move(services)),
      m_printConfigRepository(m_s.request, this) {
    m_typePrint = typePrint;
    if (m_s.appBox && m_s.appBox->isOpen())
        setIsPrintHour(m_s.appBox->get(QString::fromLatin1(app_info::keyOnlyPrintDate)).toBool());
}

void AdjustModelCtrlImp::onInit() {
    AdjustModelCtrl::onInit();
    // The template box answers at once, online or not: the rows are the local copy.
    initData();
}

void AdjustModelCtrlImp::initData() {
    if (!m_s.printSetting)
        return;
    const auto read = SettingPrintDBRepository(m_s.printSetting).getSettingPrint(m_typePrint);
    try {
        read.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The list stays empty and says why.
        showRefusal(refusal);
        return;
    }
    QList<LastPrintConfig> copies;
    // Copies through the rows' own JSON: editing never touches the stored objects before a save.
    for (const LastPrintConfig& row : read.data.value_or(QList<LastPrintConfig>{}))
        copies.append(row.copy());
    setListPrintConfig(copies);
}

void AdjustModelCtrlImp::savePrintSetting() {
    launchExclusive(QString::fromLatin1(saveKey), save(), Loading::Overlay);
}

Action<> AdjustModelCtrlImp::save() {
    if (m_s.appBox)
        co_await m_s.appBox->put(QString::fromLatin1(app_info::keyOnlyPrintDate), isPrintHour());
    // Without a network nothing is sent or stored and nothing is said; the preview shows the
    // stored template. With one the rows go, whether or not the server answers: a server out of
    // reach says so, and the rows are kept on the device.
    const bool network = !m_s.hasNetwork || m_s.hasNetwork();
    if (network) {
        co_await takeServerIds();
        const bool taken = co_await updatePrintSettingBO();
        savePrintSettingLocal();
        if (taken)
            co_await takeServerRows();
    }
    if (!m_s.navigator)
        co_return;
    PreviewArgs args;
    args.order = printExample();
    args.isExample = true;
    args.typePrint = m_typePrint;
    m_s.navigator->open(RoutePagePrint::preview, args.toArgs());
}

Action<> AdjustModelCtrlImp::takeServerIds() {
    if (!m_s.printSetting)
        co_return;
    QList<PrintConfigResponse> held;
    try {
        held = (co_await m_printConfigRepository.getPrintConfig(m_s.printSetting->companyId())).dataOrThrow();
    } catch (const ResponseRefused&) {
        // Not known: the rows go under the ids they have, as before.
        co_return;
    } catch (const RequestError&) {
        co_return;
    }
    for (LastPrintConfig& row : m_listPrintConfig) {
        const QString code = row.code();
        if (code.isEmpty())
            continue;
        for (const PrintConfigResponse& server : std::as_const(held))
            if (server.comId == m_s.printSetting->companyId() && server.type == m_typePrint &&
                server.value.code == code) {
                row.id = server.id;
                break;
            }
    }
}

QList<PrintConfigResponse> AdjustModelCtrlImp::changedRows() const {
    QList<PrintConfigResponse> changed;
    if (!m_s.printSetting)
        return changed;
    // The stored rows at this moment: a second save without edits finds nothing changed.
    // Rows the store cannot give count as none: every edited row is then sent.
    QList<LastPrintConfig> stored;
    try {
        const SettingPrintDBRepository repository(m_s.printSetting);
        // Built-in kitchen rows are not the company's yet: all of them go, or the server would
        // hold a template of the changed rows alone, without the dishes' names.
        if (repository.holdsRowsOf(m_typePrint))
            stored = repository.getSettingPrint(m_typePrint).dataOrThrow();
    } catch (const ResponseRefused&) {
    } catch (const BoxError&) {
    }
    for (qsizetype i = 0; i < m_listPrintConfig.size(); ++i) {
        const LastPrintConfig& edited = m_listPrintConfig.at(i);
        const auto& now = edited.lastPrintConfigDetail;
        const auto before = i < stored.size() ? stored.at(i).lastPrintConfigDetail : std::nullopt;
        const bool same = now && before && now->content == before->content &&
                          now->fontSize == before->fontSize && now->alignText == before->alignText &&
                          now->isBold == before->isBold && now->isPrint == before->isPrint;
        if (!same)
            changed.append(PrintConfigResponse::fromLastPrintConfig(edited));
    }
    return changed;
}

Action<bool> AdjustModelCtrlImp::updatePrintSettingBO() {
    const QList<PrintConfigResponse> changed = changedRows();
    if (changed.isEmpty())
        co_return false;
    try {
        (co_await m_printConfigRepository.updateListPrintConfig(changed)).throwIfRefused();
        co_return true;
    } catch (const ResponseRefused& refusal) {
        // The rows are stored locally all the same: the shop keeps printing what it set.
        showRefusalReason(refusal);
    } catch (const RequestError& error) {
        const QString text = errorMessageFor(error);
        if (!text.isEmpty())
            showSnackBar(text, defaultSnackBarMs, false);
    }
    co_return false;
}

Action<> AdjustModelCtrlImp::takeServerRows() {
    if (!m_s.printSetting)
        co_return;
    // The server adds a row it does not hold (the built-in kitchen rows, the first time) under an
    // id of its own and answers nothing of it: its rows are read back, or the next save would
    // send the same row under the local id and the server would add it again.
    QList<PrintConfigResponse> rows;
    try {
        const QList<PrintConfigResponse> all =
            (co_await m_printConfigRepository.getPrintConfig(m_s.printSetting->companyId())).dataOrThrow();
        for (const PrintConfigResponse& row : all)
            if (row.type == m_typePrint)
                rows.append(row);
    } catch (const ResponseRefused&) {
        // The saved rows stay as stored; the save itself went through.
        co_return;
    } catch (const RequestError&) {
        co_return;
    }
    if (rows.isEmpty())
        co_return;
    SettingPrintDBRepository(m_s.printSetting).replaceRowsOfType(m_typePrint, rows);
    m_s.printSetting->functionPrint().resetSetting(m_typePrint);
    initData();
}

void AdjustModelCtrlImp::savePrintSettingLocal() {
    if (!m_s.printSetting || m_listPrintConfig.isEmpty())
        return;
    SettingPrintDBRepository(m_s.printSetting).updateSettingPrint(m_listPrintConfig);
    m_s.printSetting->functionPrint().resetSetting(m_typePrint);
}

OrderModelMB AdjustModelCtrlImp::printExample() {
    // The example's values are shop data, not texts of the program: they live beside the built-in
    // template. The amounts are shown as set, never recomputed (the change is not the difference).
    QFile file(QStringLiteral(":/Kmt/Feat/PrintConfig/resources/print_example_order.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the example order is missing from the resources");
    OrderModelMB order = OrderModelMB::fromJson(QJsonDocument::fromJson(file.readAll()).object());
    order.code = formatter::formatBillNo(1);
    order.customerName = kmt::tr(QStringLiteral("configPrint_buyerDefault"));
    return order;
}

} // namespace kmt::print

#include "moc_adjust_model_ctrl.cpp"
