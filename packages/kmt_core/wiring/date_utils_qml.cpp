/*
 * Lets QML call the date_utils functions, mostly by handing the arguments straight on. Its own
 * work is at the border between the languages: a missing optional becomes a script null, and a
 * DateFormatError caught here becomes a script error, since a C++ exception must not pass through
 * the QML engine. The clock found at creation is kept for the one method that compares with the
 * current time.
 */
#include "kmt_core/wiring/date_utils_qml.h"

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/wiring/qml_setup.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace kmt {

// `clock` is borrowed: it must not be null and must outlive this object, because convertDateVN()
// dereferences it without a test.
DateUtilsQml::DateUtilsQml(const Clock* clock, QObject* parent) : QObject(parent), m_clock(clock) {}

DateUtilsQml* DateUtilsQml::create(QQmlEngine* engine, QJSEngine*) {
    const Registry* registry = registryOf(engine);
    const Clock* clock = registry ? registry->find<Clock>() : nullptr;
    // Stopping here keeps a null clock from reaching convertDateVN(); QML then has no DateUtils
    // object to call.
    if (!clock) {
        qWarning("DateUtils needs the program's Clock in the registry of this engine");
        return nullptr;
    }
    // Made without a parent, because the QML engine takes ownership of the singleton it gets from
    // this function.
    return new DateUtilsQml(clock);
}

QString DateUtilsQml::convertDateToString(const QDateTime& date, const QString& pattern) const {
    return date_utils::convertDateToString(date, pattern);
}

QDateTime DateUtilsQml::convertStringToDate(const QString& text, const QString& pattern) const {
    try {
        return date_utils::convertStringToDate(text, pattern);
    } catch (const date_utils::DateFormatError& error) {
        // throwError() only records the error in the engine and returns, so the method still has
        // to return something; the script sees the error and not the invalid date.
        throwInScript(error);
        return {};
    }
}

QString DateUtilsQml::formatDateTimeToString(const QDateTime& date) const {
    return date_utils::formatDateTimeToString(date);
}

QVariant DateUtilsQml::formatDateTimeToStringBE(const QDateTime& date) const {
    const auto text = date_utils::formatDateTimeToStringBE(date);
    // A std::nullptr_t in the variant arrives in script as null, whereas an empty QVariant would
    // arrive as undefined.
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

QVariant DateUtilsQml::convertDateTimeToStringBE(const QDateTime& date, const QString& pattern) const {
    const auto text = date_utils::convertDateTimeToStringBE(date, pattern);
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

QString DateUtilsQml::convertDateToStringDefault(const QDateTime& date) const {
    return date_utils::convertDateToStringDefault(date);
}

QString DateUtilsQml::convertPattern1ToPatternDefault(const QString& text) const {
    try {
        return date_utils::convertPattern1ToPatternDefault(text);
    } catch (const date_utils::DateFormatError& error) {
        throwInScript(error);
        return {};
    }
}

// qjsEngine() finds an engine only for an object that QML knows. For one made directly in C++ the
// error is just logged, and the caller gets the empty value.
void DateUtilsQml::throwInScript(const std::exception& error) const {
    // The calling script stops at the bad date as a C++ caller would, with the reason in the log.
    if (QJSEngine* engine = qjsEngine(this))
        engine->throwError(QJSValue::TypeError, QString::fromUtf8(error.what()));
    else
        qWarning("DateUtils: %s", error.what());
}

QString DateUtilsQml::convertPatternDefaultToPattern1(const QString& text) const {
    return date_utils::convertPatternDefaultToPattern1(text);
}

QString DateUtilsQml::convertPatternDefaultToPatternOther(const QString& text, const QString& inPattern,
                                                          const QString& outPattern) const {
    return date_utils::convertPatternDefaultToPatternOther(text, inPattern, outPattern);
}

QString DateUtilsQml::changeDateString(const QString& text, const QString& pattern) const {
    return date_utils::changeDateString(text, pattern);
}

QString DateUtilsQml::convertDateVN(const QString& text) const {
    return date_utils::convertDateVN(text, *m_clock);
}

bool DateUtilsQml::hideCusWithCode(const QString& code) const {
    return hide_item::hideCusWithCode(code);
}

} // namespace kmt

#include "moc_date_utils_qml.cpp"
