#pragma once

#include "kmt_core/config_ty/link_state.h"

namespace kmt::test {

// A device link that a test switches on and off; every set() is a change the platform reports.
class ManualLinkState : public kmt::LinkState {
    Q_OBJECT
public:
    explicit ManualLinkState(bool up = true) : m_up(up) {}
    bool hasLink() const override { return m_up; }
    void set(bool up) {
        m_up = up;
        Q_EMIT linkChanged();
    }

private:
    bool m_up;
};

} // namespace kmt::test
