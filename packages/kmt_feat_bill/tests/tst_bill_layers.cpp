// The package's two halves meet only in the shared order domain below them: order taking (the order
// page and its pickers, sheets and editors) and the bill list (the list, the detail and the filter)
// each include the domain (models, arithmetic, repositories, offline store, the shared line texts
// and the payment sheet), never each other, so either half can change without the other
// recompiling or breaking. The domain includes neither half. Only the package's route table wires
// both halves together.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// Wiring is one single source file, and Shared is what remains when no other layer claims a path.
enum class Layer { Shared, Taking, BillList, Wiring };

// The layer of a file of the package, by its path inside the package.
Layer layerOf(const QString& path) {
    // The folder entries end in a slash and the route entries in a dot. The dot covers both the .h
    // and the .cpp of a route file, but not a file whose longer name merely begins the same way.
    static const QStringList taking = {
        QStringLiteral("order/create_order/"),
        QStringLiteral("order/pick_topping/"),
        QStringLiteral("order/discount_vat/"),
        QStringLiteral("routes/route_page_order_edit."),
        QStringLiteral("routes/route_page_order_pickers."),
        QStringLiteral("routes/route_page_order_points."),
        QStringLiteral("routes/route_page_order_voucher."),
    };
    static const QStringList billList = {
        QStringLiteral("order/orderview/"),
        QStringLiteral("routes/route_page_order_view."),
    };
    const auto under = [&](const QStringList& prefixes) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&](const QString& prefix) { return path.startsWith(prefix); });
    };
    if (under(taking))
        return Layer::Taking;
    if (under(billList))
        return Layer::BillList;
    // An exact match on the .cpp. The route table's header falls through to Shared, so both halves
    // may include it to open a route.
    if (path == QLatin1String("routes/route_page_order.cpp"))
        return Layer::Wiring;
    // A folder missing from the lists above lands here. It may then include shared files only, but
    // both halves may include it, so a new folder of either half has to be added to its list.
    return Layer::Shared;
}

// Apart from the wiring file itself, no layer accepts Wiring as a target. The relation has a
// direction: Taking may include Shared, but not the other way round.
bool mayInclude(Layer from, Layer to) {
    switch (from) {
    case Layer::Wiring:
        return true;
    case Layer::Shared:
        return to == Layer::Shared;
    case Layer::Taking:
        return to == Layer::Shared || to == Layer::Taking;
    case Layer::BillList:
        return to == Layer::Shared || to == Layer::BillList;
    }
    // Reached only by a value outside the enum; it gives the function a result on every path.
    return false;
}

// The includes of one file of the package (its path inside the package) that cross a layer, as
// "line: include". Other packages' headers are not this test's business.
QStringList wrongIncludes(const QString& path, const QString& text) {
    // Matched against one line at a time, so the caret means the start of that line and an include
    // behind // does not count. The capture drops the package name, which leaves a path in the
    // form layerOf expects.
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*\"kmt_feat_bill/([^\"]+)\""));
    const Layer from = layerOf(path);
    QStringList found;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = include.match(lines.at(i));
        // Lines are reported counting from 1. An order page file with a bill list header on its
        // third line gives "3: order/orderview/models/bill_days.h".
        if (match.hasMatch() && !mayInclude(from, layerOf(match.captured(1))))
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(match.captured(1)));
    }
    return found;
}

// The order page's helpers reach the page only through the ports they are handed: a helper's file
// that includes the page controller's header or names its class could change any of the page's
// state. Answers the offending lines, as "line: text".
QStringList pageReaches(const QString& text) {
    // The word boundaries accept CreateOrderCtrl and CreateOrderCtrlImp but not
    // CreateOrderCtrlImpSheets, where another letter follows directly. The text is matched as it
    // stands, so a forward declaration or a mention in a comment counts as well.
    static const QRegularExpression reach(QStringLiteral(
        "#\\s*include\\s*\"kmt_feat_bill/order/create_order/controller/create_order_ctrl\\.h\"|"
        "\\bCreateOrderCtrl(Imp)?\\b"));
    QStringList found;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (reach.match(lines.at(i)).hasMatch())
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed()));
    return found;
}

// The helpers' files, by their path inside the package.
bool isHelperFile(const QString& path) {
    // The second prefix ends in a dot, so of the exchange_point folder only the files named
    // exchange_point count as helpers.
    return path.startsWith(QLatin1String("order/create_order/sub_controller/")) ||
           path.startsWith(QLatin1String("order/create_order/exchange_point/exchange_point."));
}

} // namespace

