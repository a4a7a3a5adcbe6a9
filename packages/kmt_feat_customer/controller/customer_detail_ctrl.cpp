/*
 * Keeps one customer's form: fills it from a record, checks it, and turns it back into a create,
 * edit or delete on the server. A load runs through getArguments, which shows the type at once,
 * waits for the default card and then fills the fields; a save runs from importCustomer through
 * createCus or editCus to getResponse and afterSave. m_loadRun and m_formRun number the loads, so
 * an answer that arrives after the form has moved on is dropped. Writes go out under a key in
 * m_unanswered, and a repeat under a pending key first asks the server what became of the earlier
 * one.
 */
#include "kmt_feat_customer/controller/customer_detail_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/values/app_collection.h"
#include "kmt_feat_customer/controller/change_point_ctrl.h"
#include "kmt_feat_customer/controller/customer_ctrl.h"
#include "kmt_feat_customer/controller/tab_history_ctrl.h"
#include "kmt_feat_customer/values/customer_detail_string.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/currency/decimal_text.h"
#include "kmt_shared_dep/utils/validate/validate.h"
#include "kmt_shared_dep/utils/validate/whole_number.h"
#include "kmt_shared_dep/widget_shared/util_widget/emoji_filter.h"

#include <QJsonArray>
#include <QPointer>
#include <QQmlEngine>

