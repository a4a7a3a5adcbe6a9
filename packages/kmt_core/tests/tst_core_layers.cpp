// The core's includes run one way: the foundation (utils/: JSON, model fields, clock, dates,
// translation, list model) knows nothing of the program's wiring (wiring/: start-up steps, feature
// services, QML services, the permission gate) nor of the services built on the foundation, so
// any of them can use it without a cycle.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The folders of kmt_core a foundation file may include from. utils/widgets/ holds QML controls,
// which sit above the QML wiring like the base pages, so it is not part of the foundation.
bool allowedFromFoundation(const QString& included) {
    static const QStringList allowed = {
        QStringLiteral("kmt_core/utils/"),
        // The box record is the plain value the model fields write themselves into.
        QStringLiteral("kmt_core/box_store_controller/box_record.h"),
    };
    if (included.startsWith(QLatin1String("kmt_core/utils/widgets/")))
        return false;
    return std::any_of(allowed.begin(), allowed.end(),
                       [&](const QString& prefix) { return included.startsWith(prefix); });
}

// The project includes of one file that break the direction, as "line: include".
QStringList wrongIncludes(const QString& text) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    QStringList found;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = include.match(lines.at(i));
        if (!match.hasMatch())
            continue;
        const QString included = match.captured(1);
        // Only the project's own headers are checked; moc files and Qt's are not ours.
        if (!included.contains(u'/'))
            continue;
        if (!allowedFromFoundation(included))
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(included));
    }
    return found;
}

} // namespace

class TestCoreLayers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkerFindsWrongIncludes_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("wrong");
        QTest::newRow("foundation") << QStringLiteral("#include \"kmt_core/utils/json.h\"") << false;
        QTest::newRow("box record") << QStringLiteral(
                                           "#include \"kmt_core/box_store_controller/box_record.h\"")
                                    << false;
        QTest::newRow("wiring") << QStringLiteral("#include \"kmt_core/wiring/qml_setup.h\"") << true;
        QTest::newRow("a service") << QStringLiteral("#include \"kmt_core/route/navigator.h\"") << true;
        QTest::newRow("the box store")
            << QStringLiteral("#include \"kmt_core/box_store_controller/box_store.h\"") << true;
        QTest::newRow("a widget") << QStringLiteral("#include \"kmt_core/utils/widgets/tap_counter.h\"")
                                  << true;
        QTest::newRow("another package")
            << QStringLiteral("#include \"kmt_shared_dep/model/vat_model.h\"") << true;
        QTest::newRow("moc") << QStringLiteral("#include \"json.moc\"") << false;
        QTest::newRow("Qt") << QStringLiteral("#include <QJsonObject>") << false;
    }

    void checkerFindsWrongIncludes() {
        QFETCH(QString, line);
        QFETCH(bool, wrong);
        QCOMPARE(!wrongIncludes(line).isEmpty(), wrong);
    }

    void foundationIncludesNothingAboveIt() {
        QStringList problems;
        int files = 0;
        QDirIterator it(QStringLiteral(TALLYRA_SOURCE_DIR "/packages/kmt_core/utils"),
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            for (const QString& found : wrongIncludes(QString::fromUtf8(file.readAll())))
                problems.append(path + QStringLiteral(":") + found);
        }
        QVERIFY(files > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestCoreLayers)
#include "tst_core_layers.moc"
