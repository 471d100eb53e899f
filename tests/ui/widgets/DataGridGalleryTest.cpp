// A gallery of the widgets as the windows use them, and the localisation of a window that holds them. With
// VELLACOR_SCREENSHOTS set to a folder, the gallery writes its pictures there.
#include "core/Localisation.h"
#include "ui/LoadResStrings.h"
#include "ui/widgets/GridHarness.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnCombo.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>

namespace {

// The window with the popup windows that are open on it, as one picture.
QImage picture(QWidget* window, const QList<QWidget*>& popups) {
    // The image covers the union of the window and every popup in screen coordinates, with each
    // grab drawn offset from the union's top-left. For example, a window at y = 100 and a popup at
    // y = 400 of height 200 give a union from y = 100 to y = 600, with the popup drawn at y = 300.
    QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    for (QWidget* popup : popups)
        area |= QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    QImage image(area.size(), QImage::Format_ARGB32);
    // White stands in for any part of the union that no widget covers.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPixmap(window->mapToGlobal(QPoint(0, 0)) - area.topLeft(), window->grab());
    for (QWidget* popup : popups)
        painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - area.topLeft(), popup->grab());
    return image;
}

// Without the folder set, nothing is written and no expectation is raised. mkpath creates the
// folder first when it is missing.
void save(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("VELLACOR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << name.toStdString();
}

} // namespace

class DataGridGallery : public GridHarness {};

