#include "reports/engine/ScriptReport.h"
#include "support/TestHome.h"

#include "core/FontSubstitutes.h"
#include "core/VbError.h"
#include "reports/ReportState.h"
#include "reports/engine/SampleReport.h"

#include <QFontInfo>

namespace {

class ReportEngineTest : public TestHome {
protected:
    void TearDown() override {
        ResetReportState();
        TestHome::TearDown();
    }
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }
};

// A report whose detail holds one field, txtRow, and whose handler is the test's.
std::shared_ptr<ScriptReport> rowReport(const QString& name, std::function<void(ScriptReport&, int)> detail,
                                        qreal rowHeight = 300, QStringList* record = nullptr) {
    auto r = NewReport<ScriptReport>(name, record);
    r->AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), rowHeight);
    r->Detail->AddField(QStringLiteral("txtRow"), QRectF(0, 0, 3000, rowHeight), QStringLiteral("Sample"));
    r->onDetail = std::move(detail);
    return r;
}

} // namespace

// The passes of a detail section: the first prints (FormatAgain or not), each pass that calls FormatAgain
// prints and asks for another, and the first later pass without it prints nothing and ends the section.
TEST_F(ReportEngineTest, DetailPassesPrintAsFormatAgainAsks) {
    const struct {
        const char* name;
        int rowsAskingAgain; // passes 1..n call FormatAgain
        bool lastPassSetsText;
        int passes;
        QStringList texts;
    } cases[] = {
        {"once without FormatAgain", 0, true, 1, {"Row 1"}},
        {"once with FormatAgain, then an empty pass", 1, false, 2, {"Row 1"}},
        {"a later pass without FormatAgain prints nothing", 2, true, 3, {"Row 1", "Row 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = rowReport(QStringLiteral("rptPasses"), [&](ScriptReport& self, int pass) {
            if (pass <= c.rowsAskingAgain || c.lastPassSetsText)
                self.Detail->Controls().Item(0)->setText(QStringLiteral("Row %1").arg(pass));
            if (pass <= c.rowsAskingAgain)
                self.FormatAgain();
        });
        r->Run();
        EXPECT_EQ(r->detailPasses, c.passes);
        ASSERT_EQ(r->Pages().Count(), 1);
        EXPECT_EQ(PageTexts(r->Pages().Item(0)), c.texts);
    }
}

// A list of 30 rows, one FormatAgain pass per row, stacked from the top margin down.
TEST_F(ReportEngineTest, ListOfThirtyRowsByFormatAgain) {
    auto r = rowReport(QStringLiteral("rptList"), [](ScriptReport& self, int pass) {
        if (pass > 30)
            return;
        self.Detail->Controls().Item(QStringLiteral("txtRow"))->setText(QString::number(pass));
        self.Detail->FormatAgain();
    });
    r->Run();
    EXPECT_EQ(r->detailPasses, 31);
    ASSERT_EQ(r->Pages().Count(), 1);
    const ReportPage& page = r->Pages().Item(0);
    QStringList expected;
    for (int i = 1; i <= 30; ++i)
        expected << QString::number(i);
    EXPECT_EQ(PageTexts(page), expected);
    for (int i = 0; i < 30; ++i)
        EXPECT_DOUBLE_EQ(FindPrimitive(page, QStringLiteral("txtRow"), i)->rect.top(), 1440 + 300 * i);
}

