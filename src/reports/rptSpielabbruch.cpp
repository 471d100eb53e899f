/*
 * Builds a one-page form for a game that is delayed, moved or stopped, all inside the page header.
 * The header holds the logo, title, game data over captions, tick-box texts for before and during
 * the game, reason lines and signature lines for both teams and referees. The body texts are HTML
 * assembled by small helpers from a per-language word table, and all three languages are created
 * in the same rectangles. PageHeader_Format loads each Tag-numbered caption from the resources,
 * shows only the pair for the user's language and fills in the game data when a game is loaded.
 */
#include "reports/rptSpielabbruch.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "model/cMatch.h"
#include "reports/GameReportCommon.h"
#include "reports/PrintedNames.h"
#include "reports/SheetSupport.h"

#include <QStringList>

namespace {

constexpr qreal kMargin = 720;
// 11906 twips less two 720 margins leaves 10466. Two 5000-wide columns leave 466 between them, and
// the right one starts at 5466.
constexpr qreal kWidth = 11906 - 2 * kMargin;
constexpr qreal kColumn = 5000;
constexpr qreal kRight = kWidth - kColumn;

// The wording of the body texts, one entry per language (German, French, Italian).
struct BodyWords {
    const char* beforeHeading;
    const char* lateSection;
    const char* lateOption;
    const char* postponeSection;
    const char* otherRink;
    const char* unplayableRink;
    const char* otherReason;
    const char* question;
    const char* homeTeam;
    const char* guestTeamBefore;
    const char* guestTeam;
    const char* duringHeading;
    const char* abandonSection;
    const char* injured;
    const char* gameTime;
    const char* gameTimeLine;
    const char* countQuestion;
    const char* note;
    const char* answers;
    const char* box; // the letter o and the blanks after it
};

// Index 0, 1, 2 must match the De, Fr, It control order and the suffix check in PageHeader_Format.
// BeforeGameHtml and DuringGameHtml index this table directly, so their language must be 0 to 2.
const BodyWords kWords[3] = {
    {"Vor dem Spiel",
     "Spielverspätung",
     "Spiel wird mit _______ Minuten verspätet begonnen",
     "Spielverschiebung",
     "Spiel wird auf einem anderen Eisfeld ausgetragen",
     "Unspielbares Eisfeld (Wetter, Schaden, etc.)",
     "anderer Grund:",
     "Mannschaften einverstanden mit dem Entscheid?",
     "Heimmannschaft",
     "Gastmannschaft",
     "Gastmannschaft",
     "Während dem Spiel",
     "Spielabbruch",
     "Verletzte/r Spieler/in",
     "Spielzeit:",
     "_____________________________________",
     "Einverstanden das Spiel trotz Abbruch zu werten?",
     "(Dies ist lediglich ein Antrag. Massgebend sind die im Art. 52 des Reglement Spielbetrieb KVIM "
     "erwähnten "
     "Kriterien. Definitiver Entscheid obliegt der Ligaleitung.)",
     "o     JA               o     NEIN",
     "o     "},
    {"Avant le match",
     "Retard du match",
     "Début du match retardé de _______ minutes",
     "Report du match",
     "Le match se déroule sur une autre patinoire",
     "Patinoire impraticable (météo, dégâts, etc.)",
     "Autre raison:",
     "Les équipes sont-elles d'accord avec la décision?",
     "Équipe domicile",
     "Équipe visiteuse ",
     "Équipe visiteuse",
     "Pendant le match",
     "Arrêt du match",
     "Joueur(se) blessé(e)",
     "Temps à l'horloge:",
     "_____________________________",
     "D'accord pour que le match soit comptabilisé malgré l'interruption?",
     "(Il s'agit uniquement d'une proposition. Les critères mentionnés à l'article 52 du règlement des "
     "matchs "
     "de la KVIM sont déterminants. La décision définitive incombe à la direction de la ligue).",
     "o     OUI               o     NON",
     "o     "},
    {"Prima della partita",
     "Partita in ritardo",
     "La partita inizia con _______ minuti di ritardo",
     "Partita rinviata",
     "La partita si gioca su una pista di ghiaccio diversa",
     "Campo di ghiaccio impraticabile (condizioni meteorologiche, danni ecc.)",
     "Altro motivo:",
     "Le squadre sono d'accordo con la decisione?",
     "Squadra di casa",
     "Squadra ospite ",
     "Squadra ospite",
     "Durante la partita",
     "Interruzione della partita",
     "Giocatore/trice infortunato/a",
     "Tempo di gioco:",
     "_____________________________",
     "Siete d'accordo a considerare valida la partita nonostante l'interruzione?",
     "(E' solo una proposta. Fanno fede i criteri menzionati nell'art. 52 del regolamento operativo KVIM. La "
     "decisione definitiva spetta al responsabile della lega.)",
     "o     SI               o     NO",
     "o    "},
};

const char kUnderline[] = "_____________________________";

QString text(const char* s) {
    // Decoded as UTF-8 for the accented letters, then escaped so characters such as & or < cannot
    // break the surrounding markup.
    return QString::fromUtf8(s).toHtmlEscaped();
}

// Paragraphs of the body texts: blanks and tabs kept as typed, 8 points unless given.
QString paragraph(const QString& html, const QString& style = QString()) {
    // The extra style goes inside the same attribute after pre-wrap, so callers pass it with a
    // leading blank and a closing semicolon.
    return QStringLiteral("<p style=\"margin:0; white-space:pre-wrap;%1\">%2</p>").arg(style, html);
}
QString heading(const char* s) {
    return paragraph(QStringLiteral("<b>") + text(s) + QStringLiteral("</b>"),
                     QStringLiteral(" font-size:9pt;"));
}
QString section(const char* s) {
    // The colon is added here, so the table's section words carry none.
    return paragraph(QStringLiteral("<b>") + text(s) + QStringLiteral(":</b>"));
}
QString empty() {
    // A non-breaking space gives the paragraph content, so it prints as one blank line between
    // blocks.
    return paragraph(QStringLiteral("&nbsp;"));
}
// A line of two parts, the second starting at a fixed place (where the typed form had its tab stops).
QString columns(const QString& left, const QString& right, int leftPercent,
                const QString& style = QString()) {
    // The first arg fills %1 with the percentage. The second fills %2 to %4 in a single pass, so a
    // % in the texts is not replaced again. Only the left cell takes the style.
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin:0;\"><tr>"
                          "<td width=\"%1%\" style=\"white-space:pre-wrap;%2\">%3</td>"
                          "<td style=\"white-space:pre-wrap;\">%4</td></tr></table>")
        .arg(leftPercent)
        .arg(style, left, right);
}
// An option to tick: the box letter, then the text; wrapped lines stay in the text's column.
QString option(const BodyWords& w, const QString& html) {
    return columns(QString::fromUtf8(w.box), html, 7);
}
QString otherReason(const BodyWords& w) {
    // A second two-column table nested in the text cell: the reason word takes 40% of it and the
    // underline the rest.
    return columns(QString::fromUtf8(w.box), columns(text(w.otherReason), QLatin1String(kUnderline), 40), 7);
}
QString team(const BodyWords& w, const char* word) {
    // A bulleted team word in the left 45%, then the two answer boxes.
    return columns(QStringLiteral("\u2022 ") + text(word), text(w.answers), 45);
}
QString document(const QString& body) {
    return QStringLiteral("<html><body style=\"font-family:Tahoma; font-size:8pt;\">") + body +
           QStringLiteral("</body></html>");
}

