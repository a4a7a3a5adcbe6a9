#pragma once

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/utils/translate.h"

#include <QDateTime>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace kmt {

// The result envelope of a local-store operation: status 2 with "Thành công!" on success, status 5
// with "Mã lỗi :" and the failure's text on failure. Callers take it with dataOrThrow() or
// throwIfRefused(), as they take the server's envelopes; a caller that goes on after a refusal
// catches ResponseRefused where it does.
template <typename T>
struct BaseResponseBox {
    static constexpr int kSuccess = 2;
    static constexpr int kFailure = 5;

    int status = kSuccess;
    QString message;
    std::optional<T> data;

    bool isSuccess() const { return status == kSuccess; }

    // The same failure path as the server's envelopes: a status-5 envelope throws
    // ResponseRefused with its message ("Mã lỗi :..."), which the controller's runner shows.
    void throwIfRefused() const {
        if (!isSuccess())
            throw ResponseRefused(message);
    }
    // The data of a success; a failure, or a success without data, throws ResponseRefused.
    const T& dataOrThrow() const& {
        throwIfRefused();
        if (!data)
            throw ResponseRefused(QString());
        return *data;
    }
    T dataOrThrow() && {
        throwIfRefused();
        if (!data)
            throw ResponseRefused(QString());
        return std::move(*data);
    }

    static BaseResponseBox success(std::optional<T> data) {
        return {kSuccess, kmt::tr(QStringLiteral("label_success")), std::move(data)};
    }
    static BaseResponseBox failure(const QString& text) {
        return {kFailure, kmt::tr(QStringLiteral("label_errorCode")) + text, std::nullopt};
    }

    // "Status", "Message", "Data" in that order (a QJsonObject would sort them).
    template <typename Encode>
    RequestMap toJson(Encode&& encode) const {
        return RequestMap{
            {QStringLiteral("Status"), status},
            {QStringLiteral("Message"), message},
            {QStringLiteral("Data"), data ? QJsonValue(encode(*data)) : QJsonValue(QJsonValue::Null)}};
    }
    RequestMap toJson() const requires json::JsonModel<T> {
        return toJson([](const T& t) { return t.toJson(); });
    }
};

namespace detail {

template <typename>
inline constexpr bool isBaseResponseBox = false;
template <typename U>
inline constexpr bool isBaseResponseBox<BaseResponseBox<U>> = true;

template <typename V>
std::optional<V> optionalOf(const std::optional<V>& v) {
    return v;
}
template <typename V>
std::optional<V> optionalOf(const V& v) {
    return v;
}

} // namespace detail

// Base of the repositories over the offline boxes: wraps their operations in BaseResponseBox,
// selects the current company's records and orders them.
//
// Records carry `comId`, and `name`, `createTime` and `updateTime` where they are sorted by them
// (each either plain or std::optional).
class BaseBoxRepository {
public:
    explicit BaseBoxRepository(const AppBox* appBox) : m_appBox(appBox) {}
    virtual ~BaseBoxRepository() = default;

    // Runs `operation` at once. Its BaseResponseBox<T> is returned unchanged; any other result
    // (a T, an optional T, or nothing) becomes a success; a thrown failure becomes status 5.
    template <typename T, typename Operation>
    BaseResponseBox<T> baseBoxRepository(Operation&& operation) const {
        using R = std::invoke_result_t<Operation>;
        try {
            if constexpr (std::is_void_v<R>) {
                std::invoke(operation);
                return BaseResponseBox<T>::success(std::nullopt);
            } else if constexpr (detail::isBaseResponseBox<R>) {
                static_assert(std::is_same_v<R, BaseResponseBox<T>>,
                              "the operation's envelope holds another type");
                return std::invoke(operation);
            } else {
                return BaseResponseBox<T>::success(std::optional<T>(std::invoke(operation)));
            }
        } catch (const std::exception& e) {
            return BaseResponseBox<T>::failure(QString::fromUtf8(e.what()));
        }
    }

    // The box's records of the company under "key_com_id", in the box's order; without a current
    // company none. A box holding a record without a company cannot be split by company: then
    // every record of the box, as the offline screens have always read such a box.
    template <typename T>
    QList<T> getBoxByComId(const Box& box) const {
        QList<T> all = box.valuesAs<T>();
        for (const T& record : std::as_const(all))
            if (!detail::optionalOf(record.comId))
                return all;
        QList<T> out;
        const std::optional<qint64> comId = m_appBox->comId();
        if (!comId)
            return out;
        // Most of a box is the current company's.
        out.reserve(all.size());
        for (T& record : all)
            if (detail::optionalOf(record.comId) == comId)
                out.append(std::move(record));
        return out;
    }

    // By name, ascending, compared without case and accents.
    template <typename T>
    QList<T> sortListAlphabet(const Box& box) const {
        QList<T> list = getBoxByComId<T>(box);
        QList<QPair<QString, qsizetype>> keys;
        keys.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            keys.append({foldForSort(detail::optionalOf(list[i].name).value_or(QString())), i});
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<T> out;
        out.reserve(list.size());
        for (const auto& [key, index] : keys)
            out.append(std::move(list[index]));
        return out;
    }

    // Newest update first. A record without an update time fails the sort (BoxError).
    template <typename T>
    QList<T> sortListByUpdateTime(const Box& box) const {
        return sortNewestFirst<T>(
            box, [](const T& t) { return detail::optionalOf(t.updateTime); }, "updateTime");
    }

    // Newest creation first. A record without a creation time fails the sort (BoxError).
    template <typename T>
    QList<T> sortListCreateRecent(const Box& box) const {
        return sortNewestFirst<T>(
            box, [](const T& t) { return detail::optionalOf(t.createTime); }, "createTime");
    }

    // Lower case without accents: every accented Latin letter becomes its base letter, "đ" and
    // "Đ" become "d".
    static QString foldForSort(const QString& text);

private:
    template <typename T, typename Time>
    QList<T> sortNewestFirst(const Box& box, Time&& time, const char* field) const {
        QList<T> list = getBoxByComId<T>(box);
        for (const T& t : list)
            if (!time(t))
                throw BoxError(QStringLiteral("a record without %1").arg(QLatin1String(field)));
        std::stable_sort(list.begin(), list.end(),
                         [&](const T& a, const T& b) { return *time(a) > *time(b); });
        return list;
    }

    const AppBox* m_appBox;
};

} // namespace kmt
