// The closing check as a scorer meets it: each finding of the general data names the field by the text of
// the label beside its box and puts the focus into that box; every other check selects its page and puts
// the focus on the control the finding is about (a team's grid, its line-up button, the status or overtime
// box), which the scorer can see.
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/Seams.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "model/cTeam.h"
#include "ui/main/ControlFocus.h"
#include "ui/main/StatusFixture.h"
#include "ui/main/Validation.h"

#include <QLabel>
#include <QTabBar>
#include <functional>

namespace {

class NewcomerRoadValidationFieldsTest : public StatusTest {
public:
    // For the cases' spoilers.
    using StatusTest::form;

protected:
    // The widget of that name ("mskZeit(1)": the member with that Index).
    QWidget* control(const QString& name, int index = -1) const {
        for (QWidget* w : form->findChildren<QWidget*>(name))
            if (index < 0 || w->property("Index").toInt() == index)
                return w;
        return nullptr;
    }
    // The control has the focus: itself, or the table inside a grid.
    static bool holdsFocus(QWidget* w) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
    }
    // The header fields filled so that the general data pass (the game at status 5).
    void fillHeader() {
        cMatch& m = CurrentMatch();
        ASSERT_GT(OfficialList().Count(), 0);
        m.setSchiedsrichter(OfficialList().Item(1)->Nr);
        ScorerTypes(form->txtPunktrichter, QStringLiteral("Meier Urs"));
        ScorerTypes(form->txtTorrichter2, QStringLiteral("079 123 45 67"));
        ASSERT_EQ(m.PunktrichterName(), QStringLiteral("Meier Urs"));
        ASSERT_EQ(m.Torrichter2Name(), QStringLiteral("079 123 45 67"));
    }
    // The window's switches, as its own check run passes them.
    Validation::Switches switches() const {
        Validation::Switches sw;
        sw.timeEntryMode = 1;
        Vellacor_lib::SetGameEndTimes(sw.regularEnd, sw.overtimeEnd, sw.gameEnd);
        return sw;
    }
    bool present(const Validation::Message& msg) {
        return Validation::Present(
            msg, [this](int nTab) { form->SelectTab(nTab); },
            [this](const QString& name) { FocusControlNamed(form, name); });
    }
};

} // namespace

// Each field that the general check asks for: its box, the label beside it and the text the message names it
// by, and how a case leaves it empty. The scorer's telephone is kept in the second goal judge's field: its
// box is labelled as the message names it.
TEST_F(NewcomerRoadValidationFieldsTest, EachGeneralFindingNamesTheLabelOfTheFocusedBox) {
    const struct {
        const char* name;
        const char* box;
        int index;
        const char* label;
        int textId;
        int findingId;
        std::function<void(NewcomerRoadValidationFieldsTest*)> spoil;
    } cases[] = {
        {"official scorer", "txtPunktrichter", -1, "lblPunktrichter", 2513, 10616,
         [](auto* t) { ScorerTypes(t->form->txtPunktrichter, QString()); }},
        {"scorer's telephone", "txtTorrichter2", -1, "lblTorrichter2", 2616, 10616,
         [](auto* t) { ScorerTypes(t->form->txtTorrichter2, QStringLiteral("   ")); }},
        {"head referee", "cboSR", -1, "lblSR", 2511, 10617,
         [](auto*) { CurrentMatch().setSchiedsrichter(0); }},
        {"end time", "mskZeit", 1, nullptr, 10613, 0,
         [](auto*) {
             cMatch& m = CurrentMatch();
             m.setStatus(9);
             m.setZuschauer(1200);
             m.setEnde(m.Anfang());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(5);
        fillHeader();
        CurrentMatch().setAnfang(QDateTime(QDate(2025, 1, 11), QTime(19, 45)));
        CurrentMatch().setEnde(QDateTime(QDate(2025, 1, 11), QTime(22, 5)));
        form->mbVerifyData = true;
        form->SelectTab(2);
        c.spoil(this);
        MsgBoxService::clear();

        EXPECT_FALSE(form->CheckDatas(false));
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        const QString prompt = MsgBoxService::shown().first().prompt;
        QString line = QStringLiteral("- ") + LoadResString(c.textId);
        if (c.findingId != 0)
            line += QStringLiteral(" (") + LoadResString(c.findingId) + QLatin1Char(')');
        EXPECT_TRUE(prompt.contains(line + QStringLiteral("\r\n"))) << prompt.toStdString();
        EXPECT_EQ(form->tbsMatch->currentIndex(), 0) << "the general page";
        QWidget* box = control(QString::fromLatin1(c.box), c.index);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return holdsFocus(box); }, 5000));
        if (c.label) {
            const auto* label = form->findChild<QLabel*>(QString::fromLatin1(c.label));
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->text(), LoadResString(c.textId)) << "the message names the box by its label";
        }
    }
    // Filled in, the same box lets the sheet through the general check.
    load(5);
    fillHeader();
    EXPECT_FALSE(Validation::CheckGeneralData(CurrentMatch(), switches()).shows());
}

