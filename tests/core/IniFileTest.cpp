/*
 * Checks avbINIacc, the reader and writer of the program's INI file, mostly through the shared
 * IniFile() object inside the IniHome fixture, which resets that object and opens a log before
 * each test. Fixture files put in place by useIni() supply the text read, and iniBytes() compares
 * the file byte for byte after writes. The tests cover profile-style lookup of sections and keys,
 * number and date conversion, edits that keep line ends and encoding, clearing and listing, path
 * modes and file name splitting.
 */
#include "core/IniTestSupport.h"
#include "core/avbINIacc.h"

#include <QDir>

class IniFileTest : public IniHome {};

TEST_F(IniFileTest, TheProgramsFileIsVellacorIniInTheProgramFolder) {
    // With nothing set, the file is Vellacor.INI directly in home() and the path mode is 0.
    EXPECT_EQ(IniFile().PfadName(), home() + QStringLiteral("/Vellacor.INI"));
    EXPECT_EQ(IniFile().UsePfad(), 0);
}

TEST_F(IniFileTest, ReadStringFollowsTheProfileRules) {
    useIni(QStringLiteral("reading.INI"));
    struct Case {
        const char* section;
        const char* key;
        const char* defaultText;
        const char* expected;
    };
    const Case cases[] = {
        {"System", "Interval", "", "10"},        // comment after the value is cut
        {"System", "Spaced", "", "some value"},  // blanks around names and values do not count
        {"System", "Quoted", "", "  quoted  "},  // matching quotes go, what they hold stays
        {"System", "Single", "", "x"},           // single quotes too
        {"SYSTEM", "interval", "", "10"},        // letter case of section and key does not count
        {"GameTime", "ENABLED", "", "1"},        // the section is "[gametime]" in the file
        {"System", "Missing", "dflt", "dflt"},   // missing key
        {"Nowhere", "Interval", "dflt", "dflt"}, // missing section
        {"System", "Missing", "  a ; b", "a"},   // the default is cut like a value
        {"System", "NoEquals", "dflt", "dflt"},  // a line without "=" has no value
        {"System", "Empty", "dflt", ""},         // an empty value is not the default
        {"System", "Orphan", "dflt", "dflt"},    // a key before any section belongs to none
    };
    // Section and key are streamed on failure so the failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(IniFile().ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                       QString::fromUtf8(c.defaultText)),
                  QString::fromUtf8(c.expected))
            << c.section << "." << c.key;
}

TEST_F(IniFileTest, AMissingFileGivesDefaultsAndIsNotCreatedByReading) {
    // With no Vellacor.INI present, each read returns its default and ReadAbschnitte an empty
    // list; the last check shows reading does not create the file.
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("System"), QStringLiteral("ClubCode"), QStringLiteral("7")),
              QStringLiteral("7"));
    EXPECT_EQ(IniFile().ReadInt(QStringLiteral("System"), QStringLiteral("ClubCode"), -3), -3);
    EXPECT_TRUE(IniFile().ReadAbschnitte().isEmpty());
    EXPECT_FALSE(QFile::exists(IniFile().PfadName()));
}

TEST_F(IniFileTest, LongValuesAreCutTo254CharactersAndNothingLingersFromAnEarlierRead) {
    // 300 characters exceed the 254 limit; the 240 b's with a trailing comment stay under it, so
    // only the comment is cut.
    const QString longValue = QString(300, QLatin1Char('a'));
    const QString commented = QString(240, QLatin1Char('b')) + QStringLiteral(" ; c");
    writeBytes(QStringLiteral("Vellacor.INI"),
               QStringLiteral("[S]\nLong=%1\nCommented=%2\nShort=xy\n").arg(longValue, commented).toUtf8());
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("S"), QStringLiteral("Long"), QString()),
              longValue.left(254));
    // LastLength gives the length of the value just read, 254 here and 2 after Short, so neither
    // an earlier value's text nor its length carries over.
    EXPECT_EQ(IniFile().LastLength(), 254);
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("S"), QStringLiteral("Commented"), QString()),
              QString(240, QLatin1Char('b')));
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("S"), QStringLiteral("Short"), QString()),
              QStringLiteral("xy"));
    EXPECT_EQ(IniFile().LastLength(), 2);
}

