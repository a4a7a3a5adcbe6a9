#pragma once

// The home page's chart block, provided by the report package. The home page finds the block in
// the registry by this type and builds it into one of its items, so the shell links none of the
// report package's internals and still starts when the package is not built (the item stays
// empty).

#include <functional>

class QQuickItem;

namespace kmt {

class Navigator;

// What the home page hands the block: it keeps the block's refresh (run after an order was
// created), and starts the creation of an order when the block asks.
class ChartHost {
public:
    virtual ~ChartHost() = default;
    virtual void onReportCallback(std::function<void()> refresh) = 0;
    virtual void onCreateBill() = 0;
};

class HomeChartsBlock {
public:
    virtual ~HomeChartsBlock() = default;
    // Builds the block inside `owner` (the layout the navigator holds) for `host`; the block
    // and its controller go with `owner`. Null when it cannot be built.
    virtual QQuickItem* embedBlock(Navigator& navigator, QQuickItem* owner, ChartHost* host) = 0;
};

} // namespace kmt
