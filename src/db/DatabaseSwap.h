#pragma once
// Putting new database files in place of the working ones as one step that is never seen half done. The new
// files lie complete beside the working ones (same file system); a marker file names every file of the step
// and its direction, the files are renamed (or copied back) into place, and the marker is removed. A program
// stopped in between leaves the marker, and the next opening of the database finishes the step it names.
// Each step is announced on the steps category ("Swap …"), so that a test can stop the program there.
#include <QList>
#include <QString>

namespace DatabaseSwap {

// One working file that the step replaces: the complete new file, the working file, and the copy of the
// working file in the archive (empty: there was no working file).
struct Move {
    QString staged;
    QString working;
    QString archived;
};

// "Vellacor.swap" in the program folder.
QString MarkerPath();

// Forward: writes the marker, renames every staged file over its working file, removes the marker. When a
// rename fails, the files already renamed are put back from their archived copies (under a marker too) and
// the answer is false; the working files are then as before.
bool Replace(const QList<Move>& moves);

// Back: puts every working file back from its archived copy (removes it where there was none), under a
// marker.
void PutBack(const QList<Move>& moves);

// Finishes the step that a marker names: forward renames every staged file still there, back copies every
// archived file again; then the marker goes. False when there was no marker. Traps every error and logs it.
bool FinishInterrupted();

// The pair stamp of a database file (SQLite's user version; 0: none), and setting it. Both files of one
// download bear the same stamp; false/0 when the file cannot be read or written.
qint32 PairStamp(const QString& path);
bool SetPairStamp(const QString& path, qint32 stamp);

} // namespace DatabaseSwap
