#include "kmt_core/utils/translate.h"

#include <QJSValueIterator>
#include <QtGlobal>

namespace kmt {

namespace {

// lrelease leaves empty translations out of the compiled table, so a key whose text is meant to
// be empty would come back as itself; these keys are known here.
bool hasEmptyText(const QString& key) {
    return key == QLatin1String("productDetail_textNull");
}

} // namespace

QString tr(const QString& key) {
    if (key.isEmpty() || hasEmptyText(key))
        return {};
    // qtTrId gives the id back when no installed translator holds it.
    return qtTrId(key.toUtf8().constData());
}

QString fillPlaceholders(QString text, const TrParams& params) {
    for (const auto& [name, value] : params)
        text.replace(u'@' + name, value);
    return text;
}

QString tr(const QString& key, const TrParams& params) {
    return fillPlaceholders(tr(key), params);
}

QString AppTranslationQml::text(const QString& key, const QJSValue& params) const {
    TrParams list;
    if (params.isObject()) {
        QJSValueIterator it(params);
        while (it.hasNext()) {
            it.next();
            list.append({it.name(), it.value().toString()});
        }
    }
    return kmt::tr(key, list);
}

} // namespace kmt

#include "moc_translate.cpp"
