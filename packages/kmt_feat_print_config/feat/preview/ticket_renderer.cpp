#include "kmt_feat_print_config/feat/preview/ticket_renderer.h"

#include "kmt_core/theme/app_colors.h"
#include "kmt_core/theme/app_theme.h"
#include "kmt_core/theme/get_size_screen.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/config_print/models/print_codes.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/widget_shared/image/kmt_qr_code.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kmt::print {

namespace {

constexpr qreal kW = TicketRenderer::kWidth;
// Space above and below the solid rule that closes the last order line.
constexpr qreal kSolidRuleGap = 8;

QFont ticketFont(int size, int weight) {
    QFont font = AppTheme::bodyLarge();
    font.setPixelSize(std::max(1, size));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Codes without spaces (the tax authority's code) are broken anywhere rather than run past the
// paper's edge; other texts still break between words.
QTextOption wrapOption(Qt::Alignment align) {
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QString layoutText(QString text) {
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// Lines a text takes in `width` at a font, never fewer than one.
int lineCount(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(layoutText(text), font);
    layout.setTextOption(wrapOption(Qt::AlignLeft));
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines);
}

// How far the text's marks reach above the font's ascent; stacked marks over capitals do.
qreal overshoot(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal top = 0;
    for (const QString& part : text.split(QLatin1Char('\n')))
        top = std::min(top, metrics.tightBoundingRect(part).top());
    // Whole pixels, so the marks keep a little paper above them even on the ticket's first row.
    return std::ceil(std::max<qreal>(0, -top - metrics.ascent()));
}

QString ticketMoney(double value) {
    return CurrencyUtils::formatCurrency(value);
}
QString ticketForeign(double value) {
    return CurrencyUtils::formatCurrencyForeign(value);
}

bool printed(const std::optional<LastPrintConfigDetail>& column) {
    return column && column->isPrint == 1;
}
int sizeOf(const std::optional<LastPrintConfigDetail>& column) {
    return printed(column) ? TicketRenderer::clampSize(column->fontSize) : int(AppDimensQml::fontSmall());
}

class Builder {
public:
    explicit Builder(const TicketInput& input) : in(input) {}

    TicketLayout build() {
        out.width = kW;
        const QList<OrderProductMB>& lines = in.order.lines();
        for (int i = 0; i < in.items.size(); ++i) {
            const TicketItem& item = in.items[i];
            if (item.isLine()) {
                const int k = i - in.headerCount;
                if (k < 0 || k >= lines.size())
                    continue;
                if (in.typePrint == 0 || in.typePrint == 1)
                    billLine(lines, k);
                else
                    dishRow(lines, k);
                continue;
            }
            const LastPrintConfig& row = *item.row;
            if (!row.lastPrintConfigDetail)
                continue;
            const auto& d = *row.lastPrintConfigDetail;
            if (d.isBody.value_or(0) == 1)
                continue;
            if (d.isHeader == 1)
                header(row);
            else
                footer(row);
        }
        out.height = y;
        return std::move(out);
    }

private:
    struct Fit {
        int size;
        int lines;
    };
    // The size a text is drawn at, shrunk by steps of 1 down to kMinFitSize to keep within
    // maxLines, and the lines it then takes (at most maxLines: the rest is cut with an ellipsis).
    static Fit fit(const QString& value, int size, int weight, qreal w, int maxLines) {
        size = TicketRenderer::clampSize(size);
        int lines = lineCount(value, ticketFont(size, weight), w);
        while (maxLines > 0 && lines > maxLines && size > TicketRenderer::kMinFitSize) {
            --size;
            lines = lineCount(value, ticketFont(size, weight), w);
        }
        if (maxLines > 0)
            lines = std::min(lines, maxLines);
        return {size, lines};
    }

    // The room a text needs above its first line for its marks.
    static qreal leadOf(const QString& value, int size, int weight, qreal w, int maxLines) {
        return overshoot(value, ticketFont(fit(value, size, weight, w, maxLines).size, weight));
    }

    // A text in [x, x + w) at the cursor; returns its height. Texts side by side on one line pass
    // the same minLead so that their first lines share a baseline.
    qreal text(qreal x, qreal top, qreal w, const QString& value, int size, int weight, Qt::Alignment align,
               int maxLines, const QString& source, qreal minLead = 0) {
        const Fit fitted = fit(value, size, weight, w, maxLines);
        const QFont font = ticketFont(fitted.size, weight);
        const qreal lead = std::max(minLead, overshoot(value, font));
        const qreal height = lead + fitted.lines * QFontMetricsF(font).lineSpacing();
        TicketBlock block;
        block.kind = TicketBlock::Kind::text;
        block.rect = QRectF(x, top, w, height);
        block.text = value;
        block.fontSize = fitted.size;
        block.weight = weight;
        block.align = align;
        block.maxLines = maxLines;
        block.lead = lead;
        block.source = source;
        out.blocks.append(block);
        return height;
    }

    void rule(qreal above, qreal below, const QString& source) {
        y += above;
        TicketBlock block;
        block.kind = TicketBlock::Kind::rule;
        block.rect = QRectF(0, y, kW, 1);
        block.source = source;
        out.blocks.append(block);
        y += 1 + below;
    }

    static int rowWeight(const LastPrintConfigDetail& d) { return d.isBold == 1 ? 700 : 400; }
    static Qt::Alignment alignOf(int alignText, Qt::Alignment otherwise) {
        switch (alignText) {
        case 0:
            return Qt::AlignLeft;
        case 1:
            return Qt::AlignHCenter;
        case 2:
            return Qt::AlignRight;
        default:
            return otherwise;
        }
    }

    void header(const LastPrintConfig& row) {
        const auto& d = *row.lastPrintConfigDetail;
        if (d.code == QLatin1String(code::taxAuthorityCode) || d.code == QLatin1String(code::customerName)) {
            labelAndValue(row, d.code == QLatin1String(code::customerName) ? 0 : 2);
            return;
        }
        if ((d.code == QLatin1String(code::customerTax) ||
             d.code == QLatin1String(code::customerCitizenId)) &&
            d.content.isEmpty())
            return;
        if (d.isEditable == 1)
            printColumn(row);
        else
            printRow(row);
    }

    void footer(const LastPrintConfig& row) {
        const auto& d = *row.lastPrintConfigDetail;
        if (d.code == QLatin1String(code::fkey) && d.content.isEmpty())
            return;
        if (d.content == QLatin1String("- 0"))
            return;
        static const QStringList columns{QString::fromLatin1(code::footer),
                                         code::paymentMethod,
                                         code::fkey,
                                         code::portalLink,
                                         code::qrSearch,
                                         code::description};
        if (columns.contains(d.code))
            printColumn(row);
        else
            printRow(row);
    }

    void labelAndValue(const LastPrintConfig& row, int maxLines) {
        const auto& d = *row.lastPrintConfigDetail;
        if (d.content.isEmpty())
            return;
        const int size = TicketRenderer::clampSize(d.fontSize);
        const QString label = row.name + QStringLiteral(": ");
        const qreal labelWidth =
            std::min(kW / 2, QFontMetricsF(ticketFont(size, 400)).horizontalAdvance(label));
        const qreal lead = std::max(leadOf(label, size, 400, labelWidth, 1),
                                    leadOf(d.content, size, 400, kW - labelWidth, maxLines));
        const qreal h1 = text(0, y, labelWidth, label, size, 400, Qt::AlignLeft, 1, d.code, lead);
        const qreal h2 = text(labelWidth, y, kW - labelWidth, d.content, size, 400, Qt::AlignRight, maxLines,
                              d.code, lead);
        y += std::max(h1, h2);
    }

    void printRow(const LastPrintConfig& row) {
        const auto& d = *row.lastPrintConfigDetail;
        const int size = d.fontSize;
        const int weight = rowWeight(d);
        if (row.name.isEmpty()) {
            y += text(0, y, kW, d.content, size, weight, Qt::AlignRight, 0, d.code);
            return;
        }
        const qreal half = (kW - 5) / 2;
        const qreal lead =
            std::max(leadOf(row.name, size, weight, half, 0), leadOf(d.content, size, weight, half, 0));
        const qreal h1 = text(0, y, half, row.name, size, weight, Qt::AlignLeft, 0, d.code, lead);
        const qreal h2 = text(half + 5, y, half, d.content, size, weight, Qt::AlignRight, 0, d.code, lead);
        y += std::max(h1, h2);
    }

    void printColumn(const LastPrintConfig& row) {
        const auto& d = *row.lastPrintConfigDetail;
        const int weight = rowWeight(d);
        const Qt::Alignment align = alignOf(d.alignText, Qt::AlignHCenter);
        if (d.code == QLatin1String(code::qrSearch)) {
            rule(8, 8, d.code);
            y += text(0, y, kW, row.name, d.fontSize, weight, alignOf(d.alignText, Qt::AlignLeft), 0, d.code);
            // The code never runs off the paper, whatever size the template asks.
            const qreal side = std::min<qreal>(TicketRenderer::clampSize(d.fontSize) * 10, kW);
            const qreal x = align == Qt::AlignLeft    ? 0
                            : align == Qt::AlignRight ? kW - side
                                                      : (kW - side) / 2;
            TicketBlock block;
            block.kind = TicketBlock::Kind::qr;
            block.rect = QRectF(x, y, side, side);
            block.text = d.content;
            block.source = d.code;
            out.blocks.append(block);
            y += side;
            return;
        }
        const bool title = d.code == QLatin1String(code::title);
        QString value = d.content.isEmpty() ? row.name : d.content;
        value.replace(QLatin1Char('#'), QLatin1Char('\n'));
        if (title)
            y += 12;
        y += text(0, y, kW, value, d.fontSize, weight, align, 0, d.code);
        if (title)
            y += 12;
    }

    // Column flexes, in order, for the present columns; returns their x and widths.
    static QList<QPair<qreal, qreal>> flexColumns(const QList<int>& flexes) {
        int total = 0;
        for (int f : flexes)
            total += f;
        QList<QPair<qreal, qreal>> out;
        qreal x = 0;
        for (int f : flexes) {
            const qreal w = kW * f / std::max(total, 1);
            out.append({x, w});
            x += w;
        }
        return out;
    }

    void columnTitles() {
        const ConfigProd& cp = in.configProd;
        rule(12, 12, QStringLiteral("titles"));
        const int size = int(AppDimensQml::fontBig());
        QList<int> flexes;
        QList<QPair<QString, Qt::Alignment>> titles;
        if (printed(cp.productUnitPrice)) {
            flexes << 4;
            titles.append({kmt::tr(QStringLiteral("configPrint_price")).toUpper(), Qt::AlignLeft});
        }
        flexes << 2;
        titles.append({kmt::tr(QStringLiteral("configPrint_quantitySort")).toUpper(), Qt::AlignLeft});
        if (printed(cp.productTotalPreTax)) {
            flexes << 3;
            titles.append({kmt::tr(QStringLiteral("configPrint_cost")).toUpper(), Qt::AlignRight});
        }
        const auto cols = flexColumns(flexes);
        qreal lead = 0;
        for (int c = 0; c < cols.size(); ++c)
            lead = std::max(lead, leadOf(titles[c].first, size, 700, cols[c].second, 1));
        qreal h = 0;
        for (int c = 0; c < cols.size(); ++c)
            h = std::max(h, text(cols[c].first, y, cols[c].second, titles[c].first, size, 700,
                                 titles[c].second, 1, QStringLiteral("titles"), lead));
        y += h;
    }

    void billLine(const QList<OrderProductMB>& lines, int k) {
        const OrderProductMB& line = lines[k];
        if (line.feature != 1 && line.feature != 2)
            return;
        if (k == 0)
            columnTitles();
        const QString source = QStringLiteral("line:%1").arg(k);
        lineBlock(line, source);
        const bool last = k == lines.size() - 1;
        if (line.voucherProducts.isEmpty()) {
            separator(last, source);
            return;
        }
        separator(false, source);
        for (int g = 0; g < line.voucherProducts.size(); ++g) {
            lineBlock(line.voucherProducts[g], source);
            separator(last && g == line.voucherProducts.size() - 1, source);
        }
    }

    void separator(bool solid, const QString& source) {
        if (solid) {
            // The dashes stand in a line of their own; the rule gets the same clearance, so it
            // never touches the line's "Tổng" above it or the row below.
            rule(kSolidRuleGap, kSolidRuleGap, source);
            return;
        }
        // Every dashed separator of a ticket is the same text at the same size, and the long run of
        // dashes never fits its line, so fitting it tries every size down to the smallest: it is
        // measured once a ticket and then only placed.
        if (!dashes)
            dashes = measuredDashes();
        TicketBlock block = *dashes;
        block.rect.moveTop(y);
        block.source = source;
        out.blocks.append(block);
        y += block.rect.height();
    }

    TicketBlock measuredDashes() {
        const QString divider = kmt::tr(QStringLiteral("bills_textDivider"));
        const qreal top = y;
        text(0, top, kW, divider.repeated(100), int(AppDimensQml::fontBig()), 400, Qt::AlignLeft, 1,
             QString());
        TicketBlock block = out.blocks.takeLast();
        block.kind = TicketBlock::Kind::dashes;
        // Nothing past the paper's edge shows: the painter is given the dashes that reach it (and
        // half as many again, for the rounding of the glyphs at the painter's scale) instead of
        // shaping the whole run on every separator.
        const qreal step = QFontMetricsF(ticketFont(block.fontSize, block.weight)).horizontalAdvance(divider);
        if (step > 0) {
            const qsizetype shown = qsizetype(std::ceil(kW * 1.5 / step)) + 1;
            if (shown < 100)
                block.text = divider.repeated(shown);
        }
        return block;
    }

    static QString toppingsText(const OrderProductMB& line) {
        QStringList parts;
        for (const auto& t : line.toppings)
            parts << QStringLiteral("x%1 %2").arg(
                ticketForeign(t.displayQuantity != 0 ? t.displayQuantity : t.quantity), t.productName);
        return parts.join(QStringLiteral(" - "));
    }

    void lineBlock(const OrderProductMB& line, const QString& source) {
        const ConfigProd& cp = in.configProd;
        const int nameSize = sizeOf(cp.productName);
        // 1. Name, and the promotion mark.
        y += 8;
        {
            qreal h = 0;
            const bool promo = line.feature == 2;
            const QString mark =
                QStringLiteral("--%1--").arg(kmt::tr(QStringLiteral("order_promotionLabel")));
            const qreal markW =
                promo ? QFontMetricsF(ticketFont(nameSize, 400)).horizontalAdvance(mark) + 4 : 0;
            qreal lead = 0;
            if (printed(cp.productName))
                lead = leadOf(line.productName, nameSize, 400, kW - markW, 2);
            if (promo)
                lead = std::max(lead, leadOf(mark, nameSize, 400, markW, 1));
            if (printed(cp.productName))
                h = text(0, y, kW - markW, line.productName, nameSize, 400, Qt::AlignLeft, 2, source, lead);
            if (promo)
                h = std::max(
                    h, text(kW - markW, y, markW, mark, nameSize, 400, Qt::AlignRight, 1, source, lead));
            y += h;
        }
        // 2. Price, quantity, amount.
        y += 8;
        {
            QList<int> flexes;
            QList<std::tuple<QString, int, Qt::Alignment>> cells;
            if (printed(cp.productUnitPrice)) {
                flexes << 4;
                cells.append({ticketForeign(std::trunc(line.unitPrice.value_or(0))),
                              sizeOf(cp.productUnitPrice), Qt::AlignLeft});
            }
            flexes << 2;
            QString unit;
            if (line.unit && !line.unit->isEmpty() && printed(cp.productUnit))
                unit = QStringLiteral(" (%1)").arg(*line.unit);
            cells.append(
                {QStringLiteral("x%1 %2").arg(ticketForeign(line.quantity), unit), nameSize, Qt::AlignLeft});
            if (printed(cp.productTotalPreTax)) {
                flexes << 3;
                cells.append({ticketMoney(line.amount), sizeOf(cp.productTotalPreTax), Qt::AlignRight});
            }
            const auto cols = flexColumns(flexes);
            qreal lead = 0;
            for (int c = 0; c < cols.size(); ++c)
                lead = std::max(lead,
                                leadOf(std::get<0>(cells[c]), std::get<1>(cells[c]), 400, cols[c].second, 1));
            qreal h = 0;
            for (int c = 0; c < cols.size(); ++c)
                h = std::max(h, text(cols[c].first, y, cols[c].second, std::get<0>(cells[c]),
                                     std::get<1>(cells[c]), 400, std::get<2>(cells[c]), 1, source, lead));
            y += h;
        }
        // 3. Discount.
        if (line.discountAmount != 0 && printed(cp.productDiscount))
            pair(kmt::tr(QStringLiteral("configPrint_discount")),
                 QStringLiteral("- ") + ticketMoney(line.discountAmount), sizeOf(cp.productDiscount), 400,
                 source);
        // 4. Toppings.
        const double toppingAmount = line.totalAmountMax - line.totalPreTax - line.discountAmount;
        if (!line.toppings.isEmpty()) {
            // Without a printed total column the size falls back to the small size, never below 1.
            const int size = printed(cp.productTotalAmount) ? std::max(1, sizeOf(cp.productTotalAmount) - 3)
                                                            : int(AppDimensQml::fontSmall());
            if (in.byArea)
                pairOne(toppingsText(line), size, source);
            else
                pair(toppingsText(line), ticketMoney(toppingAmount), size, 500, source);
        }
        // 5. VAT.
        if (line.vatAmount != 0 && printed(cp.productVat)) {
            const double t = line.toppings.isEmpty() ? 0 : toppingAmount;
            const double vat = line.vatAmount + (line.vatRate > 0 ? t * line.vatRate / 100 : 0);
            pair(QStringLiteral("%1 (%2%)")
                     .arg(kmt::tr(QStringLiteral("configPrint_vat")), ticketMoney(line.vatRate)),
                 ticketMoney(vat), sizeOf(cp.productVat), 400, source);
        }
        // 6. VAT reduction.
        if (line.displayTotalDiscount != 0) {
            QString label = kmt::tr(QStringLiteral("order_discountVatDetail"));
            if (line.toppings.isEmpty())
                label += QStringLiteral(" (%1%)").arg(ticketMoney(line.discountVatRate));
            pair(label, QStringLiteral("- ") + ticketMoney(line.displayTotalDiscount), sizeOf(cp.productVat),
                 400, source);
        }
        // 7. Total.
        if (!(line.discountAmount == 0 && line.vatAmount == 0 && line.totalAmountMax == 0) &&
            printed(cp.productTotalAmount))
            pair(kmt::tr(QStringLiteral("bills_total")), ticketMoney(TicketRenderer::lineTotal(line)),
                 sizeOf(cp.productTotalAmount), 400, source);
    }

    void pair(const QString& left, const QString& right, int size, int rightWeight, const QString& source) {
        y += 8;
        const qreal half = kW / 2;
        const qreal lead =
            std::max(leadOf(left, size, 400, half, 0), leadOf(right, size, rightWeight, half, 1));
        const qreal h1 = text(0, y, half, left, size, 400, Qt::AlignLeft, 0, source, lead);
        const qreal h2 = text(half, y, half, right, size, rightWeight, Qt::AlignRight, 1, source, lead);
        y += std::max(h1, h2);
    }
    void pairOne(const QString& left, int size, const QString& source) {
        y += 8;
        y += text(0, y, kW, left, size, 400, Qt::AlignLeft, 0, source);
    }

    void dishRow(const QList<OrderProductMB>& lines, int k) {
        const ConfigProd& cp = in.configProd;
        const OrderProductMB& line = lines[k];
        const QString source = QStringLiteral("line:%1").arg(k);
        const bool withName = printed(cp.productName);
        const bool withUnit = printed(cp.productUnit);
        QList<int> flexes;
        if (withName)
            flexes << 2;
        flexes << 1;
        if (withUnit)
            flexes << 1;
        if (!withName)
            for (int& f : flexes)
                f = 1;
        const auto cols = flexColumns(flexes);
        if (k == 0) {
            y += 16;
            QStringList titles;
            if (withName)
                titles << kmt::tr(QStringLiteral("configPrint_dishName")).toUpper();
            titles << kmt::tr(QStringLiteral("configPrint_quantitySort")).toUpper();
            if (withUnit)
                titles << kmt::tr(QStringLiteral("order_unit")).toUpper();
            QList<QList<std::tuple<QString, int, int>>> cells;
            for (const QString& t : titles)
                cells.append(QList<std::tuple<QString, int, int>>{{t, int(AppDimensQml::fontMedium()), 500}});
            tableRow(cols, cells, false, QStringLiteral("titles"));
        }
        QList<QList<std::tuple<QString, int, int>>> cells;
        if (withName) {
            QList<std::tuple<QString, int, int>> name{{line.productName, sizeOf(cp.productName), 400}};
            for (const auto& t : line.toppings)
                name.append({QStringLiteral("x%1 %2").arg(
                                 ticketForeign(t.displayQuantity != 0 ? t.displayQuantity : t.quantity),
                                 t.productName),
                             sizeOf(cp.productName), 400});
            cells.append(name);
        }
        cells.append(QList<std::tuple<QString, int, int>>{
            {ticketForeign(line.quantity), sizeOf(cp.productName), 400}});
        if (withUnit)
            cells.append(QList<std::tuple<QString, int, int>>{
                {line.unit.value_or(QString()), sizeOf(cp.productUnit), 400}});
        tableRow(cols, cells, k == lines.size() - 1, source);
    }

    void tableRow(const QList<QPair<qreal, qreal>>& cols,
                  const QList<QList<std::tuple<QString, int, int>>>& cells, bool bottom,
                  const QString& source) {
        const qreal top = y;
        // The first texts of the cells share a baseline; those under them take their own room.
        qreal lead = 0;
        for (int c = 0; c < cols.size(); ++c)
            if (!cells[c].isEmpty()) {
                const auto& [value, size, weight] = cells[c].first();
                lead = std::max(lead, leadOf(value, size, weight, cols[c].second - 16, 1));
            }
        qreal h = 0;
        for (int c = 0; c < cols.size(); ++c) {
            qreal cy = top + 8;
            bool first = true;
            for (const auto& [value, size, weight] : cells[c]) {
                cy += text(cols[c].first + 8, cy, cols[c].second - 16, value, size, weight, Qt::AlignLeft, 1,
                           source, first ? lead : 0);
                first = false;
            }
            h = std::max(h, cy + 8 - top);
        }
        for (int c = 0; c < cols.size(); ++c) {
            TicketBlock frame;
            frame.kind = TicketBlock::Kind::frame;
            frame.rect = QRectF(cols[c].first, top, cols[c].second, h);
            frame.text = bottom ? QStringLiteral("bottom") : QString();
            frame.source = source;
            out.blocks.append(frame);
        }
        y = top + h;
    }

    const TicketInput& in;
    TicketLayout out;
    qreal y = 0;
    std::optional<TicketBlock> dashes;
};

// A text of several lines, broken as the layout counted them; past maxLines the last line shown
// ends with an ellipsis.
void drawWrapped(QPainter& painter, const QRectF& box, const TicketBlock& b) {
    const QFont font = painter.font();
    const QFontMetricsF metrics(font);
    QTextLayout layout(layoutText(b.text), font);
    layout.setTextOption(wrapOption(b.align));
    layout.beginLayout();
    QList<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, lines.size() * metrics.lineSpacing()));
        lines.append(line);
    }
    layout.endLayout();
    const int shown = b.maxLines > 0 ? std::min<int>(b.maxLines, int(lines.size())) : int(lines.size());
    for (int i = 0; i < shown; ++i) {
        const QTextLine& line = lines[i];
        if (i == shown - 1 && shown < lines.size()) {
            QString rest = layout.text().mid(line.textStart()).section(QChar::LineSeparator, 0, 0);
            if (metrics.horizontalAdvance(rest) <= box.width())
                rest += QChar(0x2026);
            const QString cut = metrics.elidedText(rest, Qt::ElideRight, box.width());
            painter.drawText(QRectF(box.left(), box.top() + line.y(), box.width(), metrics.lineSpacing()),
                             int(b.align) | Qt::AlignTop, cut);
            continue;
        }
        line.draw(&painter, box.topLeft());
    }
}

} // namespace

