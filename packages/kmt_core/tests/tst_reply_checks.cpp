// Replies take one failure path: controllers take them with dataOrThrow() / throwIfRefused() and
// the launch call drives the loading indicators. This reads every C++ and QML file of the program
// for a hand-written status check on a reply, for a loading indicator raised or lowered by hand,
// for a local-store reply checked by hand, and for a page controller reached through its
// implementation (a downcast, or a registry look-up by that class from another page's route).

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

// A local-store envelope's success read by hand: the store's replies take the same failure path
// as the server's (throwIfRefused() / dataOrThrow()).
const QRegularExpression& localStoreCheck() {
    static const QRegularExpression pattern(QStringLiteral(R"re((?:\.|->)isSuccess\s*\(\s*\))re"));
    return pattern;
}

// A page controller looked up in the registry by its implementation class: another page's route
// names the interface the page is registered under.
const QRegularExpression& registryLookupOfImp() {
    static const QRegularExpression pattern(
        QStringLiteral(R"re(\b(?:find|isRegistered)\s*<\s*[\w:]*Imp\s*>)re"));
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
        {QStringLiteral("kmt_core/base_repository/bytes_list.h"),
         QStringLiteral("the request layer hands a raw answer's HTTP status to the worker that reads its "
                        "bytes")},
        {QStringLiteral("kmt_feat_product/repository/product_repository.cpp"),
         QStringLiteral("the product list's page, read on the worker into the list's own rows, hands the "
                        "raw answer's HTTP status to that worker as the request layer does")},
    };
    return allowed;
}

// Where a local-store envelope's success is read: the envelope's own throwing accessors.
const QHash<QString, QString>& allowedLocalStoreChecks() {
    static const QHash<QString, QString> allowed = {
        {QStringLiteral("kmt_core/base_repository/base_box_repository.h"),
         QStringLiteral("the envelope defines the check that throwIfRefused() and dataOrThrow() make")},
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

    void checkerFindsLocalStoreChecks_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");
        QTest::newRow("negated in an if") << "if (!reply.isSuccess() || !reply.data)" << true;
        QTest::newRow("as a result") << "return reply.isSuccess() && reply.data.has_value();" << true;
        QTest::newRow("through a pointer") << "if (answer->isSuccess())" << true;
        QTest::newRow("on a call's result") << "QVERIFY(repo.putProducts(list).isSuccess());" << true;
        QTest::newRow("the rule itself") << "reply.throwIfRefused();" << false;
        QTest::newRow("the data taken") << "const auto rows = std::move(reply).dataOrThrow();" << false;
        QTest::newRow("in a comment") << "x(); // was if (!reply.isSuccess())" << false;
    }

    void checkerFindsLocalStoreChecks() {
        QFETCH(QString, line);
        QFETCH(bool, found);
        QCOMPARE(!matchesIn(line, localStoreCheck()).isEmpty(), found);
    }

    void checkerFindsRegistryLookupsOfImplementations_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");
        QTest::newRow("find") << "return registry.find<CreateOrderCtrlImp>();" << true;
        QTest::newRow("asked first") << "registry.isRegistered<VoucherCtrlImp>() ? a : b" << true;
        QTest::newRow("qualified") << "registry.find<kmt::bill::VoucherCtrlImp>()" << true;
        QTest::newRow("the interface") << "registry.find<CreateOrderCtrl>()" << false;
        QTest::newRow("a service") << "registry.find<OfflineBoxStore>()" << false;
    }

    void checkerFindsRegistryLookupsOfImplementations() {
        QFETCH(QString, line);
        QFETCH(bool, found);
        QCOMPARE(!matchesIn(line, registryLookupOfImp()).isEmpty(), found);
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

    void noLocalStoreReplyCheckedByHand() {
        int files = 0;
        const QStringList problems = findingsIn(QStringLiteral(TALLYRA_SOURCE_DIR "/packages"),
                                                {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                                                localStoreCheck(), allowedLocalStoreChecks(), &files);
        QVERIFY(files > 100);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void noPageControllerLookedUpByItsImplementation() {
        int files = 0;
        const QStringList problems =
            findingsIn(QStringLiteral(TALLYRA_SOURCE_DIR "/packages"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, registryLookupOfImp(), {}, &files);
        QVERIFY(files > 100);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // Every entry of the allow-lists says why it stays.
    void everyAllowedPlaceHasAReason() {
        for (const auto* list : {&allowedStatusChecks(), &allowedLoadingByHand(), &allowedLocalStoreChecks()})
            for (auto it = list->cbegin(); it != list->cend(); ++it)
                QVERIFY2(it.value().size() > 20, qPrintable(it.key()));
    }
};

QTEST_GUILESS_MAIN(TestReplyChecks)
#include "tst_reply_checks.moc"
