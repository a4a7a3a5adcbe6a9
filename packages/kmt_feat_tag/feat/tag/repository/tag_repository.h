/*
 * Declares the calls that list, read, save, delete and order cards, with their server paths. Each
 * call is a coroutine whose reply arrives when awaited; the list and detail controllers each hold
 * their own repository built on the request object they are given.
 */
#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_tag/feat/tag/models/tag_models.h"

namespace kmt::tag {

// The card paths that carry a value.
struct TagUrl {
    static QString getAll() { return QStringLiteral("/api/client/page/card/get-all/"); }
    // The id ends the path: card 7 is read at "/api/client/page/card/by-id/7".
    static QString getTagById(qint64 id) {
        return QStringLiteral("/api/client/page/card/by-id/") + QString::number(id);
    }
    static QString deleteTag(qint64 id) {
        return QStringLiteral("/api/client/page/card/delete/") + QString::number(id);
    }
};

// The loyalty-card calls.
class TagRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static inline const QString create = QStringLiteral("/api/client/page/card/create");
    static inline const QString update = QStringLiteral("/api/client/page/card/update");
    static inline const QString sort = QStringLiteral("/api/client/page/card/sort");

    // All cards matching `keyword` ("" for all), in the server's order.
    QCoro::Task<BaseResponseBoList<TagModel>> getAllTag(QString keyword);
    QCoro::Task<BaseResponsePos<TagModel>> getTagById(qint64 id);
    // The request is taken by value so the coroutine keeps its own copy while suspended; a
    // reference could outlive the caller's object.
    QCoro::Task<BaseResponsePos<QJsonValue>> createUpdateTag(TagRequest request, bool isUpdate);
    QCoro::Task<BaseResponsePos<QJsonValue>> deleteTag(qint64 id);
    QCoro::Task<BaseResponsePos<QJsonValue>> sortTag(QList<TagSortRequest> rows);
};

} // namespace kmt::tag
