// The report calls of the home charts and the report pages, worked out from the bills of the
// last three months: bills generated from a fixed seed (20 to 60 a day, dated from the server's
// today, lines taken from the catalogue) and the bills the client created (data/bills.json).
// Invoices follow the bills; the stock starts from a seeded opening quantity per product, goes in
// with seeded receipts and out with the bills' lines. Only the companies of the signed-in user.

#include "sample_server/sample_server.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

// The catalogue is read for products and pictures, and pictureOf() also adds sample pictures to
// it.
const QString kReportCatalog = QStringLiteral("catalog.json");
// Bills from this fixture are added to the generated ones by billsIn(), so the reports built on it
// count both kinds alike.
const QString kCreatedBills = QStringLiteral("bills.json");
// The report pages' extras: pictures, a product without a unit, real quantities, a product given
// away and stock items beyond the catalogue.
const QString kReportPages = QStringLiteral("report_pages.json");
// How far back generated bills reach, counted from today: the 90 days before it and today itself.
// Client bills are not held to this limit.
constexpr int kDays = 90;

// Price and cost are per unit, so a line's revenue is quantity * price. The field order matters,
// because lines are built with brace lists in this order.
struct Line {
    qint64 productId = 0;
    double quantity = 0;
    double price = 0;
    double cost = 0;
};

// One bill as the reports count it.
struct SaleBill {
    // Local time. Its date decides whether a client bill is in the range, and periodOf() groups
    // revenue by it.
    QDateTime time;
    // Independent of invoiceState: billStats() counts this flag, invoiceStats() counts the state.
    bool processing = false;
    // 0 not processed, 1 being processed, 2 completed.
    int invoiceState = 2;
    QList<Line> lines;
    // Worked out from the lines at each call. Two lines of 2 x 30,000 and 1 x 15,000 give 75,000.
    double amount() const {
        double sum = 0;
        for (const Line& l : lines)
            sum += l.quantity * l.price;
        return sum;
    }
    double cost() const {
        double sum = 0;
        for (const Line& l : lines)
            sum += l.quantity * l.cost;
        return sum;
    }
};

// The brace list in productsOf() fills these fields by position, so a new or moved field must be
// matched there.
struct Product {
    qint64 id = 0;
    QString code;
    QString name;
    QString unit;
    double price = 0;
    double cost = 0;
};

// Keeps the catalogue's order, which the product reports show as it is or use to settle ties.
// Toppings are left out, so they get no row of their own.
QList<Product> productsOf(SampleServer& server, qint64 comId) {
    QList<Product> out;
    for (const QJsonValue& v : server.fixture(kReportCatalog).value(u"products").toArray()) {
        const QJsonObject p = v.toObject();
        if (p.value(u"comId").toInteger() != comId || p.value(u"isTopping").toBool())
            continue;
        out.append({p.value(u"id").toInteger(), p.value(u"code").toString(), p.value(u"name").toString(),
                    p.value(u"unit").toString(), p.value(u"salePrice").toDouble(),
                    p.value(u"purchasePrice").toDouble()});
    }
    return out;
}

