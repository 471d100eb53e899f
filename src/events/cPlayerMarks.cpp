#include "events/cPlayerMarks.h"

std::shared_ptr<cPlayerMark> cPlayerMarks::GetByNr(qint16 nNr) const {
    for (const auto& m : mCol)
        if (m->Nr() == nNr)
            return m;
    return std::make_shared<cPlayerMark>();
}

bool cPlayerMarks::IsNotPlaying(qint16 nNr) const {
    for (const auto& m : mCol)
        if (m->Nr() == nNr)
            return m->SpieltNicht();
    return false;
}

std::shared_ptr<cPlayerMark> cPlayerMarks::Add(qint16 nNr, const QString& sName, const QString& sKuerzel,
                                               bool bSpieltNicht) {
    auto m = std::make_shared<cPlayerMark>();
    m->setNr(nNr);
    m->setName(sName);
    m->setKuerzel(sKuerzel);
    m->setSpieltNicht(bSpieltNicht);
    mCol.append(m);
    return m;
}

namespace {
std::unique_ptr<cPlayerMarks>& markListSlot() {
    static std::unique_ptr<cPlayerMarks> list;
    return list;
}
} // namespace

cPlayerMarks& PlayerMarkList() {
    auto& slot = markListSlot();
    if (!slot)
        slot = std::make_unique<cPlayerMarks>();
    return *slot;
}

void ResetPlayerMarkList() {
    markListSlot().reset();
}