TEST_F(IniFileTest, ReadIntAndReadFloatTakeTheLeadingNumber) {
    useIni(QStringLiteral("reading.INI"));
    const QString s = QStringLiteral("System");
    EXPECT_EQ(IniFile().ReadInt(s, QStringLiteral("Half"), 0), 2); // halves go to the even number
    EXPECT_EQ(IniFile().ReadInt(s, QStringLiteral("Odd"), 0), 4);
    EXPECT_EQ(IniFile().ReadInt(s, QStringLiteral("Leading"), 0), 12);
    EXPECT_EQ(IniFile().ReadInt(s, QStringLiteral("Negative"), 0), -7);
    EXPECT_EQ(IniFile().ReadInt(s, QStringLiteral("Spaced"), 5), 0); // no number
    EXPECT_EQ(IniFile().ReadInt(s, QStringLiteral("Missing"), -12), -12);
    EXPECT_EQ(IniFile().ReadInt(s, QStringLiteral("Interval"), 0), 10); // no cut needed: reading stops at " "
    // ReadFloat keeps the fraction of the same Half value that ReadInt rounded to 2.
    EXPECT_DOUBLE_EQ(IniFile().ReadFloat(s, QStringLiteral("Half"), 0), 2.5);
    EXPECT_DOUBLE_EQ(IniFile().ReadFloat(s, QStringLiteral("Missing"), 1.25), 1.25);
}

TEST_F(IniFileTest, WriteIntWritesALeadingBlankAndReadsBack) {
    // No file exists yet, so the first write creates it with LF line ends; a positive number gets
    // a leading blank where a minus sign would stand, a negative one none.
    IniFile().WriteInt(QStringLiteral("System"), QStringLiteral("Count"), 5);
    IniFile().WriteInt(QStringLiteral("System"), QStringLiteral("Minus"), -5);
    IniFile().WriteFloat(QStringLiteral("System"), QStringLiteral("Ratio"), 0.75);
    EXPECT_EQ(iniBytes(), QByteArray("[System]\nCount= 5\nMinus=-5\nRatio= 0.75\n"));
    EXPECT_EQ(IniFile().ReadInt(QStringLiteral("System"), QStringLiteral("Count"), 0), 5);
    EXPECT_DOUBLE_EQ(IniFile().ReadFloat(QStringLiteral("System"), QStringLiteral("Ratio"), 0), 0.75);
}

TEST_F(IniFileTest, ReadDateGivesBackWhatWriteDateWroteAndDateZeroForNonsense) {
    const QDateTime when(QDate(2026, 10, 12), QTime(14, 16, 10));
    IniFile().WriteDate(QStringLiteral("Dates"), QStringLiteral("When"), when);
    EXPECT_EQ(IniFile().ReadDate(QStringLiteral("Dates"), QStringLiteral("When"), QDateTime()), when);
    EXPECT_EQ(IniFile().ReadDate(QStringLiteral("Dates"), QStringLiteral("Missing"), when), when);

    // zero is the value ReadDate returns for a text it cannot read as a date.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // Each text is written raw with WriteString and read back as a date; parts out of range carry
    // over instead of failing, so day 30 in February of a year that is not a leap year lies two
    // days past its end, and hour 25 adds one more day and an hour.
    const Case cases[] = {
        {"abc", zero},
        {"10.12.2026", zero},                                               // too short: no time
        {"13/01/2026 00:00:00", QDateTime(QDate(2027, 1, 1), QTime(0, 0))}, // month 13 carries over
        {"02/30/2026 25:00:00", QDateTime(QDate(2026, 3, 3), QTime(1, 0))}, // day and hour carry over
        {"10-12-2026T14.16.10", when},                                      // separators do not count
    };
    for (const Case& c : cases) {
        IniFile().WriteString(QStringLiteral("Dates"), QStringLiteral("Text"), QString::fromUtf8(c.text));
        EXPECT_EQ(IniFile().ReadDate(QStringLiteral("Dates"), QStringLiteral("Text"), when), c.expected)
            << c.text;
    }
}

TEST_F(IniFileTest, WritingAKeyKeepsEveryOtherByte) {
    // crlf.INI uses CR LF line ends; before keeps its bytes so every case starts from the same
    // file.
    const QByteArray before = useIni(QStringLiteral("crlf.INI"));
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        QByteArray expected;
    };
    const Case cases[] = {
        // an existing key: only its line changes, its spelling stays
        {"system", "CLUBCODE", "99",
         "; Vellacor\r\n[System]\r\nClubCode=99\r\nVellacorHome = https://www.vellacor.example.org/\r\n\r\n"
         "[GameTime]\r\nEnabled=1\r\n"},
        // a new key goes after the section's last line, above the blank separator
        {"System", "OfflineModus", "1",
         "; Vellacor\r\n[System]\r\nClubCode=12 ; my club\r\nVellacorHome = "
         "https://www.vellacor.example.org/\r\n"
         "OfflineModus=1\r\n\r\n[GameTime]\r\nEnabled=1\r\n"},
        // a new section goes at the end, after a blank line, with the file's line ends
        {"Extra", "Key", "v",
         "; Vellacor\r\n[System]\r\nClubCode=12 ; my club\r\nVellacorHome = "
         "https://www.vellacor.example.org/\r\n"
         "\r\n[GameTime]\r\nEnabled=1\r\n\r\n[Extra]\r\nKey=v\r\n"},
    };
    for (const Case& c : cases) {
        // The file is restored before every case so no case builds on the write of the one before.
        writeBytes(QStringLiteral("Vellacor.INI"), before);
        IniFile().WriteString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                              QString::fromUtf8(c.value));
        EXPECT_EQ(iniBytes(), c.expected) << c.key;
    }
}