// The generated bills of one day: the same for a company and a date whenever asked.
QList<SaleBill> generatedDay(const QList<Product>& products, qint64 comId, const QDate& day) {
    QList<SaleBill> out;
    // An empty catalogue must stop here, since a product is picked by index below.
    if (products.isEmpty())
        return out;
    // The seed comes from the company and the date, and the draws below use it up in sequence.
    // Adding, removing or moving a draw changes the bills that follow it.
    QRandomGenerator rng(quint32(comId * 7919 + day.toJulianDay()));
    // bounded(41) gives 0 to 40, hence 20 to 60 bills.
    const int count = 20 + int(rng.bounded(41));
    const bool today = day == QDate::currentDate();
    for (int i = 0; i < count; ++i) {
        SaleBill bill;
        // Hours run from 7 to 21 and minutes from 0 to 59, so the latest drawn time is 21:59. The
        // squeeze for today relies on this 15-hour span.
        bill.time = QDateTime(day, QTime(7 + int(rng.bounded(15)), int(rng.bounded(60))));
        const int lines = 1 + int(rng.bounded(4));
        for (int l = 0; l < lines; ++l) {
            // The upper bound is exclusive, so the index stays inside the list. The same product
            // may be drawn for two lines of one bill; sumsByProduct() adds them up.
            const Product& p = products.at(int(rng.bounded(int(products.size()))));
            bill.lines.append({p.id, double(1 + rng.bounded(3)), p.price, p.cost});
        }
        bill.processing = today && rng.bounded(5) == 0;
        // Of the ten equally likely draws, 0 means not processed, 1 being processed and the other
        // eight completed.
        const int state = int(rng.bounded(10));
        bill.invoiceState = state == 0 ? 0 : state == 1 ? 1 : 2;
        // Today's bills have all happened by now: the shop's day is squeezed into the part of today
        // that has passed, so a report of today is never empty, even just after midnight.
        if (today) {
            // Seconds since 07:00, at most 53,940. They are held in 64 bits because the product
            // with the seconds of the day can pass four thousand million.
            const qint64 opened = QTime(7, 0).secsTo(bill.time.time());
            const qint64 passed = QTime(0, 0).secsTo(QTime::currentTime());
            // Scales 07:00-22:00 onto midnight-now. At 12:00, a bill drawn for 14:30 has opened =
            // 27,000 and passed = 43,200, so 27,000 * 43,200 / 54,000 = 21,600 seconds, which is
            // 06:00. As opened stays below 54,000, the result is not later than now. The time
            // moves on as the day does, so two requests may show the same bill at different hours.
            bill.time = QDateTime(day, QTime(0, 0)).addSecs(opened * passed / (15 * 3600));
        }
        out.append(bill);
    }
    return out;
}

// Turns the stored bills of one company into the same shape as the generated ones. Status 2 is
// skipped and status 0 counts as processing. Dates are not checked here; billsIn() does that.
QList<SaleBill> clientBills(SampleServer& server, qint64 comId) {
    QList<SaleBill> out;
    for (const QJsonValue& v : server.fixture(kCreatedBills).value(u"bills").toArray()) {
        const QJsonObject b = v.toObject();
        if (b.value(u"comId").toInteger() != comId || b.value(u"status").toInt() == 2)
            continue;
        SaleBill bill;
        // The first 19 characters are the date and time to the second, so a fraction or an offset
        // after them is dropped and the rest is read as local time. Text that cannot be read gives
        // an invalid date, which sorts before any valid one, so billsIn() leaves that bill out.
        bill.time = QDateTime::fromString(b.value(u"createTime").toString().left(19), Qt::ISODate);
        bill.processing = b.value(u"status").toInt() == 0;
        // Client bills count as not processed in the invoice figures, whatever their status.
        bill.invoiceState = 0;
        for (const QJsonValue& lv : b.value(u"products").toArray()) {
            const QJsonObject l = lv.toObject();
            // A line's toppings are sold with it: their amounts are the line's revenue too.
            double amount = l.value(u"amount").toDouble();
            for (const QJsonValue& topping : l.value(u"toppings").toArray())
                amount += topping.toObject().value(u"amount").toDouble();
            // The price is the line's amount with toppings, spread over the units, because the
            // reports multiply it by the quantity again. For 2 units at 50,000 in total plus a
            // 10,000 topping it is 30,000. The lower limit of 1 prevents a division by zero.
            bill.lines.append({l.value(u"productId").toInteger(), l.value(u"quantity").toDouble(),
                               amount / std::max(1.0, l.value(u"quantity").toDouble()),
                               l.value(u"purchasePrice").toDouble()});
        }
        // A bill without product lines still has to count in the revenue, so its total becomes a
        // single line of quantity 1 under product 0. With a cost of 0, the whole total counts as
        // profit.
        if (bill.lines.isEmpty())
            bill.lines.append({0, 1, b.value(u"totalAmount").toDouble(), 0});
        out.append(bill);
    }
    return out;
}