QList<TicketBlock> TicketLayout::blocksOf(const QString& source) const {
    QList<TicketBlock> found;
    for (const auto& b : blocks)
        if (b.source == source)
            found.append(b);
    return found;
}

QStringList TicketLayout::texts() const {
    QStringList found;
    for (const auto& b : blocks)
        if (b.kind == TicketBlock::Kind::text)
            found.append(b.text);
    return found;
}

int TicketRenderer::clampSize(int size) {
    return std::clamp(size, 1, 100);
}

double TicketRenderer::lineTotal(const OrderProductMB& line) {
    if (line.isPromotion || line.feature == 2 || line.totalAmountMax == 0)
        return line.totalAmount;
    // The VAT term is taken on the line's full amount, before its discount.
    const double full = line.totalAmountMax;
    return full - line.discountAmount - line.displayTotalDiscount +
           (line.vatRate > 0 ? full * line.vatRate / 100 : 0);
}

TicketLayout TicketRenderer::layout(const TicketInput& input) {
    return Builder(input).build();
}

void TicketRenderer::paint(QPainter& painter, const TicketLayout& layout, const std::optional<QRectF>& band) {
    painter.save();
    painter.fillRect(QRectF(0, 0, layout.width, layout.height), Qt::white);
    const QColor ink = AppColors::black();
    for (const TicketBlock& b : layout.blocks) {
        // Marks and descenders may reach past a text block's box: a block is skipped only when
        // even a margin of its font size around it misses the band.
        if (band) {
            const qreal reach = std::max<qreal>(b.fontSize, 1);
            if (b.rect.bottom() + reach < band->top() || b.rect.top() - reach > band->bottom())
                continue;
        }
        switch (b.kind) {
        case TicketBlock::Kind::text:
        case TicketBlock::Kind::dashes: {
            painter.setPen(ink);
            painter.setFont(ticketFont(b.fontSize, b.weight));
            // Nothing is clipped: marks stacked above a capital reach past the line's box, and the
            // layout already left them room.
            const QRectF box = b.rect.adjusted(0, b.lead, 0, 0);
            if (b.maxLines == 1) {
                const QString value =
                    QFontMetricsF(painter.font())
                        .elidedText(b.text,
                                    b.kind == TicketBlock::Kind::dashes ? Qt::ElideNone : Qt::ElideRight,
                                    b.rect.width());
                painter.drawText(box, int(b.align) | Qt::AlignTop, value);
            } else {
                drawWrapped(painter, box, b);
            }
            break;
        }
        case TicketBlock::Kind::rule:
            painter.fillRect(b.rect, ink);
            break;
        case TicketBlock::Kind::qr: {
            const QImage code = KMTQrCode::encode(b.text);
            if (code.isNull())
                break;
            // A module of quiet zone on each side, modules drawn without smoothing.
            const qreal module = b.rect.width() / (code.width() + 2);
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(QRectF(b.rect.x() + module, b.rect.y() + module, module * code.width(),
                                     module * code.height()),
                              code.convertToFormat(QImage::Format_RGB32));
            painter.restore();
            break;
        }
        case TicketBlock::Kind::frame: {
            const QRectF r = b.rect;
            painter.fillRect(QRectF(r.left(), r.top(), r.width(), 1), ink);
            painter.fillRect(QRectF(r.left(), r.top(), 1, r.height()), ink);
            painter.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), ink);
            if (b.text == QLatin1String("bottom"))
                painter.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), ink);
            break;
        }
        }
    }
    painter.restore();
}

