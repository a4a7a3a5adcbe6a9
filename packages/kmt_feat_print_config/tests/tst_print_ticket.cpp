// The ticket's layout, read by its pieces: which rows show, where the order's lines go, the
// bill-only and kitchen-only lines, the line total, the QR code's size (decoded back from the
// painted ticket) and the clamps on sizes a template may ask for.

#include "kmt_core/theme/app_theme.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/preview/ticket_renderer.h"
#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"

#include <QPainter>

#include <QTest>

#include <ZXing/ReadBarcode.h>

using namespace kmt;
using namespace kmt::print;

// Builds small ticket inputs by hand, lays them out with TicketRenderer and checks the resulting
// blocks, or paints the layout and examines the dots. The helpers in the unnamed namespace feed
// each other: rows, columns and order lines go into a TicketInput, and the measuring helpers turn
// the painted image back into a rectangle, a dot count or decoded text. Nothing is shared between
// tests, so each one builds its own input and they can run in any order. The metatype declaration
// lets the connection kind travel through a test data column.
Q_DECLARE_METATYPE(kmt::print::PrinterConnectionKind)

namespace {

// Makes one configured row that is switched on for printing. The isHeader flag is stored in the
// row only; whether it lands above or below the order lines depends on which list the caller hands
// to ticketOf, so the two must agree.
LastPrintConfig ticketRow(const QString& code, const QString& content, int isHeader, int fontSize = 14,
                          const QString& name = {}) {
    LastPrintConfig row;
    row.comId = 1;
    row.name = name;
    LastPrintConfigDetail d;
    d.code = code;
    d.content = content;
    d.fontSize = fontSize;
    d.alignText = 1;
    d.isPrint = 1;
    d.isHeader = isHeader;
    // Only the "Title" row starts out editable. A test that needs this for another code has to set
    // the flag itself, as stackedMarksPrintWhole does.
    d.isEditable = code == QLatin1String("Title") ? 1 : 0;
    row.lastPrintConfigDetail = d;
    return row;
}

LastPrintConfigDetail column(const QString& code) {
    LastPrintConfigDetail d;
    d.code = code;
    d.fontSize = 14;
    d.isPrint = 1;
    d.isBody = 1;
    return d;
}

// Amounts follow from a fixed unit price of 10000, so a quantity of 2 gives an amount and a total
// of 20000. totalAmountMax is left alone; tests that depend on it assign it afterwards.
OrderProductMB orderLine(const QString& name, int feature, double quantity = 1) {
    OrderProductMB line;
    line.productName = name;
    line.feature = feature;
    line.quantity = quantity;
    line.unitPrice = 10000;
    line.amount = 10000 * quantity;
    line.totalAmount = line.amount;
    return line;
}

// Assembles the item list in printing order: header rows, one item per order line, then footer
// rows. With three headers, two lines and one footer there are six items, headerCount is 3, and
// the order lines occupy positions 3 and 4.
TicketInput ticketOf(const QList<LastPrintConfig>& headers, const QList<OrderProductMB>& lines,
                     const QList<LastPrintConfig>& footers, int typePrint = 0) {
    TicketInput input;
    input.typePrint = typePrint;
    input.headerCount = int(headers.size());
    for (const auto& row : headers)
        input.items.append(TicketItem{row});
    // These items carry no row of their own; they only hold a place for each order line, whose
    // data travels in order.products. The two counts must stay equal.
    for (int i = 0; i < lines.size(); ++i)
        input.items.append(TicketItem{});
    for (const auto& row : footers)
        input.items.append(TicketItem{row});
    input.order.products = lines;
    // Only the name and total columns are configured here. A test that wants unit, price, pre-tax
    // or discount columns adds them to the returned input, as stripTicket does.
    input.configProd.productName = column(QStringLiteral("ProductName"));
    input.configProd.productTotalAmount = column(QStringLiteral("ProductTotalAmount"));
    return input;
}

// Returns an empty string when no valid code is found, so comparing the result with a non-empty
// link also fails if nothing could be read.
QString decodeQr(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at the pixels, so the grey image must stay alive until the read is
    // done. The line length in bytes is passed because QImage pads each line to a multiple of
    // four: a picture 1125 dots wide takes 1128 bytes a line, and assuming 1125 would skew the
    // code.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// The rectangle holding every dot the printer would print, empty when there is none.
QRect inkBounds(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // A default QRect is null, and uniting a null rectangle with another gives the other, so the
    // first dark dot sets the bounds without a special case.
    QRect bounds;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (row[x] < 128)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

// Counts dots darker than 128, the same limit inkBounds uses. The area may reach past the picture,
// since it is cut to the image before reading; the loops include bottom() and right() because
// QRect defines those as the last row and column inside it.
int inkCount(const QImage& image, const QRect& area) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(grey.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(grey.width() - 1, area.right()); ++x)
            count += grey.constScanLine(y)[x] < 128;
    return count;
}

// The text as the ticket's font draws it on one line with room all round, three dots a pixel.
QImage drawnAlone(const QString& text, int size, int weight) {
    // The family and the pixel size must match what the ticket uses for the same text, otherwise
    // the comparison would measure a difference of fonts instead of lost ink.
    QFont font = AppTheme::bodyLarge();
    font.setPixelSize(size);
    font.setWeight(QFont::Weight(weight));
    const QFontMetricsF metrics(font);
    // One font size of margin is left on each side, and the picture is three line heights tall
    // with the baseline at one and a half. Marks that rise above the font's ascent therefore still
    // fall on paper, which makes this drawing a fair reference.
    const qreal width = metrics.horizontalAdvance(text) + 2 * size;
    QImage image(int(std::ceil(width * 3)), int(std::ceil(metrics.height() * 3 * 3)),
                 QImage::Format_Grayscale8);
    // A new QImage holds uninitialised memory, so without this fill random dark dots would count
    // as ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Scaling the painter keeps the font at its ticket size while drawing it larger: size 24 is
    // drawn 72 dots high, matching a capture at scale 3.
    painter.scale(3, 3);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(size, metrics.height() * 1.5), text);
    painter.end();
    return image;
}

// A receipt or a kitchen ticket of `count` lines, its texts free of stacked marks, with a rule,
// the column titles, discounts, dashes between lines and a QR code: every kind of block the
// printer meets.
TicketInput stripTicket(int count, int typePrint) {
    QList<OrderProductMB> lines;
    for (int i = 0; i < count; ++i) {
        // Quantities run 1, 2, 3 and start again, and the discount below falls on every fourth
        // line beginning with the first, so a long ticket mixes lines with and without one. A
        // ticket of a single line still has a discount.
        OrderProductMB line = orderLine(QStringLiteral("Tra dao cam sa %1").arg(i + 1), 1, 1 + i % 3);
        line.unit = QStringLiteral("Ly");
        line.discountAmount = i % 4 == 0 ? 2000 : 0;
        line.totalAmountMax = line.amount;
        lines.append(line);
    }
    TicketInput input =
        ticketOf({ticketRow(QStringLiteral("StoreName"), QStringLiteral("TALLYRA COFFEE"), 1, 22),
                  ticketRow(QStringLiteral("Title"), QStringLiteral("HOA DON"), 1, 20)},
                 lines,
                 {ticketRow(QStringLiteral("TotalAmount"), QStringLiteral("123,000"), 0, 18,
                            QStringLiteral("Khach phai tra")),
                  ticketRow(QStringLiteral("Footer"), QStringLiteral("CAM ON QUY KHACH"), 0, 15),
                  ticketRow(QStringLiteral("QrSearch"),
                            QStringLiteral("https://tra-cuu.example.vn/Invoice/ViewFromFkey?token=QUJD"), 0,
                            17, QStringLiteral("Tra cuu"))},
                 typePrint);
    input.configProd.productUnit = column(QStringLiteral("ProductUnit"));
    input.configProd.productUnitPrice = column(QStringLiteral("ProductUnitPrice"));
    input.configProd.productTotalPreTax = column(QStringLiteral("ProductTotalPreTax"));
    input.configProd.productDiscount = column(QStringLiteral("ProductDiscount"));
    return input;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the test of the same name, which then runs once per row. Column names and types must match the
// QFETCH calls exactly, or the fetch aborts the test.
class TestPrintTicket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The printer gets the same dots whether the whole ticket is captured at 3x and then fitted to
    // its width, or painted strip by strip straight into the fitted picture.
    void stripsGiveTheSameDots_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("typePrint");
        QTest::addColumn<PrinterConnectionKind>("kind");
        // Each connection kind gets the same four tickets, eight rows in all. The kind is part of
        // the row name so that a failure tells which of the two it concerns.
        for (const auto& [name, kind] : {std::pair{"network", PrinterConnectionKind::network},
                                         std::pair{"Bluetooth", PrinterConnectionKind::bluetooth}}) {
            QTest::addRow("receipt of 1 line, %s", name) << 1 << 1 << kind;
            QTest::addRow("receipt of 40 lines, %s", name) << 40 << 1 << kind;
            QTest::addRow("kitchen ticket of 25 lines, %s", name) << 25 << 2 << kind;
            QTest::addRow("receipt of 150 lines, %s", name) << 150 << 1 << kind;
        }
    }
    void stripsGiveTheSameDots() {
        QFETCH(int, lines);
        QFETCH(int, typePrint);
        QFETCH(PrinterConnectionKind, kind);
        const TicketLayout layout = TicketRenderer::layout(stripTicket(lines, typePrint));
        const QByteArray whole = escpos::ticketBytes(TicketRenderer::capture(layout, 3), kind, layout.height);
        // captureSize gives the size a full capture would have without painting it, and fittedSize
        // turns that into the printer's size. captureScaled then paints straight to that target.
        // The scale of 3 and the layout height have to be the same on both paths for the bytes to
        // be comparable.
        const QSize fitted = escpos::fittedSize(TicketRenderer::captureSize(layout, 3), kind, layout.height);
        const QByteArray strips =
            escpos::fittedTicketBytes(TicketRenderer::captureScaled(layout, 3, fitted), kind);
        // Two empty results would be equal, so emptiness is ruled out first. Sizes are compared
        // before contents because a size mismatch reports two readable numbers.
        QVERIFY(!whole.isEmpty());
        QCOMPARE(strips.size(), whole.size());
        QVERIFY(strips == whole);
    }