// Both dates belong to the range. The meaning of type depends on the report: revenueStats() takes
// it as the grouping, hotSales() as the sort order.
struct Range {
    qint64 comId = 0;
    QDate from;
    QDate to;
    std::optional<int> type;
};

// Gives nothing when a date is missing, unreadable or out of order. A missing comId becomes 0 and
// is left to ownCompany(); a type that is not a number stays empty.
std::optional<Range> rangeOf(const Call& call) {
    Range r;
    r.comId = call.query.queryItemValue(QStringLiteral("comId")).toLongLong();
    r.from = QDate::fromString(call.query.queryItemValue(QStringLiteral("fromDate")), Qt::ISODate);
    r.to = QDate::fromString(call.query.queryItemValue(QStringLiteral("toDate")), Qt::ISODate);
    bool ok = false;
    const int type = call.query.queryItemValue(QStringLiteral("type")).toInt(&ok);
    if (ok)
        r.type = type;
    if (!r.from.isValid() || !r.to.isValid() || r.to < r.from)
        return std::nullopt;
    return r;
}

// A user without a companyIds array owns nothing here, because toArray() then yields an empty
// list.
bool ownCompany(const Call& call, qint64 comId) {
    for (const QJsonValue& id : call.user.value(u"companyIds").toArray())
        if (id.toInteger() == comId)
            return true;
    return false;
}

QList<SaleBill> billsIn(SampleServer& server, const Range& r) {
    const QList<Product> products = productsOf(server, r.comId);
    // Only the generated bills are clipped to the last 90 days and today. A range lying wholly
    // outside that window makes first later than last, and the loop does not run.
    const QDate first = std::max(r.from, QDate::currentDate().addDays(-kDays));
    const QDate last = std::min(r.to, QDate::currentDate());
    QList<SaleBill> out;
    for (QDate d = first; d <= last; d = d.addDays(1))
        out.append(generatedDay(products, r.comId, d));
    // Client bills are tested against the range as asked, without the 90-day limit. They are
    // appended after the generated ones, so the list is not in time order and a caller that needs
    // order must sort.
    for (const SaleBill& b : clientBills(server, r.comId))
        if (b.time.date() >= r.from && b.time.date() <= r.to)
            out.append(b);
    return out;
}

