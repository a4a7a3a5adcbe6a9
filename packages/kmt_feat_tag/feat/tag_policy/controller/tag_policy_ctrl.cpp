#include "kmt_feat_tag/feat/tag_policy/controller/tag_policy_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/formatter/input_formatters.h"
#include "kmt_shared_dep/utils/validate/validate.h"
#include "kmt_shared_dep/utils/validate/whole_number.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"
#include "kmt_shared_dep/widget_shared/util_widget/util_widget.h"

#include <cmath>

namespace kmt::tag {

namespace {

const QString kDatePattern = QStringLiteral("yyyy-MM-dd");
constexpr int kMaxDecimals = 6;

// The text of an envelope's first message; empty when it has none.
QString policyFirstMessage(const BaseResponsePos<QJsonValue>& reply) {
    return reply.message.isEmpty() ? QString() : reply.message.constFirst().message;
}

} // namespace

TagPolicyCtrl::TagPolicyCtrl(BaseRequest* request, QObject* parent)
    : BaseSearchAppbarController(request, parent), m_upgradeValue(new TextEditingController(this)),
      m_upgradeTime(new TextEditingController(this)), m_redeemValue(new TextEditingController(this)),
      m_accumValue(new TextEditingController(this)) {
    // Before any load: no policy of the company, no basis.
    m_response.comId = 0;
    m_response.id = 0;
    m_response.upgradeType = 0;
    m_rows = makeListItem<TagCondition>();
    // One load gives every rule: there is no next page.
    setCanLoadMore(false);
}

QVariantList TagPolicyCtrl::policyBases() const {
    QVariantList out;
    for (const auto& [value, label] : TagCollection::mapChangeTagPolicy())
        out.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}});
    return out;
}

QString TagPolicyCtrl::tagItem(std::optional<double> value) {
    if (!value)
        return {};
    return CurrencyUtils::formatCurrencyForeign(*value);
}

std::optional<qint64> TagPolicyCtrl::getValue(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    // Read digit by digit, the fraction cut: no double in between, no cast out of range (a value
    // too large was refused at its field before).
    return validate::wholeNumber(text).value_or(0);
}

QString TagPolicyCtrl::inputDefault(const QString& text) {
    // The text the edit sheet's inputs show after a change: the shared money rewrite, six
    // decimals, no cap.
    if (text.isEmpty())
        return {};
    TextEditingController rewritten;
    UtilWidget::buildInputDefault(&rewritten, text, std::nullopt, kMaxDecimals);
    return rewritten.text();
}

TagPolicyCtrlImp::TagPolicyCtrlImp(TagServices services, const Clock* clock, QObject* parent)
    : TagPolicyCtrl(services.request, parent), m_services(services),
      m_clock(clock ? clock : &Clock::system()), m_repository(services.request, this) {
    setDateApply(now());
}

void TagPolicyCtrlImp::onInit() {
    launch(start());
    TagPolicyCtrl::onInit();
}

QDateTime TagPolicyCtrlImp::now() const {
    return m_clock->now();
}

qint64 TagPolicyCtrlImp::comId() const {
    if (!m_services.appBox)
        return 0;
    return m_services.appBox->get(QString::fromLatin1(app_info::keyComId)).toLongLong();
}

Action<> TagPolicyCtrlImp::start() {
    co_await getAllTagPolicy();
    // Only the start reads the server's date; afterwards the picker alone moves it. A date that
    // does not read counts as none.
    const QDate from = QDate::fromString(m_response.fromDate, kDatePattern);
    setDateApply(from.isValid() ? QDateTime(from, QTime(0, 0)) : now());
}

Action<> TagPolicyCtrlImp::onRefresh() {
    co_await getAllTagPolicy();
}

Action<> TagPolicyCtrlImp::getAllTagPolicy() {
    const PageTicket ticket = beginRefresh();
    const TagPolicyRequest request{.comId = comId()};
    // The policy is one page with its header: a newer load reports its own outcome.
    std::optional<TagPolicyResponse> taken =
        co_await takePage(ticket, m_repository.getAllCard(request),
                          [](const TagPolicyResponse& p) { return p.conditions.size(); });
    if (!taken)
        co_return;
    TagPolicyResponse policy = std::move(*taken);
    QList<TagCondition> conditions = policy.conditions;
    m_response = std::move(policy);
    Q_EMIT tagPolicyResponseChanged();
    m_rows->replace(std::move(conditions));
    setLoaded(true);
}

void TagPolicyCtrlImp::getTagPolicy(const TagCondition& row) {
    setEditName(row.qmlCardName());
    setEditDefault(row.defaultCard());
    setUpgradeValueError(QString());
    setAccumValueError(QString());
    setRedeemValueError(QString());
    // The default card is where every customer starts: its threshold is 0 and stays so.
    m_upgradeValue->setText(
        row.defaultCard()
            ? QStringLiteral("0")
            : tagItem(row.upgradeValue ? std::optional<double>(*row.upgradeValue) : std::nullopt));
    m_upgradeTime->setText(tagItem(row.upgradeTime));
    m_redeemValue->setText(tagItem(row.redeemValue ? std::optional<double>(*row.redeemValue) : std::nullopt));
    m_accumValue->setText(tagItem(row.accumValue ? std::optional<double>(*row.accumValue) : std::nullopt));
}

