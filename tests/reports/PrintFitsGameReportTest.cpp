// The game report in its three layouts with long and special data of a real game, in German, French and
// Italian: no text is cut or printed on top of another, the date and both linesmen are always whole, and
// every character of the remarks and the absent players is on the pages.
#include "reports/GameReportFixture.h"
#include "reports/engine/TextFitChecks.h"

#include "core/Localisation.h"
#include "core/VbHelpers.h"
#include "events/cPlayerMark.h"

using namespace fitchecks;

namespace {

// The texts of one game in one language. The suffix is written to LanguageSuffix before printing
// and also names the kept PDF.
struct GameData {
    const char* language; // LanguageSuffix
    QString venue;
    QString home;
    QString guest;
    QString surname; // of every player, officials and coaches: 60 to 90 characters with the first name
    QString scorer;
    QString remarks;
    QString further;
};

// Appends words until the text is at least length characters, then cuts it to length and trims it.
// The result can be a little shorter: words "ab " with length 3 gives "ab " and then "ab". The
// words must not be empty, or the loop never ends.
QString repeatTo(const QString& words, int length) {
    QString text;
    while (text.size() < length)
        text += words;
    return text.left(length).trimmed();
}

// There are three games, one per language suffix. The venue, team, scorer and remark texts mix
// "&", angle brackets, quotes and emoji. The remarks are cut to 250 characters and the further
// remarks to 120, so both are at most that long after trimming.
const GameData kGames[] = {
    {"", QStringLiteral("Eissportzentrum Schluefweg-Kloten & Bassersdorf \"Nord\""),
     QStringLiteral("EHC Müller & Söhne <Adler> \"Zürcher Oberland\" 🏒 Hinwil-Wetzikon-Bäretswil"),
     QStringLiteral("SC Rapperswil-Jona Lakers 🦁 & Freunde des Eissports am oberen Zürichsee"),
     QStringLiteral("Bärtschi-Zurbriggen-Vuilleumier-Imboden"),
     QStringLiteral("Schürch-Oberholzer-Baumgartner, Hans-Rudolf-Emmanuel 🏒 & Söhne"),
     repeatTo(
         QStringLiteral("Spiel wegen Nebels 12 Minuten unterbrochen; Bande beim Tor der Gäste repariert & "
                        "Zeitnehmer <Anlage> \"defekt\" ersetzt 🏒. "),
         250),
     repeatTo(QStringLiteral("Eis im 2. Drittel weich & nass <Kühlung> \"ausgefallen\"; "), 120)},
    {"F", QStringLiteral("Patinoire de Champ-Neuf"),
     QStringLiteral("HC La Chaux-de-Fonds & Franches-Montagnes <Les Abeilles> \"Jura\" 🐝 Saignelégier"),
     QStringLiteral("Genève-Servette Hockey Club & Association des Amis de la Patinoire des Vernets"),
     QStringLiteral("Rochat-Vuilleumier-Dubois-de-Montmollin"),
     QStringLiteral("Schaller-Déglise-Perrenoud, Jean-Baptiste-Frédéric & Fils 🥅"),
     repeatTo(
         QStringLiteral("Match interrompu 12 minutes à cause du brouillard; bande réparée près du but des "
                        "visiteurs & chronométreur <tableau> \"en panne\" remplacé 🥅. "),
         250),
     repeatTo(QStringLiteral("Glace molle & mouillée au 2e tiers <refroidissement> \"hors service\"; "),
              120)},
    {"I", QStringLiteral("Pista del ghiaccio comunale di Faido-Ambrì-Piotta \"La Valascia Nuova\""),
     QStringLiteral("HC Ambrì-Piotta & Amici della Leventina <Biancoblù> \"Valascia\" 🏔 Quinto-Airolo"),
     QStringLiteral("HC Lugano & Associazione Amici dell'Hockey su ghiaccio della Resega 🏒 Porza"),
     QStringLiteral("Dell'Acqua-Bernasconi-Pedrazzini-Fontana"),
     QStringLiteral("Pedrazzini-Dell'Oro-Bernasconi, Gianfranco-Maria-Alessandro & Figli 🏒"),
     repeatTo(
         QStringLiteral("Partita interrotta 12 minuti per la nebbia; balaustra riparata vicino alla porta "
                        "ospite & cronometrista <tabellone> \"guasto\" sostituito 🏒. "),
         250),
     repeatTo(QStringLiteral("Ghiaccio morbido & bagnato nel 2° tempo <raffreddamento> \"fuori uso\"; "),
              120)},
};

// Gives the layout's name for the trace and the kept PDF's file name. From2007 leaves the switch
// and reaches the final return, as does any value the switch does not list.
const char* layoutName(GameReportLayout layout) {
    switch (layout) {
    case GameReportLayout::Before2007:
        return "before-2007";
    case GameReportLayout::Sponsor:
        return "sponsor";
    case GameReportLayout::From2007:
        break;
    }
    return "from-2007";
}

} // namespace

