// Every label, button, check box, frame, status light, tab and grid caption of the windows a scorer meets
// shows its whole text in German, French and Italian: none is wider than its control, and no label's text
// runs up to the control after it.
#include "ui/WindowTexts.h"
#include "ui/main/NewcomerRoadWindows.h"

class NewcomerRoadTextFitTest : public NewcomerRoadWindows,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(NewcomerRoadTextFitTest, EveryTextFitsItsControl) {
    int windows = 0;
    forEachWindow(GetParam(), [&](const QString& where, QWidget* window) {
        ++windows;
        ASSERT_TRUE(window->isVisible()) << where.toStdString();
        const QStringList cut = WindowTexts::CutTexts(window);
        EXPECT_TRUE(cut.isEmpty()) << where.toStdString() << ":\n  "
                                   << cut.join(QStringLiteral("\n  ")).toStdString();
    });
    EXPECT_GE(windows, 15);
}

TEST_P(NewcomerRoadTextFitTest, EveryLabelKeepsAGapToTheControlAfterIt) {
    forEachWindow(GetParam(), [&](const QString& where, QWidget* window) {
        const QStringList crowded = WindowTexts::CrowdedLabels(window);
        EXPECT_TRUE(crowded.isEmpty())
            << where.toStdString() << ":\n  " << crowded.join(QStringLiteral("\n  ")).toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, NewcomerRoadTextFitTest,
                         ::testing::Values("de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 2);
                         });
