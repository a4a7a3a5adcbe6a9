#include "support/await.h"

#include "kmt_core/base_repository/request_error.h"

#include <QTest>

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
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

} // namespace kmt::test::detail
