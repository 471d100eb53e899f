// The data of the referee-signal page: "penalties.js" written from the foul catalogue of the database, with
// the signal pictures found in the program's pictures folder.
#include "core/LocaleEnv.h"
#include "core/ProgramState.h"
#include "core/VbHelpers.h"
#include "db/Vellacor_lib_db.h"
#include "model/ModelDb.h"
#include "model/Vellacor_lib_penaltiesjs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Vellacor_lib;

// Fixture for the foul-catalogue script. It points the two penalty path globals into the test's
// home folder and makes the scripts folder and two picture files. It also makes a folder named
// like a picture and fills tbFoul. TearDown puts the globals back.
class PenaltiesJsTest : public ModelDbTest {
protected:
    void SetUp() override {
        ModelDbTest::SetUp();
        // The old paths are saved before being replaced, so TearDown can restore them for later
        // tests in the same process.
        m_oldImages = PenaltyImagesPath;
        m_oldScripts = PenaltyScriptsPath;
        // Both paths end with a slash, because the tests join file names straight onto them, as in
        // PenaltyScriptsPath + "penalties.js".
        PenaltyImagesPath = PathJoin({home(), QStringLiteral("penalties/images")}) + QLatin1Char('/');
        PenaltyScriptsPath = PathJoin({home(), QStringLiteral("penalties/scripts")}) + QLatin1Char('/');
        // The scripts folder must exist for the write to succeed. AFileThatCannotBeWrittenIsLogged
        // relies on the opposite.
        QDir().mkpath(PenaltyScriptsPath);
        // Only codes 1 and 10 get a picture file, so the catalogue holds codes both with and
        // without one.
        for (const char* picture : {"1.jpg", "10.jpg"})
            writeBytes(QStringLiteral("penalties/images/") + QLatin1String(picture), "JPG");
        // A folder named like a picture is no picture.
        QDir().mkpath(path(QStringLiteral("penalties/images/2.jpg")));
        // The rows go in after the folders exist, so each test starts with both pictures and
        // catalogue ready.
        fillCatalogue();
    }
    void TearDown() override {
        PenaltyImagesPath = m_oldImages;
        PenaltyScriptsPath = m_oldScripts;
        // Tests set this global themselves. Clearing it leaves the next test on the earlier
        // catalogue.
        NewFoulCodesPresent = false;
        ModelDbTest::TearDown();
    }

    // The earlier catalogue (below 100) and the current one (100 and up), out of code order.
    void fillCatalogue() {
        // %1 takes each row's SQL value list whole. The literals therefore use SQL quoting: '' for
        // a single quote, and char(13, 10) or char(10) for line breaks inside a text.
        const QString insert = QStringLiteral("INSERT INTO tbFoul (Nr, Kurzzeichen, Kurzzeichen_Old, Name, "
                                              "Minuten, TeamPenalty, Regel, Bemerkung) "
                                              "VALUES (%1)");
        // Old codes Nr 1 to 3 and new codes 101 to 103. The new rows' Kurzzeichen_Old holds ' 1'
        // and '10 ' with spaces around codes that have pictures, and '7', which has none. NULL
        // Regel and NULL Bemerkung are edge cases too.
        for (const char* values : {
                 "2, '10', NULL, 'Spielverzögerung \"absichtlich\"', 2, 1, 'R 10', 'C:\\Pfad\\Bild'",
                 "1, '1', NULL, 'Beinstellen', 2, 0, 'R 1', 'Zeile 1' || char(13, 10) || 'Zeile 2'",
                 "3, '2', NULL, 'Check 5''', 5, 0, 'R 2', ''",
                 "103, '503', '7', 'Stockschlag', 2, 0, NULL, 'Nur' || char(10) || 'Linie'",
                 "102, '502', '10 ', 'Spielverzögerung', 2, 1, 'R 502', ''",
                 "101, '501', ' 1', 'Beinstellen', 2, 0, 'R 501', NULL",
             })
            sql->exec(insert.arg(QString::fromUtf8(values)));
    }

