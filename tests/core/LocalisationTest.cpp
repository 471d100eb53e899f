/*
 * Checks that the program's texts come from a tab-separated string table with German, French and
 * Italian columns, chosen by the user's locale variables, and that windows are localised from the
 * table numbers stored on their controls. tableRows reads the source table so tests can compare it
 * with what LoadResString answers from the compiled table. keptPieces extracts what every
 * translation must carry over. Each test that depends on a language builds a LocaleEnv first, so
 * the table language is decided afresh and restored afterwards. The fixture removes the log on
 * request and clears registry test values on teardown.
 */
#include "core/Localisation.h"
#include "ui/LoadResStrings.h"

#include "core/IniTestSupport.h"
#include "core/LocaleEnv.h"
#include "core/VbError.h"
#include "core/cRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <map>
#include <set>

namespace {

// One data line of the string table: its number and its texts in column order.
struct TableRow {
    int id = 0;
    QStringList texts; // de, fr, it
};

// Checks the header and returns each non-empty line as a row; failures are recorded with EXPECT,
// so the caller still gets whatever rows were read.
QList<TableRow> tableRows() {
    QFile f(QStringLiteral(VELLACOR_SOURCE_DIR "/src/resources/strings.tsv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("id\tde\tfr\tit"));
    QList<TableRow> rows;
    for (const QString& line : lines) {
        // The file's final newline leaves an empty element after the split, and skipping it keeps
        // it out of the rows.
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A line with a missing or extra tab is reported with its text, but value(0) and mid(1)
        // still make a row from it.
        EXPECT_EQ(fields.size(), 4) << line.toStdString();
        // A non-numeric id becomes 0, which the ascending check below rejects because the first id
        // must exceed 0.
        rows.append({fields.value(0).toInt(), fields.mid(1)});
    }
    return rows;
}

// The pieces of a text that every translation must keep: placeholders, markup, the caption separator "|"
// and the accelerator "&".
std::multiset<QString> keptPieces(const QString& text) {
    // Alternatives in order: brace placeholders such as "{0}", capital words between "@" signs,
    // opening or closing lowercase tags such as "<b>" and "</b>", and a single "|" or "&".
    static const QRegularExpression re(QStringLiteral("\\{[^}]*\\}|@[A-Z]+@|</?[a-z]+>|[|&]"));
    // A multiset, so a text with two "&" differs from one with a single "&", while the order of
    // the pieces is ignored.
    std::multiset<QString> pieces;
    for (auto it = re.globalMatch(text); it.hasNext();)
        pieces.insert(it.next().captured());
    return pieces;
}

} // namespace

class LocalisationTest : public IniHome {
protected:
    // Registry values set by a test would otherwise reach later tests, so they are cleared before
    // the base fixture tears down.
    void TearDown() override {
        cRegistry::ClearTestValues();
        IniHome::TearDown();
    }
    // Run before the call under test, so logText() afterwards shows only what that call wrote.
    void clearLog() { QFile::remove(path(QStringLiteral("vellacor.log"))); }
};

TEST_F(LocalisationTest, SetSprachCDFollowsTheStringTableAndLogsAnotherRegionalLanguage) {
    struct Case {
        const char* lang;
        const char* messages;
        const char* all;
        const char* numeric;
        const char* suffix;
        // The text expected after "DB-Sprachcode Korrektur " in the log.
        const char* logged; // nullptr: no correction line
    };
    // Suffix "" means German, "F" French and "I" Italian. In the last three cases the regional
    // language (LC_NUMERIC, else LANG) differs from the message language. The suffix still follows
    // the table, and the log records the change from the regional code to the table's.
    const Case cases[] = {
        {"de_CH.UTF-8", "", "", "", "", nullptr},
        {"fr_CH.UTF-8", "", "", "", "F", nullptr},
        {"fr_FR.UTF-8", "", "", "", "F", nullptr},
        {"it_IT.UTF-8", "", "", "", "I", nullptr},
        {"en_US.UTF-8", "", "", "", "", nullptr}, // any other language: the German table
        {"C.UTF-8", "", "", "", "", nullptr},
        {"de_DE.UTF-8", "", "it_CH.UTF-8", "", "I", nullptr}, // LC_ALL beats LANG
        {"de_CH.UTF-8", "fr_CH.UTF-8", "", "", "F", "(von '' zu 'F')"},
        {"fr_FR.UTF-8", "en_GB.UTF-8", "", "", "", "(von 'F' zu '')"},
        {"it_IT.UTF-8", "", "", "de_CH.UTF-8", "I", "(von '' zu 'I')"},
    };
    for (const Case& c : cases) {
        // Puts all four variables into any failure message, so the failing case can be identified.
        SCOPED_TRACE(std::string(c.lang) + " " + c.messages + " " + c.all + " " + c.numeric);
        // Built inside the loop, so each case's variables are restored and the table language is
        // re-determined before the next case.
        LocaleEnv env(c.lang, c.messages, c.all, c.numeric);
        // Cleared after LocaleEnv is set, so the log check covers only SetSprachCD's output.
        clearLog();
        EXPECT_EQ(Vellacor_lib::SetSprachCD(), QString::fromUtf8(c.suffix));
        const QString log = logText();
        if (c.logged)
            EXPECT_TRUE(log.contains(QStringLiteral("Vellacor_lib: SetSprachCD: DB-Sprachcode Korrektur ") +
                                     QString::fromUtf8(c.logged)))
                << log.toStdString();
        else
            EXPECT_FALSE(log.contains(QStringLiteral("SetSprachCD"))) << log.toStdString();
    }
}

// With fr_CH alone the earlier case logs nothing. A registry Locale value here makes the regional
// side answer ''. The table still decides "F", and the difference is logged.
TEST_F(LocalisationTest, TheTableDecidesWhateverTheRegionalLocaleAnswers) {
    LocaleEnv env("fr_CH.UTF-8");
    cRegistry::SetTestValue(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\International"),
                            QStringLiteral("Locale"), QStringLiteral("00000807"));
    EXPECT_EQ(Vellacor_lib::SetSprachCD(), QStringLiteral("F"));
    EXPECT_TRUE(logText().contains(QStringLiteral("DB-Sprachcode Korrektur (von '' zu 'F')")));
}

TEST_F(LocalisationTest, TheStringTableFileIsCompleteInEveryLanguage) {
    const QList<TableRow> rows = tableRows();
    // Stops early on a truncated or unreadable file instead of running the per-row checks on
    // almost nothing.
    ASSERT_GT(rows.size(), 500);
    int previous = 0;
    for (const TableRow& row : rows) {
        // Because previous starts at 0, ids must be positive and strictly increasing, and
        // therefore unique.
        EXPECT_GT(row.id, previous) << "numbers ascending and unique";
        previous = row.id;
        for (const QString& text : row.texts)
            EXPECT_FALSE(text.isEmpty()) << row.id;
        // The German column is the reference: French and Italian must hold exactly the same
        // multiset of kept pieces.
        const auto german = keptPieces(row.texts[0]);
        EXPECT_EQ(keptPieces(row.texts[1]), german) << "fr " << row.id;
        EXPECT_EQ(keptPieces(row.texts[2]), german) << "it " << row.id;
    }
    // Operator[] on the map yields an empty list for a missing row, so the comparisons below fail
    // instead of indexing out of range.
    std::map<int, QStringList> settings;
    for (const TableRow& row : rows)
        if (row.id == 1 || row.id == 20 || row.id == 21)
            settings[row.id] = row.texts;
    EXPECT_EQ(settings[1], (QStringList{"D", "F", "I"}));
    EXPECT_EQ(settings[20], (QStringList{"Tahoma", "Tahoma", "Tahoma"}));
    EXPECT_EQ(settings[21], (QStringList{"8", "8", "8"}));
}

// Every row's number must give that column's text from the compiled table, which catches a build
// that differs from the source file.
TEST_F(LocalisationTest, TheCompiledTableAnswersInTheUsersLanguage) {
    const QList<TableRow> rows = tableRows();
    const std::pair<const char*, int> languages[] = {
        {"de_CH.UTF-8", 0}, {"fr_CH.UTF-8", 1}, {"it_CH.UTF-8", 2}};
    for (const auto& [lang, column] : languages) {
        LocaleEnv env(lang);
        // ASSERT stops at the first mismatch rather than reporting every row. LocaleEnv's
        // destructor still restores the environment when the test returns.
        for (const TableRow& row : rows)
            ASSERT_EQ(LoadResString(row.id), row.texts[column]) << lang << " " << row.id;
    }
}

TEST_F(LocalisationTest, ANumberWithoutTextIsAnError) {
    // None of these numbers has a text, so each call must throw a VbError; a normal return is a
    // failure.
    for (int id : {0, 2, 99999}) {
        try {
            LoadResString(id);
            ADD_FAILURE() << id;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 326);
        }
    }
}

TEST_F(LocalisationTest, TheProgramCaptionIsInTheUsersLanguage) {
    QString german;
    {
        LocaleEnv env("de_CH.UTF-8");
        german = Vellacor_lib::ProgramCaption();
    }
    EXPECT_EQ(german, QStringLiteral("Vellacor-Client"));
    LocaleEnv env("fr_FR.UTF-8");
    // fr_FR selects French although it is not a Swiss locale.
    EXPECT_EQ(CurrentResourceLanguage(), ResourceLanguage::French);
    // The French caption is whatever row 10002 holds in the table.
    EXPECT_EQ(Vellacor_lib::ProgramCaption(), LoadResString(10002));
    EXPECT_NE(Vellacor_lib::ProgramCaption(), german);
}

TEST_F(LocalisationTest, GetOSVersionAnswersTheSystemsName) {
    EXPECT_EQ(Vellacor_lib::GetOSVersion(), QSysInfo::prettyProductName());
    EXPECT_FALSE(Vellacor_lib::GetOSVersion().isEmpty());
}

TEST_F(LocalisationTest, LoadResStringsLocalisesAWindowUntilAControlFails) {
    LocaleEnv env("fr_CH.UTF-8");
    QWidget form;
    form.setObjectName(QStringLiteral("frmTest"));
    // The window's Tag gives the table number for its title.
    form.setProperty("Tag", QStringLiteral("10661"));

    auto* menuBar = new QMenuBar(&form);
    menuBar->setObjectName(QStringLiteral("mnuBar"));
    // Menus and actions carry their table number as the text itself.
    auto* mnuFile = new QMenu(QStringLiteral("1000"), menuBar);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    menuBar->addMenu(mnuFile);
    auto* mnuOpen = new QAction(QStringLiteral("1002"), &form);
    mnuOpen->setObjectName(QStringLiteral("mnuFileOpen"));
    mnuFile->addAction(mnuOpen);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuFileSep"));
    // An action with empty text must stay empty afterwards.
    auto* mnuEmpty = new QAction(QString(), &form);
    mnuEmpty->setObjectName(QStringLiteral("mnuFileEmpty"));
    mnuFile->addAction(mnuEmpty);

    auto* lblTitle = new QLabel(QStringLiteral("design"), &form);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Tag fields separated by "|": number, font family, point size, bold. This one gives text 3001
    // in Tahoma 10 bold.
    lblTitle->setProperty("Tag", QStringLiteral("3001|Tahoma|10|true"));
    auto* lblFrame = new QLabel(QStringLiteral("frame design"), &form);
    lblFrame->setObjectName(QStringLiteral("lblFrame"));
    // With an empty number field the design text stays, while the font fields still apply.
    lblFrame->setProperty("Tag", QStringLiteral("|Tahoma|8|true"));
    auto* cmdOK = new QPushButton(QStringLiteral("design"), &form);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // A Tag holding only a number leaves the control with the form's font.
    cmdOK->setProperty("Tag", QStringLiteral("2717"));
    auto* cmdTwoFields = new QPushButton(QStringLiteral("design"), &form);
    cmdTwoFields->setObjectName(QStringLiteral("cmdTwoFields"));
    // Only number and family are given. The size of 12 set below survives, so absent fields do not
    // reset the font.
    cmdTwoFields->setProperty("Tag", QStringLiteral("2718|Arial"));
    QFont twelve = cmdTwoFields->font();
    twelve.setPointSize(12);
    cmdTwoFields->setFont(twelve);
    auto* txtName = new QLineEdit(&form);
    txtName->setObjectName(QStringLiteral("txtName"));
    // A text box's tool tip stays as it is, but the check box's tool tip is translated. The check
    // box keeps its text because it has no Tag.
    txtName->setToolTip(QStringLiteral("2717"));
    auto* chkTransfer = new QCheckBox(QStringLiteral("design"), &form);
    chkTransfer->setObjectName(QStringLiteral("chkTransfer"));
    chkTransfer->setToolTip(QStringLiteral("10708"));

    auto* tbMain = new QToolBar(&form);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    QAction* btnSave = tbMain->addAction(QStringLiteral("save"));
    // Toolbar buttons take their number from the tool tip; a tip of "-" is left unchanged.
    btnSave->setToolTip(QStringLiteral("1030"));
    QAction* btnDash = tbMain->addAction(QStringLiteral("dash"));
    btnDash->setToolTip(QStringLiteral("-"));

    auto* tbsMain = new QTabBar(&form);
    tbsMain->setObjectName(QStringLiteral("tbsMain"));
    tbsMain->addTab(QStringLiteral("design"));
    // A tab's text number is in its tab data and its tip number in its tool tip. The second tab
    // has no data and keeps its text.
    tbsMain->setTabData(0, QStringLiteral("2000"));
    tbsMain->setTabToolTip(0, QStringLiteral("2001"));
    tbsMain->addTab(QStringLiteral("keep"));
    tbsMain->setTabToolTip(1, QStringLiteral("-"));

    auto* lvwGames = new QTreeWidget(&form);
    lvwGames->setObjectName(QStringLiteral("lvwGames"));
    lvwGames->setColumnCount(2);
    // Each header column's number is stored as UserRole data on the header item.
    lvwGames->headerItem()->setData(0, Qt::UserRole, QStringLiteral("2506"));
    lvwGames->headerItem()->setData(1, Qt::UserRole, QStringLiteral("2507"));

    // A Tag number on a control without a caption makes localisation fail. The failure is logged
    // with the control's kind and name, and no message box is shown.
    auto* barFail = new QProgressBar(&form); // a number for a control without a caption
    barFail->setObjectName(QStringLiteral("barFail"));
    barFail->setProperty("Tag", QStringLiteral("2900"));
    auto* lblAfter = new QLabel(QStringLiteral("after"), &form);
    lblAfter->setObjectName(QStringLiteral("lblAfter"));
    lblAfter->setProperty("Tag", QStringLiteral("2901"));

    Vellacor_lib::LoadResStrings(&form);

    EXPECT_EQ(form.windowTitle(), LoadResString(10661));
    EXPECT_EQ(form.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form.font().pointSize(), 8);
    EXPECT_EQ(mnuFile->title(), LoadResString(1000));
    EXPECT_EQ(mnuOpen->text(), LoadResString(1002));
    EXPECT_TRUE(mnuEmpty->text().isEmpty());
    EXPECT_EQ(lblTitle->text(), LoadResString(3001));
    EXPECT_EQ(lblTitle->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(lblTitle->font().pointSize(), 10);
    EXPECT_TRUE(lblTitle->font().bold());
    EXPECT_EQ(lblFrame->text(), QStringLiteral("frame design"));
    EXPECT_EQ(lblFrame->font().pointSize(), 8);
    EXPECT_TRUE(lblFrame->font().bold());
    EXPECT_EQ(cmdOK->text(), LoadResString(2717));
    EXPECT_EQ(cmdOK->font(), form.font());
    EXPECT_EQ(cmdTwoFields->text(), LoadResString(2718));
    EXPECT_EQ(cmdTwoFields->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(cmdTwoFields->font().pointSize(), 12);
    EXPECT_EQ(txtName->toolTip(), QStringLiteral("2717"));
    EXPECT_EQ(chkTransfer->toolTip(), LoadResString(10708));
    EXPECT_EQ(chkTransfer->text(), QStringLiteral("design"));
    EXPECT_EQ(btnSave->toolTip(), LoadResString(1030));
    EXPECT_EQ(btnDash->toolTip(), QStringLiteral("-"));
    EXPECT_EQ(tbsMain->tabText(0), LoadResString(2000));
    EXPECT_EQ(tbsMain->tabToolTip(0), LoadResString(2001));
    EXPECT_EQ(tbsMain->tabText(1), QStringLiteral("keep"));
    EXPECT_EQ(tbsMain->tabToolTip(1), QStringLiteral("-"));
    EXPECT_EQ(lvwGames->headerItem()->text(0), LoadResString(2506));
    EXPECT_EQ(lvwGames->headerItem()->text(1), LoadResString(2507));
    // The failing control ends the localisation: later controls keep their design texts.
    EXPECT_EQ(lblAfter->text(), QStringLiteral("after"));
    // Log lines have the form "Vellacor_lib: LoadResStrings: <kind> (<name>): ".
    EXPECT_TRUE(logText().contains(QStringLiteral("Vellacor_lib: LoadResStrings: ProgressBar (barFail): ")));
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
}

// Each window lives in its own scope and is destroyed before the next is built.
TEST_F(LocalisationTest, LoadResStringsStopsAtAListHeaderWithoutTagAndAtAWindowTagThatIsNoNumber) {
    {
        QWidget form;
        // A list header whose columns have no numbers ends the walk, so lblLater keeps its design
        // text.
        auto* lvwEmpty = new QTreeWidget(&form);
        lvwEmpty->setObjectName(QStringLiteral("lvwEmpty"));
        lvwEmpty->setColumnCount(1);
        auto* lblLater = new QLabel(QStringLiteral("design"), &form);
        lblLater->setObjectName(QStringLiteral("lblLater"));
        lblLater->setProperty("Tag", QStringLiteral("2901"));
        Vellacor_lib::LoadResStrings(&form);
        EXPECT_EQ(lblLater->text(), QStringLiteral("design"));
        EXPECT_TRUE(
            logText().contains(QStringLiteral("Vellacor_lib: LoadResStrings: ListView (lvwEmpty): ")));
    }
    {
        QWidget form;
        form.setWindowTitle(QStringLiteral("design"));
        // A window Tag that is not a number fails at the window itself, before any control. The
        // log line has an empty kind and name, hence the double space and "()".
        form.setProperty("Tag", QStringLiteral("abc"));
        auto* lblLater = new QLabel(QStringLiteral("design"), &form);
        lblLater->setObjectName(QStringLiteral("lblLater"));
        lblLater->setProperty("Tag", QStringLiteral("2901"));
        Vellacor_lib::LoadResStrings(&form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("design"));
        EXPECT_EQ(lblLater->text(), QStringLiteral("design"));
        EXPECT_TRUE(logText().contains(QStringLiteral("Vellacor_lib: LoadResStrings:  (): ")));
    }
}

// These kinds are the names LoadResStrings writes into its log lines. Each object is parented to
// form and is freed with it.
TEST_F(LocalisationTest, ControlKindsOfTheToolkitsClasses) {
    QWidget form;
    const std::pair<QObject*, const char*> cases[] = {
        {new QLabel(&form), "Label"},         {new QPushButton(&form), "CommandButton"},
        {new QCheckBox(&form), "CheckBox"},   {new QLineEdit(&form), "TextBox"},
        {new QTabBar(&form), "TabStrip"},     {new QToolBar(&form), "Toolbar"},
        {new QTreeWidget(&form), "ListView"}, {new QProgressBar(&form), "ProgressBar"},
        {new QAction(&form), "Button"},       {new QMenu(&form), "Menu"},
    };
    for (const auto& [control, kind] : cases)
        EXPECT_EQ(Vellacor_lib::ControlKind(control), QString::fromUtf8(kind));
}
