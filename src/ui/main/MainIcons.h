#pragma once
// The pictures of the main window: the image list imlIcons by its numbers 1 to 23 (toolbar, protest
// buttons, clock switch) and the pictures of the window's own buttons. Drawn by the program, so they need
// no files.
#include <QIcon>

// Picture n of the image list (1 open, 2 save, 3 print, 4 player definition, 5 download, 6 server update,
// 7 transfer, 8 countdown, 9 absolute time, 10 statistics, 11 player list, 12 data check, 13 home page,
// 14 no protest, 15 protest, 16 media sheet, 17 community, 18 and 21 to 23 the clock switch, 19 clock
// details, 20 spare). Any other number gives an empty icon.
QIcon imlIcons(int n);

// Pictures of buttons on the window that the image list does not hold.
enum class ButtonPicture { Reload, Lines, Goal, Foul, GoalieChange, Highlight };
QIcon ButtonIcon(ButtonPicture picture);