namespace kmt::customer {

namespace {

// pickBirthDay writes the birthday in this form and birthdayStart reads it back, so 5 March 2024
// is held as 2024-03-05 and both sides have to change together.
const QString dayPattern = QStringLiteral("yyyy-MM-dd");

// Doubles as the mark for "no birthday": birthdayText and createCreateCusRequest compare the
// birthday with this text, so whatever clears the birthday has to store exactly this.
QString birthdayHint() {
    return kmt::tr(QStringLiteral("customerDetail_hintBirthday"));
}

// Empty for a number that is not in the list; the callers then leave the type already shown as it
// is.
QString typeText(int number) {
    for (const auto& [n, text] : AppCollection::listTypeCustomer())
        if (n == number)
            return text;
    return {};
}

// The card code grouped as money is, but whole: the money formatter's cap of 10^12 is for
// amounts, and a code of 13 or more digits capped there would go back to the server changed on
// the next save.
QString cardCodeText(std::optional<qint64> code) {
    // Null and 0 both show as "0", and createCreateCusRequest reads "0" as no card code, so a
    // customer without one goes out with the code unset.
    if (!code || *code == 0)
        return QStringLiteral("0");
    return DecimalText::fromInteger(*code).groupedInteger(u',');
}

} // namespace

// The owner handed to the controllers is the CustomerDetailCtrl under construction, so its QObject
// part has to be built before this mixin.
CustomerMixin::CustomerMixin(QObject* owner)
    : code2Controller(new TextEditingController(owner)), nameController(new TextEditingController(owner)),
      districtController(new TextEditingController(owner)),
      addressController(new TextEditingController(owner)), emailController(new TextEditingController(owner)),
      phoneController(new TextEditingController(owner)), taxCodeController(new TextEditingController(owner)),
      idNumberController(new TextEditingController(owner)),
      descriptionController(new TextEditingController(owner)),
      cardCodeController(new TextEditingController(owner)), pointController(new TextEditingController(owner)),
      amountController(new TextEditingController(owner)) {}

// Gives the form its starting values before any customer is loaded, then ties the derived
// properties to the ones they are computed from.
CustomerDetailCtrl::CustomerDetailCtrl(BaseRequest* request, QObject* parent)
    : BaseController(request, parent), CustomerMixin(this) {
    setTypeCustomer(kmt::tr(QStringLiteral("customerDetail_customer")));
    setGender(3);
    setBirthday(birthdayHint());
    setListProvices(CustomerDetailString::listProvices());
    // A name never holds emoji: whatever puts them in, typing or pasting, they are taken out at
    // once and the caret goes after the last character.
    connect(nameController, &TextEditingController::textChanged, this, [this] {
        if (!EmojiFilter::containsEmoji(nameController->text()))
            return;
        // Setting the text can bring this handler up again; the second pass finds no emoji and
        // returns at the check above, which ends the loop.
        const QString cleaned = EmojiFilter::removeEmoji(nameController->text());
        nameController->setText(cleaned);
        nameController->setSelection(int(cleaned.size()), int(cleaned.size()));
    });
    connect(taxCodeController, &TextEditingController::textChanged, this,
            &CustomerDetailCtrl::taxCodeTextChanged);
    // The number of tabs is computed from both the type and isEdit, and the title from isEdit, so
    // a change of either has to be passed on as a change of what is derived from it.
    connect(this, &CustomerDetailCtrl::typeCustomerChanged, this, &CustomerDetailCtrl::tabsChanged);
    connect(this, &CustomerDetailCtrl::isEditChanged, this, &CustomerDetailCtrl::tabsChanged);
    connect(this, &CustomerDetailCtrl::isEditChanged, this, &CustomerDetailCtrl::customerChanged);
}

// A supplier has 1 tab whether stored or not; another customer has 2 while new and 3 once stored.
int CustomerDetailCtrl::numberOfTab() const {
    if (isSupplier())
        return 1;
    return isEdit() ? 3 : 2;
}

// Decided by the shown text, not by the number: the supplier's text in
// AppCollection::listTypeCustomer() has to equal this translation, or a supplier would get a
// customer's tabs.
bool CustomerDetailCtrl::isSupplier() const {
    return typeCustomer() == kmt::tr(QStringLiteral("customerDetail_supplier"));
}

// The way back from the shown text to the number the server gets. A text that matches no entry
// counts as type 1.
int CustomerDetailCtrl::typeNumber() const {
    for (const auto& [n, text] : AppCollection::listTypeCustomer())
        if (text == typeCustomer())
            return n;
    return 1;
}

// Returns a translation key, not a translated text. For a new record the type comes from the
// loaded customer, so picking another type in the form does not change the title.
QString CustomerDetailCtrl::title() const {
    if (isEdit())
        return QStringLiteral("customerDetail_customerDetail");
    return m_customer.type == 3 ? QStringLiteral("customer_addSupplier")
                                : QStringLiteral("customerDetail_addCustomer");
}

QStringList CustomerDetailCtrl::typeNames() {
    QStringList names;
    for (const auto& [n, text] : AppCollection::listTypeCustomer())
        names.append(text);
    return names;
}

// Text and value are the same because typeCustomer holds the shown name itself; typeNumber turns
// it into a number when a request is built.
QVariantList CustomerDetailCtrl::typeItems() {
    QVariantList items;
    for (const QString& name : typeNames())
        items.append(QVariantMap{{QStringLiteral("text"), name}, {QStringLiteral("value"), name}});
    return items;
}

QString CustomerDetailCtrl::birthdayText() const {
    if (birthday() == birthdayHint())
        return QStringLiteral("--/--/----");
    return date_utils::convertPatternDefaultToPattern1(birthday());
}

QString CustomerDetailCtrl::moneyBalanceText() const {
    return CurrencyUtils::formatCurrencyForeign(m_customer.moneyBalance);
}

QString CustomerDetailCtrl::pointBalanceText() const {
    return CurrencyUtils::formatCurrencyForeign(m_customer.pointBalance);
}

// Looks at the customer as handed over (m_custommer), which changes at the start of a load, while
// m_customer follows only when the load is done. A card id that is missing or 0 leaves the card
// unlocked.
bool CustomerDetailCtrl::cardLocked() const {
    return m_custommer && m_custommer->cardInformation &&
           m_custommer->cardInformation->cardId.value_or(0) != 0;
}

// The signal comes after the assignment, so whoever reads the balances or the title in answer to
// it gets the new customer's.
void CustomerDetailCtrl::setCustomer(CustomerResponse customer) {
    m_customer = std::move(customer);
    Q_EMIT customerChanged();
}

// An invalid date leaves the birthday as it was, be it a day or the hint.
void CustomerDetailCtrl::pickBirthDay(QDate date) {
    if (date.isValid())
        setBirthday(date.toString(dayPattern));
}

// Maps a field's name to its error text; fields without an error are left out, so an empty map
// means the form may be sent.
QVariantMap CustomerDetailCtrl::validateFields() const {
    struct Rule {
        const char* field;
        TextEditingController* input;
        const char* label;
        bool required;
        int kind;
    };
    // The label is a translation key, and the last number is handed on to labelFieldError as the
    // kind of check. Only the name is required.
    const Rule rules[] = {
        {"name", nameController, "customerDetail_nameCustomer", true, 0},
        {"phone", phoneController, "customerDetail_phoneCustomer", false, 8},
        {"email", emailController, "customerDetail_emailCustomer", false, 9},
        {"idNumber", idNumberController, "customerDetail_idNumberCustomer", false, 7},
        {"taxCode", taxCodeController, "customerDetail_taxCodeCustomer", false, 2},
    };
    QVariantMap errors;
    for (const Rule& rule : rules) {
        const QString error = validate::labelFieldError(rule.input->text(), QLatin1String(rule.label),
                                                        rule.required, rule.kind);
        if (!error.isEmpty())
            errors.insert(QLatin1String(rule.field), error);
    }
    // The card code and the points go out as 64-bit whole numbers: one that does not fit is
    // refused here rather than sent as some other number.
    const Rule numbers[] = {
        {"cardCode", cardCodeController, "customerDetail_membershipCardCode", false, 0},
        {"point", pointController, "customerDetail_pointOfCus", false, 0},
    };
    // These two fields do not occur in the table above, so no error from the first pass is
    // overwritten here.
    for (const Rule& rule : numbers) {
        const QString error = validate::aboveMaxError(rule.input->text(), QLatin1String(rule.label),
                                                      std::numeric_limits<qint64>::max());
        if (!error.isEmpty())
            errors.insert(QLatin1String(rule.field), error);
    }
    return errors;
}

// ---- behaviour ---------------------------------------------------------------------------------

CustomerDetailCtrlImp::CustomerDetailCtrlImp(CustomerServices services,
                                             std::optional<CustomerResponse> argument, QObject* parent)
    : CustomerDetailCtrl(services.request, parent), m_services(services),
      m_repository(services.request, this), m_argument(std::move(argument)) {
    // The list is optional: the places that refresh it or change a row test the pointer first, and
    // setListPane can set it later.
    if (services.registry)
        m_customerCtrl = services.registry->find<CustomerCtrl>();
}

void CustomerDetailCtrlImp::setListPane(CustomerCtrl* list) {
    m_customerCtrl = list;
}

void CustomerDetailCtrlImp::onInit() {
    CustomerDetailCtrl::onInit();
    launch(start());
}

Action<> CustomerDetailCtrlImp::start() {
    // A customer the list handed over, meanwhile or before the pane started (a picker's "+" opens
    // the list on the new-customer form), is not replaced by the empty start.
    co_await getCard();
    // Each getArguments raises m_loadRun, so 0 means that nobody called showCustomer while getCard
    // was waiting. On phones the nullopt is ignored and the page's argument is taken.
    if (m_loadRun == 0)
        co_await getArguments(std::nullopt);
}

// 0 stands for no company, both without an app box and with one that holds no id.
qint64 CustomerDetailCtrlImp::companyId() const {
    return m_services.appBox ? m_services.appBox->comId().value_or(0) : 0;
}

// Has an effect on the choice only on tablets: on phones getArguments takes m_argument whatever is
// passed here.
void CustomerDetailCtrlImp::showCustomer(std::optional<CustomerResponse> customer) {
    launch(getArguments(std::move(customer)));
}

// The one way a customer gets into the form. The overlapping calls are told apart by their number:
// if A is picked as run 1 and B as run 2, A's wait ends with 1 != 2 and only B fills the fields.
Action<> CustomerDetailCtrlImp::getArguments(std::optional<CustomerResponse> custommer) {
    const quint64 run = ++m_loadRun;
    // Phones take the page's argument; the pane takes the list's choice.
    std::optional<CustomerResponse> chosen = m_services.tablet ? std::move(custommer) : m_argument;
    // Set before the wait, whereas m_customer changes after it; between the two they can be
    // different customers, which showChangedBalances allows for.
    m_custommer = chosen;
    // The placeholder belongs to the pane with nothing chosen; a phone page without an argument
    // does not show it.
    setShowPlaceholder(m_services.tablet && !chosen);
    if (!chosen) {
        // An earlier load may still be waiting with picking set. It will find its number outdated
        // and return without clearing the flag, so it has to be cleared here or saving would stay
        // blocked.
        setPicking(false);
        Q_EMIT customerChanged();
        co_return;
    }
    // Until she is in, the fields still hold the customer before (and her type already shows):
    // a save then would mix the two.
    setPicking(true);
    // From here on a company look-up started for the previous customer finds its number outdated
    // and leaves the fields alone.
    ++m_formRun;
    // Done before the wait so that the tabs and the type follow the pick at once; the text fields
    // follow in initDataCus.
    getInitialValues(*chosen);
    co_await getCardDefault();
    // A newer load has taken over and looks after the fields and the picking flag itself.
    if (run != m_loadRun)
        co_return;
    setCustomer(*chosen);
    initDataCus(*chosen);
    setPicking(false);
}

// Sets hasCard, which createCus reads to decide whether points or money on a new customer need a
// confirmation. Only a non-empty array counts as having cards; start waits for this before its own
// load.
Action<> CustomerDetailCtrlImp::getCard() {
    bool any = false;
    try {
        const QJsonValue data = (co_await m_repository.haveTag()).dataOrThrow();
        any = data.isArray() && !data.toArray().isEmpty();
    } catch (const ResponseRefused&) {
        // A company whose cards cannot be read counts as one without cards; loading goes on.
    } catch (const RequestError&) {
    }
    setHasCard(any);
}

// The name is set even when it is empty, so the rank of the customer before does not stay on show.
Action<> CustomerDetailCtrlImp::getCardDefault() {
    QString name;
    try {
        const BaseResponsePos<InforDefaultCard> reply = co_await m_repository.getDefaultCard(companyId());
        if (reply.data)
            name = reply.data->name;
    } catch (const RequestError&) {
        // Without the default card the rank stays empty; loading goes on.
    }
    setCardName(name);
}

// Contact rows and blank records have id 0 and open as new; a customer with id 42 opens for
// editing.
void CustomerDetailCtrlImp::getInitialValues(const CustomerResponse& customer) {
    setIsEdit(customer.id > 0);
    if (const QString text = typeText(customer.type); !text.isEmpty())
        setTypeCustomer(text);
}

// Copies the record into the form, replacing whatever was typed. The name passes through the emoji
// handler of the constructor like typed text.
void CustomerDetailCtrlImp::initDataCus(const CustomerResponse& customer) {
    code2Controller->setText(customer.code2);
    nameController->setText(customer.name);
    addressController->setText(customer.address);
    emailController->setText(customer.email);
    phoneController->setText(customer.phoneNumber);
    taxCodeController->setText(customer.taxCode);
    idNumberController->setText(customer.idNumber);
    descriptionController->setText(customer.description);
    districtController->setText(customer.district);
    setCity(customer.city);
    setGender(customer.gender);
    if (const QString text = typeText(customer.type); !text.isEmpty())
        setTypeCustomer(text);
    // An empty birthday becomes the hint, which createCreateCusRequest leaves out again, so a
    // customer without a birthday stays without one when saved.
    setBirthday(customer.birthday.isEmpty() ? birthdayHint() : customer.birthday);
    const std::optional<CardInformation>& card = customer.cardInformation;
    setCardName(card ? card->cardName : QString());
    cardCodeController->setText(cardCodeText(card ? card->cardCode : std::nullopt));
    showCardFigures(customer);
    // Errors shown for the customer before do not apply to the one just filled in.
    setFormErrors({});
}

void CustomerDetailCtrlImp::showCardFigures(const CustomerResponse& customer) {
    // A customer without a card still holds points and money: the card tab shows those, as the
    // general tab does, rather than a 0 the server does not hold.
    const std::optional<CardInformation>& card = customer.cardInformation;
    // With a card, its own figure counts even when it is null; the customer's balance is used only
    // when there is no card at all.
    const QVariant amount = card ? (card->amount ? QVariant::fromValue(*card->amount) : QVariant())
                                 : QVariant::fromValue(customer.moneyBalance);
    const QVariant point = card ? (card->point ? QVariant::fromValue(*card->point) : QVariant())
                                : QVariant::fromValue(customer.pointBalance);
    // The formatted texts are remembered, and editCus compares the fields with them. If "1,500"
    // was shown and still stands there, the amount goes out as null; if it now reads "1,600", it
    // is sent.
    m_shownAmount = CurrencyUtils::formatCurrencyForeign(amount);
    m_shownPoint = CurrencyUtils::formatCurrencyForeign(point);
    amountController->setText(m_shownAmount);
    pointController->setText(m_shownPoint);
}

// Builds the request from the form alone, as for a new customer. The stored id and card id are not
// in the form, so editCus adds them afterwards.
CreateCusRequest CustomerDetailCtrlImp::createCreateCusRequest() const {
    CreateCusRequest r;
    r.id = 0;
    r.comId = companyId();
    r.type = typeNumber();
    r.name = nameController->text();
    r.code2 = code2Controller->text();
    r.address = addressController->text();
    r.phoneNumber = phoneController->text();
    r.email = emailController->text();
    r.taxCode = taxCodeController->text();
    r.idNumber = idNumberController->text();
    r.description = descriptionController->text();
    r.district = districtController->text();
    r.city = city();
    r.gender = gender();
    // The hint is a text for the user, not a date, and must not reach the server as a birthday.
    if (birthday() != birthdayHint())
        r.birthday = birthday();
    // "0" is how cardCodeText shows a missing code, so it is treated like an empty field and the
    // code stays unset.
    const QString cardCode = cardCodeController->text();
    // Read digit by digit: a 16-digit card code stays exact (a double would change its last digits).
    if (cardCode != u"0" && !cardCode.isEmpty())
        r.cardInformation.cardCode = validate::wholeNumber(cardCode);
    // An empty field, or one that gives no whole number, counts as 0 points. Numbers beyond 64
    // bits were already turned down in validateFields.
    r.cardInformation.point = validate::wholeNumber(pointController->text()).value_or(0);
    r.cardInformation.amount = CurrencyUtils::formatNumberCurrency(amountController->text());
    return r;
}

// Publishes the errors even when there are none, which clears the ones left from the last attempt.
bool CustomerDetailCtrlImp::validateForm() {
    const QVariantMap errors = validateFields();
    setFormErrors(errors);
    return errors.isEmpty();
}

// Entry point of the save button, for new and stored customers alike. While picking is set the
// fields still belong to the customer before, so nothing is sent.
void CustomerDetailCtrlImp::importCustomer() {
    if (picking())
        return;
    // A customer counts as stored only with an id and a stored name: one whose stored name is
    // empty (a contact row, a blank record) goes out as a new customer.
    if (!m_customer.name.isEmpty() && m_customer.id != 0) {
        if (m_services.pass(permission_codes::open))
            launchExclusive(QStringLiteral("save"), editCus(), Loading::Overlay);
        // Returns even when the permission is missing; going on would store an existing customer a
        // second time as a new one.
        return;
    }
    if (m_services.pass(permission_codes::create))
        launchExclusive(QStringLiteral("save"), createCus(), Loading::Overlay);
}

Action<> CustomerDetailCtrlImp::createCus() {
    if (!validateForm())
        co_return;
    // Taken before the dialog below opens, so what the user confirms is what is sent, whatever
    // happens to the form in between.
    const CreateCusRequest request = createCreateCusRequest();
    // Any text other than "0" counts, an emptied field included.
    const bool cardChanged = amountController->text() != u"0" || pointController->text() != u"0";
    if (!hasCard() && cardChanged) {
        if (!feedback())
            co_return;
        // The dialog can outlive the detail, so its callback checks the pointer first. By then
        // this action has ended, which is why the sending is launched anew under the same name.
        QPointer<CustomerDetailCtrlImp> self(this);
        const QString message = kmt::tr(QStringLiteral("customerDetail_additionalInfoConfirm")) +
                                QLatin1Char('\n') +
                                kmt::tr(QStringLiteral("customerDetail_companyNotHaveCard"));
        feedback()->showDialogConfirm(message, QStringLiteral("label_confirm"), [self, request] {
            if (self)
                self->launchExclusive(QStringLiteral("save"), self->sendCreate(request), Loading::Overlay);
        });
        co_return;
    }
    co_await sendCreate(request);
}

// Sends a new customer, directly or after the confirmation. There is one key for creates, as a new
// customer has no id to tell her apart; settleUnanswered compares the contents instead.
Action<> CustomerDetailCtrlImp::sendCreate(CreateCusRequest request) {
    const QString key = QStringLiteral("create");
    if (m_unanswered.isPending(key)) {
        const bool settled = co_await settleUnanswered(key, request);
        if (settled)
            co_return;
    }
    // The customers already under her phone (or name): none of them is ever taken for her.
    const QSet<qint64> heldBefore = co_await heldBeforeSend(customersLike(request));
    // Copied before the request is moved into addCustomer: findSentCreate needs the fields and the
    // earlier ids if the answer is lost. The ids have to be read before sending, or the new
    // customer would be among them.
    const SentCustomer sent{request, heldBefore};
    co_await getResponse(m_unanswered.send(key, sent, m_repository.addCustomer(std::move(request))));
}

// Finds out what became of a write whose answer was lost. True means the caller must stop, as the
// write was found or its fate is still open; false means it may send. The key has to be pending,
// which both callers check first.
Action<bool> CustomerDetailCtrlImp::settleUnanswered(QString key, CreateCusRequest current) {
    // A copy, so that it can still be compared with the form after settle has run.
    const SentCustomer sent = *m_unanswered.pending(key);
    const bool create = key == u"create";
    WriteFate fate = WriteFate::Unknown;
    if (create)
        fate = co_await m_unanswered.settle(key, findSentCreate(sent));
    else
        fate = co_await m_unanswered.settle(key, findSentUpdate(sent));
    // Sending again while the fate is open could store the customer twice, so the user is told and
    // the form stays filled.
    if (fate == WriteFate::Unknown) {
        showSnackBar(kmt::tr(QStringLiteral("customerDetail_saveStateUnknown")), defaultSnackBarMs, false);
        co_return true;
    }
    // Not taken, or taken while the form now holds another customer: what the form holds is sent.
    const bool same = create ? current.createJsonText() == sent.request.createJsonText()
                             : current.toJsonText() == sent.request.toJsonText();
    if (fate == WriteFate::NotTaken || !same)
        co_return false;
    // The earlier write was taken and the form has not changed since, so this ends like an
    // answered save.
    co_await afterSave(kmt::tr(QStringLiteral("customerDetail_saveFoundOnServer")));
    co_return true;
}

// Reads up to 10 pages of 50, so at most 500 rows. A phone number of spaces only counts as
// missing, and the name is searched instead. Serves the checks of a create and of a delete.
Action<QList<CustomerResponse>> CustomerDetailCtrlImp::customersLike(CreateCusRequest request) {
    constexpr int pageSize = 50;
    constexpr int maxPages = 10;
    CustomerParam param;
    param.keyword = request.phoneNumber.trimmed().isEmpty() ? request.name : request.phoneNumber;
    param.size = pageSize;
    co_return co_await allPages<CustomerResponse>(
        param, maxPages, [this](const auto& q) { return m_repository.getCustomers(q); });
}

namespace {

// Compares the texts exactly, with no trimming or change of case. Shared by the checks of a create
// and of an update.
bool holdsFields(const CustomerResponse& held, const CreateCusRequest& sent) {
    return held.name == sent.name && held.phoneNumber == sent.phoneNumber && held.taxCode == sent.taxCode &&
           held.email == sent.email && held.address == sent.address && held.description == sent.description &&
           held.type == sent.type;
}

} // namespace

// The search uses the phone or name that was sent, not what the form holds now. The lambda may
// refer to sent because the coroutine keeps its parameters until it ends.
Action<WriteFate> CustomerDetailCtrlImp::findSentCreate(SentCustomer sent) {
    const QList<CustomerResponse> rows = co_await customersLike(sent.request);
    const std::optional<CustomerResponse> found =
        newRecordHolding(rows, sent.heldBefore,
                         [&sent](const CustomerResponse& row) { return holdsFields(row, sent.request); });
    co_return recordFate(found.has_value());
}

// An update has an id, so the customer is read directly instead of being searched for. A read that
// is refused throws out of here and is not taken as "not stored".
Action<WriteFate> CustomerDetailCtrlImp::findSentUpdate(SentCustomer sent) {
    BaseResponsePos<CustomerResponse> reply = co_await m_repository.getCustomerById(sent.request.id);
    const CustomerResponse held = std::move(reply).dataOrThrow();
    bool holds = holdsFields(held, sent.request);
    // The card's figures count only where they were sent.
    const std::optional<CardInformation>& card = held.cardInformation;
    // Example: 120 points were sent, so a card holding 120 passes, while one holding 100, or no
    // card, means the update was not taken. Points left untouched were sent as null and are
    // skipped.
    if (sent.request.cardInformation.point)
        holds = holds && card && card->point.value_or(0) == *sent.request.cardInformation.point;
    // Compared through sameAmount rather than ==, unlike the points, which are whole numbers.
    if (sent.request.cardInformation.amount)
        holds = holds && card && sameAmount(card->amount.value_or(0), *sent.request.cardInformation.amount);
    co_return holds ? WriteFate::Taken : WriteFate::NotTaken;
}

Action<> CustomerDetailCtrlImp::editCus() {
    if (!validateForm())
        co_return;
    CreateCusRequest request = createCreateCusRequest();
    // Taken from the loaded customer, since the form has no field for it; without a card it stays
    // null.
    request.cardInformation.cardId =
        m_customer.cardInformation ? m_customer.cardInformation->cardId : std::optional<qint64>();
    request.id = m_customer.id;
    // Points and money the user left as shown go out as null, so the server keeps what it holds:
    // a figure sent back unchanged would undo a change made meanwhile elsewhere.
    if (pointController->text() == m_shownPoint)
        request.cardInformation.point.reset();
    if (amountController->text() == m_shownAmount)
        request.cardInformation.amount.reset();
    // The id is part of the key, for example "update:42", so a lost answer for one customer does
    // not hold up the saving of another.
    const QString key = QStringLiteral("update:%1").arg(request.id);
    if (m_unanswered.isPending(key)) {
        const bool settled = co_await settleUnanswered(key, request);
        if (settled)
            co_return;
    }
    // The set of earlier ids stays empty, as findSentUpdate goes by the id alone.
    const SentCustomer sent{request, {}};
    co_await getResponse(m_unanswered.send(key, sent, m_repository.editCustomer(std::move(request))));
}

// Common end of create and edit. The wait stands outside the try, so only a refusal is handled
// here; a failed request passes on to whoever launched the save, and afterSave is not reached.
Action<> CustomerDetailCtrlImp::getResponse(Action<BaseResponsePos<CustomerResponse>> pending) {
    const BaseResponsePos<CustomerResponse> reply = co_await std::move(pending);
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // The form stays filled; the server says why.
        showRefusalReason(refusal);
        co_return;
    }
    // The server's own text comes first; the standard ones are used only when it sent none.
    const QString text = !reply.reason.isEmpty() ? reply.reason
                         : isEdit() ? kmt::tr(QStringLiteral("customerDetail_messageUpdateSuccess"))
                                    : kmt::tr(QStringLiteral("customerDetail_messageAddSuccess"));
    co_await afterSave(text);
}