TEST_F(IniFileTest, WritingCreatesTheFileAndEndsAnUnfinishedLastLine) {
    // With no file, the write creates it with a section header and LF ends; then a file whose last
    // line lacks a line end gets one before the new key is added.
    IniFile().WriteString(QStringLiteral("System"), QStringLiteral("ClubCode"), QStringLiteral("4"));
    EXPECT_EQ(iniBytes(), QByteArray("[System]\nClubCode=4\n"));
    writeBytes(QStringLiteral("Vellacor.INI"), "[System]\nA=1");
    IniFile().WriteString(QStringLiteral("System"), QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(iniBytes(), QByteArray("[System]\nA=1\nB=2\n"));
}

TEST_F(IniFileTest, AnAnsiFileIsReadAsWindows1252AndStaysSo) {
    // ansi.INI is not UTF-8, so its value is decoded as Windows-1252, and the new value with è is
    // written back as the single byte E8, not two UTF-8 bytes.
    useIni(QStringLiteral("ansi.INI"));
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("System"), QStringLiteral("OwnLinkName"), QString()),
              QStringLiteral("Zürich Regeln"));
    IniFile().WriteString(QStringLiteral("System"), QStringLiteral("ClubCode"), QStringLiteral("Genève"));
    EXPECT_EQ(iniBytes(), QByteArray("[System]\nOwnLinkName=Z\xfcrich Regeln\nClubCode=Gen\xe8ve\n"));
}

TEST_F(IniFileTest, AByteOrderMarkIsKeptAndNotPartOfTheFirstSection) {
    // bom.INI starts with a UTF-8 byte order mark; reading still finds [System] as the first
    // section, and rewriting a value keeps the mark at the start.
    useIni(QStringLiteral("bom.INI"));
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("System"), QStringLiteral("OwnLinkName"), QString()),
              QStringLiteral("Zürich"));
    IniFile().WriteString(QStringLiteral("System"), QStringLiteral("OwnLinkName"), QStringLiteral("Lugano"));
    EXPECT_EQ(iniBytes(), QByteArray("\xef\xbb\xbf[System]\nOwnLinkName=Lugano\n"));
}

TEST_F(IniFileTest, ClearingKeysAndSections) {
    useIni(QStringLiteral("crlf.INI"));
    // Key and section names match regardless of letter case, and clearing an absent key changes
    // nothing; ClearAbschnitt then removes the header, its keys and the blank line after them,
    // leaving the comment line before it.
    IniFile().ClearSchlüssel(QStringLiteral("System"), QStringLiteral("clubcode"));
    IniFile().ClearSchlüssel(QStringLiteral("System"), QStringLiteral("NotThere"));
    EXPECT_EQ(iniBytes(),
              QByteArray("; Vellacor\r\n[System]\r\nVellacorHome = https://www.vellacor.example.org/\r\n"
                         "\r\n[GameTime]\r\nEnabled=1\r\n"));
    IniFile().ClearAbschnitt(QStringLiteral("SYSTEM"));
    EXPECT_EQ(iniBytes(), QByteArray("; Vellacor\r\n[GameTime]\r\nEnabled=1\r\n"));
    EXPECT_EQ(IniFile().ReadAbschnitte(), QStringList{QStringLiteral("GameTime")});
}

