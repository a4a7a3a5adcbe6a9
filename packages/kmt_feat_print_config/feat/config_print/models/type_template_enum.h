#pragma once

#include <QString>

#include <optional>

namespace kmt::print {

// The print types: each has its own template. Stored and sent as the integer.
enum class TypeTemplateEnum {
    temporaryPrintForm = 0,  // provisional bill, printed before payment
    paymentPrintingForm = 1, // payment receipt
    processing = 2,          // kitchen ticket
    cancel = 3,              // cancel notice
    serve = 4,               // serve ticket
};

// 0 to 4 as their type; any other value as none.
std::optional<TypeTemplateEnum> typeTemplateOf(int value);
// "TypeTemplateEnum." followed by the name.
QString typeTemplateText(TypeTemplateEnum type);

} // namespace kmt::print