// Reached only when the customer is known to be stored, by the answer or by a later check. Phones
// leave the page, tablets stay and start over.
Action<> CustomerDetailCtrlImp::afterSave(QString text) {
    showSnackBar(text, defaultSnackBarMs, true);
    if (m_customerCtrl)
        m_customerCtrl->refresh();
    if (!m_services.tablet) {
        if (m_services.navigator)
            m_services.navigator->back();
        co_return;
    }
    // A blank customer rather than nullopt: the pane then shows an empty form ready for the next
    // entry, where nullopt would bring up the placeholder.
    co_await getArguments(CustomerResponse::blank());
}

// Without the permission, or without a way to ask, nothing is deleted. The confirmation may come
// after the detail is gone, hence the guarded pointer.
void CustomerDetailCtrlImp::deleteCustomer() {
    if (!m_services.pass(permission_codes::remove) || !feedback())
        return;
    QPointer<CustomerDetailCtrlImp> self(this);
    feedback()->showDialogConfirm(
        kmt::tr(QStringLiteral("customerDetail_messageDeleteCustomer")) + m_customer.name,
        QStringLiteral("customerDetail_delete"), [self] {
            if (self)
                self->launchExclusive(QStringLiteral("delete"), self->actionDeteteCus(), Loading::Overlay);
        });
}

