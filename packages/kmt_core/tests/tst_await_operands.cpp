// g++ 12 destroys an aggregate made in braces inside a co_await expression twice, once for the
// expression and once more for the aggregate's members: route arguments built as
// `co_await navigator->toNamed(route, CustomerDetailArgs{.customer = row}.toArgs())` released the
// customer's texts one time too many, and closing the opened page freed them under the list that
// still showed them (the customer list, the staff's role picker, the payment sheet). Every braced
// value an await needs is made in a statement of its own before it. This reads every C++ file of
// the tree for a brace inside an await's expression, lambda bodies aside.
//
// g++ 12 also miscompiles an await written inside the condition of an `if`, `while` or `switch`:
// in a coroutine that holds no other value across it (the cash book's and the stock documents'
// `if (co_await m_range.pick())`), the frame ran into an illegal instruction at the tap on the
// range button. The awaited value is taken into a variable first.

#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

// `text` with its comments, string literals and character literals blanked, lines kept.
QString withoutLiterals(const QString& text) {
    QString out = text;
    const qsizetype n = out.size();
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out.at(i);
        const QChar next = i + 1 < n ? out.at(i + 1) : QChar();
        if (c == u'/' && next == u'/') {
            qsizetype end = out.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (c == u'/' && next == u'*') {
            qsizetype end = out.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end - 1;
        } else if (c == u'R' && next == u'"') {
            const qsizetype open = out.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            const QString close = u')' + out.mid(i + 2, open - i - 2) + u'"';
            qsizetype end = out.indexOf(close, open + 1);
            end = end < 0 ? n : end + close.size();
            blank(i, end);
            i = end - 1;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && out.at(i - 1).isLetterOrNumber()))) {
            qsizetype j = i + 1;
            for (; j < n && out.at(j) != c && out.at(j) != u'\n'; ++j)
                if (out.at(j) == u'\\')
                    ++j;
            blank(i, j + 1);
            i = j;
        }
    }
    return out;
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the brace at `at` opens a lambda's body: after its parameters, its captures, or a
// specifier or return type that follows them.
bool opensLambdaBody(const QString& code, qsizetype at) {
    qsizetype k = at - 1;
    while (k >= 0 && code.at(k).isSpace())
        --k;
    if (k < 0)
        return false;
    if (code.at(k) == u')' || code.at(k) == u']')
        return true;
    qsizetype start = k;
    while (start > 0 && (isWordChar(code.at(start - 1)) || code.at(start - 1) == u':'))
        --start;
    const QStringView word = QStringView(code).mid(start, k - start + 1);
    if (word == u"mutable" || word == u"noexcept")
        return true;
    // `-> Type {`
    qsizetype arrow = start - 1;
    while (arrow >= 0 && code.at(arrow).isSpace())
        --arrow;
    return arrow >= 1 && code.at(arrow) == u'>' && code.at(arrow - 1) == u'-';
}

// The place after the brace group opened at `open`.
qsizetype pastGroup(const QString& code, qsizetype open) {
    int depth = 0;
    for (qsizetype k = open; k < code.size(); ++k) {
        if (code.at(k) == u'{')
            ++depth;
        else if (code.at(k) == u'}' && --depth == 0)
            return k + 1;
    }
    return code.size();
}

// Each await of `source` whose expression holds a brace other than a lambda's body, as
// "line: text" of the line the await starts on.
QStringList bracesInAwaits(const QString& source) {
    static const QString keyword = QStringLiteral("co_await");
    const QString code = withoutLiterals(source);
    const QStringList lines = source.split(u'\n');
    QStringList found;
    for (qsizetype at = code.indexOf(keyword); at >= 0; at = code.indexOf(keyword, at + keyword.size())) {
        const qsizetype after = at + keyword.size();
        if ((at > 0 && isWordChar(code.at(at - 1))) || (after < code.size() && isWordChar(code.at(after))))
            continue;
        // The expression runs to its statement's end or to the bracket that closes around it.
        int depth = 0;
        bool braced = false;
        for (qsizetype k = after; k < code.size() && !braced; ++k) {
            const QChar c = code.at(k);
            if (c == u'{') {
                if (!opensLambdaBody(code, k)) {
                    braced = true;
                    break;
                }
                k = pastGroup(code, k) - 1;
            } else if (c == u'(' || c == u'[') {
                ++depth;
            } else if (c == u')' || c == u']' || c == u'}') {
                if (depth-- == 0)
                    break;
            } else if (c == u';' && depth == 0) {
                break;
            }
        }
        if (braced) {
            const int line = int(QStringView(code).left(at).count(u'\n'));
            found.append(QStringLiteral("%1: %2").arg(line + 1).arg(lines.value(line).trimmed()));
        }
    }
    return found;
}

