#pragma once
// What the checks of the game-sheet validation share: the line break of the messages, the categories of
// findings and the body they make, the message form, the hourglass pointer and the error trap.
#include "ui/FormHelpers.h"
#include "ui/main/Validation.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

namespace Validation::Detail {

inline QString CrLf() {
    return QStringLiteral("\r\n");
}

// The lines found under one header; each line ends with CR LF.
struct Category {
    QString header;
    QString lines;
};

// A category headed by two string-table texts: "first: second:".
Category SubCategory(int firstId, int secondId);
// The categories with lines, in the order given: each its header and its lines, an empty line between two.
QString BuildBody(const QList<const Category*>& categories);
// Text textId with "{1}" replaced by CR LF CR LF, the body and CR LF, then "{0}" by the tab name and
// "{vbCrLf}" by CR LF, each everywhere.
QString FillForm(int textId, const QString& tabName, const QString& body);
// The error message of a check: text 10588 under title 10586 with the critical icon, on the check's tab.
Message ErrorMessage(const QString& tabName, const QString& body, int tab);
// The error message of the categories' body, or nothing when none has lines.
Message Report(int tabNameId, const QList<const Category*>& categories, int tab);

// The message with the focus on a control of one team: the home control when home has findings, else the
// guest's.
Message OnTeamControl(Message msg, const char* homeControl, const char* guestControl, bool homeFound);
// The length of all the categories' lines, to tell whether a team added any.
qsizetype LinesLength(const QList<const Category*>& categories);

// The hourglass pointer while a check works (the windows' shared one).
using Hourglass = ::Hourglass;

// Runs a step that shows nothing when it fails: an error inside writes the log line "frmMain: <name>" and
// nothing is shown.
Message Trapped(const char* name, const std::function<Message()>& check);
// Runs one of the checks: an error inside writes the log line "frmMain: <name>" and the check fails with text
// 20010, which names it by its texts (nameIds, joined by blanks), on its tab. A sheet that could not be
// checked is never closed or sent.
Message Trapped(const char* name, std::initializer_list<int> nameIds, int tab,
                const std::function<Message()>& check);

} // namespace Validation::Detail
