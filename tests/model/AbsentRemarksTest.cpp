// Absent players in the remarks: the absence mode of a match, the version comparison, the two parts of the
// legacy remarks text, their entries and jersey numbers, and the numbers replaced by player names.
#include "app/frmSplash.h"
#include "core/ProgramState.h"
#include "core/VbError.h"
#include "model/PlayerDbFixture.h"
#include "model/Vellacor_lib_absent.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"

#include <gmock/gmock.h>

using namespace Vellacor_lib;

namespace {

void addPlayer(cPlayers& list, qint32 nr, qint16 jersey, const char* name, const char* vorname,
               qint16 mark = 0) {
    const QString n = QString::fromUtf8(name);
    const QString v = QString::fromUtf8(vorname);
    list.Add(nr, n, v, QString::number(jersey) + QStringLiteral(" - ") + n + QLatin1Char(' ') + v, jersey, nr,
             0, 0, 0, 501, 3, 3, 77, mark == 0, 0, 1995, QDateTime(), false, false, 0, 0, 0, QDateTime(), 0,
             false, mark);
}

} // namespace

class AbsentRemarksTest : public PlayerDbFixture {
protected:
    void SetUp() override {
        PlayerDbFixture::SetUp();
        ResetTeams();
        m_oldReportSide = ReportIsHomeClub;
    }
    void TearDown() override {
        ReportIsHomeClub = m_oldReportSide;
        ResetTeams();
        PlayerDbFixture::TearDown();
    }

    // Home roster: 12 Meier Hans, 4 Huber Peter; guest roster: 12 Keller Urs.
    static void fillRosters() {
        auto home = std::make_shared<cPlayers>();
        addPlayer(*home, 5001, 12, "Meier", "Hans");
        addPlayer(*home, 5002, 4, "Huber", "Peter");
        HeimTeam().setSpieler(home);
        auto guest = std::make_shared<cPlayers>();
        addPlayer(*guest, 6001, 12, "Keller", "Urs");
        GastTeam().setSpieler(guest);
    }

private:
    bool m_oldReportSide = false;
};