Action<> CustomerDetailCtrlImp::actionDeteteCus() {
    // A row of the phone's contacts is no customer of the server.
    if (m_customer.id == 0) {
        showSnackBar(QStringLiteral("customerDetail_messageErrorDeleteCustomerDB"), defaultSnackBarMs, false);
        co_return;
    }
    // A delete whose answer was lost: a customer no longer listed is deleted, and sent again the
    // delete would be refused for her.
    SentCustomer sent;
    // Id, name and phone are enough here: customersLike searches by the phone or the name, and
    // findSentDelete looks for the id among the rows.
    sent.request.id = m_customer.id;
    sent.request.name = m_customer.name;
    sent.request.phoneNumber = m_customer.phoneNumber;
    const QString key = QStringLiteral("delete:%1").arg(m_customer.id);
    if (m_unanswered.isPending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, findSentDelete(sent));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("customerDetail_saveStateUnknown")), defaultSnackBarMs,
                         false);
            co_return;
        }
        // Found deleted: finish as after an answered delete. If it was not taken, control falls
        // through and the delete is sent again under the same key.
        if (fate == WriteFate::Taken) {
            co_await afterDelete(kmt::tr(QStringLiteral("customerDetail_deleteFoundOnServer")));
            co_return;
        }
    }
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, sent, m_repository.deleteCustomerDb(m_customer.id));
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // After a refusal the customer stays in the form, as she still exists on the server.
        showRefusalReason(refusal);
        co_return;
    }
    co_await afterDelete(QStringLiteral("customerDetail_deleteSuccess"));
}

