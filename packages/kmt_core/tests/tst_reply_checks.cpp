// Replies take one failure path: controllers take them with dataOrThrow() / throwIfRefused() and
// the launch call drives the loading indicators. This reads every C++ and QML file of the program
// for a hand-written status check on a reply, for a loading indicator raised or lowered by hand,
// and for a controller downcast to its implementation.

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

namespace {

// A reply's status read in a condition or handed on as a flag: `!reply.status`, `reply.status)`,
// `answer->status &&`, `reply.status ?`. Assignments (`out.status = order.status;`) are data.
const QRegularExpression& statusCheck() {
    // A record's own status handed to a setter ("setStatus(model.status)") is a value, not a check.
    static const QRegularExpression pattern(QStringLiteral(
        R"re(\bset[A-Z]\w*\(\s*[\w.>-]+(?:\.|->)status\s*\)(*SKIP)(*FAIL)|(?:\.|->)status\b\s*(?:\)|\|\||&&|\?|,))re"));
    return pattern;
}

// The base controller's indicator switches, called by hand.
const QRegularExpression& loadingByHand() {
    static const QRegularExpression pattern(QStringLiteral(R"re(\b(?:show|hide)Loading(?:Overlay)?\s*\()re"));
    return pattern;
}

// A controller downcast to its implementation: siblings talk through their interfaces, handed
// over by the host that adopted them.
const QRegularExpression& downcastToImp() {
    static const QRegularExpression pattern(
        QStringLiteral(R"re(\b(?:dynamic|qobject|static)_cast<\w+Imp\s*\*>)re"));
    return pattern;
}

// Where a status check stays, each with its reason (paths below packages/).
const QHash<QString, QString>& allowedStatusChecks() {
    static const QHash<QString, QString> allowed = {
        {QStringLiteral("kmt_core/base_repository/base_request.cpp"),
         QStringLiteral("the request layer itself tells a failure envelope in an error status's body "
                        "from a plain error page")},
        {QStringLiteral("kmt_core/base_repository/base_repository.h"),
         QStringLiteral("the request layer hands a raw answer's HTTP status to the worker that decodes it")},
    };
    return allowed;
}

// Where the indicators are switched: the base controller and the runner that drives them.
const QHash<QString, QString>& allowedLoadingByHand() {
    static const QHash<QString, QString> allowed = {
        {QStringLiteral("kmt_core/base_controller/base_controller.h"),
         QStringLiteral("declares the switches the runner uses")},
    };
    return allowed;
}

QStringList matchesIn(const QString& text, const QRegularExpression& pattern) {
    QStringList found;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).section(QStringLiteral("//"), 0, 0);
        if (pattern.match(line).hasMatch())
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed()));
    }
    return found;
}

// Every finding outside the allow-list, as "path:line: text".
QStringList findingsIn(const QString& root, const QStringList& nameFilters, const QRegularExpression& pattern,
                       const QHash<QString, QString>& allowed, int* files) {
    QStringList problems;
    QDirIterator it(root, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        // Tests script replies of every kind; the envelopes define the status.
        if (relative.contains(u"/tests/") || relative.startsWith(u"kmt_core/models/") ||
            allowed.contains(relative))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {path + QStringLiteral(": cannot be read")};
        ++*files;
        for (const QString& found : matchesIn(QString::fromUtf8(file.readAll()), pattern))
            problems.append(relative + u':' + found);
    }
    return problems;
}

} // namespace

class TestReplyChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkerFindsStatusChecks_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");
        QTest::newRow("negated in an if") << "if (!reply.status) {" << true;
        QTest::newRow("plain in an if") << "if (reply.status)" << true;
        QTest::newRow("first of two") << "if (!reply.status || !acceptPage(ticket))" << true;
        QTest::newRow("second of two") << "if (!acceptPage(ticket) || !reply.status)" << true;
        QTest::newRow("through a pointer") << "if (answer->status && answer->data)" << true;
        QTest::newRow("as a choice") << "const QString t = reply.status ? a : b;" << true;
        QTest::newRow("as the colour") << "showSnackBar(text, defaultSnackBarMs, reply.status);" << true;
        QTest::newRow("an assignment") << "out.status = order.status;" << false;
        QTest::newRow("a record's status to its setter") << "setStatus(model.status);" << false;
        QTest::newRow("a setter beside a check")
            << "setStatus(model.status); ok = reply.status ? 1 : 0;" << true;
        QTest::newRow("the rule itself") << "reply.throwIfRefused();" << false;
        QTest::newRow("a status code") << "if (reply.statusCode == 200)" << false;
        QTest::newRow("in a comment") << "x(); // was if (!reply.status)" << false;
    }

    void checkerFindsStatusChecks() {
        QFETCH(QString, line);
        QFETCH(bool, found);
        QCOMPARE(!matchesIn(line, statusCheck()).isEmpty(), found);
    }

    void checkerFindsLoadingByHand_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");
        QTest::newRow("flag") << "showLoading();" << true;
        QTest::newRow("overlay") << "hideLoadingOverlay();" << true;
        QTest::newRow("from QML") << "onClicked: root.ctrl.showLoading()" << true;
        QTest::newRow("launch option") << "launch(load(), Loading::Overlay);" << false;
        QTest::newRow("the flag read") << "visible: root.ctrl.isLoading" << false;
    }

    void checkerFindsLoadingByHand() {
        QFETCH(QString, line);
        QFETCH(bool, found);
        QCOMPARE(!matchesIn(line, loadingByHand()).isEmpty(), found);
    }

    void noStatusCheckOnRepliesOutsideTheAllowList() {
        int files = 0;
        const QStringList problems = findingsIn(QStringLiteral(TALLYRA_SOURCE_DIR "/packages"),
                                                {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                                                statusCheck(), allowedStatusChecks(), &files);
        QVERIFY(files > 100);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void noLoadingIndicatorSwitchedByHand() {
        int files = 0;
        const QStringList problems =
            findingsIn(QStringLiteral(TALLYRA_SOURCE_DIR "/packages"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")},
                       loadingByHand(), allowedLoadingByHand(), &files);
        QVERIFY(files > 100);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void noControllerDowncastToItsImplementation() {
        int files = 0;
        const QStringList problems =
            findingsIn(QStringLiteral(TALLYRA_SOURCE_DIR "/packages"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, downcastToImp(), {}, &files);
        QVERIFY(files > 100);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Every entry of the allow-lists says why it stays.
    void everyAllowedPlaceHasAReason() {
        for (const auto* list : {&allowedStatusChecks(), &allowedLoadingByHand()})
            for (auto it = list->cbegin(); it != list->cend(); ++it)
                QVERIFY2(it.value().size() > 20, qPrintable(it.key()));
    }
};

QTEST_GUILESS_MAIN(TestReplyChecks)
#include "tst_reply_checks.moc"
