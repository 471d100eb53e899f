#pragma once
// A window for the grid tests: a grid "grdTest" with named columns and rows, a button and a text box to take
// the focus, and a recorder that writes every grid event into a list of names.
#include "support/TestHome.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

class GridHarness : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("frmTest"));
        window->resize(720, 360);
        auto* layout = new QVBoxLayout(window.get());
        grid = new DataGrid(window.get());
        grid->setObjectName(QStringLiteral("grdTest"));
        layout->addWidget(grid);
        auto* row = new QHBoxLayout;
        button = new QPushButton(QStringLiteral("Other"), window.get());
        button->setObjectName(QStringLiteral("cmdOther"));
        textBox = new QLineEdit(window.get());
        textBox->setObjectName(QStringLiteral("txtOther"));
        row->addWidget(button);
        row->addWidget(textBox);
        layout->addLayout(row);
        QObject::connect(button, &QPushButton::clicked, [this] { events << QStringLiteral("buttonClick"); });
        grid->setColumnCount(4);
        for (int c = 0; c < 4; ++c) {
            grid->setColumnCaption(c, QStringLiteral("C%1").arg(c));
            grid->setColumnWidth(c, 1500);
        }
        for (int r = 0; r < 3; ++r)
            grid->addItem(QStringLiteral("!a%1!,!b%1!,!c%1!,!d%1!").arg(r));
    }
    void TearDown() override {
        window.reset();
        TestHome::TearDown();
    }

public:
    // Shows the window with the focus in the text box.
    void show() {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        textBox->setFocus();
        QApplication::processEvents();
    }

    // Writes every event of the grid into `events`, with the column where the event has one.
    void record() {
        const auto add = [this](const QString& name) { events << name; };
        QObject::connect(grid, &DataGrid::beforeColUpdate, [add](int c, const QVariant&, bool&) {
            add(QStringLiteral("beforeColUpdate %1").arg(c));
        });
        QObject::connect(grid, &DataGrid::afterColUpdate,
                         [add](int c) { add(QStringLiteral("afterColUpdate %1").arg(c)); });
        QObject::connect(grid, &DataGrid::beforeCellMove,
                         [add](bool&) { add(QStringLiteral("beforeCellMove")); });
        QObject::connect(grid, &DataGrid::rowColChange,
                         [add](int r, int c) { add(QStringLiteral("rowColChange %1 %2").arg(r).arg(c)); });
        QObject::connect(grid, &DataGrid::beforeInsert,
                         [add](bool&) { add(QStringLiteral("beforeInsert")); });
        QObject::connect(grid, &DataGrid::beforeUpdate,
                         [add](bool&) { add(QStringLiteral("beforeUpdate")); });
        QObject::connect(grid, &DataGrid::afterInsert, [add] { add(QStringLiteral("afterInsert")); });
        QObject::connect(grid, &DataGrid::afterUpdate, [add] { add(QStringLiteral("afterUpdate")); });
        QObject::connect(grid, &DataGrid::beforeDelete,
                         [add](bool&) { add(QStringLiteral("beforeDelete")); });
        QObject::connect(grid, &DataGrid::afterDelete, [add] { add(QStringLiteral("afterDelete")); });
        QObject::connect(grid, &DataGrid::cellButtonClick,
                         [add](int c) { add(QStringLiteral("cellButtonClick %1").arg(c)); });
        QObject::connect(grid, &DataGrid::click, [add] { add(QStringLiteral("click")); });
        QObject::connect(grid, &DataGrid::dblClick, [add] { add(QStringLiteral("dblClick")); });
        QObject::connect(grid, &DataGrid::headerClick,
                         [add](int c) { add(QStringLiteral("headerClick %1").arg(c)); });
        QObject::connect(grid, &DataGrid::gotFocus, [add] { add(QStringLiteral("gotFocus")); });
        QObject::connect(grid, &DataGrid::lostFocus, [add] { add(QStringLiteral("lostFocus")); });
    }

    QTableView* view() const { return grid->view(); }
    QPoint cellCentre(int row, int col) const {
        return view()->visualRect(view()->model()->index(row, col)).center();
    }
    // A click on a cell, with the focus going to the grid first as the mouse gives it.
    void clickCell(int row, int col) {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCentre(row, col));
    }
    void doubleClickCell(int row, int col) {
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cellCentre(row, col));
    }
    // Keys go to whatever has the focus, as they do for a user.
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(focused(), k, mods); }
    static void type(const QString& text) { typeIntoFocus(text); }
    // Makes a cell current by a click and forgets the events so far.
    void startAt(int row, int col) {
        clickCell(row, col);
        events.clear();
    }
    // A drop-down with players: names shown, keys stored.
    MultiColumnDropDown* playerList() {
        auto* dropDown = new MultiColumnDropDown(window.get());
        dropDown->setObjectName(QStringLiteral("cboSpieler"));
        dropDown->list()->setColumns({QStringLiteral("Name"), QStringLiteral("Nr")});
        dropDown->list()->setColumnVisible(1, false);
        dropDown->list()->addItem(QStringLiteral("!7 - Muster Hans!,!4711!"));
        dropDown->list()->addItem(QStringLiteral("!9 - Müller Fritz!,!4712!"));
        dropDown->list()->addItem(QStringLiteral("!12 - Meier Max!,!4713!"));
        return dropDown;
    }

    std::unique_ptr<QWidget> window;
    DataGrid* grid = nullptr;
    QPushButton* button = nullptr;
    QLineEdit* textBox = nullptr;
    QStringList events;
};