    QByteArray expected(const char* name) const {
        QFile f(QStringLiteral(VELLACOR_FIXTURES "/penaltiesjs/") + QLatin1String(name));
        // EXPECT rather than ASSERT, since gtest's ASSERT only works in functions returning void.
        // A fixture that cannot be opened reads as empty, and the comparison then fails as well.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    }
    QByteArray written() const { return readBytes(QStringLiteral("penalties/scripts/penalties.js")); }

private:
    QString m_oldImages;
    QString m_oldScripts;
    LocaleEnv m_german{"de_CH.UTF-8"};
};

TEST_F(PenaltiesJsTest, EarlierCatalogueWithAQuoteAndABackslash) {
    // The earlier file is longer than the new one. Equality with the fixture therefore shows the
    // file is replaced whole, with no tail of old bytes left.
    writeBytes(QStringLiteral("penalties/scripts/penalties.js"), "an earlier file, longer than the new one");
    NewFoulCodesPresent = false;
    WritePenaltiesScript();
    EXPECT_EQ(written(), expected("old-catalogue.js"));
}

TEST_F(PenaltiesJsTest, CurrentCatalogueShowsNewCodesWithThePicturesOfTheOldOnes) {
    NewFoulCodesPresent = true;
    WritePenaltiesScript();
    EXPECT_EQ(written(), expected("new-catalogue.js"));
}

TEST_F(PenaltiesJsTest, EmptyCatalogue) {
    // With every row deleted, the script still gets written, with an empty penalties list.
    sql->exec(QStringLiteral("DELETE FROM tbFoul"));
    WritePenaltiesScript();
    EXPECT_EQ(written(), expected("empty-catalogue.js"));
}

// The assignment's value is valid data: every text comes back as it was, quotes and backslashes included.
TEST_F(PenaltiesJsTest, TheValuesReadBackUnchanged) {
    WritePenaltiesScript();
    QByteArray script = written();
    ASSERT_TRUE(script.startsWith("var penaltyData = ")) << script.toStdString();
    ASSERT_TRUE(script.endsWith(";\r\n")) << script.toStdString();
    // 18 is the length of "var penaltyData = " and 3 that of ";\r\n". For a 50-byte script,
    // mid(18, 29) keeps just the object literal.
    script = script.mid(18, script.size() - 18 - 3);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(Vb::DecodeText(script).toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray penalties = doc.object().value(QStringLiteral("penalties")).toArray();
    // Three entries, the rows below 100. Entry 2 is code 10, so entries follow the numeric code 1,
    // 2, 10. Nr order would put Check 5' third, and text order would put 10 second.
    ASSERT_EQ(penalties.size(), 3);
    // Minutes 2 and TeamPenalty 1 give "(2', TP)". The double quotes survive the JSON round trip.
    EXPECT_EQ(penalties.at(2).toObject().value(QStringLiteral("fullDescription")).toString(),
              QStringLiteral("10 - Spielverzögerung \"absichtlich\" (2', TP)"));
    EXPECT_EQ(penalties.at(2).toObject().value(QStringLiteral("remark")).toString(),
              QStringLiteral("C:\\Pfad\\Bild"));
    EXPECT_EQ(doc.object().value(QStringLiteral("title")).toString(),
              QStringLiteral("Strafencodes und Schiedsrichterzeichen"));
}

TEST_F(PenaltiesJsTest, TitlesInTheUserLanguage) {
    // The local LocaleEnv overrides the fixture's German one for this test only.
    LocaleEnv french("fr_CH.UTF-8");
    // Called straight with an empty list and false, so no database row is read. The returned text
    // has no ";\r\n", unlike the written file checked at 139.
    const QString text = PenaltiesScriptText({}, false, PenaltyImagesPath);
    EXPECT_EQ(text,
              QStringLiteral("var penaltyData = {\"title\": \"Codes de pénalité et signes des arbitres\", "
                             "\"ruleTitle\": \"Règle\", \"remarkTitle\": \"Remarque\", \"penalties\": []};"));
}

TEST_F(PenaltiesJsTest, AFileThatCannotBeWrittenIsLogged) {
    // A folder that is never created, so opening the file fails.
    PenaltyScriptsPath = PathJoin({home(), QStringLiteral("missing/scripts")}) + QLatin1Char('/');
    WritePenaltiesScript();
    EXPECT_FALSE(QFile::exists(PenaltyScriptsPath + QStringLiteral("penalties.js")));
    EXPECT_TRUE(logLines().join(QLatin1Char('\n')).contains(QStringLiteral("Vellacor_lib: WriteToFile")))
        << logLines().join(QLatin1Char('\n')).toStdString();
}

// The minutes are left out when the description already ends in them, as with "5'", or in a text
// ending that way, as "12'" does for 2. Only teamPenalty 1 adds TP, so 2 does not. Minutes 0 are
// still shown.
TEST_F(PenaltiesJsTest, FullDescription) {
    const struct {
        const char* description;
        quint8 minutes;
        quint8 teamPenalty;
        const char* full;
    } cases[] = {
        {"1 - Beinstellen", 2, 0, "1 - Beinstellen (2')"},
        {"1 - Beinstellen", 2, 1, "1 - Beinstellen (2', TP)"},
        {"9 - Check 5'", 5, 1, "9 - Check 5' (TP)"},
        {"9 - Check 5'", 5, 0, "9 - Check 5'"},
        {"9 - Strafe 12'", 2, 0, "9 - Strafe 12'"}, // "12'" hides the minutes 2
        {"9 - Bank", 0, 2, "9 - Bank (0')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PenaltyFullDescription(QString::fromUtf8(c.description), c.minutes, c.teamPenalty),
                  QString::fromUtf8(c.full))
            << c.description;
}
