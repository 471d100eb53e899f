/*
 * Tests the seams between the program and the desktop, the clock and the Vb helpers. In test mode
 * MsgBoxService answers message and input boxes from queued answers or the default button, and it
 * records each prompt. One test switches test mode off to drive a real QMessageBox from a timer,
 * and switches it back on at its end. DesktopService records opened URLs and started programs,
 * TestClock sets or runs the time behind Now, and the VbHelpers tests pin down error texts,
 * rounding, range checks, trimming, short dates and text decoding.
 */
#include "core/Seams.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

class SeamsTest : public TestHome {};

TEST_F(SeamsTest, MessageBoxesTakeQueuedAnswersOrTheDefaultButton) {
    // A queued answer serves only the next box: the second box finds the queue empty and answers
    // with its default button, which vbDefaultButton2 makes No.
    MsgBoxService::queueAnswer(vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("Programm beenden?"), vbYesNo | vbQuestion), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("again"), vbYesNo | vbDefaultButton2), vbNo);
    // Without a button set the box offers OK only, and a Retry/Cancel box defaults to its first
    // button, Retry.
    EXPECT_EQ(MsgBox(QStringLiteral("info")), vbOK);
    EXPECT_EQ(MsgBox(QStringLiteral("retry"), vbRetryCancel), vbRetry);
    // The queued text answers the first InputBox; the second finds nothing queued and returns its
    // default argument.
    MsgBoxService::queueInput(QStringLiteral("1234"));
    EXPECT_EQ(InputBox(QStringLiteral("Nummer?")), QStringLiteral("1234"));
    EXPECT_EQ(InputBox(QStringLiteral("Nummer?"), QString(), QStringLiteral("def")), QStringLiteral("def"));
    // Every box is recorded, whether a queued answer or the default answered it, and input boxes
    // are recorded too.
    EXPECT_EQ(MsgBoxService::shownPrompts(),
              QStringList({"Programm beenden?", "again", "info", "retry", "Nummer?", "Nummer?"}));
}

TEST_F(SeamsTest, RealMessageBoxesShowTheButtonSetAndAnswerByTheClickedButton) {
    // The box itself, answered by clicking (or Escape) as soon as it shows.
    const struct {
        int buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton byDefault;
        QMessageBox::StandardButton clicked; // NoButton: Escape
        int answer;
    } cases[] = {
        {vbOKOnly, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, vbOK},
        {vbOKCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::NoButton, vbCancel},
        {vbAbortRetryIgnore | vbDefaultButton3, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Ignore, QMessageBox::Retry, vbRetry},
        {vbYesNoCancel | vbDefaultButton2, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::No, QMessageBox::Cancel, vbCancel},
        {vbYesNo | vbQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes, vbYes},
        {vbYesNo | vbDefaultButton2, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         QMessageBox::NoButton, vbNo},
        {vbRetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Cancel,
         vbCancel},
    };
    // With test mode off, MsgBox builds and runs a real QMessageBox; test mode goes back on at the
    // end so that later tests get queued answers again.
    MsgBoxService::setTestMode(false);
    for (const auto& c : cases) {
        QMessageBox::StandardButtons shown;
        // NoButton is the start value, so a box that never showed fails the default check.
        QMessageBox::StandardButton byDefault = QMessageBox::NoButton;
        // Answered once the box is up, however long that takes.
        QTimer answer;
        // MsgBox blocks in the box's own event loop, so the timer polls every 10 ms until the
        // active modal widget is a visible message box. It then stops itself so that it answers
        // once, records the buttons and the default, and clicks or rejects.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer.stop();
            shown = box->standardButtons();
            byDefault = box->standardButton(box->defaultButton());
            // Rejecting stands in for Escape: it gives vbCancel where a Cancel button exists and
            // vbNo on a Yes/No box.
            if (c.clicked == QMessageBox::NoButton)
                box->reject();
            else
                box->button(c.clicked)->click();
        });
        answer.start(10);
        EXPECT_EQ(MsgBox(QStringLiteral("Frage"), c.buttons), c.answer) << c.buttons;
        EXPECT_EQ(shown, c.shown) << c.buttons;
        EXPECT_EQ(byDefault, c.byDefault) << c.buttons;
    }
    MsgBoxService::setTestMode(true);
}

TEST_F(SeamsTest, DesktopServiceAnswersAndRecords) {
    // A queued file answer feeds only the next dialog: the save dialog takes it, and the open
    // dialog after it finds nothing queued and answers like Cancel with an empty string.
    DesktopService::queueFileAnswer(path("report.pdf"));
    EXPECT_EQ(DesktopService::getSaveFileName(nullptr, "Save", home(), "*.pdf"), path("report.pdf"));
    EXPECT_EQ(DesktopService::getOpenFileName(nullptr, "Open", home(), "*"), QString()); // Cancel
    // Opening a URL and starting a program both report success and are recorded in call order, the
    // program and its arguments together as one list.
    EXPECT_TRUE(DesktopService::openUrl(QStringLiteral("http://127.0.0.1/x")));
    EXPECT_TRUE(DesktopService::startDetached(QStringLiteral("sh"), {QStringLiteral("u.sh")}));
    EXPECT_EQ(DesktopService::openedUrls(), QStringList{QStringLiteral("http://127.0.0.1/x")});
    ASSERT_EQ(DesktopService::startedPrograms().size(), 1);
    EXPECT_EQ(DesktopService::startedPrograms().first(), QStringList({"sh", "u.sh"}));
}

