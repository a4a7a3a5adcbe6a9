#include "kmt_feat_product/controller/product_group_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_product/controller/group_of_product_ctrl.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/routes/route_page_product.h"

namespace kmt::product {

// ---- the list --------------------------------------------------------------------------------

ProductGroupCtrlImp::ProductGroupCtrlImp(ProductServices services, QObject* parent)
    : ProductGroupCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    request.size = 10;
    // The list has no end: every pull at its end asks the next page, also past an empty one.
    setEachPullAsksNextPage(true);
    m_items = makePagedList<ProductGroupResponse>([this](int page) {
        request.page = page;
        request.keyword = searchText();
        return m_repository.getListProductGroup(request);
    });
}

void ProductGroupCtrlImp::onInit() {
    refresh();
    ProductGroupCtrl::onInit();
}

Action<> ProductGroupCtrlImp::gotoProductGroupDetail(qint64 id) {
    // Opening the form, for a new group as for an existing one, takes the right to open one.
    if (!m_services.pass(permission_codes::groupOpen))
        co_return;
    if (m_services.tablet) {
        if (m_detail)
            m_detail->showGroup(id);
        co_return;
    }
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = GroupDetailArgs{.id = id}.toArgs();
    const QVariant result = co_await m_services.navigator->toNamed(RoutePageProduct::libraryDetail, args);
    // The form has said how its save or delete went: the list only reloads.
    if (!result.isValid() || result.isNull())
        co_return;
    refresh();
}

// ---- the form --------------------------------------------------------------------------------

ProductGroupDetailCtrlImp::ProductGroupDetailCtrlImp(ProductServices services, qint64 id, QObject* parent)
    : ProductGroupDetailCtrl(services.request, parent), m_services(services),
      m_repository(services.request, this), m_routeId(id) {
    setIsCreate(true);
}

void ProductGroupDetailCtrlImp::setProductList(ProductCtrl* products) {
    m_products = products;
}

void ProductGroupDetailCtrlImp::onInit() {
    if (m_routeId > 0)
        launch(getProductGroupDetail(m_routeId), Loading::Overlay);
    ProductGroupDetailCtrl::onInit();
}

bool ProductGroupDetailCtrlImp::canDelete() const {
    return !isCreate() &&
           (!m_services.permission || m_services.permission->isGranted(permission_codes::groupDelete));
}

void ProductGroupDetailCtrlImp::showGroup(qint64 id) {
    resetController();
    if (id > 0)
        launch(getProductGroupDetail(id), Loading::Overlay);
}

void ProductGroupDetailCtrlImp::resetController() {
    ++m_loadGeneration;
    setIsCreate(true);
    setName(QString());
    setDescription(QString());
    setNameError(QString());
}

Action<> ProductGroupDetailCtrlImp::getProductGroupDetail(qint64 id) {
    const quint64 generation = ++m_loadGeneration;
    const auto reply = co_await m_repository.getProductGroupById(id);
    // Only the latest load fills the form: a group tapped before the previous one arrived, or the
    // empty form of "+" meanwhile, wins; otherwise a save would update the group that came last.
    if (generation != m_loadGeneration)
        co_return;
    // A group that cannot be loaded leaves the empty form, without a word.
    if (!reply.data)
        co_return;
    productGroupResponse = *reply.data;
    setName(reply.data->name);
    setDescription(reply.data->description);
    setNameError(QString());
    setIsCreate(false);
}

ProductGroupRequest ProductGroupDetailCtrlImp::createProductGroupRequest() const {
    ProductGroupRequest body;
    if (productGroupResponse)
        body.id = productGroupResponse->id;
    // Create and update name the company of the application box.
    if (m_services.appBox)
        body.comId = m_services.appBox->comId().value_or(0);
    body.name = name().trimmed();
    body.description = description().trimmed();
    return body;
}

DeleteProductGroupRequest ProductGroupDetailCtrlImp::deleteProductGroupRequest() const {
    DeleteProductGroupRequest body;
    if (productGroupResponse)
        body.id = productGroupResponse->id;
    // The delete names the signed-in user's company.
    if (m_services.appInfor)
        body.comId = m_services.appInfor->lastUser.comId.value_or(0);
    return body;
}

void ProductGroupDetailCtrlImp::save(bool isBottomSheet) {
    launchExclusive(QStringLiteral("save"), saveProductGroup(isBottomSheet), Loading::Overlay);
}

Action<> ProductGroupDetailCtrlImp::saveProductGroup(bool isBottomSheet) {
    if (name().trimmed().isEmpty()) {
        setNameError(kmt::tr(QStringLiteral("productGroupDetail_nameProductGroup")) +
                     kmt::tr(QStringLiteral("bills_errorEmpty")));
        co_return;
    }
    setNameError(QString());
    const bool creating = isCreate() || !productGroupResponse;
    const QString code = creating ? permission_codes::groupAdd : permission_codes::groupSave;
    // The save reads the permission table itself; it is not refused offline here.
    if (m_services.permission && !m_services.permission->isGranted(code)) {
        if (feedback())
            feedback()->showErrorMessage(QStringLiteral("label_accessDenied"));
        co_return;
    }
    ProductGroupRequest body = createProductGroupRequest();
    if (!creating) {
        const BaseResponsePos<ProductGroupResponse> reply = co_await m_repository.editProductGroup(body);
        answered(reply, false);
        co_return;
    }
    body.id.reset();
    const QString key = QStringLiteral("create");
    // The last create got no answer: the server may hold the group (and would refuse this one
    // for its name). Found while the form still holds it, it is done; else this form is sent.
    if (const std::optional<SentGroup> kept = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, createFateOf(*kept));
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("productGroupDetail_saveStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken && kept->request.name == body.name &&
            kept->request.description == body.description) {
            saved(kmt::tr(QStringLiteral("productGroupDetail_saveFoundOnServer")), isBottomSheet);
            co_return;
        }
    }
    SentGroup sent;
    sent.request = body;
    if (ProductGroupCtrl* tab = groupTab())
        sent.heldBefore = idsOf(tab->rows());
    const BaseResponsePos<ProductGroupResponse> reply =
        co_await m_unanswered.send(key, std::move(sent), m_repository.createProductGroup(body));
    answered(reply, isBottomSheet);
}