// A list longer than a page goes on over as many pages as it needs; each page gets its page header, and no
// row crosses the page footer.
TEST_F(ReportEngineTest, ListLongerThanAPageBreaksOntoTheNext) {
    auto r = rowReport(
        QStringLiteral("rptLong"),
        [](ScriptReport& self, int pass) {
            if (pass > 100)
                return;
            self.Detail->Controls().Item(0)->setText(QStringLiteral("Row %1").arg(pass));
            self.FormatAgain();
        },
        400);
    r->AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 500)
        ->AddField(QStringLiteral("txtPage"), QRectF(0, 0, 2000, 400))
        ->SummaryType = PagePrimitive::Summary::PageNumber;
    r->AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 600)
        ->AddField(QStringLiteral("txtCount"), QRectF(0, 0, 2000, 400))
        ->SummaryType = PagePrimitive::Summary::PageCount;
    r->Run();
    // Body height: 16838 - 2 x 1440 - 500 - 600 = 12858 twips, 32 rows of 400.
    ASSERT_EQ(r->Pages().Count(), 4);
    EXPECT_EQ(r->pageHeaders, 4);
    int row = 0;
    for (int p = 0; p < 4; ++p) {
        const ReportPage& page = r->Pages().Item(p);
        EXPECT_EQ(FindPrimitive(page, QStringLiteral("txtPage"))->text, QString::number(p + 1));
        EXPECT_EQ(FindPrimitive(page, QStringLiteral("txtCount"))->text, QStringLiteral("4"));
        const PagePrimitive* footer = FindPrimitive(page, QStringLiteral("txtCount"));
        EXPECT_DOUBLE_EQ(footer->rect.top(), 16838 - 1440 - 600);
        const PagePrimitive* first = FindPrimitive(page, QStringLiteral("txtRow"));
        EXPECT_DOUBLE_EQ(first->rect.top(), 1440 + 500);
        EXPECT_EQ(first->text, QStringLiteral("Row %1").arg(row + 1));
        for (const PagePrimitive& item : page.items)
            if (item.name == QLatin1String("txtRow")) {
                ++row;
                EXPECT_LE(item.rect.bottom(), footer->rect.top());
            }
    }
    EXPECT_EQ(row, 100);
}

// Sub-reports start after their section's Format handler has returned, siblings in layout order, three
// levels deep; each grows its section with its content, and its own page header is left out.
TEST_F(ReportEngineTest, SubReportsStartAfterTheirSectionInLayoutOrder) {
    QStringList record;
    auto top = rowReport(
        QStringLiteral("rptTop"), [](ScriptReport&, int) {}, 1000, &record);
    ReportControl* first = top->Detail->AddSubReport(QStringLiteral("srptFirst"), QRectF(0, 400, 5000, 200));
    ReportControl* second =
        top->Detail->AddSubReport(QStringLiteral("srptSecond"), QRectF(5000, 400, 5000, 200));
    ReportControl* after = top->Detail->AddField(QStringLiteral("txtAfter"), QRectF(0, 700, 2000, 200));

    auto makeList = [&record](const QString& name, int rows) {
        return rowReport(
            name,
            [rows](ScriptReport& self, int pass) {
                if (pass > rows)
                    return;
                self.Detail->Controls().Item(0)->setText(self.DesignerName() + QString::number(pass));
                self.FormatAgain();
            },
            300, &record);
    };
    auto middle = rowReport(
        QStringLiteral("rptMiddle"), [](ScriptReport&, int) {}, 300, &record);
    middle->AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 300)
        ->AddLabel(QStringLiteral("lblIgnored"), QRectF(0, 0, 1000, 300), QStringLiteral("Ignored"));
    ReportControl* inner =
        middle->Detail->AddSubReport(QStringLiteral("srptInner"), QRectF(0, 300, 4000, 100));
    inner->setReport(makeList(QStringLiteral("rptInner"), 4));
    first->setReport(middle);
    second->setReport(makeList(QStringLiteral("rptSecond"), 2));
    top->onDetail = [&](ScriptReport&, int) {
        // The handler's changes are in place before the sub-reports start.
        record << QStringLiteral("rptTop: handler done");
        after->setText(QStringLiteral("After"));
    };

    top->Run();
    const QStringList expected = {
        "rptTop: ActiveReport_ReportStart",
        "rptTop: Detail_Format",
        "rptTop: handler done",
        "rptMiddle: ActiveReport_ReportStart",
        "rptMiddle: Detail_Format",
        "rptInner: ActiveReport_ReportStart",
        "rptInner: Detail_Format",
        "rptInner: Detail_Format",
        "rptInner: Detail_Format",
        "rptInner: Detail_Format",
        "rptInner: Detail_Format",
        "rptSecond: ActiveReport_ReportStart",
        "rptSecond: Detail_Format",
        "rptSecond: Detail_Format",
        "rptSecond: Detail_Format",
    };
    EXPECT_EQ(record, expected);

    ASSERT_EQ(top->Pages().Count(), 1);
    const ReportPage& page = top->Pages().Item(0);
    EXPECT_EQ(FindPrimitive(page, QStringLiteral("lblIgnored")), nullptr);
    // Third level: at top margin + 400 (first) + 300 (inner) + its rows.
    for (int i = 0; i < 4; ++i) {
        const PagePrimitive* row = FindPrimitive(page, QStringLiteral("txtRow"), 2 + i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text, QStringLiteral("rptInner%1").arg(i + 1));
        EXPECT_EQ(row->rect.topLeft(), QPointF(1440, 1440 + 400 + 300 + 300 * i));
    }
    const PagePrimitive* secondRow = FindPrimitive(page, QStringLiteral("txtRow"), 6);
    EXPECT_EQ(secondRow->text, QStringLiteral("rptSecond1"));
    EXPECT_EQ(secondRow->rect.topLeft(), QPointF(1440 + 5000, 1440 + 400));
    EXPECT_EQ(FindPrimitive(page, QStringLiteral("txtAfter"))->text, QStringLiteral("After"));

    // The grown section pushes the next pass down: the middle report is 300 + 4 x 300 high.
    top->onDetail = [](ScriptReport& self, int pass) {
        if (pass <= 2)
            self.FormatAgain();
    };
    record.clear();
    top->Run();
    const ReportPage& two = top->Pages().Item(0);
    const PagePrimitive* secondPass = FindPrimitive(two, QStringLiteral("txtAfter"), 1);
    ASSERT_NE(secondPass, nullptr);
    EXPECT_DOUBLE_EQ(secondPass->rect.top(), 1440 + 400 + 1500 + 700);
}

