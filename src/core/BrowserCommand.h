#pragma once
// The command line that opens an address in the user's web browser, and starting such a command line.
#include <QString>

namespace Vellacor_lib {

// The command line that opens the URL in the default browser (the opener's command template with the URL in
// place of "%1"; the URL alone when no opener is known). Every "\" in the caller's URL becomes "/". A URL
// with blanks is quoted unless the template quotes it already.
QString GetBrowserCommand(QString& sUrl);
// Starts a command line detached, through the desktop seam: an opener with one address, or an address alone,
// opens it in the browser; any other command line starts its program with its arguments.
bool StartCommandLine(const QString& commandLine);

} // namespace Vellacor_lib
