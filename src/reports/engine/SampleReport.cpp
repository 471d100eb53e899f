/*
 * Builds a three-level sample report in code. rptEngineSample prints a home and a guest club in
 * repeated Detail passes, each holding a rptEngineSampleClub sub-report whose detail holds a
 * rptEngineSampleList of 30 player rows. Each level lays out its sections in its constructor and
 * fills its controls in Detail_Format, calling FormatAgain while rows remain. The club reads the
 * top report's m_side through a reference to pick its player range.
 */
#include "reports/engine/SampleReport.h"

#include <QPainter>

namespace {

// The A4 width of 11906 twips less two 720-twip margins: 10466 twips for the full-width lines and
// boxes.
constexpr qreal kWidth = 11906 - 2 * 720;
constexpr int kRowsPerClub = 30;

// A 96 by 96 picture drawn in code, a dark blue disc with a white upright bar, so the sample needs
// no image file.
QImage sampleLogo() {
    QImage logo(96, 96, QImage::Format_ARGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    p.drawEllipse(8, 8, 80, 80);
    p.setBrush(Qt::white);
    p.drawRect(40, 20, 16, 56);
    return logo;
}

class rptEngineSampleList : public ActiveReport {
public:
    explicit rptEngineSampleList(int firstRow) : ActiveReport(QStringLiteral("rptEngineSampleList")) {
        m_next = firstRow;
        // Thirty rows from firstRow: 1 to 30 for the first club, 31 to 60 for the second.
        m_last = firstRow + kRowsPerClub - 1;
        AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 260);
        txtNo = Detail->AddField(QStringLiteral("txtNo"), QRectF(0, 0, 700, 260), QStringLiteral("No"));
        txtNo->Alignment = Qt::AlignRight | Qt::AlignVCenter;
        txtName =
            Detail->AddField(QStringLiteral("txtName"), QRectF(900, 0, 4000, 260), QStringLiteral("Name"));
        txtTime =
            Detail->AddField(QStringLiteral("txtTime"), QRectF(5200, 0, 1200, 260), QStringLiteral("00:00"));
        Detail->AddLine(QStringLiteral("lnRow"), QPointF(0, 255), QPointF(kWidth, 255));
    }

protected:
    void Detail_Format() override {
        // Past the last row the pass changes no field and asks for no further pass.
        if (m_next > m_last)
            return;
        const int n = m_next++;
        txtNo->setText(QString::number(n));
        // Row 15 gives "15", "Player 15" and "15:45" (15 mod 60, then 105 mod 60). As a multiple
        // of 5 and of 3 it is dark red, 128 in the red byte, and italic, but not struck through.
        txtName->setText(QStringLiteral("Player %1").arg(n, 2, 10, QLatin1Char('0')));
        txtTime->setText(QStringLiteral("%1:%2")
                             .arg(n % 60, 2, 10, QLatin1Char('0'))
                             .arg((n * 7) % 60, 2, 10, QLatin1Char('0')));
        txtName->ForeColor = n % 5 == 0 ? 128 : 0;
        txtName->Font.setItalic(n % 3 == 0);
        txtName->Font.setStrikeOut(n % 7 == 0);
        FormatAgain();
    }

private:
    ReportControl* txtNo;
    ReportControl* txtName;
    ReportControl* txtTime;
    int m_next;
    int m_last;
};

class rptEngineSampleClub : public ActiveReport {
public:
    // The side is kept by reference, so the club reads the top report's m_side as it stands when
    // its ReportStart runs.
    explicit rptEngineSampleClub(const int& side)
        : ActiveReport(QStringLiteral("rptEngineSampleClub")), m_side(side) {
        AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 800);
        ReportControl* frame = Detail->AddShape(QStringLiteral("shpHead"), QRectF(0, 0, kWidth, 340));
        frame->BackColor = 0xE0E0E0;
        ReportControl* head = Detail->AddLabel(QStringLiteral("lblPlayers"), QRectF(100, 40, 4000, 280),
                                               QStringLiteral("No.   Name / Nom"));
        head->Font.setBold(true);
        srptList = Detail->AddSubReport(QStringLiteral("srptList"), QRectF(0, 420, kWidth, 300));
    }

protected:
    void ActiveReport_ReportStart() override {
        // Side 1 gives first row 1 and side 2 gives (2 - 1) * 30 + 1 = 31; a new list report each
        // time starts its row counter over.
        srptList->setReport(NewReport<rptEngineSampleList>((m_side - 1) * kRowsPerClub + 1));
    }

private:
    const int& m_side;
    ReportControl* srptList;
};