    // Marks stacked above capitals print whole: the ticket's text reaches as high and as wide as
    // the same text drawn with room all round.
    void stackedMarksPrintWhole_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("isBold");
        QTest::newRow("kitchen title") << "Title"
                                       << "PHIẾU BẾP" << 24 << 1;
        QTest::newRow("column title") << "Title"
                                      << "THÀNH TIỀN" << 18 << 1;
        QTest::newRow("first row of the ticket") << "StoreName"
                                                 << "BẾN" << 20 << 0;
        QTest::newRow("hook and tilde") << "StoreName"
                                        << "ẨM Ỗ Ự" << 16 << 0;
    }
    void stackedMarksPrintWhole() {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, isBold);
        auto row = ticketRow(code, text, 1, size);
        row.lastPrintConfigDetail->isBold = isBold;
        // Set for every row, since ticketRow only marks "Title" as editable and the cases here
        // also use "StoreName".
        row.lastPrintConfigDetail->isEditable = 1;
        const TicketLayout layout = TicketRenderer::layout(ticketOf({row}, {}, {}));
        const QRect printed = inkBounds(TicketRenderer::capture(layout, 3));
        const QRect alone = inkBounds(drawnAlone(text, size, isBold ? 700 : 400));
        // Only the extents are compared, as the text sits at different positions in the two
        // pictures. One dot of difference is allowed for rounding, which at scale 3 is a third of
        // a ticket pixel; a clipped mark would lose more than that.
        QVERIFY2(std::abs(printed.height() - alone.height()) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(printed.height()).arg(alone.height())));
        QVERIFY(std::abs(printed.width() - alone.width()) <= 1);
    }

    // A code without spaces that needs two lines keeps every character: the ink of its block is
    // the ink of the code drawn on one line.
    void wrappedCodeKeepsEveryCharacter_data() {
        QTest::addColumn<QString>("taxCode");
        QTest::addColumn<int>("size");
        QTest::newRow("code with hyphens") << "M1-24-ABCDE-00000000123" << 16;
        QTest::newRow("code without a break") << "00A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6" << 16;
    }
    void wrappedCodeKeepsEveryCharacter() {
        QFETCH(QString, taxCode);
        QFETCH(int, size);
        const TicketLayout layout = TicketRenderer::layout(ticketOf(
            {ticketRow("TaxAuthorityCode", taxCode, 1, size, QStringLiteral("Mã Cơ quan Thuế"))}, {}, {}));
        const auto blocks = layout.blocksOf("TaxAuthorityCode");
        // The row yields a label block and a value block, in that order, which is why the value is
        // read from the last one.
        QCOMPARE(blocks.size(), 2);
        const TicketBlock value = blocks.last();
        QCOMPARE(value.text, taxCode);
        // Proves that the code really wrapped: at size 16 the block must be taller than 24 pixels,
        // more than one line of text needs. Without this check the ink comparison could pass on a
        // code that fitted on one line.
        QVERIFY(value.rect.height() > 1.5 * value.fontSize);
        const QImage ticket = TicketRenderer::capture(layout, 3);
        // The area takes the value's columns but the full height of the ticket, so strokes
        // reaching above or below the block are still counted. That works because this row is the
        // only one on the ticket, and the label lies outside those columns.
        const QRect area =
            QRectF(value.rect.x() * 3, 0, value.rect.width() * 3, ticket.height()).toAlignedRect();
        const int printed = inkCount(ticket, area);
        const QImage alone = drawnAlone(taxCode, value.fontSize, 400);
        const int expected = inkCount(alone, alone.rect());
        // The integer division allows two percent: with 5000 dots expected, up to 100 may differ.
        // This absorbs the different edge smoothing of glyphs placed elsewhere, while a missing
        // character among 23 or 34 would normally exceed it.
        QVERIFY2(std::abs(printed - expected) <= expected / 50,
                 qPrintable(QStringLiteral("%1 dots printed, %2 drawn").arg(printed).arg(expected)));
    }

    void hiddenRows_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("isHeader");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Fkey without content") << "Fkey"
                                              << "" << 0 << false;
        QTest::newRow("Fkey with content") << "Fkey"
                                           << "AB12" << 0 << true;
        // The content is not empty here; the row is hidden because the formatted discount amounts
        // to zero.
        QTest::newRow("a zero discount") << "DiscountInv"
                                         << "- 0" << 0 << false;
        QTest::newRow("customer tax without content") << "CustomerTax"
                                                      << "" << 1 << false;
        QTest::newRow("customer tax with content") << "CustomerTax"
                                                   << "0101" << 1 << true;
        QTest::newRow("customer name without content") << "CustomerName"
                                                       << "" << 1 << false;
        QTest::newRow("customer name") << "CustomerName"
                                       << "Chị Lan" << 1 << true;
    }
    void hiddenRows() {
        QFETCH(QString, code);
        QFETCH(QString, content);
        QFETCH(int, isHeader);
        QFETCH(bool, shown);
        const auto row = ticketRow(code, content, isHeader, 14, QStringLiteral("Nhãn"));
        const TicketLayout layout = isHeader ? TicketRenderer::layout(ticketOf({row}, {}, {}))
                                             : TicketRenderer::layout(ticketOf({}, {}, {row}));
        QCOMPARE(!layout.blocksOf(code).isEmpty(), shown);
        // The tested row is the only one on the ticket, so a hidden row must also leave no height
        // behind, not just no blocks.
        QCOMPARE(layout.height > 0, shown);
    }

    void linesFollowTheHeaderRows() {
        const TicketLayout layout = TicketRenderer::layout(
            ticketOf({ticketRow("StoreName", "Quán A", 1), ticketRow("Title", "HOÁ ĐƠN", 1),
                      ticketRow("InvTime", "10:00", 1)},
                     {orderLine("Cà phê", 1), orderLine("Trà", 1)}, {ticketRow("Footer", "Cảm ơn", 0)}));
        QStringList order;
        qreal lastTop = -1;
        for (const auto& b : layout.blocks) {
            // One row or line can produce several blocks, so neighbouring blocks with the same
            // source are folded into one entry before the order is compared.
            if (order.isEmpty() || order.last() != b.source)
                order << b.source;
            QVERIFY(b.rect.top() >= lastTop - 0.01 || b.source == order.last());
            lastTop = std::max(lastTop, b.rect.top());
        }
        // The column titles come once, after the last header row and before the first order line.
        // Order lines are named by their index, starting at 0.
        QCOMPARE(order,
                 (QStringList{"StoreName", "Title", "InvTime", "titles", "line:0", "line:1", "Footer"}));
        QVERIFY(layout.texts().contains("Cà phê"));
        // Only the last line is closed by a solid rule, the others by the dashes.
        QCOMPARE(layout.blocksOf("line:0").last().kind, TicketBlock::Kind::dashes);
        QCOMPARE(layout.blocksOf("line:1").last().kind, TicketBlock::Kind::rule);
    }

    // The solid rule closing the last line stands clear of that line's "Tổng" above it and of the
    // row below, as the dashes under the other lines do: blank paper on both sides of it.
    void lastRuleStandsClearOfItsText() {
        OrderProductMB first = orderLine(QStringLiteral("Cà phê"), 1);
        first.totalAmountMax = first.amount;
        OrderProductMB last = orderLine(QStringLiteral("Trà gừng"), 1, 2);
        last.totalAmountMax = last.amount;
        const TicketLayout layout = TicketRenderer::layout(ticketOf(
            {}, {first, last}, {ticketRow(QStringLiteral("Footer"), QStringLiteral("Cảm ơn quý khách"), 0)}));
        const QList<TicketBlock> blocks = layout.blocksOf(QStringLiteral("line:1"));
        QCOMPARE(blocks.last().kind, TicketBlock::Kind::rule);
        // Makes sure the total's label was laid out at all; otherwise the blank rows above the
        // rule would prove nothing.
        QVERIFY(layout.texts().contains(kmt::tr(QStringLiteral("bills_total"))));
        const QImage paper = TicketRenderer::capture(layout, 1).convertToFormat(QImage::Format_Grayscale8);
        // The capture is taken at scale 1, so a layout coordinate is also a pixel row and needs no
        // conversion.
        const int rule = int(blocks.last().rect.top());
        const auto blankRow = [&](int y) {
            for (int x = 0; x < paper.width(); ++x)
                if (qGray(paper.pixel(x, y)) < 200)
                    return false;
            return true;
        };
        // With the rule at row 100, rows 96 to 99 and 102 to 105 must be blank. Rows 100 and 101
        // are skipped because the rule itself may cover them.
        for (int y = rule - 4; y < rule; ++y)
            QVERIFY2(blankRow(y), qPrintable(QStringLiteral("ink %1 rows above the rule").arg(rule - y)));
        for (int y = rule + 2; y <= rule + 5; ++y)
            QVERIFY2(blankRow(y), qPrintable(QStringLiteral("ink %1 rows below the rule").arg(y - rule)));
    }

    // Every dashed separator is the one measured for the ticket, placed under its line, and the
    // dashes it holds draw the very dots of the whole run of dashes.
    void separatorsAreMeasuredOnceAndDrawTheWholeRun() {
        const TicketLayout layout = TicketRenderer::layout(
            ticketOf({ticketRow("StoreName", "Quán A", 1)},
                     {orderLine("Cà phê", 1), orderLine("Trà", 2), orderLine("Bánh", 1)}, {}));
        QList<TicketBlock> dashes;
        for (const TicketBlock& b : layout.blocks)
            if (b.kind == TicketBlock::Kind::dashes)
                dashes.append(b);
        // Three lines give two separators, as the last line ends in a solid rule instead.
        QCOMPARE(dashes.size(), 2);
        QCOMPARE(dashes[1].fontSize, dashes[0].fontSize);
        QCOMPARE(dashes[1].rect.height(), dashes[0].rect.height());
        QCOMPARE(dashes[0].source, QStringLiteral("line:0"));
        QCOMPARE(dashes[1].source, QStringLiteral("line:1"));
        QVERIFY(dashes[1].rect.top() > dashes[0].rect.bottom());
        const QString run = kmt::tr(QStringLiteral("bills_textDivider")).repeated(100);
        // The block must hold fewer dashes than the hundredfold run. The copy below puts the full
        // run back into the same rectangles, and equal pictures then show that the shortened text
        // loses no dots.
        QVERIFY(dashes[0].text.size() < run.size());
        TicketLayout whole = layout;
        for (TicketBlock& b : whole.blocks)
            if (b.kind == TicketBlock::Kind::dashes)
                b.text = run;
        QCOMPARE(TicketRenderer::capture(layout, 3), TicketRenderer::capture(whole, 3));
    }

    void discountLinesOnlyOnKitchenTickets_data() {
        QTest::addColumn<int>("typePrint");
        QTest::addColumn<bool>("shown");
        QTest::newRow("bill") << 0 << false;
        QTest::newRow("receipt") << 1 << false;
        QTest::newRow("kitchen") << 2 << true;
        QTest::newRow("cancel notice") << 3 << true;
    }
    void discountLinesOnlyOnKitchenTickets() {
        QFETCH(int, typePrint);
        QFETCH(bool, shown);
        // The first line is an ordinary product that must show on each print type, so a hidden
        // second line can't be explained by an empty ticket. The second has feature 3, which
        // appears only for types 2 and 3.
        const TicketLayout layout = TicketRenderer::layout(
            ticketOf({}, {orderLine("Phở", 1), orderLine("Voucher", 3)}, {}, typePrint));
        QVERIFY(!layout.blocksOf("line:0").isEmpty());
        QCOMPARE(!layout.blocksOf("line:1").isEmpty(), shown);
    }

    void hashBreaksTheLine() {
        const TicketLayout one = TicketRenderer::layout(ticketOf({}, {}, {ticketRow("Footer", "Cảm ơn", 0)}));
        const TicketLayout two =
            TicketRenderer::layout(ticketOf({}, {}, {ticketRow("Footer", "Cảm ơn#Hẹn gặp lại", 0)}));
        // The hash is replaced by a line break inside the same block instead of starting a new
        // one. The height check that follows then expects two lines to take twice the room of one,
        // within a pixel.
        QCOMPARE(two.blocksOf("Footer").first().text, QStringLiteral("Cảm ơn\nHẹn gặp lại"));
        QVERIFY(qAbs(two.height - 2 * one.height) < 1.0);
    }

    void qrCodeIsTenTimesItsSize_data() {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<qreal>("side");
        // The side is ten times the font size, so 16 gives 160. Size 60 would give 600 and is held
        // to the ticket's width; 400 is first clamped to 100, which would give 1000, and is held
        // to that width too.
        QTest::newRow("size 16") << 16 << qreal(160);
        QTest::newRow("never wider than the ticket") << 60 << TicketRenderer::kWidth;
        QTest::newRow("size clamped to 100") << 400 << TicketRenderer::kWidth;
    }
    void qrCodeIsTenTimesItsSize() {
        QFETCH(int, fontSize);
        QFETCH(qreal, side);
        const QString link = QStringLiteral("https://tra-cuu.example.vn/Invoice/ViewFromFkey?token=QUJD");
        const TicketLayout layout =
            TicketRenderer::layout(ticketOf({}, {}, {ticketRow("QrSearch", link, 0, fontSize, "Tra cứu")}));
        const auto blocks = layout.blocksOf("QrSearch");
        // The row's blocks come as a rule, the label, and the code last. The positions used below
        // depend on this order.
        QCOMPARE(blocks.first().kind, TicketBlock::Kind::rule);
        QCOMPARE(blocks.at(1).text, QStringLiteral("Tra cứu"));
        const TicketBlock qr = blocks.last();
        QCOMPARE(qr.kind, TicketBlock::Kind::qr);
        QCOMPARE(qr.rect.size(), QSizeF(side, side));
        const QImage ticket = TicketRenderer::capture(layout, 3);
        QCOMPARE(ticket.width(), 1125);
        // Reading the link back from the painted ticket shows that the code survives painting at
        // its final size, which the block's rectangle alone can't show.
        QCOMPARE(decodeQr(ticket), link);
    }

    void fontSizesAreClamped() {
        QCOMPARE(TicketRenderer::clampSize(0), 1);
        QCOMPARE(TicketRenderer::clampSize(-5), 1);
        QCOMPARE(TicketRenderer::clampSize(400), 100);
        // Size 0 is also sent through the layout to show that the clamp is applied there and not
        // only when called directly. QFont refuses pixel sizes of zero or less.
        const TicketLayout layout =
            TicketRenderer::layout(ticketOf({}, {}, {ticketRow("Footer", "X", 0, 0)}));
        QCOMPARE(layout.blocksOf("Footer").first().fontSize, 1);
    }

    // The printed total taxes the line's full amount and then takes its discount off.
    void lineTotalTaxesTheFullAmount() {
        OrderProductMB line = orderLine("Bia", 1);
        // 100000 plus 10% tax is 110000, less the discount of 10000 gives 100000. Taking the
        // discount first would give 99000, so the numbers tell the two orders apart. The further
        // display discount of 2000 then brings it to 98000.
        line.totalAmountMax = 100000;
        line.discountAmount = 10000;
        line.vatRate = 10;
        // An amount unrelated to the others, so that it can only come back when the total is taken
        // as stored. That is what feature 2 does at the end, ignoring tax and discounts.
        line.totalAmount = 12345;
        QCOMPARE(TicketRenderer::lineTotal(line), 100000.0);
        line.displayTotalDiscount = 2000;
        QCOMPARE(TicketRenderer::lineTotal(line), 98000.0);
        line.feature = 2;
        QCOMPARE(TicketRenderer::lineTotal(line), 12345.0);
    }

    void captureIsThreeTimesTheTicket() {
        const TicketLayout layout = TicketRenderer::layout(
            ticketOf({ticketRow("Title", "HOÁ ĐƠN", 1, 20)}, {orderLine("Cà phê", 1)}, {}));
        const QImage image = TicketRenderer::capture(layout, 3);
        // The height is rounded up, so a fractional layout height never cuts off the last row of
        // dots.
        QCOMPARE(image.size(), QSize(1125, int(std::ceil(layout.height * 3))));
        // Ink somewhere, paper in the corner.
        QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
        // Both loops stop at the first dark dot, since one is enough to show that something was
        // painted.
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 100;
        QVERIFY(ink);
    }
};

// Supplies main with the application object that fonts and painting need before any test runs. The
// moc file is included after it because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestPrintTicket)
#include "tst_print_ticket.moc"
