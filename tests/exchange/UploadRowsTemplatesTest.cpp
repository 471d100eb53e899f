// The upload page's templates and the text forms that every row shares.
#include "core/LocaleEnv.h"
#include "core/VbError.h"
#include "core/cTransferLib.h"
#include "exchange/Transfer_lib_templates.h"
#include "support/TestHome.h"

#include <QDateTime>
#include <QDir>

using namespace Transfer_lib;

class UploadRowsTemplatesTest : public TestHome {};

TEST_F(UploadRowsTemplatesTest, ReplaceTokenFillsTheFirstTokenWhateverItsCase) {
    QString page = QStringLiteral("<p>$$TORE$$</p><p>$$Tore$$</p>");
    // The first match is found regardless of case, and only that one is replaced.
    EXPECT_TRUE(ReplaceToken(page, QStringLiteral("Tore"), QStringLiteral("3"), true));
    EXPECT_EQ(page, QStringLiteral("<p>3</p><p>$$Tore$$</p>"));
    // The result so far is carried on.
    EXPECT_FALSE(ReplaceToken(page, QStringLiteral("Tore"), QStringLiteral("4"), false));
    EXPECT_EQ(page, QStringLiteral("<p>3</p><p>4</p>"));
    // A value holding a token is not searched again by the same call.
    page = QStringLiteral("$$A$$ $$B$$");
    // "a" matches $$A$$, and the inserted "$$B$$" is not replaced again by this call.
    EXPECT_TRUE(ReplaceToken(page, QStringLiteral("a"), QStringLiteral("$$B$$"), true));
    EXPECT_EQ(page, QStringLiteral("$$B$$ $$B$$"));
    // A missing token leaves the page as it was and returns false for either flag.
    for (bool given : {true, false}) {
        const QString before = QStringLiteral("<p>$$Strafen$$</p>");
        QString missing = before;
        EXPECT_FALSE(ReplaceToken(missing, QStringLiteral("Tore"), QStringLiteral("x"), given));
        EXPECT_EQ(missing, before);
    }
}

TEST_F(UploadRowsTemplatesTest, GetTemplateLineKeepsTheCarriageReturn) {
    const QString text =
        QStringLiteral("<a>\r\n<input name=\"TXTANZTORE\" value=\"$$txtAnzTore$$\">\r\n<b>\r\n");
    // The text is split at '\n' only, so the matching line keeps its trailing '\r'.
    EXPECT_EQ(GetTemplateLine(text, QStringLiteral("txtAnzTore")),
              QStringLiteral("<input name=\"TXTANZTORE\" value=\"$$txtAnzTore$$\">\r"));
    // The name need not be wrapped in $$; any line holding it is returned.
    EXPECT_EQ(GetTemplateLine(QStringLiteral("a\nb.c\n"), QStringLiteral("b.c")), QStringLiteral("b.c"));
    // The name is no pattern: "." matches only itself.
    EXPECT_EQ(GetTemplateLine(QStringLiteral("abxc\n"), QStringLiteral("b.c")), QString());
    EXPECT_EQ(GetTemplateLine(text, QStringLiteral("txtSpiel")), QString());
}

TEST_F(UploadRowsTemplatesTest, BoolTextTable) {
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant(qlonglong(-1)), "True"},
        {QVariant(qlonglong(1)), "True"},
        {QVariant(qlonglong(0)), "False"},
        {QVariant(QMetaType(QMetaType::LongLong)), "False"},
        {QVariant(), "False"},
        {QVariant(true), "True"},
        {QVariant(false), "False"},
        {QVariant(QStringLiteral("-1")), "True"},
        {QVariant(QStringLiteral("true")), "True"},
        {QVariant(2.5), "True"},
    };
    // Nonzero numbers, true, "-1" and "true" give "True". Zero, false and null values give
    // "False".
    for (const auto& c : cases)
        EXPECT_EQ(BoolText(c.value), QLatin1String(c.text)) << c.value.toString().toStdString();
    // A string that reads as neither number nor Boolean raises VbError instead of giving "False".
    EXPECT_THROW(BoolText(QVariant(QStringLiteral("x"))), VbError);
}

