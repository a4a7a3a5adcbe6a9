#pragma once

// Steps of the flows that lose a write's answer after the sample server acted and tap again.

#include "e2e_app.h"
#include "e2e_steps.h"

#include <QQuickItem>

#include <functional>
#include <memory>

namespace kmt::test {

using LostAnswer = sample::SampleServer::Settings::AnswerLoss;

// Loses the answer to the first `method` call whose path ends in `pathEnd`, after the server
// acted; counts every such call.
inline std::function<LostAnswer(const QString&, const QString&)>
loseFirstAnswerTo(const QString& method, const QString& pathEnd, std::shared_ptr<int> calls) {
    return [method, pathEnd, calls](const QString& m, const QString& path) {
        if (m != method || !path.endsWith(pathEnd))
            return LostAnswer::None;
        return ++*calls == 1 ? LostAnswer::Dropped : LostAnswer::None;
    };
}

// What became of a delete whose answer was lost, for the rows of its test: the server deleted
// (Deleted), the delete never reached it (NotDeleted), or it deleted and the read before the next
// delete gets no answer either (NotLearnt).
enum class LostDelete { Deleted, NotDeleted, NotLearnt };

// The rows of a lost delete's test: each layout with each LostDelete (columns "tablet" and "lost").
inline void lostDeleteRows() {
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<int>("lost");
    for (const bool tablet : {false, true}) {
        const char* layout = tablet ? "tablet" : "phone";
        QTest::addRow("%s, deleted", layout) << tablet << int(LostDelete::Deleted);
        QTest::addRow("%s, not deleted", layout) << tablet << int(LostDelete::NotDeleted);
        QTest::addRow("%s, not learnt", layout) << tablet << int(LostDelete::NotLearnt);
    }
}

// Loses the answer to the first `method` call whose path ends in `deleteEnd` as `lost` says, and
// for NotLearnt every GET whose path ends in `readEnd` after it; counts the delete calls.
inline std::function<LostAnswer(const QString&, const QString&)>
loseDeleteAnswer(LostDelete lost, const QString& method, const QString& deleteEnd, const QString& readEnd,
                 std::shared_ptr<int> deletes) {
    return [=](const QString& m, const QString& path) {
        if (m == method && path.endsWith(deleteEnd)) {
            if (++*deletes > 1)
                return LostAnswer::None;
            return lost == LostDelete::NotDeleted ? LostAnswer::NotTaken : LostAnswer::Dropped;
        }
        if (lost == LostDelete::NotLearnt && *deletes > 0 && m == QLatin1String("GET") &&
            path.endsWith(readEnd))
            return LostAnswer::Dropped;
        return LostAnswer::None;
    };
}

// The program started on the sample server, then signed in to the sample shop in the row's layout.
inline bool startSignedIn(E2eApp& app, bool tablet) {
    if (!app.start()) {
        qWarning() << "the program did not start";
        return false;
    }
    return signInToSampleShop(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone);
}

// The failure of the lost answer, shown in the error popup, closed by the user.
inline bool closeTheLostAnswersPopup(E2eApp& app) {
    return stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, "dialogMessage");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("closeButton")));
        KMT_CLICK(app.ui, "closeButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "dialogMessage");
    });
}

// Taps `control` and confirms the question it asks: a delete, from its button or its menu's row.
inline bool tapAndConfirm(E2eApp& app, const QString& control) {
    return stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, control);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(control), 10000);
        KMT_CLICK(app.ui, control);
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
    });
}

// The text of the snack bar shown now; empty when none shows.
inline QString snackTextShown(E2eApp& app) {
    QQuickItem* bar = app.ui.find(QStringLiteral("snackBar"));
    QQuickItem* text = app.ui.find(QStringLiteral("snackBarText"));
    return bar && bar->isVisible() && text ? text->property("text").toString() : QString();
}

} // namespace kmt::test
