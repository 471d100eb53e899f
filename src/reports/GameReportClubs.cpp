/*
 * Maps each layout set to its club part class and returns a new instance with Home set to the
 * requested side.
 */
#include "reports/GameReportClubs.h"

#include "reports/rptSpielbericht0607Club.h"
#include "reports/rptSpielberichtClub.h"
#include "reports/rptSpielberichtClubQuenz.h"

namespace {

template <typename Club> std::shared_ptr<ActiveReport> newClub(bool home) {
    auto club = NewReport<Club>();
    club->Home = home;
    return club;
}

} // namespace

std::shared_ptr<ActiveReport> NewGameReportClub(GameReportLayout layout, bool home) {
    switch (layout) {
    case GameReportLayout::Before2007:
        return newClub<rptSpielberichtClub>(home);
    case GameReportLayout::Sponsor:
        return newClub<rptSpielberichtClubQuenz>(home);
    case GameReportLayout::From2007:
        break;
    }
    // Reached by From2007 and by any layout value that the switch does not name.
    return newClub<rptSpielbericht0607Club>(home);
}
