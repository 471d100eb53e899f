#include "ui/lineup/frmOptions.h"

#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"

frmOptions::frmOptions(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName(QStringLiteral("frmOptions"));
    setProperty("Tag", QStringLiteral("2720"));
    setModal(true);
    resize(400, 300);
}

void frmOptions::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
}