TEST_F(AbsentRemarksTest, GetRemarksPartSplitsAtTheFirstBar) {
    const struct {
        const char* text;
        qint32 side;
        const char* part;
    } cases[] = {
        {"12, 17|4", -1, "12, 17"}, {"12, 17|4", 0, "4"}, {"12, 17", 0, ""}, {"|4", -1, ""},
        {"12, 17", -1, "12, 17"},   {"", -1, ""},         {"", 0, ""},       {"a|b|c", 0, "b"},
        {"a|b|c", -1, "a"},         {"a|b", 1, "b"},      {"12 |", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRemarksPart(QString::fromUtf8(c.text), c.side), QString::fromUtf8(c.part))
            << c.text << " " << c.side;
    // A Boolean side reads true as home.
    EXPECT_EQ(GetRemarksPart(QStringLiteral("12|4"), true), QStringLiteral("12"));
    EXPECT_EQ(GetRemarksPart(QStringLiteral("12|4"), false), QStringLiteral("4"));
}

TEST_F(AbsentRemarksTest, AbsentEntriesOfASide) {
    const struct {
        const char* remarks;
        qint32 side;
        bool numbersOnly;
        bool noBlank;
        const char* entries;
    } cases[] = {
        {"12 Meier, 17, Huber (verletzt)|9", -1, true, false, "12, 17"},
        {"12 Meier, 17, Huber (verletzt)|9", -1, false, false, "12, 17, Huber (verletzt)"},
        {"12 Meier, 17, Huber (verletzt)|9", -1, false, true, "12,17,Huber (verletzt)"},
        {"7,12", -1, false, false, "7, 12"}, // a one-character item counts
        {"5, 9|x", -1, false, true, "5,9"},
        {"7,12", -1, true, false, "7, 12"},
        {"12, 17, 23 (krank); 4|9", -1, false, false, "12, 17, 23, 4"},
        {"12, 17, 23 (krank); 4|9", -1, true, true, "12,17,23,4"},
        {"12|4, 9 krank", 0, false, false, "4, 9"},
        {"12|Ärger, 5", 0, false, false, "rger, 5"}, // found from its first letter a to z on
        {"12|(krank), 8", 0, false, false, "krank), 8"},
        {"12|,  ,", 0, false, false, ""}, // blank items are skipped
        {"12", 0, false, false, ""},
        {"", -1, true, false, ""},
        {"12x3, 44", -1, true, false, "44"}, // numbers only as words
    };
    for (const auto& c : cases) {
        CurrentMatch().setBemerkungen2(QString::fromUtf8(c.remarks));
        EXPECT_EQ(GetAbsentEntries(c.side, c.numbersOnly, c.noBlank), QString::fromUtf8(c.entries))
            << c.remarks << " " << c.side << " " << c.numbersOnly;
    }

    CurrentMatch().setBemerkungen2(QStringLiteral("12 Meier, 17, Huber (verletzt)|"));
    EXPECT_EQ(GetAbsentList(-1, false), (QStringList{"12", "17", "Huber (verletzt)"}));
    EXPECT_EQ(GetAbsentList(true, true), (QStringList{"12", "17"}));
    EXPECT_EQ(GetAbsentEntries(true, true), QStringLiteral("12, 17"));
    EXPECT_TRUE(GetAbsentList(0, false).isEmpty());
    EXPECT_TRUE(GetAbsentList(false, true).isEmpty());
}

TEST_F(AbsentRemarksTest, AppendWithSeparator) {
    QString text;
    AppendWithSeparator(text, QStringLiteral(", "), QStringLiteral("12"));
    EXPECT_EQ(text, QStringLiteral("12"));
    AppendWithSeparator(text, QStringLiteral(", "), QStringLiteral("17"));
    AppendWithSeparator(text, QStringLiteral(";"), QString());
    EXPECT_EQ(text, QStringLiteral("12, 17;"));
}

TEST_F(AbsentRemarksTest, GetParsedAbsentNamesThePlayers) {
    fillRosters();
    const struct {
        const char* part;
        qint32 lineBreaks;
        bool home;
        const char* parsed;
    } cases[] = {
        {"12, 17; 4", 0, true, "Meier Hans (12), 17; Huber Peter (4)"},
        {"12, 17; 4", -1, true, "Meier Hans (12), 17\r\nHuber Peter (4)"},
        {"12 ;  4", 1, true, "Meier Hans (12)\r\nHuber Peter (4)"},
        {"krank: 12 Meier", 0, true, "krank: 12 Meier"},             // Meier would stand twice in one entry
        {"  krank: 12 Meier ; 4 ", -1, true, "krank: 12 Meier ; 4"}, // dropped as a whole, only trimmed
        {"Meier, 12", 0, true, "Meier, Meier Hans (12)"},            // another entry: no repetition
        {"12 (krank)", 0, true, "Meier Hans (12) (krank)"},
        {"12(2), 4-5", 0, true, "12(2), 4-5"}, // numbers followed by a bracket or a dash stay
        {"  4 ", 0, true, "Huber Peter (4)"},
        {"12", 0, false, "Keller Urs (12)"},
        {"4", 0, false, "4"},
        {"Tel 0791234567, 4", 0, true, "Tel 0791234567, Huber Peter (4)"}, // too long for a jersey number
        {"", 0, true, ""},
        {"verletzt", -1, true, "verletzt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetParsedAbsent(QString::fromUtf8(c.part), c.lineBreaks, c.home),
                  QString::fromUtf8(c.parsed))
            << c.part;

    // Without a side the report's current club part decides.
    ReportIsHomeClub = true;
    EXPECT_EQ(GetParsedAbsent(QStringLiteral("12"), 0), QStringLiteral("Meier Hans (12)"));
    ReportIsHomeClub = false;
    EXPECT_EQ(GetParsedAbsent(QStringLiteral("12"), 0), QStringLiteral("Keller Urs (12)"));
}

// Names stored with tabs, line breaks or a NUL (a downloaded season, an old file) give the text of the same
// names stored clean: on the media sheet (no line breaks) and in the upload (entries on lines of their own).
TEST_F(AbsentRemarksTest, GetParsedAbsentReadsStoredNamesAsTheyPrint) {
    struct Player {
        qint16 jersey;
        QString clean[2];  // surname, first name
        QString stored[2]; // the same, as stored
    };
    const Player players[] = {
        {6,
         {QStringLiteral("Tschümperlin"), QStringLiteral("Tim")},
         {QStringLiteral("Tschümperlin\t"), QStringLiteral("Tim")}},
        {12,
         {QStringLiteral("Aebischer"), QStringLiteral("Nicolas")},
         {QStringLiteral("\tAebischer"), QStringLiteral("\t\tNicolas")}},
        {22,
         {QStringLiteral("Lüthi-Bühlmann Bächtold"), QStringLiteral("Raphael")},
         {QStringLiteral("Lüthi-Bühlmann\r\nBächtold"), QStringLiteral("Raphael\r\n")}},
        {31,
         {QStringLiteral("Rüegg"), QStringLiteral("Marco")},
         {QStringLiteral("Rü") + QChar(0) + QStringLiteral("egg"), QStringLiteral("Marco")}},
    };
    const auto fill = [&](bool stored) {
        auto roster = std::make_shared<cPlayers>();
        for (const Player& p : players) {
            const QString* names = stored ? p.stored : p.clean;
            addPlayer(*roster, 7000 + p.jersey, p.jersey, "", "");
            const auto player = roster->NewEnum().last();
            player->setName(names[0]);
            player->setVorname(names[1]);
        }
        HeimTeam().setSpieler(roster);
    };
    const char* remarks[] = {
        "6, gesperrt, 12",
        "22 Lüthi-Bühlmann Bächtold gesperrt", // the remark names the player beside his number
        "krank: 22; verletzt: 6, 31",
        "  12 ; 99 ",
    };
    for (const char* remark : remarks) {
        for (const qint32 lineBreaks : {0, 1}) {
            fill(false);
            const QString clean = GetParsedAbsent(QString::fromUtf8(remark), lineBreaks, true);
            fill(true);
            EXPECT_EQ(GetParsedAbsent(QString::fromUtf8(remark), lineBreaks, true), clean)
                << remark << " " << lineBreaks;
        }
    }
    fill(true);
    EXPECT_EQ(GetParsedAbsent(QStringLiteral("6, gesperrt, 12"), 0, true),
              QStringLiteral("Tschümperlin Tim (6), gesperrt, Aebischer Nicolas (12)"));
    EXPECT_EQ(GetParsedAbsent(QStringLiteral("22 Lüthi-Bühlmann Bächtold gesperrt"), 0, true),
              QStringLiteral("22 Lüthi-Bühlmann Bächtold gesperrt"));
    EXPECT_EQ(GetParsedAbsent(QStringLiteral("krank: 22; verletzt: 6, 31"), 1, true),
              QStringLiteral("krank: Lüthi-Bühlmann Bächtold Raphael (22)\r\nverletzt: Tschümperlin Tim (6), "
                             "Rüegg Marco (31)"));
    // The roster itself is not changed.
    EXPECT_EQ(HeimTeam().Spieler()->NewEnum().at(2)->Name(), QStringLiteral("Lüthi-Bühlmann\r\nBächtold"));
}

TEST_F(AbsentRemarksTest, IsVersionAtLeast) {
    const struct {
        const char* version;
        bool atLeast;
    } cases[] = {
        {"17.3.4", true},  {"17.3.5", true},   {"18.0.0", true}, {"16.9.0", true}, // 9 > 3 counts
        {"17.2.9", true},                                                          // so does 9 > 4
        {"17.2.4", false}, {"-1", false},      {"17.3", false},  {"17.4", true},
        {"17.3.3", false}, {"17.3.5.1", true}, {"18", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsVersionAtLeast(QString::fromUtf8(c.version)), c.atLeast) << c.version;
    EXPECT_TRUE(IsVersionAtLeast(GetAppVersion())) << GetAppVersion().toStdString();

    const struct {
        const char* version;
        int error;
    } errors[] = {
        {"17.x.4", VbErr::TypeMismatch}, {"", VbErr::TypeMismatch}, {"17.3.4.1", 9}, {"1.2.3.4", 9}};
    for (const auto& c : errors)
        EXPECT_THAT([&] { IsVersionAtLeast(QString::fromUtf8(c.version)); },
                    ::testing::Throws<VbError>(::testing::Property(&VbError::number, c.error)))
            << c.version;
}

TEST_F(AbsentRemarksTest, SetAbsenceMode) {
    const struct {
        const char* remarks;
        quint8 status;
        const char* version;
        qint16 homeMark;  // mark of a home line-up player (0 none)
        qint16 guestMark; // mark of a guest line-up player
        qint32 mode;
    } cases[] = {
        {"12|4", 5, "17.3.3", 0, 0, 0}, {"12|4", 5, "-1", 0, 0, 0},
        {"12|4", 5, "17.3.4", 0, 0, 1}, {"12|4", 5, "18.1.0", 0, 0, 1},
        {"12, 4", 5, "-1", 0, 0, 1}, // no "|": always the marks
        {"", 5, "-1", 0, 0, 1},         {"12|4", 0, "-1", 0, 0, 1},
        {"12|4", 5, "-1", 1, 0, 1}, // a home player marked as not playing
        {"12|4", 5, "-1", 0, 3, 1}, // a guest player marked as not playing
        {"12|4", 5, "-1", 2, 2, 0}, // a mark with which the player plays
    };
    for (const auto& c : cases) {
        ResetCurrentMatch();
        cMatch& m = CurrentMatch();
        m.setBemerkungen2(QString::fromUtf8(c.remarks));
        m.setStatus(c.status);
        m.setVellacorVersion(QString::fromUtf8(c.version));
        if (c.homeMark)
            addPlayer(*m.HeimSpieler(), 5001, 12, "Meier", "Hans", c.homeMark);
        if (c.guestMark)
            addPlayer(*m.GastSpieler(), 6001, 8, "Keller", "Urs", c.guestMark);
        OpenGame.AbsenceMode = 7;
        SetAbsenceMode();
        EXPECT_EQ(OpenGame.AbsenceMode, c.mode) << c.remarks << " " << int(c.status) << " " << c.version;
    }

    // A version that cannot be compared is the caller's error; the mode stays.
    ResetCurrentMatch();
    CurrentMatch().setBemerkungen2(QStringLiteral("12|4"));
    CurrentMatch().setStatus(5);
    CurrentMatch().setVellacorVersion(QStringLiteral("x"));
    OpenGame.AbsenceMode = 0;
    EXPECT_THROW(SetAbsenceMode(), VbError);
    EXPECT_EQ(OpenGame.AbsenceMode, 0);
}