TEST_F(IniFileTest, ListingSectionsAndKeysInFileOrder) {
    // A file with only a comment line has no sections.
    writeBytes(QStringLiteral("Vellacor.INI"), "; nothing yet\n");
    EXPECT_TRUE(IniFile().ReadAbschnitte().isEmpty());
    useIni(QStringLiteral("reading.INI"));
    // A second [System] block is appended: ReadAbschnitte lists System once, in its first spelling
    // and place, and ReadSchlüssel merges the keys of both blocks in file order, NoEquals included
    // though it has no value, while Orphan before any section is not listed.
    writeBytes(QStringLiteral("Vellacor.INI"), iniBytes() + "[System]\nLate=1\n");
    EXPECT_EQ(IniFile().ReadAbschnitte(),
              (QStringList{QStringLiteral("System"), QStringLiteral("gametime")}));
    EXPECT_EQ(IniFile().ReadSchlüssel(QStringLiteral("system")),
              (QStringList{"Interval", "Spaced", "Quoted", "Single", "NoEquals", "Empty", "Half", "Odd",
                           "Leading", "Negative", "Late"}));
    EXPECT_TRUE(IniFile().ReadSchlüssel(QStringLiteral("Nowhere")).isEmpty());
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenLosesTheValueAndSaysSoInTheLog) {
    // The folder does not exist, so the write is lost, the read gives its default, and the failure
    // goes to the log only, with no message box shown.
    IniFile().FileName(home() + QStringLiteral("/no/such/folder/x.INI"));
    IniFile().WriteString(QStringLiteral("System"), QStringLiteral("ClubCode"), QStringLiteral("4"));
    EXPECT_EQ(IniFile().ReadString(QStringLiteral("System"), QStringLiteral("ClubCode"), QStringLiteral("0")),
              QStringLiteral("0"));
    EXPECT_TRUE(logText().contains(QStringLiteral("avbINIacc: WriteString")));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

TEST_F(IniFileTest, PathModesAndFileNames) {
    avbINIacc ini;
    // 0, 2 and 3 are kept as written, while 7 and -1 are stored as 2.
    for (const auto& [written, stored] : {std::pair{7, 2}, {-1, 2}, {3, 3}, {0, 0}}) {
        ini.setUsePfad(qint16(written));
        EXPECT_EQ(ini.UsePfad(), stored) << written;
    }
    // Mode 0 puts a bare name in home() and adds .INI only when the name has no extension; mode 1
    // leaves an absolute path as it is and puts a bare name in GetWinPfad().
    EXPECT_EQ(ini.GetPfadName(QStringLiteral("other"), 0), home() + QStringLiteral("/other.INI"));
    EXPECT_EQ(ini.GetPfadName(QStringLiteral("other.cfg"), 0), home() + QStringLiteral("/other.cfg"));
    EXPECT_EQ(ini.GetPfadName(QStringLiteral("/etc/x.ini"), 1), QStringLiteral("/etc/x.ini"));
    EXPECT_EQ(ini.GetPfadName(QStringLiteral("other"), 1),
              avbINIacc::GetWinPfad() + QStringLiteral("other.INI"));
    ini.setUsePfad(0);
    ini.FileName(QStringLiteral("second"));
    EXPECT_EQ(ini.PfadName(), home() + QStringLiteral("/second.INI"));
    // Each folder getter ends in a slash, so a file name can be appended to it directly.
    for (const QString& folder :
         {avbINIacc::GetWinPfad(), avbINIacc::GetTempPfad(), avbINIacc::GetSystemPfad()})
        EXPECT_TRUE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
}

TEST_F(IniFileTest, AProgramFolderAtTheRootGivesOneSeparator) {
    // With the program folder set to the root, the separator before the file name is not doubled.
    qputenv("VELLACOR_HOME", "/");
    EXPECT_EQ(avbINIacc().PfadName(), QStringLiteral("/Vellacor.INI"));
}

TEST_F(IniFileTest, FileNameSplitTable) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // The folder keeps its trailing separator of either kind, the extension is what follows the
    // last dot of the name, a quoted path is taken without its quotes and what follows them, and a
    // dot in the folder does not start an extension.
    const Case cases[] = {
        {"/opt/vellacor/Vellacor.INI", "/opt/vellacor/", "Vellacor", "INI"},
        {"C:\\Prog\\Vellacor.exe", "C:\\Prog\\", "Vellacor", "exe"},
        {"\"/opt/a b/file.tar.gz\" --flag", "/opt/a b/", "file.tar", "gz"},
        {"/opt/v.1/README", "/opt/v.1/", "README", ""},
        {"plain.txt", "", "plain", "txt"},
    };
    for (const Case& c : cases) {
        QString folder, name, extension;
        // FileNameSplit fills folder and name through pointers and the extension through a
        // reference.
        avbINIacc::FileNameSplit(QString::fromUtf8(c.path), &folder, &name, extension);
        EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(extension, QString::fromUtf8(c.extension)) << c.path;
    }
}

TEST_F(IniFileTest, IsFileDaAndIsHDfix) {
    // IsFileDa is false both for a missing file and for an empty one; only a file with content
    // counts.
    EXPECT_FALSE(avbINIacc::IsFileDa(path(QStringLiteral("none"))));
    writeBytes(QStringLiteral("empty"), QByteArray());
    EXPECT_FALSE(avbINIacc::IsFileDa(path(QStringLiteral("empty"))));
    writeBytes(QStringLiteral("full"), "x");
    EXPECT_TRUE(avbINIacc::IsFileDa(path(QStringLiteral("full"))));
    EXPECT_TRUE(avbINIacc::IsHDfix(home()));
}