TEST_F(NewcomerRoadValidationFieldsTest, TheLabelOfTheTelephoneBoxInEveryLanguage) {
    openWindow();
    for (const char* locale : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"}) {
        SCOPED_TRACE(locale);
        LocaleEnv env(locale);
        const QString text = LoadResString(2616);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_NE(text, LoadResString(19206)) << "not the first goal judge's";
    }
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblTorrichter2"))->text(), LoadResString(2616));
}

// The other eight checks: the page they select and the control that takes the focus, for the team whose
// finding comes first (home unless only the guest has one).
TEST_F(NewcomerRoadValidationFieldsTest, EveryCheckFocusesAVisibleControlOfItsFinding) {
    using Check = Validation::Message (*)(cMatch&, const Validation::Switches&);
    const struct {
        const char* name;
        Check check;
        const char* control;
        int tab;
        bool transfer;
        bool plusMinus;
        std::function<void(cMatch&)> spoil;
    } cases[] = {
        {"line-up, home role empty", &Validation::CheckPlayers, "cmdHeimteam", 1, false, false,
         [](cMatch& m) { m.setHeimCaptain(0); }},
        {"goalies, home without a starter", &Validation::CheckGoalieSwitchs, "grdGoalieHeim", 4, false, false,
         [](cMatch& m) { m.HeimTorhueter()->RemoveAll(); }},
        {"penalties, guest without a foul", &Validation::CheckPenalties, "grdStrafenGast", 3, false, false,
         [](cMatch& m) {
             m.HeimStrafen()->RemoveAll();
             m.GastStrafen()->RemoveAll();
             m.GastStrafen()->Add(m.Nr(), 0, 0, 2, 1000, 1000, 1200, 0);
         }},
        {"goals, home scorer also assist", &Validation::CheckScorerAssistsAndPlusMinus, "grdToreHeim", 2,
         false, false,
         [](cMatch& m) {
             const qint32 player = HeimTeam().Spieler()->Item(1)->LizenzNr();
             m.HeimTore()->Add(m.Nr(), 1000, player, player, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
         }},
        {"shots on goal, guest row without player", &Validation::CheckSog, "grdSoGGast", 6, false, true,
         [](cMatch& m) {
             m.HeimSoG()->RemoveAll();
             m.GastSoG()->RemoveAll();
             m.GastSoG()->Add(m.Nr(), false, 0, 1, 0, 0, 0, 0, 1, 0);
         }},
        {"shoot-out, guest twice in a row", &Validation::CheckPenaltyShots, "grdPenaltyShotGast", 7, false,
         false,
         [](cMatch& m) {
             m.HeimPenaltyShots()->RemoveAll();
             m.GastPenaltyShots()->RemoveAll();
             const qint32 a = GastTeam().Spieler()->Item(1)->LizenzNr();
             const qint32 b = GastTeam().Spieler()->Item(2)->LizenzNr();
             m.GastPenaltyShots()->Add(m.Nr(), false, a, 0, false, 1);
             m.GastPenaltyShots()->Add(m.Nr(), false, b, 0, false, 2);
         }},
        {"status, a goal in the overtime", &Validation::CheckStatus, "cboStatus", 1, true, false,
         [](cMatch& m) {
             m.HeimTore()->Add(m.Nr(), 6130, 0, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
         }},
        {"overtimes, one played after a decided game", &Validation::CheckOvertimes, "cboOvertime", 1, true,
         false, [](cMatch& m) { m.setOvertimes(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(5, Periods(), {1000});
        cMatch& m = CurrentMatch();
        ASSERT_GT(HeimTeam().Spieler()->Count(), 0);
        ASSERT_GT(GastTeam().Spieler()->Count(), 1);
        c.spoil(m);
        Validation::Switches sw = switches();
        sw.transfer = c.transfer;
        sw.withPlusMinusAndSog = c.plusMinus;
        form->SelectTab(c.tab == 1 ? 2 : 1);
        MsgBoxService::clear();

        const Validation::Message msg = c.check(m, sw);
        ASSERT_TRUE(msg.shows());
        EXPECT_EQ(msg.focus, QString::fromLatin1(c.control));
        EXPECT_FALSE(present(msg));
        EXPECT_EQ(MsgBoxService::shown().size(), 1);
        EXPECT_EQ(form->tbsMatch->currentIndex(), c.tab - 1);
        QWidget* target = control(QString::fromLatin1(c.control));
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return holdsFocus(target); }, 5000));
    }
}
