#pragma once

#include <QDialog>

/** "About Tersa": the application icon, the version line and "Close". */
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