std::optional<TagCondition> TagPolicyCtrlImp::getDataItemTag(const TagCondition& row) {
    const qint64 max = std::numeric_limits<qint64>::max();
    QString error =
        validate::labelFieldError(m_upgradeValue->text(), QStringLiteral("tag_listOfApplyCard_upgradeValue"),
                                  true, FormatterEnum::Decimal);
    if (error.isEmpty())
        error = validate::aboveMaxError(m_upgradeValue->text(),
                                        QStringLiteral("tag_listOfApplyCard_upgradeValue"), max);
    setUpgradeValueError(error);
    // The point values go out as 64-bit whole numbers: one that does not fit is refused at its
    // field rather than sent as some other number.
    setAccumValueError(
        validate::aboveMaxError(m_accumValue->text(), QStringLiteral("tag_listOfApplyCard_accumValue"), max));
    setRedeemValueError(validate::aboveMaxError(m_redeemValue->text(),
                                                QStringLiteral("tag_listOfApplyCard_redeemValue"), max));
    if (!error.isEmpty() || !accumValueError().isEmpty() || !redeemValueError().isEmpty())
        return std::nullopt;
    TagCondition edited;
    edited.cardId = row.cardId;
    edited.cardName = row.cardName;
    edited.desc = row.desc;
    edited.isDefault = row.isDefault;
    edited.accumValue = getValue(m_accumValue->text());
    edited.redeemValue = getValue(m_redeemValue->text());
    const QString time = m_upgradeTime->text();
    if (!time.isEmpty())
        edited.upgradeTime = CurrencyUtils::formatNumberCurrency(time);
    edited.upgradeValue = row.defaultCard() ? 0 : getValue(m_upgradeValue->text()).value_or(0);
    edited.checked = true;
    edited.checkLocal = true;
    return edited;
}

void TagPolicyCtrlImp::updateListTagCondition(const TagCondition& edited) {
    for (qsizetype i = 0; i < m_rows->rows().size(); ++i)
        if (m_rows->at(i).cardId == edited.cardId)
            m_rows->update(i, edited);
}

void TagPolicyCtrlImp::openEditSheet(int index) {
    if (index < 0 || index >= m_rows->rows().size())
        return;
    if (!m_services.pass(permission_codes::policyUpdate))
        return;
    getTagPolicy(m_rows->at(index));
    Q_EMIT editSheetRequested(index);
}

bool TagPolicyCtrlImp::completeEdit(int index) {
    if (index < 0 || index >= m_rows->rows().size())
        return false;
    const std::optional<TagCondition> edited = getDataItemTag(m_rows->at(index));
    if (!edited)
        return false;
    updateListTagCondition(*edited);
    return true;
}

void TagPolicyCtrlImp::updateTagPolicy(int index) {
    if (index < 0 || index >= m_rows->rows().size())
        return;
    TagCondition row = m_rows->at(index);
    // The default card's tick is fixed.
    if (row.defaultCard())
        return;
    row.checked = !row.checked;
    m_rows->update(index, std::move(row));
}

void TagPolicyCtrlImp::setUpgradeType(int basis) {
    m_response.upgradeType = basis;
    Q_EMIT tagPolicyResponseChanged();
}

void TagPolicyCtrlImp::selectDateApply() {
    // A past date cannot be applied from: the picker starts at now, which stays on a cancel.
    if (dateApply() < now())
        setDateApply(now());
    Q_EMIT datePickerRequested();
}

QDateTime TagPolicyCtrlImp::earliestApplyDate() const {
    return now().addSecs(-86400);
}

void TagPolicyCtrlImp::pickDateApply(const QDateTime& date) {
    if (date.isValid())
        setDateApply(date);
}

TagPolicyUpdateRequest TagPolicyCtrlImp::getTagPolicyUpdateRequest(const QList<TagCondition>& rows) const {
    TagPolicyUpdateRequest body;
    body.comId = comId();
    body.id = m_response.id;
    body.upgradeType = m_response.upgradeType;
    for (const TagCondition& row : rows) {
        // Only the rows whose own flag is on: the default card's fixed tick is a drawing, and its
        // row goes out only when the server sent it checked or the user edited it.
        if (row.checked)
            body.conditions.append(row);
    }
    body.fromDate = dateApply().toString(kDatePattern);
    return body;
}

void TagPolicyCtrlImp::updateAllTagPolicy() {
    if (saving())
        return;
    // The gate answers first (offline, without the right), as it does for every press.
    if (!m_services.pass(permission_codes::policyUpdate))
        return;
    // Before a load succeeded the body would carry id 0 and no rules: the company's policy wiped.
    if (!loaded())
        return;
    launchExclusive(QStringLiteral("save"), saveTagPolicy(), Loading::Overlay);
}

Action<> TagPolicyCtrlImp::saveTagPolicy() {
    const TagPolicyUpdateRequest body = getTagPolicyUpdateRequest(rows());
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.updateCardPolicy(body);
    // A refusal keeps the rows, ticks and marks as they are, for another try.
    reply.throwIfRefused();
    // Said before the reload, so a reload that fails cannot hide that the policy was saved.
    if (const QString text = policyFirstMessage(reply); !text.isEmpty())
        showSnackBar(text, defaultSnackBarMs, true);
    co_await getAllTagPolicy();
}

} // namespace kmt::tag

#include "moc_tag_policy_ctrl.cpp"
