#pragma once
// The sheets with long and special data: team names and a stadium of 76 to 84 characters with & < > " and
// emoji, a home line-up of 45 playing players (six in some columns, three goalies, many without a line
// position) and 8 absentees under 5 marks, a guest line-up of 25 skaters and 2 goalies. The checks measure
// every printed text's lines in its box: none is cut and no two texts meet.
#include "core/LocaleEnv.h"
#include "events/cGoalies.h"
#include "reports/engine/TextFitChecks.h"
#include "reports/sheets/SheetFixture.h"
#include "support/Artefacts.h"

class PrintFitsTest : public SheetTest {
protected:
    struct Language {
        const char* locale;
        const char* suffix;
        const char* tag;
    };
    static constexpr Language kLanguages[] = {
        {"de_CH.UTF-8", "", "de"}, {"fr_CH.UTF-8", "F", "fr"}, {"it_CH.UTF-8", "I", "it"}};

    static QString homeName() {
        return QStringLiteral("EHC \"Große & Kleine\" <Eisbären> \U0001F3D2 Vereinigte Sportfreunde "
                              "Oberland-Unterland");
    }
    static QString guestName() {
        return QStringLiteral("HC Val-de-Travers & Région <Les Aigles> \"Les Invincibles\" \U0001F945 "
                              "Association Sportive");
    }
    static QString stadium() {
        return QStringLiteral("Eissportzentrum \"Am Großen See\" & Mehrzweckhalle <Nord> \U0001F3DF der "
                              "Gemeinde Oberwil-Lieli");
    }
    // A surname of its own for every player, with special characters in some.
    static QString surname(const QString& stem, int i) {
        static const QStringList extras = {QStringLiteral(" & Söhne"),      QStringLiteral(" <Jr.>"),
                                           QStringLiteral(" \"Bär\""),      QStringLiteral(" \U0001F525"),
                                           QStringLiteral("-Lüdenscheidt"), QString()};
        return stem + QString::number(i) + extras.at(i % extras.size());
    }

    // Loads a demo game and gives it the long data; returns the match.
    cMatch& loadLongGame() {
        TestClock::set(QDateTime(QDate(2026, 2, 14), QTime(20, 5)));
        OpenGame.AbsenceMode = 1;
        const char* markNames[] = {"Verletzt & gesperrt <Disziplinarkommission>", "Militärdienst \"WK\"",
                                   "Krank \U0001F912", "Nationalmannschaft U20 & Perspektivkader",
                                   "Ausgeliehen"};
        for (int i = 0; i < 5; ++i)
            PlayerMarkList().Add(qint16(21 + i), QString::fromUtf8(markNames[i]), QStringLiteral("X"), true);
        cMatch& m = loadGame(lineupGameNr());
        m.setHeimName(homeName());
        m.setGastName(guestName());
        HeimTeam().setName(homeName());
        GastTeam().setName(guestName());
        m.setStadion(stadium());
        m.setSchiedsrichter(officialNr(1));
        m.setSchiedsrichter2(officialNr(2));
        m.setLinienrichter1(officialNr(3));
        m.setLinienrichter2(officialNr(4));

        cPlayers& home = *m.HeimSpieler();
        home.RemoveAll();
        int key = 950000;
        qint16 jersey = 1;
        const auto add = [&](cPlayers& list, const QString& stem, quint8 position, qint16 line,
                             qint16 mark = 0, bool playing = true) {
            ++key;
            const qint16 number = jersey++;
            return addPlayer(list, key, surname(stem, number), number, position, line, mark, playing);
        };
        // Three goalies, the second one the starter; six or seven a column; eleven without a line position.
        add(home, QStringLiteral("Goalie"), 1, 0);
        const auto starter = add(home, QStringLiteral("Starter"), 1, 0);
        add(home, QStringLiteral("Reserve"), 1, 0);
        auto goalies = std::make_shared<cGoalies>();
        goalies->Add(m.Nr(), 0, starter->LizenzNr(), true);
        m.setHeimTorhueter(goalies);
        m.setHeimCaptain(starter->Nr());
        for (int i = 0; i < 6; ++i) {
            add(home, QStringLiteral("Links"), 2, 1)->setAusland(i == 0 ? 1 : 0);
            add(home, QStringLiteral("Rechts"), 2, 3);
            add(home, QStringLiteral("Flügel"), 3, 1);
            add(home, QStringLiteral("Mitte"), 3, 2);
            add(home, QStringLiteral("Aussen"), 3, 3);
        }
        add(home, QStringLiteral("Center"), 3, 2);
        for (int i = 0; i < 11; ++i)
            add(home, QStringLiteral("Ohne"), i % 2 ? 2 : 3, 0);
        // 8 absentees under 5 marks.
        for (int i = 0; i < 8; ++i)
            add(home, QStringLiteral("Abwesend"), 3, 1, qint16(21 + i % 5), false);

        cPlayers& guest = *m.GastSpieler();
        guest.RemoveAll();
        cPlayers& roster = *GastTeam().Spieler();
        roster.RemoveAll();
        jersey = 1;
        for (int i = 0; i < 27; ++i) {
            const auto p = add(guest, i < 2 ? QStringLiteral("Torhüter") : QStringLiteral("Spieler"),
                               i < 2 ? 1 : 3, qint16(i % 4));
            addPlayer(roster, p->Nr(), p->Name(), p->SpielerNr(), p->Position());
        }
        return m;
    }

    // The playing players of a side.
    static QList<cPlayers::PlayerPtr> playing(const cPlayers& list) {
        QList<cPlayers::PlayerPtr> out;
        for (const auto& p : list.NewEnum())
            if (p->Spielt())
                out << p;
        return out;
    }

    // Every text of the page stands inside its box, and no two texts of the page meet.
    static void expectFits(const ReportPage& page, const QString& where) {
        EXPECT_EQ(fitchecks::LayoutProblems(page), QStringList()) << where.toStdString();
    }
    static void expectFits(const ActiveReport& report, const QString& where) {
        for (qsizetype p = 0; p < report.Pages().Count(); ++p)
            expectFits(report.Pages().Item(p), where + QStringLiteral(" page %1").arg(p + 1));
    }

    // The texts of every page, joined.
    static QString allTexts(const ActiveReport& report) {
        QStringList out;
        for (qsizetype p = 0; p < report.Pages().Count(); ++p)
            for (const PagePrimitive& item : report.Pages().Item(p).items)
                out << PlainText(item);
        return out.join(QLatin1Char('\n'));
    }

    // Runs the report (unless its pages are there already) and writes them as PDF in the artefact folder,
    // each page also rendered as PNG beside it for a look by eye.
    QString writeAndRender(ActiveReport& report, const QString& name) {
        if (report.Pages().Count() == 0)
            report.Run();
        const QString folder = ArtefactFolder(QStringLiteral("sheets"));
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        PdfExport::Write(report.Pages().list(), &out, report.DocumentName);
        out.close();
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), file, file.chopped(4)});
        return file;
    }
};