// Each rule is tested twice: first its checker runs on single made-up lines with known answers,
// then it runs over the real sources. Without the first part, a checker that finds nothing would
// look the same as a clean tree.
class TestBillLayers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkerFindsCrossings_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("wrong");
        // One path for each side. Only the text of the path is used to find the layer; no file is
        // opened in this test.
        const QString taking = QStringLiteral("order/create_order/sub_controller/order_save.cpp");
        const QString list = QStringLiteral("order/orderview/controller/order_view_ctrl_imp.cpp");
        const QString domain = QStringLiteral("order/utils/over_stock.h");
        QTest::newRow("taking to the domain")
            << taking << QStringLiteral("#include \"kmt_feat_bill/order/repository/order_repository.h\"")
            << false;
        QTest::newRow("taking to the bill list")
            << taking << QStringLiteral("#include \"kmt_feat_bill/order/orderview/models/bill_days.h\"")
            << true;
        QTest::newRow("taking to the bill routes")
            << taking << QStringLiteral("#include \"kmt_feat_bill/routes/route_page_order_view.h\"") << true;
        // Differs from the row above by the missing _view: route_page_order.h is in no list and so
        // counts as shared.
        QTest::newRow("taking to the route table")
            << taking << QStringLiteral("#include \"kmt_feat_bill/routes/route_page_order.h\"") << false;
        QTest::newRow("bill list to the shared sheets")
            << list << QStringLiteral("#include \"kmt_feat_bill/order/component/order_line_view.h\"")
            << false;
        QTest::newRow("bill list to the order page")
            << list
            << QStringLiteral("#include \"kmt_feat_bill/order/create_order/controller/create_order_ctrl.h\"")
            << true;
        QTest::newRow("bill list to an order editor")
            << list << QStringLiteral("#include \"kmt_feat_bill/routes/route_page_order_edit.h\"") << true;
        QTest::newRow("domain to the order page")
            << domain
            << QStringLiteral("#include \"kmt_feat_bill/order/pick_topping/model/topping_argument.h\"")
            << true;
        QTest::newRow("domain to the bill list")
            << domain << QStringLiteral("#include \"kmt_feat_bill/order/orderview/models/bill_days.h\"")
            << true;
        QTest::newRow("route table wires both")
            << QStringLiteral("routes/route_page_order.cpp")
            << QStringLiteral("#include \"kmt_feat_bill/order/orderview/filter/filter_bill_ctrl.h\"")
            << false;
        // The pattern asks for this package's own prefix, so a header of another package is not
        // looked at, whichever layer includes it.
        QTest::newRow("another package")
            << domain << QStringLiteral("#include \"kmt_shared_dep/model/order_model_mb.h\"") << false;
    }

    void checkerFindsCrossings() {
        QFETCH(QString, file);
        QFETCH(QString, line);
        QFETCH(bool, wrong);
        // The single line is handed over as if it were the whole text of the file.
        QCOMPARE(!wrongIncludes(file, line).isEmpty(), wrong);
    }

    void noIncludeCrossesTheHalves() {
        // The macro has to expand to a string literal, because it is joined to the path at compile
        // time. The closing slash matters: cutting root off a file's path must leave "order/..."
        // for the prefixes in layerOf to match.
        const QString root = QStringLiteral(TALLYRA_SOURCE_DIR "/packages/kmt_feat_bill/");
        QStringList problems;
        int files = 0;
        // Only these two source folders are scanned, so the tests beside them may include both
        // halves.
        for (const QString& folder : {QStringLiteral("order"), QStringLiteral("routes")}) {
            QDirIterator it(root + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                // A file that cannot be opened fails the test; skipping it could hide a crossing.
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                ++files;
                const QString inside = path.mid(root.size());
                for (const QString& found : wrongIncludes(inside, QString::fromUtf8(file.readAll())))
                    problems.append(inside + QStringLiteral(":") + found);
            }
        }
        // A wrong root folder would yield no files and therefore no problems. The lower bound
        // keeps such an empty scan from passing.
        QVERIFY(files > 100);
        // The problems are gathered over all files before this check, so one run lists every
        // crossing.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void checkerFindsPageReaches_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("the page's header")
            << QStringLiteral("#include \"kmt_feat_bill/order/create_order/controller/create_order_ctrl.h\"")
            << true;
        QTest::newRow("the page's class")
            << QStringLiteral("    explicit Helper(CreateOrderCtrlImp& page);") << true;
        // The name without Imp counts too, as the base class gives the same hold on the page.
        QTest::newRow("the page's base class")
            << QStringLiteral("    QPointer<CreateOrderCtrl> page;") << true;
        QTest::newRow("the ports")
            << QStringLiteral(
                   "#include \"kmt_feat_bill/order/create_order/sub_controller/order_page_ports.h\"")
            << false;
        QTest::newRow("a port") << QStringLiteral("    OrderLines& lines;") << false;
        QTest::newRow("the page's sheets")
            << QStringLiteral("#include \"kmt_feat_bill/order/create_order/controller/order_page_sheets.h\"")
            << false;
        // Guards the closing word boundary of the pattern: a class whose name only begins like the
        // page's must pass.
        QTest::newRow("a longer name") << QStringLiteral("    CreateOrderCtrlImpSheets sheets;") << false;
    }

    void checkerFindsPageReaches() {
        QFETCH(QString, line);
        QFETCH(bool, reaches);
        QCOMPARE(!pageReaches(line).isEmpty(), reaches);
    }

    void noHelperHoldsThePage() {
        const QString root = QStringLiteral(TALLYRA_SOURCE_DIR "/packages/kmt_feat_bill/");
        QStringList problems;
        int files = 0;
        QDirIterator it(root + QStringLiteral("order/create_order"),
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString inside = path.mid(root.size());
            // The walk covers the whole order page folder, including the page's own controller,
            // which naturally names its class. Only the helpers are held to the rule.
            if (!isHelperFile(inside))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            for (const QString& found : pageReaches(QString::fromUtf8(file.readAll())))
                problems.append(inside + QStringLiteral(":") + found);
        }
        // Fails when the helper folders are renamed or moved and isHelperFile no longer matches
        // them, which would otherwise pass unnoticed.
        QVERIFY(files >= 10);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestBillLayers)
#include "tst_bill_layers.moc"