// Looks for the id among the customers with the same phone or name. A read that throws gives no
// fate, so a failed search does not pass for a deletion.
Action<WriteFate> CustomerDetailCtrlImp::findSentDelete(SentCustomer sent) {
    const QList<CustomerResponse> rows = co_await customersLike(sent.request);
    bool held = false;
    for (const CustomerResponse& row : rows)
        held = held || row.id == sent.request.id;
    co_return deleteFate(held);
}

Action<> CustomerDetailCtrlImp::afterDelete(QString text) {
    showSnackBar(text, defaultSnackBarMs, true);
    if (m_customerCtrl)
        m_customerCtrl->refresh();
    if (!m_services.tablet) {
        if (m_services.navigator)
            m_services.navigator->back();
        co_return;
    }
    // The deleted customer must not stay in the form: the blank record has id 0, so a save
    // afterwards creates a new customer instead of editing the deleted one.
    co_await getArguments(CustomerResponse::blank());
}

void CustomerDetailCtrlImp::getInforCustomer() {
    if (!canLookUp())
        return;
    // The tax code is read now and passed by value, so typing on while the answer is awaited does
    // not alter the question.
    launch(lookUp(taxCodeController->text()), Loading::Flag);
}

Action<> CustomerDetailCtrlImp::lookUp(QString taxCode) {
    // The answer belongs to the customer it was asked for: once another one is shown (the list's
    // next pick, the reset after a save) it is dropped, or her form would take the company's name
    // and the next save would rename her.
    const quint64 run = m_formRun;
    // Stays empty when the request fails, which is then handled like an answer without data.
    std::optional<BaseFillInforCus> reply;
    try {
        reply = co_await m_repository.getInforCustomer(taxCode, m_services.companyInfo);
    } catch (const RequestError&) {
        // The service is outside the system: any failure is "not found".
    }
    // Checked before the message too, so a failed look-up for the last customer does not report
    // "not found" over the next one.
    if (run != m_formRun)
        co_return;
    if (!reply || !reply->data) {
        showSnackBar(QStringLiteral("customerDetail_notFoundInfor"), defaultSnackBarMs, false);
        co_return;
    }
    // Replaces what was typed for address and name, in the form only; the server gets it with the
    // next save.
    addressController->setText(reply->data->comAddress);
    nameController->setText(reply->data->comName);
}