TEST_F(DataGridGallery, GridsDropDownAndCombo) {
    window->resize(980, 560);
    grid->setCaption(QStringLiteral("Tore - Heimteam"));
    grid->setFontFamily(QStringLiteral("Tahoma"));
    grid->removeAll();
    // Clearing the rows and columns rebuilds the harness grid with the column set below.
    grid->setColumnCount(0);
    const struct {
        const char* caption;
        int width;
    } columns[] = {{"ZeitC", 1244}, {"P", 529},          {"Zeit", 1244}, {"Torschütze", 3400},
                   {"Nr", 0},       {"Aberkannt", 1500}, {"Tor", 700},   {"E", 450}};
    // addColumn returns the new index, which is used straight away to set its width. The width of
    // 0 goes with the Nr column that is hidden below.
    for (const auto& c : columns)
        grid->setColumnWidth(grid->addColumn(QString::fromUtf8(c.caption)), c.width);
    grid->setColumnVisible(4, false);
    grid->setColumnLocked(1, true);
    grid->setColumnLocked(2, true);
    grid->setColumnAlignment(1, Qt::AlignCenter);
    grid->setColumnStyle(6, ColumnStyle::CheckBox);
    grid->setColumnStyle(7, ColumnStyle::Button);
    grid->setColumnAlignment(7, Qt::AlignCenter);
    auto* players = playerList();
    // Column 3 uses the player list. A value that matches shows the linked name, while 815 has no
    // match and shows as it is.
    grid->setColumnDropDown(3, players);
    grid->setAllowAddNew(true);

    const QString incident = QStringLiteral("INCIDENT");
    // Six named style sets are registered, and the row styler below picks one per cell by name.
    grid->addStyleSet({QStringLiteral("Normal"), vbColor(0), vbColor(0xFFFFFF),
                       styleFont(QStringLiteral("Tahoma"), false, false)});
    grid->addStyleSet({QStringLiteral("StrikeTrough"), vbColor(0), vbColor(0xFFFFFF),
                       styleFont(QStringLiteral("Tahoma"), true, false)});
    grid->addStyleSet({QStringLiteral("Locked"), vbColor(0x828282), vbColor(0xC0C0C0), {}});
    grid->addStyleSet({QStringLiteral("LockedStrikeTrough"), vbColor(0x828282), vbColor(0xC0C0C0),
                       styleFont(QStringLiteral("Tahoma"), true, false)});
    grid->addStyleSet(
        {incident, vbColor(0), vbColor(0xC0E0FF), styleFont(QStringLiteral("Tahoma"), false, false)});
    grid->addStyleSet(
        {QStringLiteral("W1Changed"), {}, {}, styleFont(QStringLiteral("Tahoma"), false, true)});
    // Runs per row. Revoked rows (column 5 = "1") use the strike-through sets, and locked columns
    // override all other choices. Next, a non-empty column 7 takes the incident set, and a row at
    // "15:00" takes W1Changed. For example, row 1 gets LockedStrikeTrough in columns 1 and 2,
    // incident in 7, and StrikeTrough elsewhere.
    grid->setRowStyler([this, incident](int row) {
        const bool revoked = grid->value(row, 5).toString() == QStringLiteral("1");
        const bool changed = grid->value(row, 0).toString() == QStringLiteral("15:00");
        for (int c = 0; c < grid->columnCount(); ++c) {
            QString style = revoked ? QStringLiteral("StrikeTrough") : QStringLiteral("Normal");
            if (grid->columnLocked(c))
                style = revoked ? QStringLiteral("LockedStrikeTrough") : QStringLiteral("Locked");
            else if (c == 7 && !grid->text(row, 7).isEmpty())
                style = incident;
            else if (changed)
                style = QStringLiteral("W1Changed");
            grid->setCellStyleSet(row, c, style);
        }
    });
    // Repainting is suspended until all four rows are added.
    grid->setRedraw(false);
    // Fields are !-quoted and comma-separated in column order, and "!!" leaves the cell empty.
    grid->addItem(QStringLiteral("!17:25!,!1!,!02:35!,!4711!,!1!,!0!,!0!,!!"));
    grid->addItem(QStringLiteral("!08:10!,!2!,!31:50!,!4712!,!2!,!1!,!-1!,!X!"));
    grid->addItem(QStringLiteral("!15:00!,!3!,!45:00!,!4713!,!3!,!0!,!-1!,!X!"));
    grid->addItem(QStringLiteral("!00:12!,!3!,!59:48!,!815!,!4!,!0!,!0!,!!"));
    grid->setRedraw(true);

    // A grid with column groups, as on the player card.
    auto* card = new DataGrid(window.get());
    card->setObjectName(QStringLiteral("grdPlayercardA"));
    card->setCaption(QStringLiteral("Spielerkarte A"));
    card->setReadOnly(true);
    const int elite = card->addGroup(QStringLiteral("Elite"));
    const int junior = card->addGroup(QStringLiteral("Junioren"));
    for (int c = 0; c < 6; ++c) {
        // mid(c, 1) takes one letter of the string as each column's caption.
        card->setColumnWidth(card->addColumn(QStringLiteral("ABCNMX").mid(c, 1)), 285);
        card->setColumnGroup(c, c < 3 ? elite : junior);
        card->setColumnAlignment(c, Qt::AlignCenter);
    }
    card->setColumnBackColor(4, vbColor(0x8000000B));
    for (int r = 0; r < 3; ++r)
        card->addItem(r == 0 ? QStringLiteral("!A!,!A!,!!,!A!") : QStringLiteral("!A!"));
    card->setMaximumHeight(150);
    window->layout()->addWidget(card);

    auto* combo = new MultiColumnCombo(window.get());
    combo->setObjectName(QStringLiteral("cboTeam"));
    combo->list()->setColumns({QStringLiteral("Nr"), QStringLiteral("Team"), QStringLiteral("Club")});
    // Only Team is visible and displayed, while Nr and Club stay in the list as hidden data.
    combo->list()->setColumnVisible(0, false);
    combo->list()->setColumnVisible(2, false);
    combo->list()->setDisplayColumn(1);
    for (const char* team : {"!101!,!Bern-Elite A!,!12!", "!102!,!Biel-Novizen Top!,!13!",
                             "!103!,!Bülach-Junioren A!,!14!", "!104!,!Chur-Elite B!,!15!"})
        combo->list()->addItem(QString::fromUtf8(team));
    auto* mask = new MaskedEdit(window.get());
    mask->setObjectName(QStringLiteral("mskSpielzeit"));
    // Unfilled positions of the "99:99" mask show the prompt character '0'.
    mask->setMask(QStringLiteral("99:99"));
    mask->setPromptChar(u'0');
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Team"), window.get()));
    bottom->addWidget(combo, 1);
    bottom->addWidget(mask);
    static_cast<QVBoxLayout*>(window->layout())->addLayout(bottom);

    show();
    // Cell (1, 3) is made current so that the dropdown opened later belongs to that linked cell.
    grid->setFocus();
    grid->setCurrentRow(1);
    grid->setCurrentColumn(3);
    QApplication::processEvents();

    // Locked cells are grey, the incident button orange, the linked cell shows the name.
    EXPECT_EQ(grid->text(1, 3), QStringLiteral("9 - Müller Fritz"));
    EXPECT_EQ(grid->text(3, 3), QStringLiteral("815"));
    const QImage plain = view()->viewport()->grab().toImage();
    // A point 2 px inside locked cell (0, 1) must be painted in the Locked set's back color.
    const QRect locked = view()->visualRect(view()->model()->index(0, 1));
    EXPECT_EQ(QColor(plain.pixel(locked.left() + 2, locked.top() + 2)), vbColor(0xC0C0C0));
    save(picture(window.get(), {}), QStringLiteral("gallery-grid.png"));

    // The linked cell with its popup open.
    key(Qt::Key_Down, Qt::AltModifier);
    QComboBox* cell = nullptr;
    for (QComboBox* c : view()->viewport()->findChildren<QComboBox*>())
        if (c->isVisible())
            cell = c;
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->view()->isVisible());
    QApplication::processEvents();
    save(picture(window.get(), {cell->view()->window()}), QStringLiteral("gallery-popup.png"));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);

    // The combo with its list open.
    combo->setFocus();
    combo->setCurrentRow(2);
    // columnText(1) is the Team column of row 2, put into the edit part as a user's choice would
    // be.
    combo->setText(combo->columnText(1));
    combo->setListOpen(true);
    ASSERT_TRUE(combo->view()->isVisible());
    QApplication::processEvents();
    save(picture(window.get(), {combo->view()->window()}), QStringLiteral("gallery-combo.png"));
    combo->setListOpen(false);
}