namespace {

// Rows of the capture painted at a time by captureScaled.
constexpr int kStripRows = 384;

// How QImage::scaled(Qt::FastTransformation) picks source dots, so that a ticket painted in strips
// gives the printer the very dots of the whole capture scaled at once. Qt draws the scaled picture
// through its raster engine with the inverse of the scale, stepping along each target row from the
// centre of its first dot: in 16.16 fixed point while the row's source coordinates fit an int
// (source rows below 32768), in floating point beyond, which rounds some columns differently.
class NearestSampling {
public:
    NearestSampling(QSize from, QSize to) : m_from(from), m_to(to) {
        QTransform nudge;
        nudge.translate(1.0 / 65536, 1.0 / 65536);
        const QTransform scale =
            QTransform::fromScale(qreal(to.width()) / from.width(), qreal(to.height()) / from.height());
        m_inverse = (nudge * scale).inverted();
        m_rows = probe(from.height(), to.height(), true, to.width() * 2 < from.width());
        m_fixedColumns = probe(from.width(), to.width(), false, to.height() * 2 < from.height());
    }

    int row(int y) const { return m_rows.at(y); }

    // The source column of every target column of target row `y`.
    const QList<int>& columns(int y) {
        if (fixedPoint(y))
            return m_fixedColumns;
        if (m_floatColumns.isEmpty()) {
            const qreal step = m_inverse.m11();
            qreal at = m_inverse.m21() * (y + qreal(0.5)) + step * qreal(0.5) + m_inverse.dx();
            m_floatColumns.resize(m_to.width());
            for (int x = 0; x < m_to.width(); ++x, at += step)
                m_floatColumns[x] = std::clamp(int(std::floor(at)), 0, m_from.width() - 1);
        }
        return m_floatColumns;
    }

private:
    // Whether Qt reads target row `y` in fixed point: both ends of the row, in 16.16, fit an int.
    bool fixedPoint(int y) const {
        const qreal cx = 0.5;
        const qreal cy = y + qreal(0.5);
        qreal fx = (m_inverse.m21() * cy + m_inverse.m11() * cx + m_inverse.dx()) * 65536;
        qreal fy = (m_inverse.m22() * cy + m_inverse.m12() * cx + m_inverse.dy()) * 65536;
        qreal low = std::min(fx, fy);
        qreal high = std::max(fx, fy);
        fx += std::trunc(m_inverse.m11() * 65536) * m_to.width();
        fy += std::trunc(m_inverse.m12() * 65536) * m_to.width();
        low = std::min({low, fx, fy});
        high = std::max({high, fx, fy});
        return low >= std::numeric_limits<int>::min() && high <= std::numeric_limits<int>::max();
    }

