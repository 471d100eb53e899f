#pragma once
// The command line that opens an address in the user's web browser, and starting such a command line.
#include <QString>
#include <functional>

namespace Vellacor_lib {

// The command line that opens the URL in the default browser (the opener's command template with the URL in
// place of "%1"; the URL alone when no opener is known). Every "\" in the caller's URL becomes "/". A URL
// with blanks is quoted unless the template quotes it already.
QString GetBrowserCommand(QString& sUrl);
// Starts a command line detached, through the desktop seam: an opener with one address, or an address alone,
// opens it in the browser; any other command line starts its program with its arguments.
bool StartCommandLine(const QString& commandLine);

// How long StartBrowserChecked waits for a started browser command to show that it failed.
inline constexpr int BrowserCheckMs = 2000;
// Starts a browser command line like StartCommandLine and checks that it came up: its program is watched for
// up to BrowserCheckMs (the event loop runs meanwhile, for everything but user input, so that windows repaint
// and timers run while the save chain that asked stays where it is). One that ended without error has handed
// the page over. One still running then is watched on without waiting: a launcher that ends later with an
// error (the browser it handed the page to refused) calls whenFailedLater with why; a browser that runs on
// is fine. Gives "" when the command ended without error or runs on, else why it failed: it could not be
// started, or it ended with an error (its exit code and its complaint from its error output). In the desktop
// seam's test mode the command is only recorded.
QString StartBrowserChecked(const QString& commandLine,
                            std::function<void(const QString& failure)> whenFailedLater = {});

} // namespace Vellacor_lib
