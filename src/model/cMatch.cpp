/*
 * Holds one game, the current match, shared through CurrentMatch: the fields of its tbSpiel row,
 * plus home and guest lists of players, goals, penalties, goalies, shots, penalty shots and
 * protests, and one list of game times. Init reads the row with its joined type, rating, league
 * and class, then the team names, and then each list under the game's key. The MARKING setters
 * change a field through mark, which sets the change state only when the value differs; the list
 * setters swap in an empty list for a null one. Update recounts the goal totals and writes the row
 * by its change state inside one transaction. It then saves the lists, stopping after the first
 * failed statement, and commits; if that save is rolled back, the saved state and key are
 * restored. MatchKeep::WriteAndRollBack runs Update with the save checks skipped, lets the caller
 * read the written rows, and rolls everything back.
 */
#include "model/cMatch.h"

#include "core/BoxText.h"
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "events/cGameTimes.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cProtest.h"
#include "events/cSoGX.h"
#include "model/ChangeState.h"
#include "model/LazyGlobal.h"
#include "model/MatchKeep.h"
#include "model/RowReader.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/Vellacor_lib_text.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"

#include <QHash>
#include <QScopedValueRollback>
#include <QStringList>
#include <functional>
#include <optional>

namespace {

constexpr int ShortNameLength = 20;

// A team's name cut for a narrow box of the printouts, from the name as it prints: a line break or a control
// character stored in it takes no letter's place.
QString ShortName(const QString& stored, const QString& suffix) {
    return PrintedShortName(stored, ShortNameLength, suffix);
}

// Stores the new list, or a new empty one for none: the match's lists are never absent.
template <class T> void Replace(std::shared_ptr<T>& field, std::shared_ptr<T> value) {
    field = value ? std::move(value) : std::make_shared<T>();
}

// A new list of the kind, loaded with the arguments.
template <class T, class... Args> std::shared_ptr<T> Loaded(Args... args) {
    auto list = std::make_shared<T>();
    // Load receives copies of the arguments, in the pattern (true, key) for a home list, (false,
    // key) for a guest list, or the key alone.
    list->Load(args...);
    return list;
}

// Whether the list could not read its stored rows to the end (lists that cannot tell never fail).
template <class T> bool ListLoadFailed(const std::shared_ptr<T>& list) {
    // The requires-expression is decided at compile time, so a list type without LoadFailed
    // compiles to the false branch.
    if constexpr (requires { list->LoadFailed(); })
        return list->LoadFailed();
    else
        return false;
}

// The second remark without blanks around it and without CR LF pairs; a lone "|" (two empty side parts)
// is the empty text.
QString CleanRemark2(const QString& text) {
    QString s = Vellacor_lib::TrimBlanks(text);
    // Only the two-character pair is removed; a lone CR or LF stays in the text.
    s.remove(QStringLiteral("\r\n"));
    // The comparison is made after the pairs are removed, so "|" followed by a CR LF pair also
    // ends up empty.
    return s == QLatin1String("|") ? QString() : s;
}

// The number of goals of the list that are not revoked, before the end of the game and neither at the end of
// regulation nor at the end of the overtimes.
qint16 GoalsForShootout(const cGoals& goals, qint16 regularEnd, qint16 overtimeEnd, qint16 gameEnd) {
    qint16 n = 0;
    // Items are read by 1-based position, from 1 through Count(true).
    for (qint32 i = 1; i <= goals.Count(true); ++i) {
        const auto goal = goals.Item(i);
        const qint16 t = goal->Zeit();
        // With regularEnd 3600, overtimeEnd 4200 and gameEnd 4500, goals at 1200, 3600 and 4300
        // give 2: the goal at 3600 sits exactly on the regulation end and is not counted.
        if (goal->Aberkannt() == 0 && t < gameEnd && t != regularEnd && t != overtimeEnd)
            ++n;
    }
    return n;
}

// The forms in which the row's values enter the statements.
QString Number(qint64 n) {
    return QString::number(n);
}
QString Quoted(const QString& s) {
    // Every text column except the two remarks is written in this form: escaped by SQLStr, then
    // wrapped in single quotes.
    return QLatin1Char('\'') + Vellacor_lib::SQLStr(s) + QLatin1Char('\'');
}
QString Remark(const QString& s) {
    // The remarks also get pipe escaping on top of SQLStr; that routine takes the value as a
    // QVariant, which is read back afterwards.
    QVariant v = Vellacor_lib::SQLStr(s);
    Vellacor_lib::SQLEscapePipe(v);
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}
// A stored time with seconds keeps them: a game that was only loaded and left is written back as it was.
QString DateLiteral(const QDateTime& d) {
    // A time of 19:30:00 is written without seconds and 19:30:15 with them; an invalid date-time
    // never asks for seconds.
    return Vellacor_lib::sDateSQL(d, d.isValid() && d.time().second() != 0);
}

// Groups of the game row's columns that both statements write.
QStringList PeopleColumns() {
    // Both statements take their column order from these lists, and names and values come from the
    // same list, so they stay aligned.
    return {QStringLiteral("Anfang"),
            QStringLiteral("Ende"),
            QStringLiteral("Stadion"),
            QStringLiteral("Schiedsrichter"),
            QStringLiteral("SchiedsrichterName"),
            QStringLiteral("Schiedsrichter2"),
            QStringLiteral("Schiedsrichter2Name"),
            QStringLiteral("Zeitnehmer"),
            QStringLiteral("ZeitnehmerName"),
            QStringLiteral("Punktrichter"),
            QStringLiteral("PunktrichterName"),
            QStringLiteral("Linienrichter1"),
            QStringLiteral("Linienrichter1Name"),
            QStringLiteral("Linienrichter2"),
            QStringLiteral("Linienrichter2Name"),
            QStringLiteral("Torrichter1Name"),
            QStringLiteral("Torrichter2Name"),
            QStringLiteral("Heim"),
            QStringLiteral("HeimCaptain"),
            QStringLiteral("HeimAssistent1"),
            QStringLiteral("HeimAssistent2"),
            QStringLiteral("Gast"),
            QStringLiteral("GastCaptain"),
            QStringLiteral("GastAssistent1"),
            QStringLiteral("GastAssistent2"),
            QStringLiteral("Runde"),
            QStringLiteral("Status"),
            QStringLiteral("HeimKeyplayer"),
            QStringLiteral("GastKeyplayer"),
            QStringLiteral("HeimCoach"),
            QStringLiteral("GastCoach")};
}
QStringList ScoreColumns() {
    return {QStringLiteral("ToreHeim"),          QStringLiteral("ToreGast"),
            QStringLiteral("Overtimes"),         QStringLiteral("AnzahlOvertimes"),
            QStringLiteral("RegulaerePerioden"), QStringLiteral("MitUnentschieden")};
}
QStringList RemarkColumns() {
    return {QStringLiteral("Bemerkungen"), QStringLiteral("Bemerkungen2")};
}

// The columns of the change statement and of the new-row statement, in their order. The classification,
// the period lengths, the real-time flag and the team names are never written.
const QStringList& ChangeColumns() {
    // Built on the first call and kept in a static, so later statements reuse the same list.
    static const QStringList columns = [] {
        return QStringList{QStringLiteral("Zuschauer")} + PeopleColumns() + ScoreColumns() + RemarkColumns() +
               QStringList{QStringLiteral("VellacorVersion")};
    }();
    return columns;
}
const QStringList& NewRowColumns() {
    static const QStringList columns = [] {
        // Unlike the change statement, the new row also carries Nr and Leitzahl but leaves out
        // VellacorVersion.
        return QStringList{QStringLiteral("Nr"), QStringLiteral("Leitzahl"), QStringLiteral("Zuschauer")} +
               PeopleColumns() + RemarkColumns() + ScoreColumns();
    }();
    return columns;
}

// The save message of a save that wrote nothing.
void ShowSaveFailure() {
    MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
}

} // namespace