    // Along one side: the source dot Qt takes for each target dot, asked of Qt itself. The probe's
    // dots along that side hold their own index (three bytes, one per third across); its other
    // side shrinks more than twice exactly when the picture's does, since Qt takes another path
    // then.
    static QList<int> probe(int from, int to, bool alongRows, bool otherSideShrinks) {
        const int group = otherSideShrinks ? 3 : 1;
        const int across = 3 * group;
        QImage probe = alongRows ? QImage(across, from, QImage::Format_Grayscale8)
                                 : QImage(from, across, QImage::Format_Grayscale8);
        for (int i = 0; i < from; ++i)
            for (int k = 0; k < across; ++k) {
                const uchar v = uchar((i >> (8 * (k / group))) & 0xFF);
                if (alongRows)
                    probe.scanLine(i)[k] = v;
                else
                    probe.scanLine(k)[i] = v;
            }
        const QImage scaled = alongRows ? probe.scaled(3, to, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                        : probe.scaled(to, 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QList<int> out(to);
        for (int i = 0; i < to; ++i) {
            int v = 0;
            for (int b = 0; b < 3; ++b)
                v |= (alongRows ? scaled.constScanLine(i)[b] : scaled.constScanLine(b)[i]) << (8 * b);
            out[i] = std::min(v, from - 1);
        }
        return out;
    }

    QSize m_from;
    QSize m_to;
    QTransform m_inverse;
    QList<int> m_rows;
    QList<int> m_fixedColumns;
    QList<int> m_floatColumns;
};

void prepareCapturePainter(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

} // namespace

QSize TicketRenderer::captureSize(const TicketLayout& layout, qreal ratio) {
    return {int(std::ceil(layout.width * ratio)), std::max(1, int(std::ceil(layout.height * ratio)))};
}

QImage TicketRenderer::captureScaled(const TicketLayout& layout, qreal ratio, QSize target) {
    const QSize full = captureSize(layout, ratio);
    if (target.isEmpty() || full.isEmpty())
        return {};
    NearestSampling sampling(full, target);
    QImage out(target, QImage::Format_Grayscale8);
    QImage strip(full.width(), std::min(kStripRows, full.height()), QImage::Format_Grayscale8);
    int stripTop = 0;
    int stripEnd = 0;
    for (int y = 0; y < target.height(); ++y) {
        const int row = sampling.row(y);
        if (row < stripTop || row >= stripEnd) {
            stripTop = row;
            stripEnd = std::min(row + int(strip.height()), full.height());
            strip.fill(Qt::white);
            QPainter painter(&strip);
            prepareCapturePainter(painter);
            // A whole number of image rows up, so every dot lands where the full capture puts it.
            painter.translate(0, -stripTop);
            painter.scale(ratio, ratio);
            paint(painter, layout, QRectF(0, stripTop / ratio, layout.width, strip.height() / ratio));
        }
        const uchar* source = strip.constScanLine(row - stripTop);
        const QList<int>& columns = sampling.columns(y);
        uchar* dots = out.scanLine(y);
        for (int x = 0; x < target.width(); ++x)
            dots[x] = source[columns[x]];
    }
    return out;
}

QImage TicketRenderer::capture(const TicketLayout& layout, qreal ratio) {
    const QSize size = captureSize(layout, ratio);
    // The capture only ever becomes a one-bit raster: a grey byte a dot is enough, and a quarter of
    // the memory of colour keeps a long ticket's picture small enough to reuse the same memory
    // from one print to the next instead of asking the system for fresh pages each time.
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    prepareCapturePainter(painter);
    painter.scale(ratio, ratio);
    paint(painter, layout);
    painter.end();
    return image;
}

} // namespace kmt::print