// The caption starts as the resource number in text, and the same number is kept in Tag.
// PageHeader_Format swaps in the resource text. The height is 240 unless two lines are wanted.
ReportControl* caption(ReportSection* s, const char* name, qreal left, qreal top, qreal width, int tag,
                       qreal height = 240) {
    ReportControl* c =
        s->AddLabel(QLatin1String(name), QRectF(left, top, width, height), QString::number(tag));
    c->Tag = QString::number(tag);
    c->Font.setPointSize(7);
    return c;
}
// A value on its line; the box reaches up to the caption above it, so that a long name takes a second line.
ReportControl* value(ReportSection* s, const char* name, qreal left, qreal top, qreal width) {
    // The box runs from top-150 to top+300, bottom-aligned, with the rule at top+310. For top 1300
    // that is a box from 1150 to 1600, the rule at 1610 and the caption, made at top+350, at 1650.
    // The rule takes the name without its prefix: txtGameID gives linGameID.
    ReportControl* c = s->AddLabel(QLatin1String(name), QRectF(left, top - 150, width, 450), QString());
    c->Font.setPointSize(11);
    c->Alignment = Qt::AlignLeft | Qt::AlignBottom;
    c->WordWrap = false;
    s->AddLine(QStringLiteral("lin") + QLatin1String(name).mid(3), QPointF(left, top + 310),
               QPointF(left + width, top + 310));
    return c;
}

} // namespace

QString rptSpielabbruch::BeforeGameHtml(int language) {
    const BodyWords& w = kWords[language];
    return document(heading(w.beforeHeading) + empty() + section(w.lateSection) +
                    option(w, text(w.lateOption)) + empty() + section(w.postponeSection) +
                    option(w, text(w.otherRink)) + option(w, text(w.unplayableRink)) + otherReason(w) +
                    empty() + paragraph(text(w.question)) + team(w, w.homeTeam) + team(w, w.guestTeamBefore) +
                    empty());
}

