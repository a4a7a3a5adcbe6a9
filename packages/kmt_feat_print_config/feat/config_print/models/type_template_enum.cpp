/*
 * Converts the stored integer of a print type to its enum value and gives the enum value a text
 * form.
 */
#include "kmt_feat_print_config/feat/config_print/models/type_template_enum.h"

namespace kmt::print {

std::optional<TypeTemplateEnum> typeTemplateOf(int value) {
    // Relies on the enum running without gaps from its first to its last member; a type added
    // after `serve` needs the upper bound moved.
    if (value < int(TypeTemplateEnum::temporaryPrintForm) || value > int(TypeTemplateEnum::serve))
        return std::nullopt;
    return TypeTemplateEnum(value);
}

QString typeTemplateText(TypeTemplateEnum type) {
    // Stays empty for a value outside the enum, so the text then ends at the dot.
    const char* name = "";
    switch (type) {
    case TypeTemplateEnum::temporaryPrintForm:
        name = "temporaryPrintForm";
        break;
    case TypeTemplateEnum::paymentPrintingForm:
        name = "paymentPrintingForm";
        break;
    case TypeTemplateEnum::processing:
        name = "processing";
        break;
    case TypeTemplateEnum::cancel:
        name = "cancel";
        break;
    case TypeTemplateEnum::serve:
        name = "serve";
        break;
    }
    return QStringLiteral("TypeTemplateEnum.") + QLatin1String(name);
}

} // namespace kmt::print
