/*
 * Joins the built-in table of releases with their notes from the translation table, as models or
 * as maps that QML can read. Nothing is cached, so each call looks the notes up again. The order
 * of the table is the order of both results.
 */
#include "kmt_feat_setting/feature/history_version/version_data.h"

#include "kmt_core/utils/translate.h"

#include <QVariantMap>

namespace kmt::setting::VersionData {

namespace {

// Plain character pointers let the table be constexpr; history() makes the strings.
struct Release {
    const char* version;
    const char* date;
};

// The releases, newest first. Each one's notes are the text "history_<version>" of the
// translation table, lines separated by line breaks; a release without notes has no text there.
constexpr Release kReleases[] = {
    {"2.11.1", "10/11/2023"}, {"2.10.1", "25/10/2023"}, {"2.9.3", "30/9/2023"}, {"2.9.2", "28/9/2023"},
    {"2.9.1", "18/9/2023"},   {"2.8.2", "21/8/2023"},   {"2.8.1", "12/8/2023"}, {"2.7.3", "20/7/2023"},
    {"2.7.2", "10/7/2023"},   {"2.7.1", "5/7/2023"},    {"2.6.5", "22/6/2023"}, {"2.6.1", "13/6/2023"},
    {"2.5.3", "25/5/2023"},   {"2.5.2", "19/5/2023"},   {"2.5.1", "16/5/2023"}, {"2.0.2", "20/4/2023"},
    {"2.0.1", "29/3/2023"},   {"2.0.0", "23/3/2023"},   {"1.2.0", "20/2/2023"}, {"1.1.6", "16/2/2023"},
    {"1.1.2", "7/2/2023"},    {"1.1.1", "16/1/2023"},   {"1.1.0", "10/1/2023"}, {"1.0.5", "22/12/2022"},
    {"1.0", "20/12/2022"},
};

} // namespace

QList<VersionModel> history() {
    QList<VersionModel> list;
    for (const Release& release : kReleases) {
        const QString version = QString::fromLatin1(release.version);
        const QString key = QStringLiteral("history_") + version;
        const QString notes = kmt::tr(key);
        // A look-up that finds no text gives the key back. If release 2.0.0 had no notes, the
        // result would be "history_2.0.0" itself, and the content becomes empty rather than
        // showing that key.
        list.append({version, QString::fromLatin1(release.date), notes == key ? QString() : notes});
    }
    return list;
}

QVariantList historyForPage() {
    QVariantList out;
    for (const VersionModel& m : history())
        out.append(QVariantMap{{QStringLiteral("version"), m.version},
                               {QStringLiteral("date"), m.date},
                               {QStringLiteral("content"), m.content}});
    return out;
}

} // namespace kmt::setting::VersionData
