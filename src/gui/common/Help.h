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
        ProgramOptions = 0x20088,  // resource 136
        ForwardCharItem = 0x20089, // the item edit dialogs, resources 137 to 140
        ReplacementStringItem = 0x2008A,
        PunctuationCharItem = 0x2008B,
        LineCompareStringItem = 0x2008C,
        ManageForwardChars = 0x2008E, // the list-managing dialogs
        ManageReplacementStrings = 0x2008F,
        ManagePunctuationChars = 0x20090,
        ManageLineCompareStrings = 0x20091,
    };

    using Handler = std::function<void(QWidget* from, int context)>;

    static void show(QWidget* from, int context);
    static void setHandler(Handler handler);
};
