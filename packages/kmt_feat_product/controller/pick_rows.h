#pragma once

#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_feat_product/models/topping_group_models.h"

namespace kmt::product {

// Shows `rows` in a picking sheet's model. When the shown rows are the start of the new ones (a
// page appended, a tick changed) only the changed rows are updated and the new ones inserted, so
// the sheet keeps its place; otherwise every row is replaced.
inline void syncPickRows(GadgetListModel<PickRow>* model, QList<PickRow> rows) {
    const QList<PickRow>& shown = model->rows();
    bool prefix = !shown.isEmpty() && shown.size() <= rows.size();
    for (qsizetype i = 0; prefix && i < shown.size(); ++i)
        prefix = shown.at(i).id == rows.at(i).id;
    if (!prefix) {
        model->replace(std::move(rows));
        return;
    }
    const qsizetype count = shown.size();
    for (qsizetype i = 0; i < count; ++i)
        if (!(model->rows().at(i) == rows.at(i)))
            model->update(i, rows.at(i));
    model->append(rows.mid(count));
}

} // namespace kmt::product