// Each await of `source` inside the condition of an `if`, `while` or `switch`, as "line: text"
// of the line the await starts on.
QStringList awaitsInConditions(const QString& source) {
    static const QString keyword = QStringLiteral("co_await");
    const QString code = withoutLiterals(source);
    const QStringList lines = source.split(u'\n');
    QStringList found;
    for (qsizetype at = code.indexOf(keyword); at >= 0; at = code.indexOf(keyword, at + keyword.size())) {
        const qsizetype after = at + keyword.size();
        if ((at > 0 && isWordChar(code.at(at - 1))) || (after < code.size() && isWordChar(code.at(after))))
            continue;
        // Outwards through the brackets around the await, up to its statement's start.
        int depth = 0;
        bool inCondition = false;
        for (qsizetype k = at - 1; k >= 0 && !inCondition; --k) {
            const QChar c = code.at(k);
            if (c == u')' || c == u']') {
                ++depth;
            } else if (c == u'[') {
                if (depth-- == 0)
                    break;
            } else if (c == u'(') {
                if (depth > 0) {
                    --depth;
                    continue;
                }
                qsizetype end = k - 1;
                while (end >= 0 && code.at(end).isSpace())
                    --end;
                qsizetype start = end;
                while (start > 0 && isWordChar(code.at(start - 1)))
                    --start;
                const QStringView word = QStringView(code).mid(start, end - start + 1);
                inCondition = word == u"if" || word == u"while" || word == u"switch";
            } else if ((c == u';' || c == u'{' || c == u'}') && depth == 0) {
                break;
            }
        }
        if (inCondition) {
            const int line = int(QStringView(code).left(at).count(u'\n'));
            found.append(QStringLiteral("%1: %2").arg(line + 1).arg(lines.value(line).trimmed()));
        }
    }
    return found;
}

} // namespace

class TestAwaitOperands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkerFindsBracesInAwaits_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::newRow("route arguments")
            << "co_await nav->toNamed(route, Args{.customer = c}.toArgs());" << true;
        QTest::newRow("over two lines")
            << "co_await nav->toNamed(route,\n    Args{.id = id}.toArgs());" << true;
        QTest::newRow("a braced argument") << "co_await open({.argument = a});" << true;
        QTest::newRow("an empty braced argument") << "co_await run(op, key, {});" << true;
        QTest::newRow("the awaitable itself") << "co_await NextTurn{token.get()};" << true;
        QTest::newRow("a template's aggregate") << "const auto r = co_await f(Pair<int>{1, 2});" << true;
        QTest::newRow("returned") << "co_return co_await sheet(m_nav, SheetArgs{.argument = a});" << true;
        QTest::newRow("in a condition") << "if (co_await ask(Question{text})) {" << true;
        QTest::newRow("made before") << "const QVariantMap args = Args{.id = id}.toArgs();\n"
                                        "co_await nav->toNamed(route, args);"
                                     << false;
        QTest::newRow("a lambda") << "co_await QtConcurrent::run([v] { return Row{v}; });" << false;
        QTest::newRow("a lambda with a return type")
            << "co_await run([v]() -> Row { return {v}; });" << false;
        QTest::newRow("a mutable lambda") << "co_await run([v]() mutable { v.clear(); });" << false;
        QTest::newRow("a condition's body") << "if (co_await ask(q)) {\n    x = Row{1};\n}" << false;
        QTest::newRow("a loop's body") << "for (const auto& r : co_await rows(q)) {\n    use(r);\n}" << false;
        QTest::newRow("in a comment") << "co_await f(x); // not Args{x}" << false;
        QTest::newRow("in a text") << "co_await f(QStringLiteral(\"{}\"));" << false;
        QTest::newRow("a name that holds the word") << "my_co_await_count{1};" << false;
    }

    void checkerFindsBracesInAwaits() {
        QFETCH(QString, code);
        QFETCH(bool, found);
        QCOMPARE(!bracesInAwaits(code).isEmpty(), found);
    }

    void checkerFindsAwaitsInConditions_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::newRow("an if's condition") << "if (co_await m_range.pick())\n    showRange();" << true;
        QTest::newRow("negated") << "if (!co_await saveData(data)) {" << true;
        QTest::newRow("inside a call") << "if (accepted(co_await ask(q))) {" << true;
        QTest::newRow("beside another test") << "} else if (ready && co_await ask(q)) {" << true;
        QTest::newRow("a loop's condition") << "while (co_await next()) {" << true;
        QTest::newRow("a switch") << "switch (co_await kind()) {" << true;
        QTest::newRow("over two lines") << "if (isOpen() &&\n    co_await ask(q)) {" << true;
        QTest::newRow("taken before")
            << "const bool changed = co_await m_range.pick();\nif (changed)" << false;
        QTest::newRow("a condition's body") << "if (ready) {\n    co_await save();\n}" << false;
        QTest::newRow("after a condition") << "if (ready)\n    co_await save();" << false;
        QTest::newRow("a call's argument") << "const auto r = f(co_await ask(q));" << false;
        QTest::newRow("in a comment") << "co_await f(x); // not if (co_await x)" << false;
    }

    void checkerFindsAwaitsInConditions() {
        QFETCH(QString, code);
        QFETCH(bool, found);
        QCOMPARE(!awaitsInConditions(code).isEmpty(), found);
    }

    // The program, its tests, the end-to-end flows and the tools.
    void noAwaitInsideACondition() { verifyTreeIsClean(awaitsInConditions); }

    // The program, its tests, the end-to-end flows and the tools.
    void noBracedValueInsideAnAwait() { verifyTreeIsClean(bracesInAwaits); }

private:
    // Runs `finder` over every C++ file of the program, its tests and tools, and fails with every
    // place it names.
    static void verifyTreeIsClean(QStringList (*finder)(const QString&)) {
        QStringList problems;
        int files = 0;
        for (const char* part : {"packages", "tests", "tools"}) {
            const QString root = QStringLiteral(TALLYRA_SOURCE_DIR "/") + QLatin1String(part);
            QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                ++files;
                const QString relative = path.mid(QStringLiteral(TALLYRA_SOURCE_DIR).size() + 1);
                // This file's own table writes the faults it looks for.
                if (relative == u"packages/kmt_core/tests/tst_await_operands.cpp")
                    continue;
                for (const QString& found : finder(QString::fromUtf8(file.readAll())))
                    problems.append(relative + u':' + found);
            }
        }
        QVERIFY(files > 500);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestAwaitOperands)
#include "tst_await_operands.moc"
