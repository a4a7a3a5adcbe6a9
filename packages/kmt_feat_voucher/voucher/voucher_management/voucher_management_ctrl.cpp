#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"

#include <QPointer>

#include <utility>

namespace kmt::voucher {

namespace {

// Lets an editor go once the pane's form that reads it has gone. The pane drops its form from the
// event loop (its Repeater deletes the delegate later); this grave, deleted later as well and
// after it, deletes the editor only then.
class EditorGrave : public QObject {
public:
    explicit EditorGrave(BaseController* editor) : m_editor(editor) {}
    ~EditorGrave() override {
        if (m_editor)
            m_editor->deleteWhenIdle();
    }

private:
    QPointer<BaseController> m_editor;
};

} // namespace

VoucherManagementCtrlImp::VoucherManagementCtrlImp(FeatureServices services, AppConfig* appConfig,
                                                   QObject* parent)
    : VoucherManagementCtrl(services.request, parent), m_services(services), m_appConfig(appConfig),
      m_repository(services.request, this) {
    m_rows = makePagedList<VoucherModel>([this](int page) {
        m_request.page = page;
        return m_repository.getListVoucher(m_request);
    });
    // An empty page is not the end: the next pull asks the page after it.
    setEachPullAsksNextPage(true);
}

void VoucherManagementCtrlImp::onInit() {
    // The company is read whatever the link: a list asked for once the link is back must not
    // ask for company 0.
    if (m_services.appBox)
        m_request.comId = m_services.appBox->comId().value_or(0);
    refresh();
    VoucherManagementCtrl::onInit();
}

bool VoucherManagementCtrlImp::isOffline() const {
    return m_appConfig && m_appConfig->isOffline();
}

Action<> VoucherManagementCtrlImp::onRefresh() {
    if (isOffline())
        co_return;
    co_await VoucherManagementCtrl::onRefresh();
}

Action<> VoucherManagementCtrlImp::onLoadMore() {
    if (isOffline())
        co_return;
    co_await VoucherManagementCtrl::onLoadMore();
}

Action<> VoucherManagementCtrlImp::functionSearch() {
    m_request.keyword = searchText().trimmed();
    co_await onRefresh();
}

CreateVoucherCtrl* VoucherManagementCtrlImp::detail() const {
    return m_detail;
}

QString VoucherManagementCtrlImp::freshTag() const {
    const Clock* clock = m_services.registry ? m_services.registry->find<Clock>() : nullptr;
    const QDateTime now = clock ? clock->now() : QDateTime::currentDateTime();
    // Two taps within one microsecond still get two editors.
    return QString::number(now.toMSecsSinceEpoch() * 1000 + qint64(m_tagCounter % 1000));
}

void VoucherManagementCtrlImp::setDetailArgument(const ArgumentToVoucherDetail& argument) {
    // The pane's editor goes with its tag; a new tag gets a new editor. The old one closes at once
    // but is deleted only after the pane has let its form go: a form whose editor vanished under
    // it would read a null one in every binding.
    CreateVoucherCtrl* gone = std::exchange(m_detail, nullptr);
    if (gone)
        gone->onClose();
    if (argument.tag) {
        const Clock* clock = m_services.registry ? m_services.registry->find<Clock>() : nullptr;
        auto* editor = new CreateVoucherCtrlImp(m_services, clock, argument);
        editor->setParent(this);
        editor->setFeedback(feedback());
        editor->onInit();
        m_detail = editor;
    }
    VoucherManagementCtrl::setDetailArgument(argument);
    if (gone)
        (new EditorGrave(gone))->deleteLater();
}

void VoucherManagementCtrlImp::addVoucher() {
    if (!m_services.pass(permission_codes::voucherAdd))
        return;
    launch(goToVoucherDetail(std::nullopt));
}

void VoucherManagementCtrlImp::openVoucher(int row) {
    if (row < 0 || row >= m_rows->rows().size())
        return;
    launch(goToVoucherDetail(m_rows->rows().at(row)));
}

Action<> VoucherManagementCtrlImp::goToVoucherDetail(std::optional<VoucherModel> voucher) {
    ++m_tagCounter;
    ArgumentToVoucherDetail argument{.voucher = std::move(voucher), .tag = freshTag()};
    if (m_services.tablet) {
        setDetailArgument(argument);
        co_return;
    }
    if (m_services.navigator)
        m_services.navigator->open(RoutePageVoucher::voucherCreate, argument.toArgs());
}

void VoucherManagementCtrlImp::onCreateUpdateVoucher() {
    refresh();
    setDetailArgument({});
}

void VoucherManagementCtrlImp::onDeleteVoucher(qint64 id) {
    for (qsizetype i = m_rows->rows().size() - 1; i >= 0; --i)
        if (m_rows->rows().at(i).id == id)
            m_rows->remove(i);
    setDetailArgument({});
}

} // namespace kmt::voucher

#include "moc_voucher_management_ctrl.cpp"