class PrintFitsGameReportTest : public GameReportFixture {
protected:
    // apply writes the global LanguageSuffix, so each test puts back the value read when the
    // fixture was built.
    void TearDown() override {
        LanguageSuffix = m_language;
        GameReportFixture::TearDown();
    }

    // The game with the data: long names everywhere, officials and coaches of the lists, 45 playing players
    // (25 home, 20 guest), four absent players a side, remarks of 250 characters.
    void apply(const GameData& d, GameReportLayout layout, int absenceMode) {
        // apply runs once per case on the same fixture. Resetting the lists here lets the keys
        // from 990001 on be added again without meeting the previous case's entries.
        load();
        ResetOfficialList();
        ResetCoachList();
        LanguageSuffix = QString::fromLatin1(d.language);
        // The season picks the layout's era: 2005 for Before2007 and 2026 for the others.
        m().setSaison(layout == GameReportLayout::Before2007 ? 2005 : 2026);
        m().setStatus(9);
        m().setStadion(d.venue);
        m().setAnfang(QDateTime(QDate(2026, 12, 2), QTime(19, 45)));
        m().setEnde(QDateTime(QDate(2026, 12, 2), QTime(22, 5)));
        m().setHeimName(d.home);
        m().setGastName(d.guest);
        m().setPunktrichterName(d.scorer);
        m().setZeitnehmerName(d.scorer);
        cSRs& officials = OfficialList();
        const QString first = QStringLiteral("Jean-Baptiste-Emmanuel");
        qint32 key = 990001;
        // Each of the four ids gets the next key, 990001 to 990004, and its official a long
        // hyphenated surname. After the loop key is 990005, which the second linesman takes below.
        for (qint32* slot : {&referee, &referee2, &linesman1, &linesman2}) {
            *slot = key;
            officials.Add(key++, d.surname + QStringLiteral("-") + QString::number(key), first);
        }
        m().setSchiedsrichter(referee);
        m().setSchiedsrichter2(referee2);
        m().setLinienrichter1(linesman1);
        // The second linesman has a short name: it must not be pushed out by the first one's long name.
        officials.Add(key, QStringLiteral("Meier"), QStringLiteral("Jo"));
        m().setLinienrichter2(key);
        // One coach with the long surname stands for both sides. The test expects each printed
        // coach as the surname, a blank and the first name.
        CoachList().Add(990101, first, d.surname, QString());
        m().setHeimCoach(990101);
        m().setGastCoach(990101);
        setPlaying(true, 23, 2);
        setPlaying(false, 18, 2);
        for (const bool home : {true, false}) {
            int n = 0;
            for (const auto& p : players(home).NewEnum()) {
                // Surnames are cut to 30, 35 and 40 characters in turn: n = 0 gives 30, n = 1
                // gives 35, n = 2 gives 40, then the cycle starts again.
                p->setName(d.surname.left(30 + (n % 3) * 5));
                // ++n numbers the first names from 1, so no two players of a side share a whole
                // printed name.
                p->setVorname(first + QStringLiteral(" 🏒 & <") + QString::number(++n) +
                              QStringLiteral(">"));
                // Every player first gets a mark saying he plays, so a mark left from an earlier
                // case never carries over.
                auto none = std::make_shared<cPlayerMark>();
                none->setSpieltNicht(false);
                p->setMerkmal(none);
            }
            // Four absent players a side (marked as not playing), eight in all.
            for (qint32 i = players(home).Count() - 3; i <= players(home).Count(); ++i) {
                auto mark = std::make_shared<cPlayerMark>();
                mark->setNr(3);
                mark->setKuerzel(QStringLiteral("V"));
                mark->setSpieltNicht(true);
                players(home).Item(i)->setMerkmal(mark);
            }
        }
        setGoals(true, 7);
        setGoals(false, 5);
        setPenalties(true, 9);
        setPenalties(false, 12);
        // Mode 0 prints the absent players from the numbers in the further remarks, home and guest
        // split by "|". Mode 1 puts the further text after the remarks.
        OpenGame.AbsenceMode = absenceMode;
        m().setBemerkungen(d.remarks);
        m().setBemerkungen2(absenceMode == 0 ? QStringLiteral("12, 15, 17, 21|3, 8, 9, 11") : d.further);
    }

