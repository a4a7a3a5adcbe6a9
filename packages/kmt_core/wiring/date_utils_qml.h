#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QtQml/qqmlregistration.h>
#include <exception>

class QJSEngine;
class QQmlEngine;

namespace kmt {

class Clock;

// kmt::date_utils and hide_item for QML: DateUtils.changeDateString(bill.createdDate). "Now" is
// the program's clock from the engine's registry. A date argument that is absent or invalid
// stands for no date.
class DateUtilsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DateUtils)
    QML_SINGLETON
public:
    explicit DateUtilsQml(const Clock* clock, QObject* parent = nullptr);
    // Null (with a warning) when the registry holds no Clock.
    static DateUtilsQml* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE QString convertDateToString(const QDateTime& date, const QString& pattern) const;
    // A text that holds no date throws a script error in the caller.
    Q_INVOKABLE QDateTime convertStringToDate(const QString& text, const QString& pattern) const;
    Q_INVOKABLE QString formatDateTimeToString(const QDateTime& date) const;
    // Null for no date.
    Q_INVOKABLE QVariant formatDateTimeToStringBE(const QDateTime& date) const;
    Q_INVOKABLE QVariant convertDateTimeToStringBE(
        const QDateTime& date, const QString& pattern = QStringLiteral("yyyy-MM-dd")) const;
    Q_INVOKABLE QString convertDateToStringDefault(const QDateTime& date) const;
    Q_INVOKABLE QString convertPattern1ToPatternDefault(const QString& text) const;
    Q_INVOKABLE QString convertPatternDefaultToPattern1(const QString& text) const;
    Q_INVOKABLE QString convertPatternDefaultToPatternOther(
        const QString& text, const QString& inPattern = QStringLiteral("yyyy-MM-dd"),
        const QString& outPattern = QStringLiteral("dd/MM/yyyy")) const;
    Q_INVOKABLE QString changeDateString(const QString& text,
                                         const QString& pattern = QStringLiteral("dd/MM/yyyy")) const;
    // A key ("home_today", "home_yesterday") or a text; show it through qsTrId().
    Q_INVOKABLE QString convertDateVN(const QString& text) const;
    Q_INVOKABLE bool hideCusWithCode(const QString& code) const;

private:
    void throwInScript(const std::exception& error) const;
    const Clock* m_clock;
};

} // namespace kmt