class rptEngineSample : public ActiveReport {
public:
    rptEngineSample() : ActiveReport(QStringLiteral("rptEngineSample")) {
        PageSettings.LeftMargin = PageSettings.RightMargin = 720;
        PageSettings.TopMargin = PageSettings.BottomMargin = 720;
        AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 1000);
        PageHeader->AddImage(QStringLiteral("imgLogo"), QRectF(0, 0, 720, 720), sampleLogo())->SizeMode =
            PagePrimitive::ImageMode::Zoom;
        ReportControl* title = PageHeader->AddLabel(QStringLiteral("lblTitle"), QRectF(900, 100, 6000, 500),
                                                    QStringLiteral("Sample report"));
        title->Font.setPointSize(16);
        title->Font.setBold(true);
        ReportControl* page =
            PageHeader->AddField(QStringLiteral("txtPageNumber"), QRectF(kWidth - 1800, 200, 800, 300));
        page->SummaryType = PagePrimitive::Summary::PageNumber;
        page->Alignment = Qt::AlignRight | Qt::AlignTop;
        PageHeader
            ->AddLabel(QStringLiteral("lblOf"), QRectF(kWidth - 1000, 200, 300, 300), QStringLiteral("/"))
            ->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        PageHeader->AddField(QStringLiteral("txtPageCount"), QRectF(kWidth - 700, 200, 700, 300))
            ->SummaryType = PagePrimitive::Summary::PageCount;
        PageHeader->AddLine(QStringLiteral("lnHead"), QPointF(0, 880), QPointF(kWidth, 880))->LineWeight =
            1.5;

        AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 1500);
        txtClub =
            Detail->AddField(QStringLiteral("txtClub"), QRectF(0, 0, 6000, 400), QStringLiteral("Club1"));
        txtClub->Font.setPointSize(12);
        txtClub->Font.setBold(true);
        Detail->AddRichText(
            QStringLiteral("rtfNote"), QRectF(0, 450, kWidth, 500),
            QStringLiteral("<p><b>Remarks:</b> <i>thirty players a club</i>, "
                           "<span style=\"color:#800000\">printed by the engine</span>.</p>"));
        srptClub = Detail->AddSubReport(QStringLiteral("srptClub"), QRectF(0, 1050, kWidth, 400));

        AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 400);
        PageFooter->AddLine(QStringLiteral("lnFoot"), QPointF(0, 40), QPointF(kWidth, 40));
        PageFooter->AddLabel(QStringLiteral("lblFooter"), QRectF(0, 80, 6000, 300),
                             QStringLiteral("TARVENNA FEDERATION"));
    }

protected:
    void ActiveReport_ReportStart() override {
        // Reset before the club is built around a reference to it, so each run starts from the
        // home club.
        m_side = 0;
        srptClub->setReport(NewReport<rptEngineSampleClub>(m_side));
    }
    void Detail_Format() override {
        // Two passes: 0 becomes 1 for the home club and 1 becomes 2 for the guest club, each
        // asking for another; the third call changes nothing and asks for none.
        if (m_side >= 2)
            return;
        ++m_side;
        txtClub->setText(m_side == 1 ? QStringLiteral("Home Club") : QStringLiteral("Guest Club"));
        FormatAgain();
    }

private:
    ReportControl* txtClub;
    ReportControl* srptClub;
    int m_side = 0;
};

} // namespace

std::shared_ptr<ActiveReport> NewSampleReport() {
    return NewReport<rptEngineSample>();
}