// Opens the sheet that changes points or money, closing an open one first so that there is one at
// a time. The type travels in the customer's actionModel, so it has to be set before the sheet is
// made.
ChangePointController* CustomerDetailCtrlImp::actionCustomer(int type) {
    closeChangePoint();
    m_customer.actionModel = ActionModel{type};
    QPointer<CustomerDetailCtrlImp> self(this);
    // The unanswered point changes belong to the detail, not to the sheet, so a change whose
    // answer was lost is still known when the next sheet opens.
    auto* sheet = new ChangePointControllerImp(
        m_services, m_customer,
        [self](CustomerResponse changed) {
            if (!self)
                return;
            const QString reason = changed.reason;
            self->showChangedBalances(changed);
            self->showSnackBar(reason, defaultSnackBarMs, true);
            // The figures from the answer are shown first and then read again from the server, so
            // the user does not wait for the second request.
            self->launch(self->reloadBalances(changed.id));
            Q_EMIT self->pointChanged();
            self->closeChangePoint();
        },
        this, &m_unansweredPointChanges);
    // The sheet hands it back through QML; the detail ends it.
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::CppOwnership);
    sheet->setFeedback(feedback());
    sheet->onInit();
    m_changePoint = sheet;
    return sheet;
}

// Brings the new balances to each place that holds them: the record as handed over, the shown
// customer, the card fields and the list's row. Called with the sheet's answer and again with the
// stored customer.
void CustomerDetailCtrlImp::showChangedBalances(const CustomerResponse& changed) {
    // The list may already have handed over the next customer while the shown one is still the
    // old; her record must not take these balances.
    if (m_custommer && m_custommer->id == changed.id) {
        m_custommer->pointBalance = changed.pointBalance;
        m_custommer->moneyBalance = changed.moneyBalance;
        m_custommer->cardInformation = changed.cardInformation;
    }
    CustomerResponse shown = m_customer;
    shown.pointBalance = changed.pointBalance;
    shown.moneyBalance = changed.moneyBalance;
    shown.cardInformation = changed.cardInformation;
    // The server's word on the change stays with the shown customer until the next one.
    if (!changed.reason.isEmpty())
        shown.reason = changed.reason;
    // This also renews m_shownPoint and m_shownAmount, so a later save does not take the new
    // figures for the user's own edits.
    setCustomer(std::move(shown));
    // The card tab shows the new figures.
    showCardFigures(changed);
    // The list beside the pane hands the same row over again: it carries the new figures too.
    if (m_customerCtrl)
        m_customerCtrl->showChangedRow(changed);
}

