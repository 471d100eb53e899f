#pragma once
// What the edit paths of the shots-on-goal and penalty-shot grids share: the end of storing a new row and the
// removal of a deleted one.
#include "core/ProgramState.h"
#include "model/cMatch.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"

#include <functional>

namespace ShotGrids {

// The new record's Index goes into the row's index column (pending events run before and after), then the
// match is saved.
inline void StoreIndexAndSave(frmMain& form, DataGrid* grid, int row, int indexColumn, qint32 index) {
    form.DoEvents();
    if (row < grid->rows())
        grid->setCellValue(row, indexColumn, QString::number(index));
    form.DoEvents();
    CurrentMatch().Update();
}

// After the grid deleted a row: the record whose deletion was confirmed leaves the list and the match is
// saved; a confirmed deletion refills the side, otherwise the grid's pending edit is cancelled.
template <class List>
void RemoveConfirmed(List* list, DataGrid* grid, const std::function<void()>& refillAfterDelete) {
    const qint32 pos = list ? list->GetIndex(OpenGame.DeletedEntryIndex) : 0;
    if (pos > 0)
        list->Remove(pos);
    CurrentMatch().Update();
    if (OpenGame.DeletedEntryIndex != 0)
        refillAfterDelete();
    else
        grid->cancelUpdate();
}

} // namespace ShotGrids