TEST_F(UploadRowsTemplatesTest, HiddenInputLineByteForByte) {
    EXPECT_EQ(kHiddenInputLine.size(), 57);
    // The name and the suffix are joined, and each line ends with CRLF.
    EXPECT_EQ(HiddenInput(QStringLiteral("txtSpielerAbsenz"), QStringLiteral("2"), QStringLiteral("1,2$")),
              QStringLiteral("<input type=\"hidden\" name=\"txtSpielerAbsenz2\" value=\"1,2$\">\r\n"));
    EXPECT_EQ(HiddenInput(QStringLiteral("txtSpielZeit"), QString(), QString()),
              QStringLiteral("<input type=\"hidden\" name=\"txtSpielZeit\" value=\"\">\r\n"));
    // A data text holding a placeholder stays as it is.
    EXPECT_EQ(HiddenInput(QStringLiteral("f"), QString(), QStringLiteral("{0}$$Nr$$")),
              QStringLiteral("<input type=\"hidden\" name=\"f\" value=\"{0}$$Nr$$\">\r\n"));
}

TEST_F(UploadRowsTemplatesTest, HtmlEscapeTableAndTheWrittenBytes) {
    const struct {
        QString value;
        QString html;
    } cases[] = {
        {QStringLiteral("A \"B\" <C> & D"), QStringLiteral("A &quot;B&quot; &lt;C&gt; &amp; D")},
        {QStringLiteral("Zürich"), QStringLiteral("Zürich")},
        {QStringLiteral("Łódź"), QStringLiteral("&#321;ód&#378;")},
        {QStringLiteral("Tor \U0001F3D2!"), QStringLiteral("Tor &#127954;!")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a&#13;&#10;b")},
        {QStringLiteral("€ œ Ÿ '"), QStringLiteral("€ œ Ÿ '")},
        {QString(), QString()},
    };
    // Only &, ", < and > become named entities. Characters kept as they are include ü, €, œ, Ÿ and
    // '. Others become decimal references by code point, so the emoji gives one reference instead
    // of two surrogates, and CR and LF become &#13;&#10;.
    for (const auto& c : cases)
        EXPECT_EQ(HtmlEscape(c.value), c.html) << c.value.toStdString();

    QString page;
    for (const auto& c : cases)
        page += HiddenInput(QStringLiteral("f"), QString(), HtmlEscape(c.value));
    // WriteFile writes into the transfer folder, where the bytes are read back.
    ASSERT_TRUE(cTransferLib().WriteFile(QStringLiteral("index.htm"), page));
    const QByteArray bytes = readBytes(QStringLiteral("transfer/index.htm"));
    // The kept characters appear as the single bytes 0xFC, 0x80, 0x9C and 0x9F, their Windows-1252
    // codes, and none was written as '?'.
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_TRUE(bytes.contains("value=\"Z\xFCrich\""));
    EXPECT_TRUE(bytes.contains("value=\"&#321;\xF3"
                               "d&#378;\""));
    EXPECT_TRUE(bytes.contains("value=\"\x80 \x9C \x9F '\""));
    EXPECT_TRUE(bytes.contains("value=\"A &quot;B&quot; &lt;C&gt; &amp; D\""));
}

TEST_F(UploadRowsTemplatesTest, DatesInOneFormUnderEveryLocale) {
    const struct {
        const char* stored;
        const char* sent;
    } cases[] = {
        {"2027-03-10 00:00:00", "10.03.2027"},
        {"1899-12-30 19:45:00", "19:45:00"},
        {"2027-03-10 23:59:59", "10.03.2027 23:59:59"},
        {"2027-12-01 07:05:09", "01.12.2027 07:05:09"},
        {"not a date", "not a date"},
    };
    // The same cases run under three locales, so the sent form must not follow the system's date
    // settings.
    for (const char* lang : {"fr_FR.UTF-8", "de_CH.UTF-8", "en_US.UTF-8"}) {
        LocaleEnv env(lang, {}, lang);
        for (const auto& c : cases) {
            // Midnight gives the date alone, and the day 1899-12-30 gives the time alone. Any
            // other value gives both, and text that is not a date passes through unchanged.
            EXPECT_EQ(UploadDateText(QString::fromLatin1(c.stored)), QLatin1String(c.sent))
                << lang << " " << c.stored;
            // ValueText leaves a stored date string exactly as stored.
            EXPECT_EQ(ValueText(QString::fromLatin1(c.stored)), QLatin1String(c.stored));
        }
        EXPECT_EQ(UploadDateText(QDateTime(QDate(2027, 3, 10), QTime(0, 0))), QStringLiteral("10.03.2027"));
        EXPECT_EQ(ValueText(QDateTime(QDate(1899, 12, 30), QTime(8, 0))), QStringLiteral("08:00:00"));
    }
    // A null string value gives an empty text.
    EXPECT_EQ(UploadDateText(QVariant(QMetaType(QMetaType::QString))), QString());
}

TEST_F(UploadRowsTemplatesTest, ValueTextOfStoredValues) {
    EXPECT_EQ(ValueText(QVariant(qlonglong(1234567))), QStringLiteral("1234567"));
    EXPECT_EQ(ValueText(QVariant(qlonglong(-1))), QStringLiteral("-1"));
    // A whole double is written without a fraction, so 12.0 gives "12".
    EXPECT_EQ(ValueText(QVariant(12.0)), QStringLiteral("12"));
    EXPECT_EQ(ValueText(QVariant(0.5)), QStringLiteral("0.5"));
    // A null value gives an empty text, typed or not.
    EXPECT_EQ(ValueText(QVariant(QMetaType(QMetaType::LongLong))), QString());
    EXPECT_EQ(ValueText(QVariant()), QString());
    EXPECT_EQ(ValueText(QStringLiteral("O'Neil")), QStringLiteral("O'Neil"));
}

TEST_F(UploadRowsTemplatesTest, ShippedTemplatesReadBackUnchanged) {
    ASSERT_TRUE(InstallTemplates());
    // Each installed template must match its shipped bytes, and reading it must return them
    // unchanged as Latin-1 text.
    for (const QString& name : TemplateNames()) {
        const QByteArray shipped = ShippedTemplate(name);
        ASSERT_FALSE(shipped.isEmpty()) << name.toStdString();
        EXPECT_EQ(readBytes(QStringLiteral("transfer/") + name), shipped) << name.toStdString();
        // The template reader gives every line as it stands: no comma, quote or blank that it would cut.
        EXPECT_EQ(cTransferLib().ReadFile(name), QString::fromLatin1(shipped)) << name.toStdString();
    }
    const QString page = QString::fromLatin1(ShippedTemplate(QStringLiteral("transfer.rtt")));
    // Each token occurs exactly once, regardless of case.
    for (const char* token :
         {"txtSpielnummer", "Spielnummer",   "Heimteam",       "Gastteam",       "txtAnzTore",
          "txtSOGHeim",     "txtSOGGast",    "txtPenShotHeim", "txtPenShotGast", "txtProtestHeim",
          "txtProtestGast", "txtAnzStrafen", "Bemerkung",      "Spieler1",       "Spieler2",
          "NeueSpieler",    "Goalie",        "Tore",           "Strafen",        "txtVersion",
          "Heimtore",       "Gasttore",      "Spiel"})
        EXPECT_EQ(page.count(QStringLiteral("$$%1$$").arg(QLatin1String(token)), Qt::CaseInsensitive), 1)
            << token;
    // 23 tokens with two "$$" each make 46, so the page has no other "$$".
    EXPECT_EQ(page.count(QStringLiteral("$$")), 46);
    EXPECT_EQ(GetTemplateLine(page, QStringLiteral("txtAnzTore")),
              QStringLiteral("<input type=\"hidden\" name=\"txtAnzTore\" value=\"$$txtAnzTore$$\">\r"));
    EXPECT_EQ(page.count(QStringLiteral("[--UPDATE_URL--]")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"cmdSenden\"")));
}

TEST_F(UploadRowsTemplatesTest, InstallingKeepsTheScorersOwnTemplates) {
    const QByteArray own = "<html>mein eigenes Formular, mit Komma</html>\r\n";
    writeBytes(QStringLiteral("transfer/transfer.rtt"), own);
    // An existing transfer.rtt is left as it is, while the other templates end up equal to the
    // shipped ones.
    ASSERT_TRUE(InstallTemplates());
    EXPECT_EQ(readBytes(QStringLiteral("transfer/transfer.rtt")), own);
    for (const QString& name : TemplateNames())
        if (name != QLatin1String("transfer.rtt"))
            EXPECT_EQ(readBytes(QStringLiteral("transfer/") + name), ShippedTemplate(name))
                << name.toStdString();
    // index.htm has no shipped template.
    EXPECT_TRUE(ShippedTemplate(QStringLiteral("index.htm")).isEmpty());
}
