#pragma once

#include <functional>

class QWidget;

/**
 * Help requests by help context number. The application installs the handler
 * that opens its help window; windows below it only name the context.
 */
class Help
{
public:
    enum Context : int {
        MainWindow = 0x20080,      // the editor's own topic (resource 128)
        TaskSelection = 0x20082,   // "Confirm Processing Tasks" (resource 130)
    };

    using Handler = std::function<void(QWidget* from, int context)>;

    static void show(QWidget* from, int context);
    static void setHandler(Handler handler);
};
