// What the scorer can trust of the validation in the main window: closing a sheet whose penalty check breaks
// is refused with the message that names the check, and nothing is sent.
#include "core/ProgramState.h"
#include "events/cPenalty.h"
#include "events/cPenaltys.h"
#include "model/cMatch.h"
#include "ui/main/StatusFixture.h"
#include "ui/main/Validation.h"

#include <QTabBar>

namespace {

// Through the main window: closing a sheet whose penalty check breaks is refused and nothing is sent.
class ScoringTrustValidationWindowTest : public StatusTest {};

TEST_F(ScoringTrustValidationWindowTest, ASheetThatCouldNotBeCheckedIsNeitherClosedNorSent) {
    load(9, Periods(), {1000});
    setTransfer(true);
    form->mbVerifyData = true;
    CurrentMatch().HeimStrafen()->Add(CurrentMatch().Nr(), 0, 1, 2, 1000, 1000, 1200, -1);
    CurrentMatch().HeimStrafen()->Item(1)->setZeit(QStringLiteral("1x"));
    choose(stateName(12));
    ASSERT_EQ(MsgBoxService::shown().size(), 1) << MsgBoxService::shownPrompts().join("\n").toStdString();
    EXPECT_TRUE(MsgBoxService::shown()[0].prompt.startsWith(QStringLiteral("Konnte nicht geprüft werden: "
                                                                           "Strafen")))
        << MsgBoxService::shown()[0].prompt.toStdString();
    EXPECT_EQ(form->tbsMatch->currentIndex(), Validation::TabPenalties - 1);
    EXPECT_EQ(CurrentMatch().Status(), 9);
    EXPECT_EQ(storedStatus(), 9);
    EXPECT_TRUE(SendMatchDataCalls().isEmpty());
}

} // namespace