    // Everything printed of the remarks (first) or of the absent players: the box's text on every page and
    // its part of the continuation, squeezed, without the marks where it was split.
    QString printedRemarks(bool absent) const {
        // In the continuation this caption starts the absent players. The text before it belongs
        // to the remarks and the text after it to the absent players.
        const QString absentCaption = QStringLiteral("Abwesend, Verletzt / Absent, blessé: ");
        QString box;
        QString continuation;
        for (int p = 1; p <= pageCount(); ++p) {
            box += texts(p, absent ? QStringLiteral("txtBemerkung2") : QStringLiteral("txtBemerkung"))
                       .join(QString());
            continuation += texts(p, QStringLiteral("txtBemerkungFortsetzung")).join(QString());
        }
        // Without the caption, the absent players get nothing from the continuation and the
        // remarks keep all of it.
        const qsizetype at = continuation.indexOf(absentCaption);
        if (absent)
            continuation = at < 0 ? QString() : continuation.mid(at + absentCaption.size());
        else if (at >= 0)
            continuation.truncate(at);
        QString all = box + continuation;
        // The split marks are dropped and Squeezed takes out white space, so a line break or a
        // split inside a word still compares equal to the source.
        all.remove(kTextFitEllipsis);
        return Squeezed(all);
    }

    qint32 referee = 0;
    qint32 referee2 = 0;
    qint32 linesman1 = 0;
    qint32 linesman2 = 0;

private:
    // This is read when the fixture is built, before any apply changes the global.
    QString m_language = LanguageSuffix;
};