TEST_F(SeamsTest, ClockCanBeSetAndAdvanced) {
    const QDateTime t(QDate(2026, 3, 29), QTime(1, 59, 30));
    // set fixes Now at one moment and advance moves it on by seconds; NowUtc follows the same
    // moment in UTC.
    TestClock::set(t);
    EXPECT_EQ(Now(), t);
    TestClock::advance(45);
    EXPECT_EQ(Now(), t.addSecs(45));
    EXPECT_EQ(NowUtc(), t.addSecs(45).toUTC());
    // Reset, the clock runs again from the moment it ran from before it was set.
    const QDateTime from(QDate(2028, 2, 29), QTime(23, 59, 58));
    // runFrom gives the clock a moment to run from; a later set is undone by reset, which returns
    // to running from that moment.
    TestClock::runFrom(from);
    TestClock::set(t);
    TestClock::reset();
    EXPECT_GE(Now(), from);
    EXPECT_LE(Now(), from.addSecs(60));
    // It runs: the running time and the clock move on together, across midnight into March.
    const qint64 startMs = MonotonicMs();
    const QDeadlineTimer deadline(10000);
    while (Now().date() == from.date() && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(Now().date(), QDate(2028, 3, 1));
    EXPECT_GE(MonotonicMs() - startMs, 1500);
    // Without a moment to run from, it is the machine's clock.
    TestClock::runFrom(QDateTime());
    EXPECT_LE(qAbs(Now().secsTo(QDateTime::currentDateTime())), 2);
}

TEST_F(SeamsTest, ProgramFolderAndPaths) {
    // Both sides are made canonical because either path may pass through a link.
    EXPECT_EQ(QFileInfo(AppPath()).canonicalFilePath(), QFileInfo(home()).canonicalFilePath());
    // PathJoin turns backslashes into slashes, joins the parts with a single slash and drops empty
    // parts, while a leading slash stays.
    EXPECT_EQ(PathJoin({"/a/", "\\penalties\\images\\", "x.jpg"}),
              QStringLiteral("/a/penalties/images/x.jpg"));
    EXPECT_EQ(PathJoin({"a", "", "b"}), QStringLiteral("a/b"));
    EXPECT_EQ(WithSlash(QStringLiteral("/a")), QStringLiteral("/a/"));
    // WithSlash adds a slash only when one is missing, and an empty string becomes the root slash.
    EXPECT_EQ(WithSlash(QStringLiteral("https://x.example/")), QStringLiteral("https://x.example/"));
    EXPECT_EQ(WithSlash(QString()), QStringLiteral("/"));
    EXPECT_EQ(PathJoin({"/", "x"}), QStringLiteral("/x"));
}

TEST(VbHelpersTest, EachErrorNumberHasItsOwnStandardText) {
    // The text for number 1 serves as the text of a number without one of its own; each listed
    // number must differ from it and from every text collected before it.
    const QString unnamed = VbErrorText(1);
    QStringList texts;
    for (int number : {VbErr::Overflow, VbErr::TypeMismatch, VbErr::InvalidUseOfNull, VbErr::FileNotFound,
                       VbErr::PermissionDenied, VbErr::PathFileAccess, VbErr::PathNotFound,
                       VbErr::InvalidProcedureCall, VbErr::SubscriptOutOfRange}) {
        const VbError e(number);
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.description(), VbErrorText(number));
        EXPECT_NE(e.description(), unnamed) << number;
        EXPECT_FALSE(texts.contains(e.description())) << number;
        texts << e.description();
    }
    EXPECT_EQ(VbErrorText(VbErr::SubscriptOutOfRange), QStringLiteral("Subscript out of range"));
}

TEST(VbHelpersTest, WholeNumberConversionsRoundHalfToEven) {
    const struct {
        double in;
        qint32 out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.4999, 0}, {1.5000001, 2}, {-0.5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Vb::CLng(c.in), c.out) << c.in;
    // Text is trimmed before it is converted; 40000 is outside CInt's range and throws, as do
    // letters and a null string variant, while an invalid QVariant converts to 0.
    EXPECT_EQ(Vb::CInt(QStringLiteral(" 12 ")), 12);
    EXPECT_THROW(Vb::CInt(40000), VbError);
    EXPECT_THROW(Vb::CLng(QStringLiteral("abc")), VbError);
    EXPECT_THROW(Vb::CLng(QVariant(QMetaType::fromType<QString>())), VbError);
    EXPECT_EQ(Vb::CLng(QVariant()), 0);
}