namespace MatchField {

qint32 Long(const QVariant& v, qint32 def) {
    return Vb::IsNull(v) ? def : Vb::CLng(v);
}

qint16 Int(const QVariant& v, qint16 def) {
    return Vb::IsNull(v) ? def : Vb::CInt(v);
}

quint8 Byte(const QVariant& v, quint8 def) {
    return Vb::IsNull(v) ? def : Vb::CByte(v);
}

// Null gives the default, but Empty reads as false. A real bool passes as it is, and any other
// value must be a number: 0 gives false, -1 or 1 gives true. Text that is not a number throws a
// type mismatch.
bool Bool(const QVariant& v, bool def) {
    if (Vb::IsNull(v))
        return def;
    if (Vb::IsEmpty(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const auto n = Vb::ToNumber(v);
    if (!n)
        throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
    return *n != 0;
}

QString Text(const QVariant& v, const QString& def) {
    return Vb::IsNull(v) ? def : Vb::CStr(v);
}

// Null gives the default, Empty gives the fixed date set in the code at midnight, and a QDateTime
// passes as it is. Anything else is read as text.
QDateTime Date(const QVariant& v, const QDateTime& def) {
    if (Vb::IsNull(v))
        return def;
    if (Vb::IsEmpty(v))
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString().trimmed();
    // The stored form "yyyy-MM-dd hh:mm:ss" (or the date alone) is read directly; anything else as ISO text.
    if (s.size() == 10 || (s.size() == 19 && s.at(10) == QLatin1Char(' '))) {
        // Digits are taken by position: year 0–3, month 5–6, day 8–9, hours 11–12, minutes 14–15,
        // seconds 17–18. The separators between them are not checked.
        const auto part = [&s](int from, int length) { return QStringView(s).mid(from, length).toInt(); };
        const QDate date(part(0, 4), part(5, 2), part(8, 2));
        const QTime time = s.size() == 10 ? QTime(0, 0) : QTime(part(11, 2), part(14, 2), part(17, 2));
        // An impossible part, such as month 13, skips the direct reading and leaves the text to
        // the ISO parse below.
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    const QDateTime d = QDateTime::fromString(s, Qt::ISODate);
    // Text that neither form can read throws a type mismatch rather than returning an invalid
    // date.
    if (!d.isValid())
        throw VbError(VbErr::TypeMismatch, VbErrorText(VbErr::TypeMismatch));
    return d;
}

} // namespace MatchField

cMatch& CurrentMatch() {
    // Returns the one match held by LazyGlobal; ResetCurrentMatch resets that holder, so the next
    // call returns a match built anew.
    return LazyGlobal<cMatch>::get();
}

void ResetCurrentMatch() {
    LazyGlobal<cMatch>::reset();
}

// Every list starts out empty rather than null, and Init, Reset and the save code dereference them
// without checks.
cMatch::cMatch()
    : mGastTorhueter(std::make_shared<cGoalies>()), mHeimTorhueter(std::make_shared<cGoalies>()),
      mGastStrafen(std::make_shared<cPenaltys>()), mHeimStrafen(std::make_shared<cPenaltys>()),
      mHeimSoG(std::make_shared<cSoGX>()), mGastSoG(std::make_shared<cSoGX>()),
      mHeimPenaltyShots(std::make_shared<cPenaltyShots>()),
      mGastPenaltyShots(std::make_shared<cPenaltyShots>()), mGastTore(std::make_shared<cGoals>()),
      mHeimTore(std::make_shared<cGoals>()), mGastSpieler(std::make_shared<cPlayers>()),
      mHeimSpieler(std::make_shared<cPlayers>()), mHeimProtest(std::make_shared<cProtest>()),
      mGastProtest(std::make_shared<cProtest>()), mSpielzeiten(std::make_shared<cGameTimes>()) {
    // Today without time; these writes mark the new match as changed, so the first save writes its row.
    const QDateTime today(Now().date(), QTime(0, 0));
    setAnfang(today);
    setEnde(today);
    // Three regular periods is also the value Init falls back to when the stored row has none.
    setRegulaerePerioden(3);
}

cMatch::~cMatch() = default;

template <class T> void cMatch::mark(T& field, const T& value) {
    // An equal value leaves both the field and the change state untouched.
    if (field == value)
        return;
    field = value;
    setChanged(csChanged);
}

quint8 cMatch::Changed() const {
    return VisibleChangeState(mChanged);
}

void cMatch::setChanged(quint8 n) {
    mChanged = GuardedChangeState(mChanged, n);
}

QString cMatch::GastKurzname() const {
    return ShortName(mGastName, QStringLiteral("..."));
}

QString cMatch::HeimKurzname() const {
    return ShortName(mHeimName, QStringLiteral(".."));
}

// MARKING setters go through mark and so can set the change state. OBJECT setters go through
// Replace and never mark the match, so loading or swapping a list does not by itself make the row
// dirty.
#define MARKING(Type, Name)                                                                                  \
    void cMatch::set##Name(Type v) {                                                                         \
        mark(m##Name, v);                                                                                    \
    }
#define OBJECT(Type, Name)                                                                                   \
    void cMatch::set##Name(std::shared_ptr<Type> o) {                                                        \
        Replace(m##Name, std::move(o));                                                                      \
    }

MARKING(qint16, AnzahlOvertimes)
MARKING(qint16, RegulaerePerioden)
MARKING(bool, MitUnentschieden)
MARKING(qint16, MatchHeimTore)
MARKING(qint16, MatchGastTore)
MARKING(qint32, GastKeyplayer)
MARKING(qint32, HeimKeyplayer)
MARKING(quint8, Status)
MARKING(const QString&, Torrichter2Name)
MARKING(const QString&, Torrichter1Name)
MARKING(qint32, HeimCoach)
MARKING(qint32, GastCoach)
MARKING(const QString&, Stadion)
MARKING(qint32, GastAssistent2)
MARKING(qint32, GastAssistent1)
MARKING(qint32, HeimAssistent2)
MARKING(qint32, HeimAssistent1)
MARKING(qint32, GastCaptain)
MARKING(qint32, HeimCaptain)
MARKING(const QString&, GastName)
MARKING(const QString&, HeimName)
MARKING(quint8, Runde)
MARKING(qint32, Gast)
MARKING(qint32, Heim)
MARKING(qint32, Punktrichter)
MARKING(qint32, Zeitnehmer)
MARKING(qint32, Schiedsrichter)
MARKING(qint32, Schiedsrichter2)
MARKING(qint32, Linienrichter1)
MARKING(qint32, Linienrichter2)
MARKING(qint32, Zuschauer)
MARKING(const QDateTime&, Ende)
MARKING(const QDateTime&, Anfang)
MARKING(const QString&, PunktrichterName)
MARKING(const QString&, Bemerkungen)
MARKING(const QString&, Bemerkungen2)
MARKING(const QString&, ZeitnehmerName)
MARKING(qint16, Saison)
MARKING(const QString&, SchiedsrichterName)
MARKING(const QString&, Schiedsrichter2Name)
MARKING(const QString&, Linienrichter1Name)
MARKING(const QString&, Linienrichter2Name)
MARKING(qint16, Overtimes)
MARKING(const QString&, VellacorVersion)
MARKING(bool, MitRealzeitErfassung)

OBJECT(cGoalies, GastTorhueter)
OBJECT(cGoalies, HeimTorhueter)
OBJECT(cPenaltys, GastStrafen)
OBJECT(cPenaltys, HeimStrafen)
OBJECT(cSoGX, HeimSoG)
OBJECT(cSoGX, GastSoG)
OBJECT(cPenaltyShots, HeimPenaltyShots)
OBJECT(cPenaltyShots, GastPenaltyShots)
OBJECT(cGoals, GastTore)
OBJECT(cGoals, HeimTore)
OBJECT(cPlayers, GastSpieler)
OBJECT(cPlayers, HeimSpieler)
OBJECT(cProtest, HeimProtest)
OBJECT(cProtest, GastProtest)
OBJECT(cGameTimes, Spielzeiten)

#undef MARKING
#undef OBJECT

// ---- loading ----

void cMatch::Init(qint32 lKey) {
    using namespace MatchField;
    // A key below 1 returns at once, leaving the match as it is and not counting as a failed load.
    if (lKey < 1)
        return;
    // This is set before any reading and cleared only at the very end. Any early return or
    // exception therefore leaves LoadFailed true, and Update then refuses to save.
    mInitFailed = true;
    if (!Vellacor_lib::DatabaseUsable()) {
        // Said once, instead of one failure for every list of the game.
        Vellacor_lib::ReportNoDatabase(QStringLiteral("cMatch: Init"), 19018);
        return;
    }
    try {
        const QString& s = LanguageSuffix;
        // The game with its type and rating, its league and the league's class, each where there is one.
        // The joins go outward from the game: written as right joins of the type and rating onto the game,
        // SQLite would read and set aside every game before it picked the one asked for.
        const QString sql =
            QStringLiteral("SELECT tbSpiel.*, tbSpielwertung.Name") + s +
            QStringLiteral(" AS WertungName, tbSpieltyp.Nr As SpieltypNr, tbSpieltyp.Name") + s +
            QStringLiteral(" AS TypName, IIF(ISNULL(tbLiga.KlasseNr),0,tbLiga.KlasseNr) AS KlasseNr, "
                           "tbKlasse.KategorieNr FROM (((tbSpiel LEFT JOIN tbSpieltyp ON tbSpieltyp.Nr = "
                           "tbSpiel.Typ) LEFT JOIN tbSpielwertung ON tbSpielwertung.Nr = tbSpiel.Wertung) "
                           "LEFT JOIN tbLiga ON tbSpiel.Liga = tbLiga.Nr) LEFT JOIN tbKlasse ON "
                           "tbLiga.KlasseNr = tbKlasse.Nr WHERE tbSpiel.Nr = ") +
            QString::number(lKey) + QLatin1Char(';');
        {
            const ScopedRecordset rs(sql);
            // A negative handle means the query could not be opened; an empty result means no game
            // has that key. Both throw before any field is set.
            if (rs.h < 0)
                throw VbError(VbErr::InvalidProcedureCall,
                              QStringLiteral("The game's row could not be read."), QStringLiteral("cMatch"));
            if (rs.Eof())
                throw VbError(3021, QStringLiteral("No current record."), QStringLiteral("cDB"));
            const auto f = [&rs](const char* column) { return rs.GetField(QLatin1String(column)); };
            // A Null reads as the column's default; the dates default to those of a new match.
            const QDateTime today(Now().date(), QTime(0, 0));
            // The row found is the one of the key asked for.
            const QVariant nr = f("Nr");
            setNr(Vb::IsEmpty(nr) ? lKey : Long(nr));
            setRegion(Int(f("Region")));
            setLeitzahl(Text(f("Leitzahl")));
            setZuschauer(Long(f("Zuschauer")));
            setAnfang(Date(f("Anfang"), today));
            setEnde(Date(f("Ende"), today));
            setStadion(Text(f("Stadion")));
            setSchiedsrichter(Long(f("Schiedsrichter")));
            setSchiedsrichter2(Long(f("Schiedsrichter2")));
            setZeitnehmer(Long(f("Zeitnehmer")));
            setZeitnehmerName(Text(f("ZeitnehmerName")));
            setPunktrichter(Long(f("Punktrichter")));
            setPunktrichterName(Text(f("PunktrichterName")));
            setLinienrichter1(Long(f("Linienrichter1")));
            setLinienrichter2(Long(f("Linienrichter2")));
            setTorrichter1Name(Text(f("Torrichter1Name")));
            setTorrichter2Name(Text(f("Torrichter2Name")));
            setHeim(Long(f("Heim")));
            setHeimCaptain(Long(f("HeimCaptain")));
            setHeimAssistent1(Long(f("HeimAssistent1")));
            setHeimAssistent2(Long(f("HeimAssistent2")));
            setGast(Long(f("Gast")));
            setGastCaptain(Long(f("GastCaptain")));
            setGastAssistent1(Long(f("GastAssistent1")));
            setGastAssistent2(Long(f("GastAssistent2")));
            setRunde(Byte(f("Runde")));
            setStatus(Byte(f("Status")));
            setWertung(Text(f("WertungName")));
            setWertungNr(Int(f("Wertung")));
            setTyp(Text(f("TypName")));
            setTypNr(Int(f("SpieltypNr")));
            setHeimKeyplayer(Long(f("HeimKeyplayer")));
            setGastKeyplayer(Long(f("GastKeyplayer")));
            setHeimCoach(Long(f("HeimCoach")));
            setGastCoach(Long(f("GastCoach")));
            setBemerkungen(Text(f("Bemerkungen")));
            setBemerkungen2(Text(f("Bemerkungen2")));
            setSaison(Int(f("Saison")));
            setMatchHeimTore(Int(f("ToreHeim")));
            setMatchGastTore(Int(f("ToreGast")));
            setSchiedsrichterName(Text(f("SchiedsrichterName")));
            setSchiedsrichter2Name(Text(f("Schiedsrichter2Name")));
            setLinienrichter1Name(Text(f("Linienrichter1Name")));
            setLinienrichter2Name(Text(f("Linienrichter2Name")));
            setKlasse(Int(f("KlasseNr")));
            setKategorie(Int(f("KategorieNr")));
            // A Null period length reads as the default passed here rather than as 0, which also
            // affects the period check further down.
            setDauerDrittel(Int(f("DauerDrittel"), 2000));
            setDauerOvertime(Int(f("DauerOvertime")));
            setDauerOvertime2(Int(f("DauerOvertime2")));
            setGruppe(Int(f("Gruppe")));
            setLiga(Int(f("Liga")));
            const QVariant version = f("VellacorVersion");
            // An Empty version becomes "-1"; any other value, including Null, goes through Text.
            setVellacorVersion(Vb::IsEmpty(version) ? QStringLiteral("-1") : Text(version));
            setMitRealzeitErfassung(Bool(f("MitRealzeitErfassung")));
            // A game decided in overtime or by a shoot-out has played at least one overtime.
            const qint16 abschluss = Int(f("Abschluss"));
            const qint16 overtimes = Int(f("Overtimes"));
            // Abschluss 2 or 4 with Overtimes 0 stores 1. Abschluss 2 with Overtimes 2 keeps 2,
            // and any other Abschluss keeps the stored count.
            setOvertimes((abschluss == 2 || abschluss == 4) && overtimes == 0 ? 1 : overtimes);
            setAnzahlOvertimes(Int(f("AnzahlOvertimes")));
            // A game that has an overtime length but an overtime count of 0 is given one overtime.
            if (mAnzahlOvertimes == 0 && mDauerOvertime > 0)
                setAnzahlOvertimes(1);
            setRegulaerePerioden(Int(f("RegulaerePerioden"), 3));
            // A Null count reads as 3. A stored 0 with a period length above zero also becomes 3,
            // and since a Null length reads as 2000, only a stored length of 0 or less keeps 0
            // periods.
            if (mRegulaerePerioden == 0 && mDauerDrittel > 0)
                setRegulaerePerioden(3);
            setMitUnentschieden(Bool(f("MitUnentschieden")));
            // Cleaned in the same way as Update does before writing, so the stored remark and the
            // one in memory match.
            setBemerkungen2(CleanRemark2(mBemerkungen2));
        }

        // Team names: a team without its row ends the load.
        const auto teamName = [](qint32 team) {
            const ScopedRecordset rs(QStringLiteral("SELECT * FROM tbTeam WHERE Nr = ") +
                                     QString::number(team) + QLatin1Char(';'));
            // When a team's query cannot be opened, no name is returned and the match keeps the
            // name it had.
            return rs.h < 0 ? std::optional<QString>() : Text(rs.GetField(QStringLiteral("Name")));
        };
        if (const auto name = teamName(mHeim))
            setHeimName(*name);
        if (const auto name = teamName(mGast))
            setGastName(*name);

        // Both sides of the match: line-up and absent players.
        const auto side = [this](cTeam& team, qint32 nr) {
            // The team is initialised first because its Club() is passed to the players' load on
            // the next line.
            team.InitTeam(nr);
            auto players = std::make_shared<cPlayers>();
            players->LoadTeam(cPlayers::LoadMatchSide, nr, team.Club(), this);
            return players;
        };
        setHeimSpieler(side(HeimTeam(), mHeim));
        setGastSpieler(side(GastTeam(), mGast));

        // Every list is loaded by the key taken from the row, which is lKey unless the row's Nr
        // holds another value.
        const qint32 key = mNr;
        setHeimTore(Loaded<cGoals>(true, key));
        setGastTore(Loaded<cGoals>(false, key));
        setHeimStrafen(Loaded<cPenaltys>(true, key));
        setGastStrafen(Loaded<cPenaltys>(false, key));
        setHeimSoG(Loaded<cSoGX>(true, key));
        setGastSoG(Loaded<cSoGX>(false, key));
        setHeimPenaltyShots(Loaded<cPenaltyShots>(true, key));
        setGastPenaltyShots(Loaded<cPenaltyShots>(false, key));
        setHeimTorhueter(Loaded<cGoalies>(true, key));
        setGastTorhueter(Loaded<cGoalies>(false, key));
        // Protests are loaded by the game key and the team number rather than by a home/guest
        // flag.
        setHeimProtest(Loaded<cProtest>(key, mHeim));
        setGastProtest(Loaded<cProtest>(key, mGast));
        setSpielzeiten(Loaded<cGameTimes>(key));
        mInitFailed = false;
    } catch (const std::exception& e) {
        // The failure is only logged. mInitFailed stays true, and any lists already replaced keep
        // what they loaded.
        LogWrite(QStringLiteral("cMatch: Init"), e);
    }
}

bool cMatch::LoadFailed() const {
    // Update checks this before saving. A game that Init did not finish, or any list that could
    // not read its rows, counts as failed.
    return mInitFailed || ListLoadFailed(mHeimSpieler) || ListLoadFailed(mGastSpieler) ||
           ListLoadFailed(mHeimTore) || ListLoadFailed(mGastTore) || ListLoadFailed(mHeimStrafen) ||
           ListLoadFailed(mGastStrafen) || ListLoadFailed(mHeimTorhueter) || ListLoadFailed(mGastTorhueter) ||
           ListLoadFailed(mHeimSoG) || ListLoadFailed(mGastSoG) || ListLoadFailed(mHeimPenaltyShots) ||
           ListLoadFailed(mGastPenaltyShots) || ListLoadFailed(mHeimProtest) ||
           ListLoadFailed(mGastProtest) || ListLoadFailed(mSpielzeiten);
}

void cMatch::ReloadPen() {
    // Each Reload method replaces both sides of one list kind with the stored rows under the
    // current key, dropping unsaved edits in those lists.
    setHeimStrafen(Loaded<cPenaltys>(true, mNr));
    setGastStrafen(Loaded<cPenaltys>(false, mNr));
}

void cMatch::ReloadGoals() {
    setHeimTore(Loaded<cGoals>(true, mNr));
    setGastTore(Loaded<cGoals>(false, mNr));
}

void cMatch::ReloadGoalies() {
    setHeimTorhueter(Loaded<cGoalies>(true, mNr));
    setGastTorhueter(Loaded<cGoalies>(false, mNr));
}

void cMatch::ReloadSOG() {
    setHeimSoG(Loaded<cSoGX>(true, mNr));
    setGastSoG(Loaded<cSoGX>(false, mNr));
}

bool cMatch::IsGameForShootout() const {
    qint16 regularEnd = 0;
    qint16 overtimeEnd = 0;
    qint16 gameEnd = 0;
    // SetGameEndTimes fills the three limits through its reference parameters before either side
    // is counted.
    Vellacor_lib::SetGameEndTimes(regularEnd, overtimeEnd, gameEnd);
    const qint16 home = GoalsForShootout(*mHeimTore, regularEnd, overtimeEnd, gameEnd);
    const qint16 guest = GoalsForShootout(*mGastTore, regularEnd, overtimeEnd, gameEnd);
    // A shoot-out is due only at status 9 or above with equal counted goals: 3 to 3 at status 9
    // gives true, while 3 to 2, or 3 to 3 at status 8, gives false.
    return mStatus >= 9 && home == guest;
}

void cMatch::Reset() {
    // Empties the players, goalies, goals, penalties and shots, and zeroes the leaders, goal
    // totals and overtimes. Penalty shots, protests, game times and the other row fields are kept.
    mHeimSpieler->RemoveAll();
    mGastSpieler->RemoveAll();
    mHeimTorhueter->RemoveAll();
    mGastTorhueter->RemoveAll();
    for (auto setter : {&cMatch::setHeimAssistent1, &cMatch::setHeimAssistent2, &cMatch::setHeimCaptain,
                        &cMatch::setHeimCoach, &cMatch::setHeimKeyplayer, &cMatch::setGastAssistent1,
                        &cMatch::setGastAssistent2, &cMatch::setGastCaptain, &cMatch::setGastCoach,
                        &cMatch::setGastKeyplayer})
        (this->*setter)(0);
    mHeimTore->RemoveAll();
    mGastTore->RemoveAll();
    mHeimStrafen->RemoveAll();
    mGastStrafen->RemoveAll();
    mHeimSoG->RemoveAll();
    mGastSoG->RemoveAll();
    setMatchHeimTore(0);
    setMatchGastTore(0);
    setOvertimes(0);
}

bool cMatch::HasActionTime(qint32 nTime, qint32 nType) const {
    // Time 0 never counts. Type 0 checks goals, penalties and goalies; 3, 4 and 5 check only
    // goals, penalties or goalies; any other type finds nothing.
    if (nTime == 0)
        return false;
    const bool any = nType == 0;
    if ((any || nType == 3) && (mHeimTore->HasTime(nTime) || mGastTore->HasTime(nTime)))
        return true;
    if ((any || nType == 4) && (mHeimStrafen->HasTime(nTime) || mGastStrafen->HasTime(nTime)))
        return true;
    return (any || nType == 5) && (mHeimTorhueter->HasTime(nTime) || mGastTorhueter->HasTime(nTime));
}

// ---- saving ----

QString cMatch::ChangeStatement() const {
    const QHash<QString, QString> values = RowValues();
    QStringList assignments;
    for (const QString& column : ChangeColumns())
        assignments << column + QStringLiteral(" = ") + values.value(column);
    // The WHERE clause uses the current mNr, so the row must already have its key when a change is
    // written.
    return QStringLiteral("UPDATE tbSpiel SET ") + assignments.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE Nr  = ") + Number(mNr) + QLatin1Char(';');
}

QString cMatch::NewRowStatement(qint32 newKey) const {
    QHash<QString, QString> values = RowValues();
    // The new key is stored as Nr; every other value is the same one the change statement would
    // write.
    values.insert(QStringLiteral("Nr"), Number(newKey));
    QStringList row;
    for (const QString& column : NewRowColumns())
        row << values.value(column);
    return QStringLiteral("INSERT INTO tbSpiel (") + NewRowColumns().join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + row.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QHash<QString, QString> cMatch::RowValues() const {
    // The coaches are whole numbers like every other key, and the program version is a quoted text like
    // every other text.
    return {
        {QStringLiteral("Leitzahl"), Quoted(mLeitzahl)},
        {QStringLiteral("Zuschauer"), Number(mZuschauer)},
        {QStringLiteral("Anfang"), DateLiteral(mAnfang)},
        {QStringLiteral("Ende"), DateLiteral(mEnde)},
        {QStringLiteral("Stadion"), Quoted(mStadion)},
        {QStringLiteral("Schiedsrichter"), Number(mSchiedsrichter)},
        {QStringLiteral("SchiedsrichterName"), Quoted(mSchiedsrichterName)},
        {QStringLiteral("Schiedsrichter2"), Number(mSchiedsrichter2)},
        {QStringLiteral("Schiedsrichter2Name"), Quoted(mSchiedsrichter2Name)},
        {QStringLiteral("Zeitnehmer"), Number(mZeitnehmer)},
        {QStringLiteral("ZeitnehmerName"), Quoted(mZeitnehmerName)},
        {QStringLiteral("Punktrichter"), Number(mPunktrichter)},
        {QStringLiteral("PunktrichterName"), Quoted(mPunktrichterName)},
        {QStringLiteral("Linienrichter1"), Number(mLinienrichter1)},
        {QStringLiteral("Linienrichter1Name"), Quoted(mLinienrichter1Name)},
        {QStringLiteral("Linienrichter2"), Number(mLinienrichter2)},
        {QStringLiteral("Linienrichter2Name"), Quoted(mLinienrichter2Name)},
        {QStringLiteral("Torrichter1Name"), Quoted(mTorrichter1Name)},
        {QStringLiteral("Torrichter2Name"), Quoted(mTorrichter2Name)},
        {QStringLiteral("Heim"), Number(mHeim)},
        {QStringLiteral("HeimCaptain"), Number(mHeimCaptain)},
        {QStringLiteral("HeimAssistent1"), Number(mHeimAssistent1)},
        {QStringLiteral("HeimAssistent2"), Number(mHeimAssistent2)},
        {QStringLiteral("Gast"), Number(mGast)},
        {QStringLiteral("GastCaptain"), Number(mGastCaptain)},
        {QStringLiteral("GastAssistent1"), Number(mGastAssistent1)},
        {QStringLiteral("GastAssistent2"), Number(mGastAssistent2)},
        {QStringLiteral("Runde"), Number(mRunde)},
        {QStringLiteral("Status"), Number(mStatus)},
        {QStringLiteral("HeimKeyplayer"), Number(mHeimKeyplayer)},
        {QStringLiteral("GastKeyplayer"), Number(mGastKeyplayer)},
        {QStringLiteral("HeimCoach"), Number(mHeimCoach)},
        {QStringLiteral("GastCoach"), Number(mGastCoach)},
        {QStringLiteral("ToreHeim"), Number(mMatchHeimTore)},
        {QStringLiteral("ToreGast"), Number(mMatchGastTore)},
        {QStringLiteral("Overtimes"), Number(mOvertimes)},
        {QStringLiteral("AnzahlOvertimes"), Number(mAnzahlOvertimes)},
        {QStringLiteral("RegulaerePerioden"), Number(mRegulaerePerioden)},
        {QStringLiteral("MitUnentschieden"), Vellacor_lib::SQLBool(mMitUnentschieden)},
        {QStringLiteral("Bemerkungen"), Remark(mBemerkungen)},
        {QStringLiteral("Bemerkungen2"), Remark(mBemerkungen2)},
        {QStringLiteral("VellacorVersion"), Quoted(mVellacorVersion)},
    };
}

bool cMatch::WriteRow() {
    // Writes only the game row, as its change state asks: a new match inserts, a changed one
    // updates, and a deleted one removes the row. Any other state writes nothing and reports
    // success.
    switch (Changed()) {
    case csNew: {
        // Only a filled new match gets here. An empty table has no greatest key: the first game gets 1.
        const QVariant next = RowReader::FirstValue(QStringLiteral("SELECT MAX(Nr)+1 AS NewNr FROM tbSpiel"),
                                                    QStringLiteral("NewNr"));
        // MAX(Nr)+1 is Null on an empty table, so Long falls back to 1; stored keys up to 41 give
        // 42.
        const qint32 newKey = MatchField::Long(next, 1);
        if (!DB().ExeSQL(NewRowStatement(newKey)))
            return false;
        // The key is taken only after the insert succeeded, and SaveLists then writes the lists
        // under it.
        setNr(newKey);
        break;
    }
    case csChanged:
        if (!DB().ExeSQL(ChangeStatement()))
            return false;
        break;
    case csDelete:
        if (!DB().ExeSQL(QStringLiteral("DELETE FROM tbSpiel WHERE Nr = ") + Number(mNr)))
            return false;
        break;
    default:
        // An unchanged match returns here, before the state is reset, since there was nothing to
        // write.
        return true;
    }
    // The state is reset only after a successful statement. Update's rollback callback puts it
    // back if the transaction is undone.
    setChanged(csUnchanged);
    return true;
}

void cMatch::SaveLists() {
    // The lambdas capture this copy by reference, so every list is saved under the key WriteRow
    // has just settled.
    const qint32 key = mNr;
    const std::function<void()> saves[] = {
        [&] { mHeimSpieler->Save(true, key); },
        [&] { mGastSpieler->Save(false, key); },
        [&] { mHeimTore->Save(true, key); },
        [&] { mGastTore->Save(false, key); },
        [&] { mHeimStrafen->Save(true, key); },
        [&] { mGastStrafen->Save(false, key); },
        [&] { mHeimTorhueter->Save(true, key); },
        [&] { mGastTorhueter->Save(false, key); },
        [&] { mHeimSoG->Save(true, key); },
        [&] { mGastSoG->Save(false, key); },
        [&] { mHeimPenaltyShots->Save(true, key); },
        [&] { mGastPenaltyShots->Save(false, key); },
        [&] { mHeimProtest->Save(); },
        [&] { mGastProtest->Save(); },
        [&] { mSpielzeiten->Save(key); },
    };
    // Once a statement has failed the whole save is rolled back: the later lists need not be written.
    for (const auto& save : saves) {
        save();
        if (DB().TransactionFailed())
            return;
    }
}

namespace {
// Set while MatchKeep::WriteAndRollBack has Update write a match that it may not save (a locked game, or
// one whose load did not complete): everything written is rolled back.
bool g_keeping = false;
} // namespace

bool MatchKeep::WriteAndRollBack(cMatch& match, const std::function<void()>& read) {
    try {
        cDBTransaction tx;
        // Without a transaction nothing would be rolled back, so nothing is written and the caller
        // gets false.
        if (!DB().InTransaction())
            return false;
        {
            // The rollback guard restores g_keeping when the block ends, so later saves do their
            // usual checks again.
            const QScopedValueRollback<bool> keeping(g_keeping, true);
            // Update's result alone is not enough: a statement that failed within the transaction
            // also returns false, and read is then never called.
            if (!match.Update() || DB().TransactionFailed())
                return false;
        }
        read();
        // The transaction is rolled back as it ends here, and the match's change marks with it.
        return true;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("MatchKeep: WriteAndRollBack"), e);
    }
    return false;
}

bool cMatch::Update() {
    // A new match reports success here without writing anything.
    if (GetChangedFlag() == csNew)
        return true;
    // A save inside a running save: the outer one writes the match.
    if (mSaving)
        return true;
    // Under g_keeping the permission and load checks are skipped, since everything written will be
    // rolled back.
    if (!g_keeping && !Vellacor_lib::CanSaveMatch(0))
        return false;
    if (LoadFailed() && !g_keeping) {
        LogWrite(
            QStringLiteral("cMatch: Update"),
            VbError(VbErr::InvalidProcedureCall,
                    QStringLiteral("Game %1 was not loaded completely; it is not saved over the stored rows.")
                        .arg(mNr),
                    QStringLiteral("cMatch")));
        ShowSaveFailure();
        return false;
    }
    // mSaving stays set until Update returns, so a nested Update returns at once.
    const QScopedValueRollback<bool> saving(mSaving, true);
    try {
        // Status 15 and 16 keep the stored totals; every other status recounts both totals from
        // the goal lists before the row is written.
        if (mStatus != 15 && mStatus != 16) {
            setMatchHeimTore(mHeimTore->Count(false));
            setMatchGastTore(mGastTore->Count(false));
        }
        setBemerkungen2(CleanRemark2(mBemerkungen2));

        cDBTransaction tx;
        if (!DB().InTransaction())
            throw VbError(VbErr::InvalidProcedureCall, QStringLiteral("No transaction could be started."),
                          QStringLiteral("cMatch"));
        // The state and key are captured before WriteRow resets the state and may give the match a
        // new key, so a rollback can restore both.
        const quint8 state = mChanged;
        const qint32 nr = mNr;
        if (!WriteRow()) {
            ShowSaveFailure();
            return false;
        }
        // Should the save be rolled back, the row is written again next time, under the same state.
        DB().OnRollback(mLife, [this, state, nr] {
            mChanged = state;
            mNr = nr;
        });
        // SaveLists returns nothing itself; a failed statement in it is left to show in the result
        // of the commit below.
        SaveLists();
        if (!tx.Commit())
            throw VbError(
                VbErr::InvalidProcedureCall,
                QStringLiteral("A statement failed; game %1 was not saved, nothing was written.").arg(nr),
                QStringLiteral("cMatch"));
        return true;
    } catch (const std::exception& e) {
        // On an exception, tx leaves the try block without committing, and the failure is logged
        // and shown.
        LogWrite(QStringLiteral("cMatch: Update"), e);
        ShowSaveFailure();
    }
    return false;
}
