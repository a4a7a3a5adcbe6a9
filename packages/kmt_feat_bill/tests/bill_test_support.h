#pragma once

// Helpers of the bill tests: the sample server bill and the key order of written JSON text.

#include "kmt_core/utils/json.h"
#include "kmt_feat_bill/order/data/order/order_model_offline.h"
#include "kmt_feat_bill/order/data/order_payment/payment_offline.h"
#include "kmt_feat_bill/order/data/order_product/order_product_offline.h"

#include <QFile>
#include <QStringList>
#include <QTest>

namespace kmt::bill::test_data {

// The rows of a reload that fails after a change the server took, in both layouts: columns
// "tablet" and "dropped" (the answer lost, else refused).
inline void failedReloadRows() {
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("phone, reload refused") << false << false;
    QTest::newRow("phone, reload dropped") << false << true;
    QTest::newRow("tablet, reload refused") << true << false;
    QTest::newRow("tablet, reload dropped") << true << true;
}

inline QJsonObject readBillFixture(const QString& name) {
    const QString path = QStringLiteral(KMT_PACKAGE_SOURCE_DIR "/tests/data/") + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture %s not found", qPrintable(path));
    return json::parseObject(file.readAll());
}

// The keys of every map of JSON text whose place is `path` ("" the outermost map, "payment",
// "products[]" each element of the list "products", "products[].processingArea"), in the order
// the text holds them, for the first map found at that place.
class KeyOrder {
public:
    explicit KeyOrder(const QByteArray& text) : m_text(text) {}

    QStringList at(const QString& path) {
        m_pos = 0;
        m_want = path;
        m_found = false;
        m_keys.clear();
        value(QString());
        return m_keys;
    }

private:
    void skipBlanks() {
        while (m_pos < m_text.size() && QChar::isSpace(m_text.at(m_pos)))
            ++m_pos;
    }
    QString string() {
        const qsizetype start = ++m_pos;
        while (m_text.at(m_pos) != '"')
            m_pos += m_text.at(m_pos) == '\\' ? 2 : 1;
        return QString::fromUtf8(m_text.mid(start, m_pos++ - start));
    }
    void value(const QString& path) {
        skipBlanks();
        const char c = m_text.at(m_pos);
        if (c == '{') {
            const bool collect = path == m_want && !m_found;
            ++m_pos;
            skipBlanks();
            while (m_text.at(m_pos) != '}') {
                const QString key = string();
                if (collect)
                    m_keys << key;
                skipBlanks();
                ++m_pos; // ':'
                value(path.isEmpty() ? key : path + u'.' + key);
                skipBlanks();
                if (m_text.at(m_pos) == ',')
                    ++m_pos;
                skipBlanks();
            }
            ++m_pos;
            if (collect)
                m_found = true;
        } else if (c == '[') {
            ++m_pos;
            skipBlanks();
            while (m_text.at(m_pos) != ']') {
                value(path + QStringLiteral("[]"));
                skipBlanks();
                if (m_text.at(m_pos) == ',')
                    ++m_pos;
                skipBlanks();
            }
            ++m_pos;
        } else if (c == '"') {
            string();
        } else {
            while (m_pos < m_text.size() && !QByteArrayView(",]}").contains(m_text.at(m_pos)))
                ++m_pos;
        }
    }

    QByteArray m_text;
    qsizetype m_pos = 0;
    QString m_want;
    bool m_found = false;
    QStringList m_keys;
};

// A walk-in order of one unit of the sample catalogue's first product, paid in cash, as the order
// page hands it to the offline store.
struct CashOrder {
    OrderModelOffline order;
    OrderProductOffline line;
    PaymentOffline payment;
};
inline CashOrder oneLineCashOrder(qint64 comId, double total, const QString& billDate,
                                  const QString& productName) {
    CashOrder out;
    out.order.comId = comId;
    out.order.customerName = QStringLiteral("Khách lẻ");
    out.order.billDate = billDate;
    out.order.totalAmount = total;
    out.line.productId = 401;
    out.line.productProductUnitId = 4101;
    out.line.productName = productName;
    out.line.quantity = 1;
    out.line.unitPrice = total;
    out.line.amount = total;
    out.line.totalAmount = total;
    out.payment.paymentMethod = QStringLiteral("Tiền mặt");
    out.payment.amount = total;
    return out;
}

} // namespace kmt::bill::test_data
