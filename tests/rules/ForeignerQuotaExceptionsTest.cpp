// The foreigner quota of a club in a class: the club's own exception, else the class's quota.
#include "model/CodeTables.h"
#include "rules/LicenceFixture.h"
#include "rules/cForeignerContingents.h"

namespace {

class ForeignerQuotaExceptionsTest : public LicenceFixture {
protected:
    void SetUp() override {
        LicenceFixture::SetUp();
        // Class quotas that the cases fall back to: 4 in class 10, 2 in class 20 and 0 in class
        // 30.
        klasse(10, 10, 4);
        klasse(20, 10, 2);
        klasse(30, 30, 0);
    }
};

} // namespace

TEST_F(ForeignerQuotaExceptionsTest, TheClubsExceptionElseTheClassQuota) {
    // Club 11 has two exceptions in class 20; the lookup returns the one with the lower number
    // (5), not the later one (7).
    quotaException(1, 20, 11, 5);
    quotaException(2, 20, 11, 7);
    quotaException(3, 10, 12, 99);
    const struct {
        const char* label;
        qint32 klasse, club;
        qint16 quota;
    } cases[] = {
        {"two exceptions: the first wins", 20, 11, 5}, {"no exception for the club", 20, 12, 2},
        {"an exception in another class", 10, 11, 4},  {"no limit", 10, 12, 99},
        {"a class without quota", 30, 11, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ForeignerContingents().GetContingent(c.klasse, c.club), c.quota) << c.label;
    // Both class-20 exceptions of club 11 stay in the list, so all three rows count.
    EXPECT_EQ(ForeignerContingents().Count(), 3);
    // Items are 1-based and in row order, so Item(3) is the class-10 row of club 12.
    EXPECT_EQ(ForeignerContingents().Item(3)->Club, 12);
    EXPECT_EQ(ForeignerContingents().Item(3)->Klasse, 10);
    EXPECT_TRUE(logLines().isEmpty());

    // A class that is not in tbKlasse: 0 and the log line.
    EXPECT_EQ(ForeignerContingents().GetContingent(999, 11), 0);
    // ASSERT rather than EXPECT, so that constFirst is never called on an empty list.
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().constFirst().startsWith(QStringLiteral("cForeignerContingents: GetContingent")));
}

TEST_F(ForeignerQuotaExceptionsTest, WithoutTheTableEveryAnswerIsTheClassQuota) {
    // With the table gone, the list is empty, every lookup gives the class quota, and nothing is
    // logged.
    dropTable(QStringLiteral("tbAuslandKontingentAusnahme"));
    EXPECT_EQ(ForeignerContingents().Count(), 0);
    EXPECT_EQ(ForeignerContingents().GetContingent(20, 11), 2);
    EXPECT_EQ(ForeignerContingents().GetContingent(10, 12), 4);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ForeignerQuotaExceptionsTest, ARowThatDoesNotConvertEndsTheLoading) {
    quotaException(1, 20, 11, 5);
    quotaException(2, 10, 12, 3);
    quotaException(3, 30, 13, 1);
    // Row 2 no longer converts, so loading stops there: only row 1 is kept, row 3 is never read,
    // and one line is logged.
    exec(QStringLiteral("UPDATE tbAuslandKontingentAusnahme SET Kontingent = NULL WHERE Nr = 2"));
    EXPECT_EQ(ForeignerContingents().Count(), 1);
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(
        logLines().constFirst().startsWith(QStringLiteral("cForeignerContingents: Class_Initialize")));
}

TEST_F(ForeignerQuotaExceptionsTest, ADownloadsNewExceptionsApplyAfterTheCodeTablesAreReloaded) {
    EXPECT_EQ(ForeignerContingents().GetContingent(30, 13), 0);
    // The download brings an exception; the list read before keeps its rows until the reload.
    quotaException(4, 30, 13, 3);
    EXPECT_EQ(ForeignerContingents().GetContingent(30, 13), 0);
    // Reloading the code tables rereads the exceptions, so class 30 and club 13 now give 3 instead
    // of the class quota 0.
    Vellacor_lib::LoadCodeTables();
    EXPECT_EQ(ForeignerContingents().GetContingent(30, 13), 3);
}
