// The windows speak the scorer's language everywhere: in French and Italian no window shows a text that only
// the German string table has; a link name that a German configuration stored shows in the running language;
// the log's lines carry one form of date and time whatever the language, and its start line names Linux.
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "model/CodeTables.h"
#include "ui/WindowTexts.h"
#include "ui/main/NewcomerRoadWindows.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The string table's texts by language (0 de, 1 fr, 2 it), read from the source.
QList<QStringList> tableTexts() {
    QFile f(QStringLiteral(VELLACOR_SOURCE_DIR "/src/resources/strings.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool number = false;
        fields.value(0).toInt(&number);
        if (number && fields.size() >= 4)
            rows << fields.mid(1, 3);
    }
    return rows;
}

// The German texts that neither the language's own table nor any other language has (the language's own
// text of the same number differs), as they are drawn.
QSet<QString> germanOnly(int language) {
    QSet<QString> others;
    const QList<QStringList> rows = tableTexts();
    for (const QStringList& r : rows)
        for (int l = 1; l < 3; ++l)
            others << WindowTexts::drawn(r[l]).trimmed();
    QSet<QString> only;
    for (const QStringList& r : rows) {
        const QString de = WindowTexts::drawn(r[0]).trimmed();
        if (de.size() >= 2 && !de.contains(QLatin1Char('{')) && r[language] != r[0] && !others.contains(de))
            only << de;
    }
    return only;
}

// Texts the windows once carried fixed in German or English.
const QStringList kFixedTexts = {QStringLiteral("LastUpdate"),        QStringLiteral("(Running)"),
                                 QStringLiteral("(Stopped)"),         QStringLiteral("Minus eine Sekunde"),
                                 QStringLiteral("Plus eine Sekunde"), QStringLiteral("Ende: ")};

} // namespace

class NewcomerRoadLanguageTest : public NewcomerRoadWindows {};

TEST_F(NewcomerRoadLanguageTest, NoWindowShowsATextOnlyTheGermanTableHas) {
    for (const auto& [lang, language] : {std::pair{"fr_CH.UTF-8", 1}, std::pair{"it_CH.UTF-8", 2}}) {
        SCOPED_TRACE(lang);
        const QSet<QString> only = germanOnly(language);
        ASSERT_GT(only.size(), 300);
        ASSERT_TRUE(only.contains(QStringLiteral("Spielzeitdetails")));
        int windows = 0;
        forEachWindow(lang, [&](const QString& where, QWidget* window) {
            ++windows;
            for (const WindowTexts::Shown& s : WindowTexts::AllTexts(window)) {
                QString text = s.text.trimmed();
                // The action types' abbreviations come from the database, which has them in one language.
                if (Vellacor_lib::ActionTypeList.Items().contains(text))
                    continue;
                if (text.endsWith(QLatin1Char(':')))
                    text.chop(1);
                EXPECT_FALSE(only.contains(text)) << where.toStdString() << ", " << s.control.toStdString()
                                                  << ": \"" << s.text.toStdString() << "\"";
                for (const QString& fixed : kFixedTexts)
                    EXPECT_FALSE(s.text.contains(fixed))
                        << where.toStdString() << ", " << s.control.toStdString() << ": \""
                        << s.text.toStdString() << "\"";
            }
        });
        EXPECT_GE(windows, 15);
    }
}

TEST_F(NewcomerRoadLanguageTest, ALinkNameStoredByOneLanguageShowsInTheRunningOne) {
    const struct {
        QByteArray stored; // RefereeLinkName as the INI holds it
        const char* lang;
        QString shown; // what the Extras menu shows (empty: the language's own text of 1103)
    } cases[] = {
        // What a German configuration OK stores, read in French and Italian, and back in German.
        {"Strafencodes und Schiedsrichterzeichen", "fr_CH.UTF-8", {}},
        {"Strafencodes und Schiedsrichterzeichen", "it_CH.UTF-8", {}},
        {"Codes de pénalité et signes des arbitres", "de_CH.UTF-8", {}},
        // A name of the scorer's own stays as it is.
        {"Meine Regeln", "fr_CH.UTF-8", QStringLiteral("Meine Regeln")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        LocaleEnv env({}, {}, c.lang);
        writeIni("RefereeLinkName=" + c.stored + "\r\nOwnLinkName=IIHF OFFICIAL RULE BOOK\r\n");
        openWindow();
        const QString expected = c.shown.isEmpty() ? LoadResString(1103) : c.shown;
        EXPECT_EQ(form->mnuExtras[6]->text(), expected);
        EXPECT_EQ(Vellacor_lib::RefereeLinkName, expected);
        closeWindow();
    }
}

TEST_F(NewcomerRoadLanguageTest, TheLogKeepsOneDateFormAndNamesLinux) {
    TestClock::set(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)));
    for (const char* lang : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8", "en_US.UTF-8"}) {
        SCOPED_TRACE(lang);
        LocaleEnv env({}, {}, lang);
        QFile::remove(path(QStringLiteral("language.log")));
        cLogFile log;
        log.LogBegin(QStringLiteral("language.log"));
        log.LogWrite(QStringLiteral("frmMain: Form_Load"));
        const QStringList lines =
            QString::fromUtf8(readBytes("language.log")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        const QRegularExpression form(QStringLiteral("^V[0-9.]+, [^,]*, 2026-03-07 09:05:04, "));
        for (const QString& line : lines)
            EXPECT_TRUE(form.match(line).hasMatch()) << line.toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral(", Start on Linux "))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral(", frmMain: Form_Load")));
    }
}