// After the game time, the agreement question returns, followed by a second question about
// counting the game. Each question has home and guest answer lines, and a 7pt note ends the block.
QString rptSpielabbruch::DuringGameHtml(int language) {
    const BodyWords& w = kWords[language];
    return document(heading(w.duringHeading) + empty() + section(w.abandonSection) +
                    option(w, text(w.unplayableRink)) + option(w, text(w.injured)) + otherReason(w) +
                    empty() + columns(text(w.gameTime), text(w.gameTimeLine), 30) + empty() +
                    paragraph(text(w.question)) + team(w, w.homeTeam) + team(w, w.guestTeam) + empty() +
                    paragraph(text(w.countQuestion)) + team(w, w.homeTeam) + team(w, w.guestTeam) + empty() +
                    paragraph(text(w.note), QStringLiteral(" font-size:7pt;")));
}

rptSpielabbruch::rptSpielabbruch() : ActiveReport(QStringLiteral("rptSpielabbruch")) {
    PageSettings.Orientation = 1;
    PageSettings.LeftMargin = PageSettings.RightMargin = kMargin;
    PageSettings.TopMargin = PageSettings.BottomMargin = kMargin;
    DefaultFont = QFont(QStringLiteral("Tahoma"), 9);

    // The whole form lives in this 14700-twip header; the Detail gets height 0.
    ReportSection* h = AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 14700);
    imgLogo = h->AddImage(QStringLiteral("imgLogo"), QRectF(0, 0, 1000, 1000),
                          SheetSupport::LayoutPicture(QStringLiteral("federation.png")));
    imgLogo->SizeMode = PagePrimitive::ImageMode::Zoom;
    lblTitle = h->AddLabel(QStringLiteral("lblTitle"), QRectF(1300, 250, kWidth - 1300, 600), QString());
    lblTitle->Tag = QStringLiteral("10699");
    lblTitle->Font.setPointSize(15);
    lblTitle->Font.setBold(true);

    txtGameID = value(h, "txtGameID", 0, 1300, kColumn);
    lblGameID = caption(h, "lblGameID", 0, 1650, kColumn, 2509);
    txtStadium = value(h, "txtStadium", kRight, 1300, kColumn);
    lblStadium = caption(h, "lblStadium", kRight, 1650, kColumn, 2612);
    txtDate = value(h, "txtDate", 0, 2050, kColumn);
    lblDate = caption(h, "lblDate", 0, 2400, kColumn, 2706);
    txtZeit = value(h, "txtZeit", kRight, 2050, kColumn);
    lblZeit = caption(h, "lblZeit", kRight, 2400, kColumn, 2102);
    txtHomeTeam = value(h, "txtHomeTeam", 0, 2800, kColumn);
    lblHomeTeam = caption(h, "lblHomeTeam", 0, 3150, kColumn, 2702);
    txtAwayTeam = value(h, "txtAwayTeam", kRight, 2800, kColumn);
    lblAwayTeam = caption(h, "lblAwayTeam", kRight, 3150, kColumn, 2703);

    // The three pairs of body texts stand in the same place; the format shows one pair.
    const QRectF before(0, 3650, kColumn + 100, 5600);
    // The before texts are 100 wider than a column, ending at 5100, still short of the 5466 where
    // the during texts begin.
    const QRectF during(kRight, 3650, kColumn, 5600);
    ReportControl** beforeControls[] = {&rtfBeforeGameDe, &rtfBeforeGameFr, &rtfBeforeGameIt};
    ReportControl** duringControls[] = {&rtfDuringGameDe, &rtfDuringGameFr, &rtfDuringGameIt};
    const char* suffixes[] = {"De", "Fr", "It"};
    // Each language's HTML is built once here. Only visibility later chooses which pair prints.
    for (int l = 0; l < 3; ++l) {
        *beforeControls[l] = h->AddRichText(QStringLiteral("rtfBeforeGame") + QLatin1String(suffixes[l]),
                                            before, BeforeGameHtml(l));
        *duringControls[l] = h->AddRichText(QStringLiteral("rtfDuringGame") + QLatin1String(suffixes[l]),
                                            during, DuringGameHtml(l));
    }
    for (ReportControl* rtf : {rtfBeforeGameDe, rtfBeforeGameFr, rtfBeforeGameIt, rtfDuringGameDe,
                               rtfDuringGameFr, rtfDuringGameIt})
        rtf->Font = QFont(QStringLiteral("Tahoma"), 8);

    lblReason = h->AddLabel(QStringLiteral("lblReason"), QRectF(0, 9400, kWidth, 280), QString());
    lblReason->Tag = QStringLiteral("10700");
    lblReason->Font.setBold(true);
    // Four writing lines for the reason, 450 apart, from 10050 to 11400.
    for (int i = 0; i < 4; ++i) {
        const qreal y = 10050 + i * 450;
        h->AddLine(QStringLiteral("linReason%1").arg(i + 1), QPointF(0, y), QPointF(kWidth, y));
    }
    lblSignature = h->AddLabel(QStringLiteral("lblSignature"), QRectF(0, 11900, kWidth, 280), QString());
    lblSignature->Tag = QStringLiteral("10701");
    lblSignature->Font.setBold(true);
    h->AddLine(QStringLiteral("linSignatureHome"), QPointF(0, 13000), QPointF(kColumn, 13000));
    h->AddLine(QStringLiteral("linSignatureAway"), QPointF(kRight, 13000), QPointF(kWidth, 13000));
    // The names under the signature lines have room for two lines.
    lblSignatureHome = caption(h, "lblSignatureHome", 0, 13040, kColumn, 2702, 460);
    lblSignatureAway = caption(h, "lblSignatureAway", kRight, 13040, kColumn, 2703, 460);
    h->AddLine(QStringLiteral("linReferee1"), QPointF(0, 14200), QPointF(kColumn, 14200));
    h->AddLine(QStringLiteral("linReferee2"), QPointF(kRight, 14200), QPointF(kWidth, 14200));
    // Both referee captions load the same resource; PageHeader_Format tells them apart with 1 and
    // 2. At 440 high they end at 14680, inside the header.
    lblReferee1 = caption(h, "lblReferee1", 0, 14240, kColumn, 2511, 440);
    lblReferee2 = caption(h, "lblReferee2", kRight, 14240, kColumn, 2511, 440);
    for (ReportControl* c : {lblSignatureHome, lblSignatureAway, lblReferee1, lblReferee2})
        c->Font.setPointSize(8);

    AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 0);
    ReportSection* f = AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 300);
    lblZOLB = f->AddLabel(QStringLiteral("lblZOLB"), QRectF(0, 0, 5000, 260),
                          QStringLiteral("TARVENNA FEDERATION"));
    lblDatetime = f->AddLabel(QStringLiteral("lblDatetime"), QRectF(kWidth - 4000, 0, 4000, 260), QString());
    lblDatetime->Alignment = Qt::AlignRight | Qt::AlignTop;
    for (ReportControl* c : {lblZOLB, lblDatetime})
        c->Font.setPointSize(7);
}

