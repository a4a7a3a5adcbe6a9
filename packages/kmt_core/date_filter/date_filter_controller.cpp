/*
 * Holds the range being edited in the date-filter sheet, as two date texts and a model, and turns
 * it into one answer for the page that opened it. Choosing a preset stores a clone and copies its
 * dates; picking a day by hand drops the model. apply() reaches close() through popResult(),
 * removeFilter() calls it directly, and close() emits closeRequested before it queues the
 * navigator's back(). The route's factory takes the manager from the registry or makes one for the
 * controller.
 */
#include "kmt_core/date_filter/date_filter_controller.h"

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"

#include <utility>

namespace kmt {

namespace {

constexpr auto kPattern = "dd/MM/yyyy";

QDate parse(const QString& text) {
    return QDate::fromString(text, QLatin1String(kPattern));
}

} // namespace

DateFilterController::DateFilterController(DateFilterManager& manager, DateFilterModel* initial,
                                           Navigator* navigator, QObject* parent)
    : BaseController(nullptr, parent), m_manager(manager), m_navigator(navigator), m_initial(initial),
      m_model(initial) {
    connect(this, &DateFilterController::fromDateChanged, this, &DateFilterController::datesChanged);
    connect(this, &DateFilterController::toDateChanged, this, &DateFilterController::datesChanged);
    if (initial) {
        setFromDate(initial->fromDate());
        setToDate(initial->toDate());
    }
}

QVariantList DateFilterController::listOf(const QList<DateFilterModel*>& models) {
    QVariantList list;
    for (DateFilterModel* model : models)
        list.append(QVariant::fromValue(model));
    return list;
}

void DateFilterController::setModel(DateFilterModel* model) {
    // Only the clones this sheet made are its own; the caller's model is never touched.
    if (m_model && m_model != m_initial && m_model->parent() == this)
        m_model->deleteLater();
    m_model = model;
    Q_EMIT timeFilterModelChanged();
}

void DateFilterController::resetDateFilter() {
    for (const auto& list : {m_manager.pastTimeFilterModels(), m_manager.suggestTimeFilterModels(),
                             m_manager.quarterTimeFilterModels(), m_manager.monthTimeFilterModels()}) {
        for (DateFilterModel* preset : list)
            preset->setIsSelected(false);
    }
}

void DateFilterController::pickTimeFilterModel(DateFilterModel* model) {
    // Runs before the null check, so closing the customise sheet without a choice clears the chips
    // but keeps the dates and the model.
    resetDateFilter();
    if (!model)
        return;
    // setModel() frees the old clone with deleteLater, so `model` can still be read below even if
    // it is that clone.
    setModel(model->clone(this));
    setFromDate(model->fromDate());
    setToDate(model->toDate());
    // The reset above left the presets unselected, so for a preset this toggle selects it.
    model->setIsSelected(!model->isSelected());
}

// m_model stays set, but popResult() stops while a date is empty, and picking a day afterwards
// drops the model.
void DateFilterController::clearDate() {
    resetDateFilter();
    setFromDate(QString());
    setToDate(QString());
}

// Reads the clock at each call, so the pickers move on at midnight while the presets keep their
// day.
QDate DateFilterController::today() const {
    return m_manager.now().date();
}

void DateFilterController::pickFromDate(const QDate& date) {
    if (!date.isValid())
        return;
    setFromDate(date.toString(QLatin1String(kPattern)));
    // Without a model, apply() builds a custom range instead of returning the preset under its old
    // name.
    setModel(nullptr);
}

void DateFilterController::pickToDate(const QDate& date) {
    if (!date.isValid())
        return;
    setToDate(date.toString(QLatin1String(kPattern)));
    setModel(nullptr);
}

QDate DateFilterController::fromPickerInitial() const {
    if (hasFromDate())
        return parse(fromDate());
    if (hasToDate())
        return parse(toDate());
    return today();
}

// Together with toPickerEarliest() this keeps the range in order: with 05/03/2025 and 20/03/2025
// set, the from picker ends on the 20th and the to picker begins on the 5th.
QDate DateFilterController::fromPickerLatest() const {
    return hasToDate() ? parse(toDate()) : today();
}

QDate DateFilterController::toPickerInitial() const {
    return hasToDate() ? parse(toDate()) : today();
}

QDate DateFilterController::toPickerEarliest() const {
    return hasFromDate() ? parse(fromDate()) : pickerEarliest();
}

// On any day of 2025 this gives 1 January 2015.
QDate DateFilterController::pickerEarliest() const {
    return QDate(today().year() - 10, 1, 1);
}

void DateFilterController::apply() {
    if (m_answered)
        return;
    if (!m_model) {
        // Days picked by hand make a range of their own, "Tùy chọn".
        DateFilterModel custom(kmt::tr(QStringLiteral("home_optional")), fromDate(), toDate());
        // Stores a clone, so no pointer to the local object remains after this block.
        pickTimeFilterModel(&custom);
    }
    popResult();
}

void DateFilterController::popResult() {
    // Returning before close() leaves m_answered false, so the sheet can still answer once both
    // dates are set.
    if (!hasDate())
        return;
    // Also covers a sheet applied untouched, where m_model is m_initial itself. equals() is false
    // for a null m_initial, so a first choice goes on to be returned.
    if (m_model && m_model->equals(m_initial)) {
        close(QVariant());
        return;
    }
    DateFilterModel* result = nullptr;
    if (m_model && m_model->hasData()) {
        result = m_model == m_initial ? m_model->clone() : m_model.data();
        result->setFromDate(fromDate());
        result->setToDate(toDate());
        result->pick(m_manager);
    } else {
        result = m_manager.defaultTimeFilterModel()->clone();
    }
    // The result outlives the sheet and belongs to no one until the list that takes it owns it
    // (and frees the one it held before).
    result->setParent(nullptr);
    m_model = result;
    close(QVariantMap{{QLatin1String(DateFilterManager::resultKey), QVariant::fromValue(result)}});
}

void DateFilterController::close(const QVariant& result) {
    // One answer: each one takes the page on top back, and a second would take the page under it.
    if (std::exchange(m_answered, true))
        return;
    Q_EMIT closeRequested(result);
    // From the event loop: closing deletes this controller and its page, which must not happen
    // inside the tap that asked for it.
    if (m_navigator)
        QMetaObject::invokeMethod(
            m_navigator, [navigator = m_navigator, result] { navigator->back(result); },
            Qt::QueuedConnection);
}

void DateFilterController::removeFilter() {
    if (m_answered)
        return;
    close(QVariantMap{
        {QLatin1String(DateFilterManager::resultKey), QLatin1String(DateFilterManager::resetResult)}});
}

Route dateFilterRoute() {
    return Route(
        DateFilterManager::routeName, QUrl(QStringLiteral("qrc:/Kmt/Core/date_filter/DateFilterPage.qml")),
        QUrl(QStringLiteral("qrc:/Kmt/Core/date_filter/DateFilterPageW.qml")),
        [](Registry& registry, const QVariantMap& args) -> BaseController* {
            auto* manager = registry.find<DateFilterManager>();
            DateFilterManager* own = nullptr;
            if (!manager) {
                // A program without the shared presets (a bare self-test): presets of
                // the sheet's own.
                static const SystemClock clock;
                // The manager keeps a reference to the clock, which is why the clock is static.
                // init() must follow, since the constructor fills only the past presets.
                manager = own = new DateFilterManager(clock, nullptr);
                own->init();
            }
            auto* initial = args.value(QLatin1String(DateFilterManager::resultKey)).value<DateFilterModel*>();
            auto* controller = new DateFilterController(*manager, initial, registry.find<Navigator>());
            // Ties the manager's life to the controller that refers to it.
            if (own)
                own->setParent(controller);
            return controller;
        });
}

} // namespace kmt

#include "moc_date_filter_controller.cpp"
