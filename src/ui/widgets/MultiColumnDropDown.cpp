#include "ui/widgets/MultiColumnDropDown.h"

#include "ui/widgets/MultiColumnList.h"

MultiColumnDropDown::MultiColumnDropDown(QObject* parent)
    : QObject(parent), m_list(new MultiColumnList(this)) {}
