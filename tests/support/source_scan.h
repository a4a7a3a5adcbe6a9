#pragma once

// Reading the program's own sources for the rules a compiler cannot check (route names, texts):
// the string literals of a C++ or QML file with their lines, comments left out, and the files of
// the packages that such a rule covers.

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace kmt::test {

struct SourceLiteral {
    int line = 0;
    QString text; // as written, escapes included
};

enum class SourceKind { Cpp, Qml };

// The string literals of `source`: "..." in both kinds, '...' and `...` in QML and JavaScript,
// R"d(...)d" in C++. C++ character literals and digit separators are no strings; // and /* */
// comments are skipped.
inline QList<SourceLiteral> stringLiterals(const QString& source, SourceKind kind) {
    QList<SourceLiteral> found;
    const qsizetype n = source.size();
    int line = 1;
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        if (c == u'\n') {
            ++line;
        } else if (c == u'/' && next == u'/') {
            while (i < n && source.at(i) != u'\n')
                ++i;
            --i;
        } else if (c == u'/' && next == u'*') {
            for (i += 2; i < n && !(source.at(i) == u'*' && i + 1 < n && source.at(i + 1) == u'/'); ++i)
                if (source.at(i) == u'\n')
                    ++line;
            ++i;
        } else if (kind == SourceKind::Cpp && c == u'R' && next == u'"' &&
                   (i == 0 || !isWord(source.at(i - 1)) || source.at(i - 1) == u'u' ||
                    source.at(i - 1) == u'8' || source.at(i - 1) == u'L')) {
            const qsizetype open = source.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = source.indexOf(close, open + 1);
            const qsizetype stop = end < 0 ? n : end;
            found.append({line, source.mid(open + 1, stop - open - 1)});
            line += int(source.mid(i, stop - i).count(u'\n'));
            i = end < 0 ? n : end + close.size() - 1;
        } else if (c == u'"' || (kind == SourceKind::Qml && (c == u'\'' || c == u'`'))) {
            const int startLine = line;
            QString text;
            qsizetype j = i + 1;
            for (; j < n && source.at(j) != c; ++j) {
                if (source.at(j) == u'\\' && j + 1 < n) {
                    text += source.at(j);
                    ++j;
                }
                if (source.at(j) == u'\n') {
                    if (c != u'`')
                        break; // an unclosed literal ends with its line
                    ++line;
                }
                text += source.at(j);
            }
            found.append({startLine, text});
            i = j < n && source.at(j) == u'\n' ? j - 1 : j;
        } else if (c == u'\'' && kind == SourceKind::Cpp) {
            // A digit separator (1'000) or a character literal ('a', '\'').
            if (i > 0 && source.at(i - 1).isLetterOrNumber())
                continue;
            qsizetype j = i + 1;
            for (; j < n && source.at(j) != u'\'' && source.at(j) != u'\n'; ++j)
                if (source.at(j) == u'\\')
                    ++j;
            i = j;
        }
    }
    return found;
}

// Every C++, QML and JavaScript file below `root`/packages, the packages' tests left out.
inline QStringList packageSources(const QString& root) {
    QStringList files;
    QDirIterator it(
        root + QStringLiteral("/packages"),
        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml"), QStringLiteral("*.js")},
        QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("/tests/")))
            files.append(path);
    }
    files.sort();
    return files;
}

inline SourceKind kindOf(const QString& path) {
    return path.endsWith(QLatin1String(".qml")) || path.endsWith(QLatin1String(".js")) ? SourceKind::Qml
                                                                                       : SourceKind::Cpp;
}

inline QString readSource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace kmt::test