// A grid's Tag is a number that is no caption; localisation leaves the grid and the combo alone and goes on.
TEST_F(DataGridGallery, LoadResStringsLeavesGridsAndCombosAlone) {
    // Each control gets a numeric Tag. The grid, combo and dropdown must keep their state, while
    // cmdOK, added after them, takes the text LoadResString gives for its Tag.
    grid->setProperty("Tag", QStringLiteral("2605"));
    grid->setCaption(QStringLiteral("Aufstellung Test"));
    auto* combo = new MultiColumnCombo(window.get());
    combo->setObjectName(QStringLiteral("cboTeam"));
    combo->setProperty("Tag", QStringLiteral("2724"));
    auto* dropDown = playerList();
    dropDown->setProperty("Tag", QStringLiteral("2133"));
    auto* ok = new QPushButton(window.get());
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setProperty("Tag", QStringLiteral("2717"));
    window->layout()->addWidget(combo);
    window->layout()->addWidget(ok);
    // The three widgets are classified under distinct kinds, which are checked before localisation
    // runs.
    EXPECT_EQ(Vellacor_lib::ControlKind(grid), QStringLiteral("SSDBGrid"));
    EXPECT_EQ(Vellacor_lib::ControlKind(combo), QStringLiteral("SSDBCombo"));
    EXPECT_EQ(Vellacor_lib::ControlKind(dropDown), QStringLiteral("SSDBDropDown"));
    Vellacor_lib::LoadResStrings(window.get());
    EXPECT_EQ(grid->caption(), QStringLiteral("Aufstellung Test"));
    EXPECT_EQ(combo->text(), QString());
    EXPECT_EQ(ok->text(), LoadResString(2717)) << "the controls after them are localised";
    // The log may not exist. It is searched only if it opens, so a missing log counts as having no
    // entry.
    QFile log(path(QStringLiteral("vellacor.log")));
    if (log.open(QIODevice::ReadOnly))
        EXPECT_FALSE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("LoadResStrings")));
}
