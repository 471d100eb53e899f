/*
 * Holds a MultiColumnList that grid columns share, together with an enabled flag.
 */
#include "ui/widgets/MultiColumnDropDown.h"

#include "core/Localisation.h"
#include "ui/widgets/MultiColumnList.h"

MultiColumnDropDown::MultiColumnDropDown(QObject* parent)
    : QObject(parent), m_list(new MultiColumnList(this)) {}

MultiColumnDropDown* MultiColumnDropDown::NamesWithKeys(QObject* parent, const char* objectName) {
    auto* d = new MultiColumnDropDown(parent);
    d->setObjectName(QLatin1String(objectName));
    // Both column names come from resource strings; hiding the second shows only the names.
    d->list()->setColumns({LoadResString(2713), LoadResString(2134)});
    d->list()->setColumnVisible(1, false);
    return d;
}
