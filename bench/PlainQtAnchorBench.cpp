// The plain-Qt anchor of the game sheet's speed: the same work as the program's main window done the plain
// way, with nothing but Qt. A window of the main window's size (VELLACOR_PLAINQT_SIZE "WxH", else 1024x768)
// with a game-number box, a tab strip whose first page holds 24 line edits and the two player lists and whose
// six other pages hold two QTableView + QStandardItemModel each; Enter in the box reads the game with 31
// forward-only QSqlQuery reads from the benchmark's databases ("Vellacor.db" in the folder with "Spieler.db"
// attached, as the program opens them) and fills them: the line-up rows of each team, the event rows of each
// side. A statement that fails fails the load; the rows read are counted for the runner's check against the
// program. Measured as PlainQtSpeed.h describes.
#include "PlainQtSpeed.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Rows of a forward-only query into a model, every column as text; the columns of the first row name them.
void Fill(QStandardItemModel* model, QSqlQuery& q) {
    model->clear();
    const int columns = q.record().count();
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << q.record().fieldName(c);
    model->setHorizontalHeaderLabels(headers);
    while (q.next()) {
        QList<QStandardItem*> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << new QStandardItem(q.value(c).toString());
        model->appendRow(row);
    }
}

class AnchorWindow : public QMainWindow {
public:
    AnchorWindow() {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        code = new QLineEdit(central);
        layout->addWidget(code);
        tabs = new QTabWidget(central);
        layout->addWidget(tabs);
        auto* general = new QWidget(tabs);
        auto* grid = new QGridLayout(general);
        for (int i = 0; i < 24; ++i) {
            edits[i] = new QLineEdit(general);
            grid->addWidget(edits[i], i / 4, i % 4);
        }
        for (int side = 0; side < 2; ++side) {
            rosters[side] = new QStandardItemModel(this);
            auto* list = new QListView(general);
            list->setModel(rosters[side]);
            grid->addWidget(list, 6, side * 2, 1, 2);
        }
        tabs->addTab(general, QStringLiteral("General"));
        static const char* names[6] = {"Goals",      "Penalties", "Goalies",
                                       "Plus/minus", "Shots",     "Penalty shots"};
        for (int t = 0; t < 6; ++t) {
            auto* page = new QWidget(tabs);
            auto* row = new QHBoxLayout(page);
            for (int side = 0; side < 2; ++side) {
                models[t][side] = new QStandardItemModel(this);
                auto* view = new QTableView(page);
                view->setModel(models[t][side]);
                row->addWidget(view);
            }
            tabs->addTab(page, QString::fromLatin1(names[t]));
        }
        setCentralWidget(central);
        connect(code, &QLineEdit::returnPressed, this, [this] { loaded = load(code->text()); });
    }