// Reads the customer again after a change of her balances. The outcome is silent either way, since
// the change has already been reported.
Action<> CustomerDetailCtrlImp::reloadBalances(qint64 id) {
    const quint64 run = m_loadRun;
    std::optional<CustomerResponse> stored;
    try {
        stored = (co_await m_repository.getCustomerById(id)).dataOrThrow();
    } catch (const RequestError&) {
        // The moved figures stay: the change itself was saved and said so.
    } catch (const ResponseRefused&) {
    }
    // Dropped if a new load has begun, if another customer is shown, or if the read failed or
    // brought a different id; otherwise old figures could land in another customer's form.
    if (run != m_loadRun || m_customer.id != id || !stored || stored->id != id)
        co_return;
    showChangedBalances(*stored);
}

void CustomerDetailCtrlImp::closeChangePoint() {
    if (!m_changePoint)
        return;
    // The member is cleared before onClose, so a second call on the way returns at the check
    // above.
    ChangePointController* sheet = m_changePoint;
    m_changePoint = nullptr;
    sheet->onClose();
    // Not deleted at once: the sheet's own callback in actionCustomer calls this, and the sheet
    // has to last until that call has returned.
    sheet->deleteLater();
}

// Gives the history of a customer, made on first demand. The id comes as a double, whose fraction
// is cut off, and whole numbers are exact up to 2^53; 0 and below give no history, as for a
// contact row.
TabHistoryCtrl* CustomerDetailCtrlImp::historyFor(double value) {
    const auto id = qint64(value);
    if (id <= 0)
        return nullptr;
    const QString tag = QString::number(id);
    // Asking again for the same customer returns the same object, so the pages it has loaded are
    // kept.
    if (m_history && m_history->customerId() == id)
        return m_history;
    if (m_history) {
        // Another customer was picked: the old history ends, the new one starts from page 0.
        TabHistoryCtrl* old = m_history;
        // Removed under the old customer's id, the tag it was put under, and before it is closed,
        // so the registry does not hand out a history that is ending.
        if (m_services.registry)
            m_services.registry->remove<TabHistoryCtrl>(QString::number(old->customerId()));
        old->onClose();
        old->deleteLater();
    }
    auto* history = new TabHistoryCtrlImp(m_services, id, this);
    // The object is returned to QML but ended here, so the QML engine must not collect it.
    QQmlEngine::setObjectOwnership(history, QQmlEngine::CppOwnership);
    history->setFeedback(feedback());
    if (m_services.registry)
        m_services.registry->put<TabHistoryCtrl>(history, tag);
    // Set before onInit, so a call for the same customer made during it finds this history instead
    // of making another.
    m_history = history;
    history->onInit();
    return history;
}

// Does nothing on tablets, where the detail sits beside the list and there is no page to leave.
void CustomerDetailCtrlImp::cancel() {
    if (!m_services.tablet && m_services.navigator)
        m_services.navigator->back();
}

// The day the birthday picker opens on. With today at 2024-05-10, a birthday of 1990-02-03 is used
// as it is, while 2030-01-01 or the hint text, which is no date, gives today. The registry's clock
// comes before the system's.
QDate CustomerDetailCtrlImp::birthdayStart() const {
    const Clock* clock = m_services.registry ? m_services.registry->find<Clock>() : nullptr;
    const QDate today = clock ? clock->now().date() : QDate::currentDate();
    const QDate set = QDate::fromString(birthday(), dayPattern);
    return set.isValid() && set <= today ? set : today;
}

} // namespace kmt::customer

#include "moc_customer_detail_ctrl.cpp"