void rptSpielabbruch::PageHeader_Format() {
    // Captions: each label whose Tag holds a resource number shows that text.
    for (ReportControl* c : PageHeader->Controls())
        if (!c->Tag.isEmpty())
            c->setCaption(LoadResString(c->Tag.toInt()));

    // The body texts of the user's language; another language shows none.
    for (ReportControl* rtf : {rtfBeforeGameDe, rtfBeforeGameFr, rtfBeforeGameIt, rtfDuringGameDe,
                               rtfDuringGameFr, rtfDuringGameIt})
        rtf->Visible = false;
    if (LanguageSuffix.isEmpty()) {
        // An empty suffix selects German.
        rtfBeforeGameDe->Visible = rtfDuringGameDe->Visible = true;
    } else if (LanguageSuffix == QLatin1String("F")) {
        rtfBeforeGameFr->Visible = rtfDuringGameFr->Visible = true;
    } else if (LanguageSuffix == QLatin1String("I")) {
        rtfBeforeGameIt->Visible = rtfDuringGameIt->Visible = true;
    }

    // The Tag loop has just reset these captions, so the suffixes do not pile up over repeated
    // formats. With a game loaded, the official names replace them, just as the team names replace
    // the signature captions.
    lblReferee1->setCaption(lblReferee1->Caption() + QStringLiteral(" 1"));
    lblReferee2->setCaption(lblReferee2->Caption() + QStringLiteral(" 2"));

    if (SheetSupport::GameLoaded()) {
        const cMatch& m = CurrentMatch();
        txtGameID->setCaption(m.Leitzahl());
        txtStadium->setCaption(Printed::Venue(m));
        // Fixed patterns, whatever the user's date format.
        txtDate->setCaption(m.Anfang().toString(QStringLiteral("dd.MM.yyyy")));
        const QString end = m.Ende().toString(QStringLiteral("HH:mm"));
        // An end time of 00:00 is taken as not set, and no time is written.
        if (end != QLatin1String("00:00"))
            txtZeit->setCaption(end);
        txtHomeTeam->setCaption(Printed::TeamName(m, true));
        txtAwayTeam->setCaption(Printed::TeamName(m, false));
        lblSignatureHome->setCaption(Printed::TeamName(m, true));
        lblSignatureAway->setCaption(Printed::TeamName(m, false));
        lblReferee1->setCaption(GameReport::OfficialName(m, GameReport::Official::Referee1));
        lblReferee2->setCaption(GameReport::OfficialName(m, GameReport::Official::Referee2));
    }
    // The print time in the footer uses the same fixed date pattern plus hours and minutes.
    lblDatetime->setCaption(Now().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}
