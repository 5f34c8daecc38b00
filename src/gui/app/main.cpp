#include "frame/CMainFrame.h"
#include "app/CTersaApp.h"

int main(int argc, char** argv)
{
    CTersaApp app(argc, argv);
    if (!app.InitInstance(app.arguments()))
        return app.ExitInstance(1);
    // The main window ends the program, even with the help window still open.
    QObject::connect(app.mainFrame(), &CMainFrame::closed, &app, &QCoreApplication::quit);
    return app.ExitInstance(app.exec());
}
