/*
 * Answers init with false and finishes the print, feed and cut calls without doing anything.
 */
#include "kmt_feat_print_config/feat/printer/built_in_printer.h"

namespace kmt::print {

QCoro::Task<bool> NoBuiltInPrinter::init() {
    co_return false;
}

QCoro::Task<> NoBuiltInPrinter::printImage(QByteArray) {
    co_return;
}

QCoro::Task<> NoBuiltInPrinter::feed() {
    co_return;
}

QCoro::Task<> NoBuiltInPrinter::cut() {
    co_return;
}

} // namespace kmt::print

#include "moc_built_in_printer.cpp"
