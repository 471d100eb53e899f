#pragma once
// The program's entry and its one orderly exit.
#include <QStringList>
#include <functional>

// Runs the start-up sequence with the program's arguments (without the program name). False when the program
// ended during start-up (a refused version check or an error); the caller then returns without an event loop.
bool Main(const QStringList& arguments);
// The start's second half, after the INI file and the version check: the database, the options and code
// lists, and the main window built and loaded (not shown yet).
void OpenDataAndMainWindow();
// Ends the program: asks first when `ask` is true (No returns false and nothing happens), saves a changed
// match, closes the database, unloads the windows and writes the log's end line. True when the program ended;
// the caller must then return at once.
bool EndProgram(bool ask);

// True once EndProgram has ended the program.
extern bool ProgramEnded;
// What ending the process means; by default it leaves the event loop. Tests replace it.
extern std::function<void()> EndProcessHook;
