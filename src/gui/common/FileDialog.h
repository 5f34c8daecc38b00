#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

/**
 * The program's Open and Save As dialogs. Production code asks here instead of
 * building a QFileDialog, so tests can answer through the hook (and see what
 * the dialog would have shown) without driving a native or widget dialog.
 */
class FileDialog
{
public:
    enum class Mode { Open, Save };

    /** What the dialog shows. */
    struct Request
    {
        Mode mode = Mode::Open;
        QString title;
        QString objectName;
        QString directory;    // folder shown first; empty: Qt's default
        QString selectedFile; // name or path proposed (Save As)
        QStringList nameFilters;
        QString defaultSuffix;
    };

    /** Returns the chosen path, or an empty string for Cancel. */
    using Hook = std::function<QString(const Request& request)>;

    /** Shows the dialog (or asks the hook) and returns the path chosen, empty on Cancel. */
    static QString choose(QWidget* parent, const Request& request);

    /** Replaces the dialog (tests); an empty hook restores it. */
    static void setHook(Hook hook);
};
