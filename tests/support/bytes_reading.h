#pragma once

// A paged list read straight from its reply's bytes (kmt_core/base_repository/bytes_list.h) against
// the same list read through QJsonDocument and BaseResponseBoList<T>::fromJson: the same refusal
// with the same error, or the same envelope and rows, each row equal and written back alike.

#include "kmt_core/base_repository/bytes_list.h"

#include <QJsonDocument>
#include <QTest>

#include <type_traits>

namespace kmt::test {

// Fails the running test where `fromMap` and `fromBytes` (each given the body, each giving a
// BaseResponseBoList) read it otherwise; `reads` says whether the body reads.
template <typename FromMap, typename FromBytes>
void compareListReadings(const QByteArray& body, bool reads, FromMap&& fromMap, FromBytes&& fromBytes) {
    using List = std::invoke_result_t<FromMap, const QByteArray&>;
    QString mapError;
    QString bytesError;
    List throughMap;
    List throughBytes;
    try {
        throughMap = fromMap(body);
    } catch (const JsonError& e) {
        mapError = QString::fromUtf8(e.what());
    }
    try {
        throughBytes = fromBytes(body);
    } catch (const JsonError& e) {
        bytesError = QString::fromUtf8(e.what());
    }
    QCOMPARE(mapError.isEmpty(), reads);
    QCOMPARE(bytesError, mapError);
    QCOMPARE(throughBytes.status, throughMap.status);
    QCOMPARE(throughBytes.count, throughMap.count);
    QCOMPARE(throughBytes.reason, throughMap.reason);
    QVERIFY(throughBytes.message == throughMap.message);
    QCOMPARE(throughBytes.data.size(), throughMap.data.size());
    for (qsizetype i = 0; i < throughMap.data.size(); ++i) {
        QVERIFY2(throughBytes.data[i] == throughMap.data[i], qPrintable(QStringLiteral("row %1").arg(i)));
        QCOMPARE(QJsonDocument(throughBytes.data[i].toJson()).toJson(),
                 QJsonDocument(throughMap.data[i].toJson()).toJson());
    }
}

// The list as a repository reads it with sendListFromBytes against BaseResponseBoList<T>::fromJson.
template <typename T>
void compareListReadings(const QByteArray& body, bool reads) {
    compareListReadings(
        body, reads,
        [](const QByteArray& b) { return BaseResponseBoList<T>::fromJson(json::parseObject(b)); },
        [](const QByteArray& b) { return listFromBytes<T>(b); });
}

} // namespace kmt::test
