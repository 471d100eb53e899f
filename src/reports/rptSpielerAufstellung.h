#pragma once
// The line-up diagram of the team sheet: two goalie boxes and five lines, each with a box for left and right
// defence, left forward, centre and right forward. When asked to, every box shows the jersey numbers of the
// side's playing players on that spot, joined by ","; otherwise it prints as a form to fill in by hand.
#include "reports/engine/ActiveReport.h"

#include <array>

class rptSpielerAufstellung : public ActiveReport {
public:
    rptSpielerAufstellung();

    // Set before the run: home (true) or guest side, and whether the boxes are filled.
    bool mbTeam = true;
    bool mbFillPlayer = false;

    // Appends the text to the label's caption, after a "," when it holds text already.
    static void FillText(ReportControl* control, const QString& text);

    // The spots of a line, in the order of the boxes.
    enum Spot { DL, DR, FWL, FWC, FWR };

    ReportControl* lblAufstellung;
    std::array<ReportControl*, 5> lblBlock{};
    ReportControl* txtSpielerGK1;
    ReportControl* txtSpielerGK2;
    // txtPlayerLine<n><spot>: [line - 1][spot].
    std::array<std::array<ReportControl*, 5>, 5> txtPlayerLine{};
    ReportControl* Label2;
    ReportControl* Line8;

protected:
    void ActiveReport_ReportStart() override;
    void Detail_Format() override;
};
