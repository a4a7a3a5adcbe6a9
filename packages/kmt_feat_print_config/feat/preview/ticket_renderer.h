#pragma once

#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"
#include "kmt_feat_print_config/feat/config_print/set_config/set_config.h"
#include "kmt_shared_dep/model/order_model_mb.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace kmt::print {

// One item of a ticket in drawing order: a template row, or the place of an order line (the
// renderer draws the line numbered by its index minus the header count).
struct TicketItem {
    std::optional<LastPrintConfig> row;
    bool isLine() const { return !row.has_value(); }
};

// Everything a ticket is drawn from.
struct TicketInput {
    QList<TicketItem> items;
    int headerCount = 0;
    OrderModelMB order;
    ConfigProd configProd;
    int typePrint = 0;
    // A kitchen ticket of one processing area: the toppings' amount is not printed.
    bool byArea = false;
};

// One drawn piece of a ticket, in logical pixels of the 375-wide ticket. Tests read the layout's
// pieces rather than pixels; the painter draws exactly these.
struct TicketBlock {
    enum class Kind { text, qr, rule, dashes, frame };
    Kind kind = Kind::text;
    QRectF rect;
    QString text;     // the text, or the QR code's content
    int fontSize = 0; // text: the size it is drawn at, after shrinking to fit
    int weight = 400;
    Qt::Alignment align = Qt::AlignLeft;
    int maxLines = 1; // 0: no limit
    // Room at the top of a text block for marks stacked above the font's ascent (Vietnamese
    // capitals such as "Ế"): the first line starts this far below the block's top.
    qreal lead = 0;
    QString source; // the template row's code, or "line:<k>" for an order line, "titles" for column titles
};

struct TicketLayout {
    QList<TicketBlock> blocks;
    qreal width = 0;
    qreal height = 0;

    QList<TicketBlock> blocksOf(const QString& source) const;
    QStringList texts() const;
};

// The ticket of a preview: the template rows above and below the order's lines (bill types 0 and
// 1) or its dish table (kitchen types 2 to 4). The preview shows it through TicketView and the
// print paints the same layout into an image, so the paper shows what the screen showed.
class TicketRenderer {
public:
    static constexpr qreal kWidth = 375;
    // Texts shrink to fit their line limit down to this size.
    static constexpr int kMinFitSize = 12;

    static TicketLayout layout(const TicketInput& input);
    // Paints the ticket; with `band` (logical pixels), only the blocks that may reach into it.
    static void paint(QPainter& painter, const TicketLayout& layout, const std::optional<QRectF>& band = {});
    // The ticket as an image `ratio` times its logical size, white under everything.
    static QImage capture(const TicketLayout& layout, qreal ratio = 3);
    // capture(layout, ratio) scaled to `target` by nearest neighbour (QImage::scaled with
    // Qt::FastTransformation), dot for dot, without ever holding the whole capture: the ticket is
    // painted in strips and each target row takes its dots from the strip holding its source row.
    static QImage captureScaled(const TicketLayout& layout, qreal ratio, QSize target);
    // The size of capture(layout, ratio).
    static QSize captureSize(const TicketLayout& layout, qreal ratio);

    // Font sizes of a template outside 1..100 are clamped into it.
    static int clampSize(int size);
    // The amount a line's "Total" row shows.
    static double lineTotal(const OrderProductMB& line);
};

} // namespace kmt::print
