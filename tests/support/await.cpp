#include "support/await.h"

#include "kmt_core/base_repository/request_error.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace kmt::test::detail {

QString describeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const kmt::RequestError& e) {
        QString text = QStringLiteral("a request error: ") + e.detail();
        if (e.httpStatus() != 0)
            text += QStringLiteral(" (status %1)").arg(e.httpStatus());
        return text;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("an exception that is not a std::exception");
    }
}

void failCurrentTest(const QString& message, const std::source_location& where) {
    if (!QTest::currentTestFunction()) {
        // Outside a test function: a child process a test started. It ends with a status of its
        // own, which its test checks.
        std::fprintf(stderr, "%s:%d: %s\n", where.file_name(), int(where.line()), qPrintable(message));
        std::fflush(stderr);
        std::_Exit(3);
    }
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

} // namespace kmt::test::detail