TEST_F(PrintFitsGameReportTest, LongDataIsPrintedWholeInEveryLayout) {
    for (const GameReportLayout layout :
         {GameReportLayout::From2007, GameReportLayout::Sponsor, GameReportLayout::Before2007}) {
        for (const GameData& d : kGames) {
            // 3 layouts, 3 games and 2 absence modes give 18 printed cases. Only mode 1 keeps its
            // PDF, named with the lower-cased suffix, or "d" when the suffix is empty.
            for (const int absenceMode : {1, 0}) {
                SCOPED_TRACE(std::string(layoutName(layout)) + " " + d.language + " absence mode " +
                             std::to_string(absenceMode));
                apply(d, layout, absenceMode);
                print(layout);
                if (absenceMode == 1)
                    keep(QStringLiteral("fit-game-report-%1-%2.pdf")
                             .arg(QLatin1String(layoutName(layout)),
                                  d.language[0] ? QString::fromLatin1(d.language).toLower()
                                                : QStringLiteral("d")));
                ASSERT_GE(pageCount(), 1);
                for (int p = 1; p <= pageCount(); ++p) {
                    SCOPED_TRACE(p);
                    EXPECT_EQ(LayoutProblems(page(p)), QStringList());
                    for (const PagePrimitive& item : page(p).items) {
                        if (item.kind != PagePrimitive::Kind::Text)
                            continue;
                        EXPECT_TRUE(LinesHoldWholeText(item)) << item.name.toStdString();
                        // A text may shrink to fit, but never below the floor, and never below 6
                        // points even if the floor is higher.
                        EXPECT_GE(item.font.pointSizeF(), std::min(kTextFitFloorPoints, 6.0));
                        // Only the player names of the lists may be shortened, and only at a character.
                        if (item.text.endsWith(kTextFitEllipsis) &&
                            item.name != QLatin1String("txtBemerkung") &&
                            item.name != QLatin1String("txtBemerkung2"))
                            EXPECT_EQ(item.name, QStringLiteral("txtName")) << item.text.toStdString();
                    }
                }
                // The last page of the form (a continuation of the remarks may follow it).
                int last = pageCount();
                // Pages after the form hold only the continuation. Walking back to the page with
                // the venue line finds the form's last page, and page 1 if none has it.
                while (last > 1 && !primitive(last, QStringLiteral("txtOrtDatum")))
                    --last;
                // The date is always whole, at the end of the venue's line.
                const PagePrimitive* date = primitive(1, QStringLiteral("txtOrtDatum"));
                ASSERT_NE(date, nullptr);
                // The date is printed with non-breaking spaces, so the expected text swaps its
                // blanks the same way before comparing.
                EXPECT_TRUE(date->text.endsWith(
                    Vb::ShortDateText(QDate(2026, 12, 2)).replace(QLatin1Char(' '), QChar::Nbsp)))
                    << date->text.toStdString();
                // The part before ", " is the venue. It must be either the whole venue or a clean
                // start of it, never a cut in the middle of a word.
                EXPECT_TRUE(IsWholeOrCleanStart(date->text.split(QStringLiteral(", ")).first(), d.venue));
                const QList<LaidOutLine> dateLines = LayOutText(*date);
                // If the date had been broken across lines, the last laid-out line would end with
                // only part of it.
                EXPECT_TRUE(dateLines.last().text.endsWith(date->text.split(QStringLiteral(", ")).last()))
                    << "the date is broken across lines";
                // Officials and short team names whole.
                for (const char* name : {"txtPunktrichter", "txtSchiedsrichter1", "txtSchiedsrichter2",
                                         "txtClub1", "txtClub2", "txtGewinner"}) {
                    const PagePrimitive* item = nullptr;
                    // Each item is searched from the form's last page back to page 1, and the
                    // first page that has it wins.
                    for (int p = last; p >= 1 && !item; --p)
                        item = primitive(p, QLatin1String(name));
                    ASSERT_NE(item, nullptr) << name;
                    EXPECT_FALSE(item->text.endsWith(kTextFitEllipsis))
                        << name << ": " << item->text.toStdString();
                }
                for (const QString& coach : texts(last, QStringLiteral("txtCoach")))
                    EXPECT_EQ(coach, d.surname + QStringLiteral(" Jean-Baptiste-Emmanuel"));
                if (layout != GameReportLayout::Before2007) {
                    // Both linesmen, the first with his long hyphenated name.
                    const QString linesmen = text(last, QStringLiteral("txtLM1"));
                    // The first linesman comes surname first, then a comma and a line break, then
                    // the second as "Meier Jo".
                    EXPECT_TRUE(linesmen.endsWith(QStringLiteral(", \r\nMeier Jo")))
                        << linesmen.toStdString();
                    EXPECT_TRUE(linesmen.startsWith(d.surname)) << linesmen.toStdString();
                }
                // Every character of the remarks and the further remarks or absent players.
                const QString remarks = printedRemarks(false);
                const QString absent = printedRemarks(true);
                EXPECT_TRUE(remarks.contains(Squeezed(d.remarks))) << remarks.toStdString();
                if (absenceMode == 1) {
                    EXPECT_TRUE(remarks.contains(Squeezed(d.remarks + QStringLiteral("; ") + d.further)))
                        << remarks.toStdString();
                    EXPECT_TRUE(absent.startsWith(Squeezed(d.home + QStringLiteral(": "))))
                        << absent.toStdString();
                    EXPECT_TRUE(absent.contains(Squeezed(d.guest + QStringLiteral(": "))))
                        << absent.toStdString();
                } else {
                    // In mode 0 the further remarks are not printed as text. The absent players
                    // come out as "home: numbers; guest: numbers", with the "|" turned into "; ".
                    EXPECT_EQ(absent, Squeezed(d.home + QStringLiteral(": 12, 15, 17, 21; ") + d.guest +
                                               QStringLiteral(": 3, 8, 9, 11")));
                }
                // And the PDF shows each line of the remarks boxes as laid out (pdftotext, where installed).
                const QRegularExpression notWord(QStringLiteral("[^\\p{L}\\p{N}]"));
                for (int p = 1; p <= pageCount(); ++p) {
                    QString pdfWords = pdfText(p);
                    // An empty page text, as when pdftotext is missing, ends the check for this
                    // page and every page after it.
                    if (pdfWords.isEmpty())
                        break;
                    pdfWords.remove(notWord);
                    for (const PagePrimitive& item : page(p).items) {
                        if (!item.name.startsWith(QLatin1String("txtBemerkung")))
                            continue;
                        for (const LaidOutLine& line : LayOutText(item)) {
                            QString words = line.text;
                            words.remove(notWord);
                            EXPECT_TRUE(pdfWords.contains(words)) << line.text.toStdString();
                        }
                    }
                }
            }
        }
    }
}