QString reportNowText() {
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

// The server's amount text: "1,250,000", a loss "(12,000)".
QString amountText(double value) {
    // The sign is removed before rounding, so the brackets alone mark a loss: -12,000.4 gives
    // "(12,000)". The locale is fixed to keep the comma whatever the machine's settings.
    // Quantities pass through here too, so 2.5 is written as "3".
    const QString digits = QLocale(QLocale::English).toString(qint64(std::llround(std::abs(value))));
    return value < 0 ? QStringLiteral("(%1)").arg(digits) : digits;
}

// Refuses what the reports cannot answer: no range, or a company of someone else.
std::optional<Answer> refusedRange(const Call& call, const std::optional<Range>& r) {
    // This test comes first because the next one reads r->comId. An empty result tells the handler
    // to go on, and from there it may use the range without testing it again.
    if (!r)
        return SampleServer::failure(400, QStringLiteral("Khoảng ngày không hợp lệ"));
    if (!ownCompany(call, r->comId))
        return SampleServer::failure(403, QStringLiteral("Không có quyền với cửa hàng này"));
    return std::nullopt;
}

// The dates are returned as asked, even where billsIn() clipped the generated bills to a shorter
// span.
QJsonObject head(const Range& r) {
    return {{"comId", r.comId},
            {"fromDate", r.from.toString(Qt::ISODate)},
            {"toDate", r.to.toString(Qt::ISODate)}};
}

Answer billStats(SampleServer& server, const Call& call) {
    const auto r = rangeOf(call);
    if (auto no = refusedRange(call, r))
        return *no;
    const QList<SaleBill> bills = billsIn(server, *r);
    QJsonObject data = head(*r);
    // The casts to qint64 choose QJsonValue's integer constructor; the platform's own count type
    // could match several of them.
    data.insert(u"processingCount", qint64(std::count_if(bills.cbegin(), bills.cend(),
                                                         [](const SaleBill& b) { return b.processing; })));
    data.insert(u"allCount", qint64(bills.size()));
    data.insert(u"createTime", reportNowText());
    return SampleServer::ok(data);
}

Answer invoiceStats(SampleServer& server, const Call& call) {
    const auto r = rangeOf(call);
    if (auto no = refusedRange(call, r))
        return *no;
    const QList<SaleBill> bills = billsIn(server, *r);
    qint64 counts[3] = {0, 0, 0};
    // The state is used directly as an index, so it must stay within 0 to 2. Both sources of bills
    // set nothing else; a fourth state needs a larger array and its own count below.
    for (const SaleBill& b : bills)
        ++counts[b.invoiceState];
    QJsonObject data = head(*r);
    data.insert(u"newCount", counts[0]);
    data.insert(u"processingCount", counts[1]);
    data.insert(u"doneCount", counts[2]);
    data.insert(u"allCount", counts[0] + counts[1] + counts[2]);
    data.insert(u"createTime", reportNowText());
    return SampleServer::ok(data);
}

// The period a bill falls in, written as the grouping asks: 1 months, 2 days, 3 hours.
QString periodOf(const QDateTime& t, std::optional<int> type) {
    // An empty type equals neither 2 nor 3, so a request without one is grouped by month. A bill
    // of 2024-05-17 14:20 gives "2024-05-17 00:00:00" for type 2, "14:00:00" for type 3 and
    // "2024-05-01" otherwise.
    if (type == 2)
        return t.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    // The date is not part of the text, so the same hour of different days falls into one period.
    if (type == 3)
        return t.time().toString(QStringLiteral("HH")) + QStringLiteral(":00:00");
    return QDate(t.date().year(), t.date().month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
}

// Sorts the bills by period, then walks them once and writes an entry whenever the period changes.
// A period without bills gets no entry.
Answer revenueStats(SampleServer& server, const Call& call) {
    const auto r = rangeOf(call);
    if (auto no = refusedRange(call, r))
        return *no;
    QList<SaleBill> bills = billsIn(server, *r);
    // Brings bills of one period together, which the single pass below depends on. Comparing the
    // texts gives time order because their parts are zero-padded and run from the largest unit to
    // the smallest.
    std::sort(bills.begin(), bills.end(), [&r](const SaleBill& a, const SaleBill& b) {
        return periodOf(a.time, r->type) < periodOf(b.time, r->type);
    });
    QJsonArray detail;
    double revenue = 0;
    double profit = 0;
    QString current;
    double periodRevenue = 0;
    double periodProfit = 0;
    // Writes out the period gathered so far. An empty current means none has begun, so the call
    // before the first bill adds nothing.
    const auto close = [&] {
        if (!current.isEmpty())
            detail.append(QJsonObject{{"fromDate", current},
                                      {"toDate", current},
                                      {"revenue", periodRevenue},
                                      {"profit", periodProfit}});
    };
    for (const SaleBill& b : bills) {
        const QString period = periodOf(b.time, r->type);
        if (period != current) {
            // The finished period must be written before its name and sums are reset.
            close();
            current = period;
            periodRevenue = 0;
            periodProfit = 0;
        }
        periodRevenue += b.amount();
        periodProfit += b.amount() - b.cost();
        revenue += b.amount();
        profit += b.amount() - b.cost();
    }
    // The loop closes a period only when the next one starts, so the last is written here. Without
    // bills this adds nothing and detail stays empty.
    close();
    return SampleServer::ok(
        QJsonObject{{"type", r->type ? QJsonValue(*r->type) : QJsonValue(QJsonValue::Null)},
                    {"fromDate", r->from.toString(Qt::ISODate)},
                    {"toDate", r->to.toString(Qt::ISODate)},
                    {"revenue", revenue},
                    {"profit", profit},
                    {"createTime", reportNowText()},
                    {"detail", detail}});
}

// Totals over many lines, unlike Line, whose price and cost are per unit.
struct ProductSum {
    double quantity = 0;
    double revenue = 0;
    double cost = 0;
};

QHash<qint64, ProductSum> sumsByProduct(const QList<SaleBill>& bills) {
    QHash<qint64, ProductSum> out;
    for (const SaleBill& b : bills)
        for (const Line& l : b.lines) {
            // The first access to a product creates a sum of zeros. Bills without product lines
            // gather under id 0.
            ProductSum& s = out[l.productId];
            s.quantity += l.quantity;
            s.revenue += l.quantity * l.price;
            s.cost += l.quantity * l.cost;
        }
    return out;
}

// Walks the catalogue, not the hash, which gives the rows a stable order. Sales of products that
// are not in this company's list are missing from the rows and from the totals, so the sum can be
// lower than that of revenueStats().
Answer revenueByProduct(SampleServer& server, const Call& call) {
    const auto r = rangeOf(call);
    if (auto no = refusedRange(call, r))
        return *no;
    const QHash<qint64, ProductSum> sums = sumsByProduct(billsIn(server, *r));
    QJsonArray details;
    ProductSum total;
    for (const Product& p : productsOf(server, r->comId)) {
        // value() returns a zero sum for a product that was not sold, and the test below then
        // skips it.
        const ProductSum s = sums.value(p.id);
        if (s.quantity == 0)
            continue;
        total.quantity += s.quantity;
        total.revenue += s.revenue;
        total.cost += s.cost;
        details.append(QJsonObject{{"productCode", p.code},
                                   {"productName", p.name},
                                   {"unitName", p.unit},
                                   {"quantity", amountText(s.quantity)},
                                   {"revenue", amountText(s.revenue)},
                                   {"discountAmount", amountText(0)},
                                   {"sumProfit", amountText(s.revenue - s.cost)},
                                   {"inPrice", amountText(p.cost)}});
    }
    QJsonObject data = head(*r);
    // The totals are rounded from the exact sums, so they can differ slightly from adding up the
    // rounded rows.
    data.insert(u"sumQuantity", amountText(total.quantity));
    data.insert(u"sumRevenue", amountText(total.revenue));
    data.insert(u"sumDiscount", amountText(0));
    data.insert(u"sumProfit", amountText(total.revenue - total.cost));
    data.insert(u"details", details);
    return SampleServer::ok(data);
}

// Goods received in the range: a seeded receipt every week per product.
double receivedIn(const Product& p, qint64 comId, const QDate& from, const QDate& to) {
    // Day 1 is Monday. A range from one Monday to the Sunday of the following week holds two
    // receipts.
    double sum = 0;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (d.dayOfWeek() == 1) {
            // Seeded by company, product and date, so a given Monday's receipt is the same
            // whichever range contains it.
            QRandomGenerator rng(quint32(comId * 31 + p.id * 17 + d.toJulianDay()));
            // A receipt brings 20 to 79 units.
            sum += double(20 + rng.bounded(60));
        }
    return sum;
}

Answer stockReport(SampleServer& server, const Call& call) {
    const auto r = rangeOf(call);
    if (auto no = refusedRange(call, r))
        return *no;
    const QHash<qint64, ProductSum> sold = sumsByProduct(billsIn(server, *r));
    QJsonArray details;
    double sums[8] = {};
    for (const Product& p : productsOf(server, r->comId)) {
        // The seed leaves out the dates, so a product opens with the same 0 to 299 units for any
        // range. inventoryStats() repeats this seed and bound; change both together, or the two
        // pages will disagree about the stock.
        QRandomGenerator rng(quint32(r->comId * 13 + p.id));
        const double opening = double(rng.bounded(300));
        const double in = receivedIn(p, r->comId, r->from, r->to);
        const double out = sold.value(p.id).quantity;
        // Opening 120, in 45 and out 70 leave 95; at a cost of 10,000 that is 950,000. Sales are
        // not held to the stock, so the result can be negative and is then written in brackets.
        const double closing = opening + in - out;
        // Pairs of quantity and amount for opening, in, out and closing. The row fields and the
        // keys below use the same positions, so a new or moved value must be changed in all three.
        const double values[8] = {opening, opening * p.cost, in,      in * p.cost,
                                  out,     out * p.cost,     closing, closing * p.cost};
        for (int i = 0; i < 8; ++i)
            sums[i] += values[i];
        details.append(QJsonObject{{"productCode", p.code},
                                   {"productName", p.name},
                                   {"unitName", p.unit},
                                   {"openingQuantity", amountText(values[0])},
                                   {"openingAmount", amountText(values[1])},
                                   {"iwQuantity", amountText(values[2])},
                                   {"iwAmount", amountText(values[3])},
                                   {"owQuantity", amountText(values[4])},
                                   {"owAmount", amountText(values[5])},
                                   {"closingQuantity", amountText(values[6])},
                                   {"closingAmount", amountText(values[7])}});
    }
    QJsonObject data = head(*r);
    // In the order of values: the sum at index i is stored under the key at index i.
    const char* keys[8] = {"sumOpeningQuantity", "sumOpeningAmount", "sumIWQuantity",
                           "sumIWAmount",        "sumOWQuantity",    "sumOWAmount",
                           "sumClosingQuantity", "sumClosingAmount"};
    for (int i = 0; i < 8; ++i)
        data.insert(QLatin1String(keys[i]), amountText(sums[i]));
    data.insert(u"details", details);
    return SampleServer::ok(data);
}

bool listed(const QJsonArray& ids, qint64 id) {
    for (const QJsonValue& v : ids)
        if (v.toInteger() == id)
            return true;
    return false;
}

// A best seller's picture: the one the catalogue holds, else a sample one served by this server
// (handlers/product_unit.cpp), else none.
QJsonValue pictureOf(SampleServer& server, const Call& call, qint64 productId) {
    // Searches the whole catalogue by id, without regard to company or topping. An entry with an
    // empty imageUrl does not end the search.
    for (const QJsonValue& v : server.fixture(kReportCatalog).value(u"products").toArray()) {
        const QJsonObject p = v.toObject();
        if (p.value(u"id").toInteger() == productId && !p.value(u"imageUrl").toString().isEmpty())
            return p.value(u"imageUrl");
    }
    const QJsonValue sample =
        server.fixture(kReportPages).value(u"pictures").toObject().value(QString::number(productId));
    // No sample for this product: the report then carries a JSON null as the image.
    if (!sample.isString())
        return QJsonValue::Null;
    const QString name = QStringLiteral("report-%1.png").arg(productId);
    // toObject() returns a copy, so the extended object has to be inserted into the catalogue
    // again below. The contains() test limits that to the first time a picture is needed.
    QJsonObject pictures = server.fixture(kReportCatalog).value(u"pictures").toObject();
    if (!pictures.contains(name)) {
        pictures.insert(name, sample);
        server.fixture(kReportCatalog).insert(u"pictures", pictures);
    }
    // The name must equal the key stored under pictures, since the address refers to the picture
    // by it.
    return call.origin + QStringLiteral("/images/") + name;
}

Answer hotSales(SampleServer& server, const Call& call) {
    const auto r = rangeOf(call);
    if (auto no = refusedRange(call, r))
        return *no;
    const QHash<qint64, ProductSum> sums = sumsByProduct(billsIn(server, *r));
    QList<QPair<Product, ProductSum>> rows;
    for (const Product& p : productsOf(server, r->comId))
        if (sums.value(p.id).quantity > 0)
            rows.append({p, sums.value(p.id)});
    // Type 1 ranks by quantity; another type, or none, ranks by revenue.
    const bool byQuantity = r->type == 1;
    // The stable sort leaves products with equal figures in catalogue order, so ties do not change
    // places between requests.
    std::stable_sort(rows.begin(), rows.end(), [byQuantity](const auto& a, const auto& b) {
        return byQuantity ? a.second.quantity > b.second.quantity : a.second.revenue > b.second.revenue;
    });
    // Products listed here go out with a null unit even if the catalogue has one for them.
    const QJsonArray withoutUnit = server.fixture(kReportPages).value(u"withoutUnit").toArray();
    QJsonArray detail;
    for (const auto& [p, s] : rows)
        detail.append(QJsonObject{
            {"id", p.id},
            {"name", p.name},
            {"unitName", listed(withoutUnit, p.id) ? QJsonValue(QJsonValue::Null) : QJsonValue(p.unit)},
            {"totalAmount", s.revenue},
            {"totalQuantity", s.quantity},
            {"image", pictureOf(server, call, p.id)}});
    return SampleServer::ok(QJsonObject{{"detail", detail}});
}

// A whole quantity the server keeps as a real goes out written as one ("3.0"); JSON text from
// QJsonDocument would write it as "3", so it is marked and rewritten in the text.
const QString kRealMark = QStringLiteral("real:");

// Builds the answer as JSON first and then edits its text, because a JSON number cannot keep the
// ".0" of a whole quantity. Marked quantities travel as strings until the replacement near the
// end.
Answer productProfit(SampleServer& server, const Call& call) {
    const auto r = rangeOf(call);
    if (auto no = refusedRange(call, r))
        return *no;
    const QHash<qint64, ProductSum> sums = sumsByProduct(billsIn(server, *r));
    const QJsonObject extras = server.fixture(kReportPages);
    const QJsonArray reals = extras.value(u"realQuantities").toArray();
    QJsonArray detail;
    ProductSum total;
    for (const Product& p : productsOf(server, r->comId)) {
        const ProductSum s = sums.value(p.id);
        if (s.quantity == 0)
            continue;
        total.quantity += s.quantity;
        total.revenue += s.revenue;
        total.cost += s.cost;
        // Only whole quantities need the mark; 2.5 is already written with its fraction.
        const bool real = listed(reals, p.id) && s.quantity == std::floor(s.quantity);
        detail.append(
            QJsonObject{{"id", p.id},
                        {"name", p.name},
                        {"unitName", p.unit},
                        {"quantity", real ? QJsonValue(kRealMark + QString::number(qint64(s.quantity)))
                                          : QJsonValue(s.quantity)},
                        {"revenue", s.revenue},
                        {"profit", s.revenue - s.cost}});
    }
    // Given away with the bills of the range: sold for nothing, at a loss.
    if (!detail.isEmpty())
        for (const QJsonValue& v : extras.value(u"givenAway").toArray()) {
            const QJsonObject given = v.toObject();
            // The lines given away add to the quantity but not to the revenue. They are added only
            // when the range has sold products, so an empty report stays empty.
            total.quantity += given.value(u"quantity").toDouble();
            // The profit given is a loss, so subtracting it raises the cost: -15,000 adds 15,000
            // to the cost and lowers totalProfit by the same amount.
            total.cost -= given.value(u"profit").toDouble();
            detail.append(given);
        }
    QJsonObject data = head(*r);
    data.insert(u"totalQuantity", total.quantity);
    data.insert(u"totalRevenue", total.revenue);
    data.insert(u"totalProfit", total.revenue - total.cost);
    data.insert(u"detail", detail);
    Answer answer = SampleServer::ok(data);
    QString text = QString::fromUtf8(QJsonDocument(answer.body).toJson(QJsonDocument::Compact));
    // The quotes are part of the match and disappear with it, which turns the string "real:3" into
    // the number 3.0. The pattern is compiled once and kept for later calls.
    static const QRegularExpression marked(QStringLiteral("\"%1(-?\\d+)\"").arg(kRealMark));
    text.replace(marked, QStringLiteral("\\1.0"));
    // The edited text goes into raw because body is a JSON object and cannot hold the difference
    // between 3 and 3.0.
    answer.raw = text.toUtf8();
    answer.contentType = QByteArrayLiteral("application/json");
    return answer;
}

// The stock on hand at the end of the range, a page at a time.
Answer inventoryStats(SampleServer& server, const Call& call) {
    const auto r = rangeOf(call);
    if (auto no = refusedRange(call, r))
        return *no;
    // Pages count from 0; a missing, unreadable or negative page becomes 0.
    const int page = std::max(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    // A missing or unreadable size is read as 0 and raised to 1, so a client that wants more than
    // one line must send it. The upper limit is 200.
    const int size = std::clamp(call.query.queryItemValue(QStringLiteral("size")).toInt(), 1, 200);
    const QHash<qint64, ProductSum> sold = sumsByProduct(billsIn(server, *r));
    QJsonArray detail;
    double onHand = 0;
    double value = 0;
    const QList<Product> products = productsOf(server, r->comId);
    QList<QJsonObject> lines;
    for (const Product& p : products) {
        QRandomGenerator rng(quint32(r->comId * 13 + p.id));
        // The same sum as the closing quantity in stockReport(): opening stock plus receipts less
        // sales. Products without sales are kept, with nothing taken off.
        const double quantity =
            double(rng.bounded(300)) + receivedIn(p, r->comId, r->from, r->to) - sold.value(p.id).quantity;
        lines.append(QJsonObject{{"id", p.id},
                                 {"code2", p.code},
                                 {"name", p.name},
                                 {"toOnHand", quantity},
                                 {"toValue", quantity * p.cost}});
    }
    // The stock items of the sample shop that are not sold as products (fractions, shortfalls).
    if (!products.isEmpty())
        for (const QJsonValue& v : server.fixture(kReportPages).value(u"stockItems").toArray()) {
            // These items bring their own quantity and unit cost, so neither the range nor the
            // bills change them. They follow the products, and so come on the later pages.
            const QJsonObject item = v.toObject();
            const double quantity = item.value(u"toOnHand").toDouble();
            lines.append(QJsonObject{{"id", item.value(u"id")},
                                     {"code2", item.value(u"code2")},
                                     {"name", item.value(u"name")},
                                     {"toOnHand", quantity},
                                     {"toValue", quantity * item.value(u"unitCost").toDouble()}});
        }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The totals cover the whole list, not just the page shown, so they stay the same from
        // page to page.
        onHand += lines.at(i).value(u"toOnHand").toDouble();
        value += lines.at(i).value(u"toValue").toDouble();
        // Page 1 with a size of 20 takes the indexes 20 to 39. A page beyond the end gives an
        // empty detail with the full totals.
        if (i >= qsizetype(page) * size && i < qsizetype(page + 1) * size)
            detail.append(lines.at(i));
    }
    return SampleServer::ok(QJsonObject{{"comId", r->comId},
                                        {"keyword", QJsonValue(QJsonValue::Null)},
                                        {"toOnHand", onHand},
                                        {"toValue", value},
                                        {"createTime", reportNowText()},
                                        {"detail", detail}});
}

// Ties each path to its handler. The handlers share one signature, taking the server and the call
// and returning an Answer, and a new report needs the same.
const Feature reports({
    {"GET", "/api/client/page/home/bill-common-stats", &billStats},
    {"GET", "/api/client/page/home/revenue-common-stats", &revenueStats},
    {"GET", "/api/client/page/home/invoice-common-stats", &invoiceStats},
    {"GET", "/api/client/page/report/revenue-cost-price-by-product", &revenueByProduct},
    {"GET", "/api/client/page/report/general-input-output-inventory", &stockReport},
    {"GET", "/api/client/page/report/product-hot-sales-stats", &hotSales},
    {"GET", "/api/client/page/report/product-profit-stats", &productProfit},
    {"GET", "/api/client/page/report/inventory-common-stats-v2", &inventoryStats},
});

} // namespace

} // namespace sample
