#pragma once

// A paged list or a single-record envelope read straight from its reply's bytes
// (kmt_core/base_repository/bytes_list.h) against the same read through QJsonDocument and the
// envelope's fromJson: the same refusal with the same error, or the same envelope and rows (or
// record), each equal and written back alike.

#include "kmt_core/base_repository/bytes_list.h"

#include <QJsonDocument>
#include <QTest>

#include <type_traits>

namespace kmt::test {

// One body read both ways: each envelope (empty where refused) and error.
template <typename Envelope>
struct Readings {
    Envelope throughMap;
    Envelope throughBytes;
    QString mapError;
    QString bytesError;
};

template <typename FromMap, typename FromBytes>
auto readBothWays(const QByteArray& body, FromMap&& fromMap, FromBytes&& fromBytes) {
    Readings<std::invoke_result_t<FromMap, const QByteArray&>> out;
    try {
        out.throughMap = fromMap(body);
    } catch (const JsonError& e) {
        out.mapError = QString::fromUtf8(e.what());
    }
    try {
        out.throughBytes = fromBytes(body);
    } catch (const JsonError& e) {
        out.bytesError = QString::fromUtf8(e.what());
    }
    return out;
}

// What every envelope has: the same refusal with the same error, the same status, reason (where it
// keeps one) and messages. Fails the running test otherwise.
template <typename Envelope>
void compareEnvelopes(const Readings<Envelope>& r, bool reads) {
    QVERIFY2(r.mapError.isEmpty() == reads,
             qPrintable(QStringLiteral("through the map: \"%1\"").arg(r.mapError)));
    QCOMPARE(r.bytesError, r.mapError);
    QCOMPARE(r.throughBytes.status, r.throughMap.status);
    if constexpr (requires { r.throughBytes.reason; })
        QCOMPARE(r.throughBytes.reason, r.throughMap.reason);
    QVERIFY(r.throughBytes.message == r.throughMap.message);
}

// Two records equal and written back alike; `which` names the record in a failure.
template <typename T>
void compareRecords(const T& fromBytes, const T& throughMap, const QString& which) {
    QVERIFY2(fromBytes == throughMap, qPrintable(which));
    QCOMPARE(QJsonDocument(fromBytes.toJson()).toJson(), QJsonDocument(throughMap.toJson()).toJson());
}

// Fails the running test where `fromMap` and `fromBytes` (each given the body, each giving a
// BaseResponseBoList) read it otherwise; `reads` says whether the body reads.
template <typename FromMap, typename FromBytes>
void compareListReadings(const QByteArray& body, bool reads, FromMap&& fromMap, FromBytes&& fromBytes) {
    const auto r = readBothWays(body, fromMap, fromBytes);
    compareEnvelopes(r, reads);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(r.throughBytes.count, r.throughMap.count);
    QCOMPARE(r.throughBytes.data.size(), r.throughMap.data.size());
    for (qsizetype i = 0; i < r.throughMap.data.size() && !QTest::currentTestFailed(); ++i)
        compareRecords(r.throughBytes.data[i], r.throughMap.data[i], QStringLiteral("row %1").arg(i));
}

// The list as a repository reads it with sendListFromBytes against BaseResponseBoList<T>::fromJson.
template <typename T>
void compareListReadings(const QByteArray& body, bool reads) {
    compareListReadings(
        body, reads,
        [](const QByteArray& b) { return BaseResponseBoList<T>::fromJson(json::parseObject(b)); },
        [](const QByteArray& b) { return listFromBytes<T>(b); });
}

// The same for a single-record envelope (BaseResponsePos).
template <typename FromMap, typename FromBytes>
void comparePosReadings(const QByteArray& body, bool reads, FromMap&& fromMap, FromBytes&& fromBytes) {
    const auto r = readBothWays(body, fromMap, fromBytes);
    compareEnvelopes(r, reads);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(r.throughBytes.data.has_value(), r.throughMap.data.has_value());
    if (r.throughMap.data)
        compareRecords(*r.throughBytes.data, *r.throughMap.data, QStringLiteral("data"));
}

// The envelope as posFromBytes reads it against BaseResponsePos<T>::fromJson with T::fromJson.
template <typename T>
void comparePosReadings(const QByteArray& body, bool reads) {
    comparePosReadings(
        body, reads,
        [](const QByteArray& b) {
            return BaseResponsePos<T>::fromJson(json::parseObject(b),
                                                [](const QJsonObject& d) { return T::fromJson(d); });
        },
        [](const QByteArray& b) { return posFromBytes<T>(b); });
}

} // namespace kmt::test