// Pages taken from other instances are inserted where asked and stay after Commit; a bad index is refused.
TEST_F(ReportEngineTest, PagesInsertedFromOtherReportsAndCommitted) {
    auto first = rowReport(QStringLiteral("rptMerged"), [](ScriptReport&, int) {});
    for (int p = 1; p <= 3; ++p) {
        auto instance = rowReport(QStringLiteral("rptMerged"), [p](ScriptReport& self, int) {
            self.Detail->Controls().Item(0)->setText(QStringLiteral("Page %1").arg(p));
        });
        instance->Run();
        first->Pages().Insert(p - 1, instance->Pages().Item(0));
    }
    EXPECT_FALSE(first->Pages().Committed());
    first->Pages().Commit();
    EXPECT_TRUE(first->Pages().Committed());
    EXPECT_EQ(first->detailPasses, 0);
    ASSERT_EQ(first->Pages().Count(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(PageTexts(first->Pages().Item(p)), QStringList{QStringLiteral("Page %1").arg(p + 1)});
    for (int bad : {-1, 3}) {
        EXPECT_THROW(first->Pages().Item(bad), VbError);
        if (bad < 0)
            EXPECT_THROW(first->Pages().Insert(bad, first->Pages().Item(0)), VbError);
    }
    EXPECT_THROW(first->Pages().Insert(5, first->Pages().Item(0)), VbError);
}

// Orientation 2 lays the report out on A4 landscape; 1 on A4 portrait.
TEST_F(ReportEngineTest, OrientationSetsThePaper) {
    for (qint16 orientation : {1, 2}) {
        auto r = rowReport(QStringLiteral("rptOrientation"), [](ScriptReport&, int) {});
        r->PageSettings.Orientation = orientation;
        r->Run();
        const ReportPage& page = r->Pages().Item(0);
        EXPECT_EQ(page.orientation, orientation);
        EXPECT_EQ(page.size, orientation == 2 ? QSizeF(16838, 11906) : QSizeF(11906, 16838));
    }
}

// Releasing the last reference raises ActiveReport_Terminate, once, also in the sub-reports it holds.
TEST_F(ReportEngineTest, TerminateOnRelease) {
    QStringList record;
    auto r = rowReport(
        QStringLiteral("rptOuter"), [](ScriptReport&, int) {}, 300, &record);
    r->Detail->AddSubReport(QStringLiteral("srptInner"), QRectF(0, 0, 100, 100))
        ->setReport(rowReport(
            QStringLiteral("rptInner"), [](ScriptReport&, int) {}, 300, &record));
    r->Run();
    record.clear();
    std::shared_ptr<ActiveReport> viewerHold = r;
    r.reset();
    EXPECT_TRUE(record.isEmpty());
    viewerHold.reset();
    EXPECT_EQ(record, QStringList({"rptOuter: ActiveReport_Terminate", "rptInner: ActiveReport_Terminate"}));
}

// A section's Controls in layout order with their Tags; labels take captions, other kinds refuse them.
TEST_F(ReportEngineTest, ControlsWithTagAndCaption) {
    auto r = NewReport<ScriptReport>(QStringLiteral("rptTags"));
    ReportSection* header = r->AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 600);
    header->AddLabel(QStringLiteral("lblTitle"), QRectF(0, 0, 3000, 300), QStringLiteral("Title"))->Tag =
        QStringLiteral("10699");
    header->AddField(QStringLiteral("txtGameID"), QRectF(0, 300, 3000, 300));
    header->AddLabel(QStringLiteral("lblGameID"), QRectF(3000, 300, 3000, 300), QStringLiteral("Game"))->Tag =
        QStringLiteral("2509");
    r->onPageHeader = [](ScriptReport& self) {
        const auto& controls = self.PageHeader->Controls();
        for (int i = 0; i < controls.Count(); ++i)
            if (!controls.Item(i)->Tag.isEmpty())
                controls.Item(i)->setCaption(QStringLiteral("Res ") + controls.Item(i)->Tag);
    };
    r->Run();
    const auto& controls = r->PageHeader->Controls();
    ASSERT_EQ(controls.Count(), 3);
    EXPECT_EQ(controls.Item(0)->objectName(), QStringLiteral("lblTitle"));
    EXPECT_EQ(controls.Item(1)->TypeName(), QStringLiteral("Field"));
    EXPECT_EQ(controls.Item(2)->Tag, QStringLiteral("2509"));
    EXPECT_EQ(PageTexts(r->Pages().Item(0)), QStringList({"Res 10699", "", "Res 2509"}));
    EXPECT_THROW(controls.Item(1)->setCaption(QStringLiteral("x")), VbError);
    EXPECT_THROW(controls.Item(0)->Text(), VbError);
    EXPECT_THROW(controls.Item(3), VbError);
    EXPECT_THROW(controls.Item(QStringLiteral("lblMissing")), VbError);
}

// A handler that throws writes "<designer>: <handler>" with the error, and its pass prints as filled so
// far; a failing later pass is the section's last.
TEST_F(ReportEngineTest, ThrowingHandlerLogsAndKeepsThePage) {
    auto r = rowReport(QStringLiteral("rptFailing"), [](ScriptReport& self, int pass) {
        self.Detail->Controls().Item(0)->setText(QStringLiteral("Filled %1").arg(pass));
        if (pass < 3)
            self.FormatAgain();
        else
            throw VbError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        self.Detail->Controls().Item(0)->setText(QStringLiteral("never"));
    });
    r->onPageHeader = [](ScriptReport&) { throw VbError(VbErr::ObjectNotSet); };
    r->AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 300)
        ->AddLabel(QStringLiteral("lblHead"), QRectF(0, 0, 2000, 300), QStringLiteral("Head"));
    r->Run();
    ASSERT_EQ(r->Pages().Count(), 1);
    EXPECT_EQ(PageTexts(r->Pages().Item(0)), QStringList({"Head", "never", "never"}));
    const QString text = log();
    EXPECT_TRUE(text.contains(QStringLiteral("rptFailing: Detail_Format: Subscript out of range")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("rptFailing: PageHeader_Format"))) << qPrintable(text);
    EXPECT_EQ(text.count(QStringLiteral("rptFailing: Detail_Format")), 1);

    // A first pass that fails prints what it filled.
    auto once = rowReport(QStringLiteral("rptFailsAtOnce"), [](ScriptReport& self, int) {
        self.Detail->Controls().Item(0)->setText(QStringLiteral("Before the error"));
        throw std::runtime_error("broken");
    });
    once->Run();
    EXPECT_EQ(PageTexts(once->Pages().Item(0)), QStringList{QStringLiteral("Before the error")});
    EXPECT_TRUE(log().contains(QStringLiteral("rptFailsAtOnce: Detail_Format")));
}

