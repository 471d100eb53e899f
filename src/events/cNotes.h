#pragma once
// The notes of one player that are valid on the day of the open match, latest first. The player list fills
// it when it loads a roster; nothing writes it back.
#include "events/cNote.h"
#include "model/ListOf.h"

#include <QList>
#include <QString>
#include <memory>

class cNotes : public ListOf<cNote> {
public:
    using Ptr = std::shared_ptr<cNote>;

    // Appends a note made from texts: the numbers are read as 32-bit whole numbers, the dates in the stored
    // form ("yyyy-MM-dd hh:mm:ss") or the user's date format. A text that does not convert throws VbError(13)
    // (an empty date text gives no date). Under the key when the key is not empty.
    Ptr Add(const QString& SpielNr, const QString& SpielerNr, const QString& Beginn, const QString& Ende,
            const QString& Bemerkung, const QString& NotizName, const QString& Notiz,
            const QString& key = QString());
    // Appends the notes of the player (cPlayer.Nr) that begin at or before 23:59 of the open match's day and
    // end at or after its 00:00, in the user's language, the latest Beginn first. Does not empty the list.
    void Load(qint32 nSpielerNr);
    // Load for many lists at once, with one statement for all their players: each list gets its player's
    // notes appended, in the same order and with the same failures as Load(player) would give it (a note that
    // does not convert ends that list's notes with the log line "cNotes: Load"). A list named twice gets its
    // notes twice, as two Loads would append them.
    static void LoadEach(const QList<std::pair<std::shared_ptr<cNotes>, qint32>>& lists);

    // Removes every note, from the last to the first.
    void RemoveAll() { mCol.RemoveAll(); }
};
