#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// "@name" placeholders of a translated text, in the order they are replaced.
using TrParams = QList<QPair<QString, QString>>;

// The text of a translation key in the installed table; a text that is no key (a display name of
// the display configuration, for example) and a missing key come back unchanged.
QString tr(const QString& key);

// The same, with every "@name" of each parameter replaced by its value, one parameter after the
// other in the order given. A placeholder without a parameter stays as it is.
//   kmt::tr("bills_homeSyncWaring", {{"number", "3"}})
QString tr(const QString& key, const TrParams& params);

// Replaces the placeholders of an already translated text.
QString fillPlaceholders(QString text, const TrParams& params);

// The lookup for QML: AppTranslation.text("table_empty", {amount: 3}). The parameters are a
// plain object; its properties are replaced in the order they were written.
class AppTranslationQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTranslation)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString text(const QString& key, const QJSValue& params = QJSValue()) const;
};

} // namespace kmt
