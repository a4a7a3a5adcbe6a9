/*
 * Maps a reservation's status code to its tag colours by table lookup and leaves the label to
 * ReservationCollection.
 */
#include "kmt_feat_area/features/reservation/component/reservation_component.h"

#include "kmt_feat_area/features/reservation/values/reservation_collection.h"

#include <array>

namespace kmt::area {

namespace {

// ARGB by status code: background, text.
constexpr std::array<QRgb, 4> kBackground{0xFFFFF3E5, 0xFFECF9E7, 0xFFBFC3CC, 0xFFFCEBEB};
// Must stay as long as kBackground, the only table known() measures.
constexpr std::array<QRgb, 4> kText{0xFFB37933, 0xFF478B3A, 0xFFF8FCFE, 0xFFAF404B};

bool known(int status) {
    // Guards the at() calls, which would throw for -1 or 4.
    return status >= 0 && status < int(kBackground.size());
}

} // namespace

QColor ReservationComponent::tagBackground(int status) {
    // Code 2's grey doubles as the colour for unknown codes.
    return known(status) ? QColor::fromRgba(kBackground.at(status)) : QColor::fromRgba(kBackground.at(2));
}

QColor ReservationComponent::tagText(int status) {
    return known(status) ? QColor::fromRgba(kText.at(status)) : QColor::fromRgba(kText.at(2));
}

QString ReservationComponent::tagLabel(int status) {
    return ReservationCollection::labelOf(status);
}

} // namespace kmt::area

#include "moc_reservation_component.cpp"
