#include "frame/CMainFrame.h"
#include "app/CTersaApp.h"
#include "app/StartArguments.h"

#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// --help and --version answer before Qt looks for a display; -1: start the editor.
int answerInfoRequest(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const StartArguments start = StartArguments::parse(arguments);
    if (start.action == StartArguments::Action::Help) {
        print(stdout, StartArguments::usage());
        return 0;
    }
    if (start.action == StartArguments::Action::Version) {
        print(stdout, StartArguments::version() + QLatin1Char('\n'));
        return 0;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int answered = answerInfoRequest(argc, argv); answered >= 0)
        return answered;
    CTersaApp app(argc, argv);
    // Qt has taken its own options (-platform, -style ...); what is left is ours.
    const StartArguments start = StartArguments::parse(CTersaApp::arguments());
    if (start.action == StartArguments::Action::Error) {
        print(stderr, start.error + QStringLiteral("\nTry 'tersa --help' for more information.\n"));
        return 2;
    }
    if (!app.InitInstance(CTersaApp::arguments()))
        return app.ExitInstance(1);
    // The main window ends the program, even with the help window still open.
    QObject::connect(app.mainFrame(), &CMainFrame::closed, &app, &QCoreApplication::quit);
    return app.ExitInstance(CTersaApp::exec());
}