    // The 31 reads of the game and the fill of every control; false when a statement fails or the game is
    // not found. The rows read are counted (`counts`), so that a read that brings nothing shows.
    bool load(const QString& leitzahl) {
        counts = {};
        QSqlDatabase db = QSqlDatabase::database();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const auto run = [&q](const QString& sql) {
            q.finish();
            if (q.exec(sql))
                return true;
            std::fprintf(stderr, "%s\n  %s\n", qPrintable(q.lastError().text()), qPrintable(sql));
            return false;
        };
        if (!run(
                QStringLiteral("SELECT tbSpiel.*, tbSpieltyp.Name AS TypName, tbSpielwertung.Name AS "
                               "WertungName FROM tbSpiel LEFT JOIN tbSpieltyp ON tbSpieltyp.Nr = tbSpiel.Typ "
                               "LEFT JOIN tbSpielwertung ON tbSpielwertung.Nr = tbSpiel.Wertung WHERE "
                               "tbSpiel.Leitzahl = '") +
                leitzahl + QLatin1Char('\'')) ||
            !q.next())
            return false;
        const QString game = q.value(QStringLiteral("Nr")).toString();
        const QString team[2] = {q.value(QStringLiteral("Heim")).toString(),
                                 q.value(QStringLiteral("Gast")).toString()};
        for (int i = 0; i < 24; ++i)
            edits[i]->setText(q.value(i).toString());
        for (int side = 0; side < 2; ++side) {
            const QString t = team[side];
            // The line-up tables name the team; the event tables the side (-1 home, 0 guest), as the
            // program reads them.
            const QString inLineUp =
                QStringLiteral(" WHERE Spiel = ") + game + QStringLiteral(" AND TeamNr = ") + t;
            const QString inGame =
                QStringLiteral(" WHERE Spiel = ") + game +
                (side == 0 ? QStringLiteral(" AND Team <> 0") : QStringLiteral(" AND Team = 0"));
            const QString players =
                QStringLiteral(" IN (SELECT Spieler FROM tbSpiel_Spieler") + inLineUp + QLatin1Char(')');
            if (!run(QStringLiteral("SELECT * FROM tbTeam WHERE Nr = ") + t))
                return false;
            while (q.next())
                edits[side]->setText(q.value(QStringLiteral("Name")).toString());
            if (!run(QStringLiteral("SELECT tbTeam_Spieler.SpielerNr, tbSpieler.Name, tbSpieler.Vorname FROM "
                                    "tbTeam_Spieler JOIN tbSpieler ON tbSpieler.Nr = tbTeam_Spieler.Spieler "
                                    "WHERE tbTeam_Spieler.Team = ") +
                     t + QStringLiteral(" ORDER BY tbTeam_Spieler.SpielerNr")))
                return false;
            Fill(rosters[side], q);
            const QString lists[] = {
                QStringLiteral("SELECT * FROM tbSpiel_Spieler") + inLineUp,
                QStringLiteral("SELECT * FROM tbSpiel_Spieler_Absenz") + inLineUp,
                QStringLiteral("SELECT * FROM tbSpielerkarte WHERE Spieler") + players,
                QStringLiteral("SELECT * FROM tbSperre WHERE SpielerNr") + players,
                QStringLiteral("SELECT * FROM tbSpielerNotiz WHERE Spieler") + players,
                QStringLiteral("SELECT * FROM tbAusbildungsvertrag WHERE Spieler") + players,
            };
            for (const QString& sql : lists) {
                if (!run(sql))
                    return false;
                int rows = 0;
                for (; q.next(); ++rows)
                    q.value(0);
                // The first list is the line-up.
                if (&sql == lists)
                    counts.players += rows;
            }
            // The six grid pages: goals and their plus/minus rows from one read, then the others.
            static const char* tables[5] = {"tbTor", "tbStrafe", "tbGoalie", "tbSoG", "tbPenalty"};
            static const int pages[5] = {0, 1, 2, 4, 5};
            int* const counted[5] = {&counts.goals, &counts.penalties, &counts.goalies, &counts.shots,
                                     nullptr};
            for (int k = 0; k < 5; ++k) {
                if (!run(QStringLiteral("SELECT * FROM ") + QLatin1String(tables[k]) + inGame))
                    return false;
                Fill(models[pages[k]][side], q);
                if (counted[k])
                    *counted[k] += models[pages[k]][side]->rowCount();
                if (k == 0) {
                    if (!run(QStringLiteral("SELECT * FROM tbTor") + inGame))
                        return false;
                    Fill(models[3][side], q);
                }
            }
        }
        if (!run(QStringLiteral("SELECT * FROM tbSpielZeit WHERE Spiel = ") + game))
            return false;
        while (q.next())
            q.value(0);
        if (!run(QStringLiteral(
                     "SELECT * FROM tbAdresse WHERE Nr IN (SELECT Schiedsrichter FROM tbSpiel WHERE Nr = ") +
                 game + QLatin1Char(')')))
            return false;
        while (q.next())
            edits[23]->setText(q.value(QStringLiteral("Name")).toString());
        return true;
    }

    QLineEdit* code;
    QTabWidget* tabs;
    QLineEdit* edits[24];
    QStandardItemModel* rosters[2];
    QStandardItemModel* models[6][2];
    PlainQtSpeed::Subject::Counts counts;
    bool loaded = false;
};

class Anchor : public PlainQtSpeed::Subject {
public:
    bool build(const QString& folder) override {
        // Both files as the program opens them: the games database, with the player database beside it
        // attached as "spieler", so that tbSpieler is reached unqualified.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(folder + QStringLiteral("/Vellacor.db"));
        if (!db.open())
            return false;
        QSqlQuery attach(db);
        if (!attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS spieler")
                             .arg(folder + QStringLiteral("/Spieler.db")))) {
            std::fprintf(stderr, "%s\n", qPrintable(attach.lastError().text()));
            return false;
        }
        m_window = std::make_unique<AnchorWindow>();
        const QList<QByteArray> size = qgetenv("VELLACOR_PLAINQT_SIZE").split('x');
        if (size.size() == 2)
            m_window->setFixedSize(size[0].toInt(), size[1].toInt());
        else
            m_window->setFixedSize(1024, 768);
        return true;
    }
    QWidget* window() override { return m_window.get(); }
    void showAndSettle() override {
        m_window->show();
        QApplication::processEvents();
    }
    void typeCode(const QString& code) override {
        m_window->loaded = false;
        m_window->code->setFocus();
        m_window->code->setText(code);
    }
    bool pressEnter(const QString&) override {
        QTest::keyClick(m_window->code, Qt::Key_Return);
        return m_window->loaded;
    }
    int gridTabs() const override { return 6; }
    void showTab(int tab) override { m_window->tabs->setCurrentIndex(tab); }
    Counts counts() const override { return m_window->counts; }

private:
    std::unique_ptr<AnchorWindow> m_window;
};

} // namespace

int main(int argc, char** argv) {
    PlainQtSpeed::UseOffscreen();
    QApplication app(argc, argv);
    Anchor anchor;
    return PlainQtSpeed::Run(anchor, QApplication::arguments());
}