// What a handler changes at run time shows in the laid-out text: strike-through, colour 128, italic,
// Visible False and a font size.
TEST_F(ReportEngineTest, RunTimeStylesReachThePrimitives) {
    auto r = rowReport(QStringLiteral("rptStyles"), [](ScriptReport& self, int pass) {
        ReportControl* row = self.Detail->Controls().Item(0);
        ReportControl* hidden = self.Detail->Controls().Item(1);
        row->setText(QString::number(pass));
        row->Font.setStrikeOut(pass == 1);
        row->ForeColor = pass == 2 ? 128 : 0;
        row->Font.setItalic(pass == 3);
        row->Font.setPointSize(pass == 4 ? 14 : 10);
        hidden->Visible = pass != 5;
        if (pass < 5)
            self.FormatAgain();
    });
    r->Detail->AddLabel(QStringLiteral("lblHidden"), QRectF(4000, 0, 1000, 300), QStringLiteral("Shown"));
    r->Run();
    const ReportPage& page = r->Pages().Item(0);
    const struct {
        bool strike;
        QColor color;
        bool italic;
        int size;
    } rows[] = {{true, Qt::black, false, 10},
                {false, QColor(128, 0, 0), false, 10},
                {false, Qt::black, true, 10},
                {false, Qt::black, false, 14}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const PagePrimitive* row = FindPrimitive(page, QStringLiteral("txtRow"), i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->font.strikeOut(), rows[i].strike);
        EXPECT_EQ(row->color, rows[i].color);
        EXPECT_EQ(row->font.italic(), rows[i].italic);
        EXPECT_EQ(row->font.pointSize(), rows[i].size);
    }
    // The label shows on the four passes that keep it visible, not on the fifth pass (which prints nothing).
    int shown = 0;
    for (const PagePrimitive& item : page.items)
        shown += item.name == QLatin1String("lblHidden");
    EXPECT_EQ(shown, 4);

    // A first pass with the label hidden prints the row without it.
    auto single = rowReport(QStringLiteral("rptHidden"), [](ScriptReport& self, int) {
        self.Detail->Controls().Item(1)->Visible = false;
    });
    single->Detail->AddLabel(QStringLiteral("lblHidden"), QRectF(4000, 0, 1000, 300),
                             QStringLiteral("Shown"));
    single->Run();
    EXPECT_EQ(FindPrimitive(single->Pages().Item(0), QStringLiteral("lblHidden")), nullptr);
    EXPECT_EQ(VbColor(128), QColor(128, 0, 0));
}

