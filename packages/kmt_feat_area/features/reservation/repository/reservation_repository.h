/*
 * Pairs the reservation endpoint paths with the coroutine calls that send to them. The paged read
 * answers typed rows, while the writes leave their reply data as raw JSON.
 */
#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_area/features/reservation/model/reservation_models.h"
#include "kmt_feat_area/features/table/model/area_models.h"

#include <QJsonValue>

namespace kmt::area {

// Inline statics give the whole program one copy of each path, but they are set during static
// initialisation, so another file's static initialiser must not read them.
struct ReservationUrl {
    static inline const QString list = QStringLiteral("/api/client/page/reservation/get-with-paging");
    static inline const QString create = QStringLiteral("/api/client/page/reservation/create");
    static inline const QString update = QStringLiteral("/api/client/page/reservation/update");
    static inline const QString remove = QStringLiteral("/api/client/page/reservation/delete");
};

// The reservations' server calls. The delete is a POST whose four keys go as the query, without
// a body.
class ReservationRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    // Requests are taken by value so that the coroutine owns its copy; a reference could dangle
    // once the call suspends.
    QCoro::Task<BaseResponseBoList<ReservationResponse>>
    getReservationWithPaging(ReservationPagingRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> createReservation(ReservationCreateRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> updateReservation(ReservationCreateRequest request);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteReservation(AreaBaseRequest request);
};

} // namespace kmt::area