Action<WriteFate> ProductGroupDetailCtrlImp::createFateOf(SentGroup sent) {
    BaseResponseBoList<ProductGroupResponse> reply = co_await m_repository.getListAllProductGroup();
    const QList<ProductGroupResponse> groups = std::move(reply).dataOrThrow();
    const ProductGroupRequest& asked = sent.request;
    const auto holds = [&asked](const ProductGroupResponse& group) {
        return group.name.trimmed() == asked.name && group.description.trimmed() == asked.description;
    };
    co_return recordFate(newRecordHolding(groups, sent.heldBefore, holds).has_value());
}

void ProductGroupDetailCtrlImp::answered(const BaseResponsePos<ProductGroupResponse>& reply,
                                         bool isBottomSheet) {
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The form and its mode stay; the server's reason says why.
        showRefusalReason(refusal);
        return;
    }
    const QString text = kmt::tr(QStringLiteral("productGroupDetail_changeProductGroupSuccess"));
    saved(reply.reason.isEmpty() ? text : reply.reason, isBottomSheet);
}

void ProductGroupDetailCtrlImp::saved(const QString& shown, bool isBottomSheet) {
    if (m_services.tablet) {
        resetController();
        productGroupResponse.reset();
        reloadLists(true);
        if (isBottomSheet)
            emit sheetDone();
        showSnackBar(shown, defaultSnackBarMs, true);
        return;
    }
    // The group tab registered in this layout, whichever page or sheet the form was opened from
    // (a phone's product editor opens it on a route of its own).
    if (ProductGroupCtrl* tab = groupTab())
        tab->refresh();
    showSnackBar(shown, defaultSnackBarMs, true);
    if (m_services.navigator && !isBottomSheet)
        m_services.navigator->back(kmt::tr(QStringLiteral("productGroupDetail_changeProductGroupSuccess")));
}

ProductGroupCtrl* ProductGroupDetailCtrlImp::groupTab() const {
    if (m_list)
        return m_list;
    return m_services.registry ? m_services.registry->find<ProductGroupCtrl>() : nullptr;
}

void ProductGroupDetailCtrlImp::reloadLists(bool withEditorChoice) {
    if (ProductGroupCtrl* tab = groupTab())
        tab->refresh();
    if (m_products) {
        m_products->launch(m_products->getListAllProductGroup());
        m_products->launch(m_products->getListProductGroup(true));
    }
    if (withEditorChoice && m_editorGroups)
        m_editorGroups->refresh();
}

void ProductGroupDetailCtrlImp::remove() {
    if (!canDelete() || !feedback())
        return;
    QPointer<ProductGroupDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("productGroupDetail_messageDeleteProductGroup"),
                                  QStringLiteral("home_delete"), [self] {
                                      if (self)
                                          self->launchExclusive(QStringLiteral("delete"),
                                                                self->deleteProductGroup(), Loading::Overlay);
                                  });
}

Action<> ProductGroupDetailCtrlImp::deleteProductGroup() {
    if (!productGroupResponse)
        co_return;
    const DeleteProductGroupRequest body = deleteProductGroupRequest();
    const qint64 id = productGroupResponse->id;
    const QString key = QStringLiteral("delete:%1").arg(id);
    // Sent before and never answered: a group the server no longer holds is deleted, and sent
    // again the delete would be refused for it.
    if (m_unanswered.isPending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, deleteFateOf(id));
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("productGroupDetail_deleteStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            deleted(kmt::tr(QStringLiteral("productGroupDetail_deleteFoundOnServer")));
            co_return;
        }
    }
    SentGroup sent;
    sent.request.id = id;
    const auto reply =
        co_await m_unanswered.send(key, std::move(sent), m_repository.deleteProductGroup(body));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusalReason(refusal);
        co_return;
    }
    deleted(kmt::tr(QStringLiteral("productDetail_deleteSuccess")));
}

Action<WriteFate> ProductGroupDetailCtrlImp::deleteFateOf(qint64 id) {
    BaseResponseBoList<ProductGroupResponse> reply = co_await m_repository.getListAllProductGroup();
    const QList<ProductGroupResponse> groups = std::move(reply).dataOrThrow();
    co_return deleteFateAmong(groups, id);
}

void ProductGroupDetailCtrlImp::deleted(const QString& text) {
    if (m_services.tablet) {
        resetController();
        productGroupResponse.reset();
        reloadLists(false);
        showSnackBar(text, defaultSnackBarMs, true);
        return;
    }
    showSnackBar(text, defaultSnackBarMs, true);
    if (m_services.navigator)
        m_services.navigator->back(kmt::tr(QStringLiteral("home_delete")));
}

} // namespace kmt::product

#include "moc_product_group_ctrl.cpp"
