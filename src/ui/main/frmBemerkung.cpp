/*
 * Offers the predefined remarks of tbBemerkung for picking in a dialog. The constructor builds a
 * one-column read-only grid with OK and Cancel. Form_Load must run before the dialog is shown,
 * because it is the step that fills the grid. OK or a double-click stores the current row's text
 * in msBemerkung and accepts. Cancel clears msBemerkung and rejects, so the caller reads the
 * picked remark from that field once the dialog has closed.
 */
#include "ui/main/frmBemerkung.h"

#include "core/Localisation.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/widgets/DataGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmBemerkung::frmBemerkung(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBemerkung"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    grdBemerkung = NewControl<DataGrid>(this, "grdBemerkung");
    grdBemerkung->setColumnCount(1);
    grdBemerkung->setReadOnly(true);
    grdBemerkung->setAllowAddNew(false);
    grdBemerkung->setAllowDelete(false);
    grdBemerkung->setColumnWidth(0, 6000);
    layout->addWidget(grdBemerkung);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = NewControl<QPushButton>(this, "OKButton", 1063);
    CancelButton = NewControl<QPushButton>(this, "CancelButton", 2718);
    OKButton->setDefault(true);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    // OK and a double-click on a row both go through TakeCurrent, so each stores the same text and
    // accepts.
    connect(OKButton, &QPushButton::clicked, this, [this]() { TakeCurrent(); });
    connect(grdBemerkung, &DataGrid::dblClick, this, [this]() { TakeCurrent(); });
    connect(CancelButton, &QPushButton::clicked, this, [this]() {
        // Clearing here means that an earlier pick does not survive a cancelled dialog.
        msBemerkung.clear();
        reject();
    });
}

void frmBemerkung::Form_Load() {
    try {
        Vellacor_lib::LoadResStrings(this);
        grdBemerkung->setCaption(LoadResString(10551));
        setWindowTitle(LoadResString(10552));
        PlaceOnScreen(this);
        // The column name carries LanguageSuffix, so both the selected field and the sort read the
        // remarks of the current language.
        const QString column = QStringLiteral("Bemerkung") + LanguageSuffix;
        ScopedRecordset rs(QStringLiteral("SELECT ") + column +
                           QStringLiteral(" FROM tbBemerkung ORDER BY ") + column + QStringLiteral(" ASC"));
        for (; !rs.Eof(); rs.MoveNext())
            grdBemerkung->addRow({rs.GetField(column).toString()});
        // The first row is preselected, so OK pressed without a click takes the first remark in
        // alphabetical order.
        if (grdBemerkung->rows() > 0)
            grdBemerkung->setCurrentRow(0);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmBemerkung: Form_Load"), e);
    }
}

QString frmBemerkung::GetSelectedBemerkung() const {
    // An empty grid or a grid with no current row gives the empty text, so TakeCurrent then stores
    // an empty remark.
    if (grdBemerkung->rows() == 0 || grdBemerkung->currentRow() < 0)
        return QString();
    return grdBemerkung->text(grdBemerkung->currentRow(), 0);
}

void frmBemerkung::TakeCurrent() {
    msBemerkung = GetSelectedBemerkung();
    accept();
}