TEST(VbHelpersTest, ByteConversionRoundsHalfToEvenAndChecksTheRange) {
    // error 0: the conversion gives out
    const struct {
        QVariant in;
        int out;
        int error;
    } cases[] = {{QVariant(0), 0, 0},
                 {QVariant(255), 255, 0},
                 {QVariant(254.5), 254, 0},
                 {QVariant(-0.5), 0, 0},
                 {QVariant(QStringLiteral(" 12 ")), 12, 0},
                 {QVariant(), 0, 0},
                 {QVariant(255.5), 0, VbErr::Overflow},
                 {QVariant(-0.51), 0, VbErr::Overflow},
                 {QVariant(40000), 0, VbErr::Overflow},
                 {QVariant(QStringLiteral("abc")), 0, VbErr::TypeMismatch},
                 {QVariant(QString()), 0, VbErr::TypeMismatch},
                 {QVariant(QMetaType::fromType<int>()), 0, VbErr::InvalidUseOfNull}};
    for (const auto& c : cases) {
        int error = 0;
        int out = 0;
        // Every VbError is caught, so each row records its number, and its description must be the
        // standard text for that number.
        try {
            out = Vb::CByte(c.in);
        } catch (const VbError& e) {
            error = e.number();
            EXPECT_EQ(e.description(), VbErrorText(e.number()));
        }
        EXPECT_EQ(error, c.error) << c.in.toString().toStdString();
        EXPECT_EQ(out, c.out) << c.in.toString().toStdString();
    }
    EXPECT_EQ(Vb::CByte(2.5), 2);
    EXPECT_THROW(Vb::CByte(qint64(256)), VbError);
    EXPECT_THROW(Vb::CByte(-1), VbError);
}

TEST(VbHelpersTest, NumericTestsAndVal) {
    // IsNumeric accepts an invalid QVariant but rejects empty text, trailing letters and a null
    // int variant; Val skips leading blanks and reads the leading number, stopping at the first
    // character that cannot continue it.
    EXPECT_TRUE(Vb::IsNumeric(QStringLiteral("1.5")));
    EXPECT_TRUE(Vb::IsNumeric(QVariant()));
    EXPECT_FALSE(Vb::IsNumeric(QStringLiteral("")));
    EXPECT_FALSE(Vb::IsNumeric(QStringLiteral("12abc")));
    EXPECT_FALSE(Vb::IsNumeric(QVariant(QMetaType::fromType<int>())));
    EXPECT_EQ(Vb::Val(QStringLiteral("12abc")), 12);
    EXPECT_EQ(Vb::Val(QStringLiteral("abc")), 0);
    EXPECT_EQ(Vb::Val(QStringLiteral(" -3.25x")), -3.25);
}

TEST(VbHelpersTest, TrimRemovesBlanksOnly) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"  a b  ", "a b"}, {"\ta \t", "\ta \t"}, {"   ", ""}, {"", ""}, {"x", "x"}};
    for (const auto& c : cases)
        EXPECT_EQ(Vb::Trim(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(VbHelpersTest, ShortDatesHaveFourDigitYearsAndReadBack) {
    EXPECT_TRUE(Vb::ShortDateFormat().contains(QLatin1String("yyyy")));
    // Each date must keep all four year digits, read back with the system locale and the same
    // format, and at midnight the general format prints the date alone.
    for (const QDate& d : {QDate(1926, 3, 4), QDate(2026, 12, 31), QDate(9999, 12, 31)}) {
        const QString text = Vb::ShortDateText(d);
        EXPECT_TRUE(text.contains(QString::number(d.year()))) << text.toStdString();
        EXPECT_EQ(QLocale::system().toDate(text, Vb::ShortDateFormat()), d) << text.toStdString();
        EXPECT_EQ(Vb::GeneralDateText(QDateTime(d, QTime(0, 0))), text);
    }
}

TEST(VbHelpersTest, DecodingFallsBackToWindows1252) {
    // Bytes that are valid UTF-8 decode as UTF-8, otherwise DecodeText reads them as Windows-1252;
    // DecodeAnsi reads Windows-1252 directly, and EncodeAnsi writes a question mark for a
    // character the code page lacks.
    EXPECT_EQ(Vb::DecodeText(QByteArray("Z\xc3\xbcrich")), QStringLiteral("Zürich"));
    EXPECT_EQ(Vb::DecodeText(QByteArray("Z\xfcrich")), QStringLiteral("Zürich"));
    EXPECT_EQ(Vb::DecodeAnsi(QByteArray("Z\xfcrich \x80")), QStringLiteral("Zürich €"));
    EXPECT_EQ(Vb::EncodeAnsi(QStringLiteral("€ and Ω")), QByteArray("\x80 and ?"));
}
