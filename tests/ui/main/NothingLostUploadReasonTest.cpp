// Settings that keep the match report from being sent say so: the send commands carry the reason and what to
// change, whole in every language.
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "ui/main/StatusFixture.h"

#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

const QByteArray OnlyTimesAutomatic = "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=1\r\n";

class NothingLostUploadReasonTest : public StatusTest {
protected:
    // The reason, then what the scorer can change: the usage choice of the configuration, or, for the offline
    // switch that only the administrator can change, who can.
    QString reasonOf(int res) const {
        if (res == 0)
            return QString();
        const QString change = res == 21661 ? LoadResString(21743).replace("{0}", LoadResString(10665))
                                            : LoadResString(21742)
                                                  .replace("{0}", LoadResString(10691))
                                                  .replace("{1}", LoadResString(10695));
        return QString(LoadResString(res) + QLatin1Char('\n') + change).replace("{vbCrLf}", "\n");
    }
    // The tooltip that the toolbar's own button of an action shows.
    QString shownTip(int position) const {
        QAction* action = button(position);
        for (QToolBar* bar : form->findChildren<QToolBar*>())
            if (QWidget* w = bar->widgetForAction(action))
                return w->toolTip();
        return QString();
    }
};

TEST_F(NothingLostUploadReasonTest, TheSendCommandsSayWhyTheSettingsKeepThemOff) {
    const struct {
        const char* what;
        QByteArray system, gameTime;
        int reason; // 0: sending is on
    } cases[] = {
        {"sending on", "", "", 0},
        {"automatic transfer of the times only", "", OnlyTimesAutomatic, 21660},
        {"offline", "OfflineModus=1\r\n", "", 21661},
        {"manual transfer of the times only sends the report", "",
         "Enabled=1\r\nTransfer=1\r\nOnlyGameTimeTransfer=1\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeIni(c.system, c.gameTime);
        openWindow();
        const QString reason = reasonOf(c.reason);
        const QString tail = reason.isEmpty() ? QString() : QLatin1Char('\n') + reason;
        EXPECT_EQ(button(10)->isEnabled(), c.reason == 0);
        EXPECT_EQ(button(12)->isEnabled(), c.reason == 0);
        EXPECT_EQ(form->mnuFile[13]->isEnabled(), c.reason == 0);
        EXPECT_EQ(shownTip(10), LoadResString(1088) + tail);
        EXPECT_EQ(shownTip(12), LoadResString(1105) + tail);
        EXPECT_EQ(form->mnuFile[13]->statusTip(), reason);
        closeWindow();
    }
}

TEST_F(NothingLostUploadReasonTest, TheReasonShowsWholeInEveryLanguage) {
    for (const char* lang : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"}) {
        SCOPED_TRACE(lang);
        LocaleEnv env({}, {}, lang);
        const QString saved = LanguageSuffix;
        LanguageSuffix = Vellacor_lib::SetSprachCD();
        writeIni(QByteArray(), OnlyTimesAutomatic);
        openWindow();
        const QString tip = shownTip(10);
        EXPECT_EQ(tip, LoadResString(1088) + QLatin1Char('\n') + reasonOf(21660));
        // The tooltip as the button shows it: every line within the screen.
        QToolTip::showText(form->mapToGlobal(QPoint(10, 10)), tip, form);
        QWidget* label = nullptr;
        QTRY_VERIFY((label = [] {
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (w->inherits("QTipLabel") && w->isVisible())
                                return w;
                        return static_cast<QWidget*>(nullptr);
                    }()) != nullptr);
        const QRect screen = form->screen()->availableGeometry();
        EXPECT_LE(label->width(), screen.width());
        for (const QString& line : tip.split(QLatin1Char('\n')))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width()) << line.toStdString();
        if (const QByteArray dir = qgetenv("VELLACOR_SHOT_DIR"); !dir.isEmpty())
            label->grab().save(QString::fromLocal8Bit(dir) +
                               QStringLiteral("/upload-reason-%1.png").arg(lang));
        QToolTip::hideText();
        closeWindow();
        LanguageSuffix = saved;
    }
}

} // namespace