// The layouts' Windows families resolve to the installed stand-ins.
TEST_F(ReportEngineTest, LayoutFontsResolveToTheirSubstitutes) {
    RegisterFontSubstitutes();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Abadi MT Condensed Light"), 10)).family(),
              QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tahoma"), 8)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FontSubstitute(QStringLiteral("Tahoma")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FontSubstitute(QStringLiteral("Arial")), QStringLiteral("Arial"));
}

// The sample report: two pages, 60 list rows over three levels, rich text and a picture on each page.
TEST_F(ReportEngineTest, SampleReportLaysOutTwoPages) {
    auto r = NewSampleReport();
    r->Run();
    ASSERT_EQ(r->Pages().Count(), 2);
    int rows = 0;
    for (int p = 0; p < 2; ++p) {
        const ReportPage& page = r->Pages().Item(p);
        EXPECT_EQ(FindPrimitive(page, QStringLiteral("txtPageNumber"))->text, QString::number(p + 1));
        EXPECT_EQ(FindPrimitive(page, QStringLiteral("txtPageCount"))->text, QStringLiteral("2"));
        EXPECT_NE(FindPrimitive(page, QStringLiteral("imgLogo")), nullptr);
        const PagePrimitive* note = FindPrimitive(page, QStringLiteral("rtfNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(PlainText(*note).contains(QStringLiteral("Remarks:")));
        EXPECT_EQ(FindPrimitive(page, QStringLiteral("txtClub"))->text,
                  p == 0 ? QStringLiteral("Home Club") : QStringLiteral("Guest Club"));
        for (const PagePrimitive& item : page.items)
            if (item.name == QLatin1String("txtName"))
                EXPECT_EQ(item.text, QStringLiteral("Player %1").arg(++rows, 2, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(rows, 60);
}

// The report page state starts at one page, page 1, the guest side, and a reset puts it back.
TEST_F(ReportEngineTest, ReportStateResets) {
    ReportPageCount = 3;
    ReportCurrentPage = 4;
    ReportIsHomeClub = true;
    ResetReportState();
    EXPECT_EQ(ReportPageCount, 1);
    EXPECT_EQ(ReportCurrentPage, 1);
    EXPECT_FALSE(ReportIsHomeClub);
}
