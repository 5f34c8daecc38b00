#pragma once

#include <QWidget>

class QTextBrowser;

/** The program's help: HTML pages shipped as resources, with Back, Forward and Contents. */
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    /** Shows the page of a help context number. */
    void showContext(int context);
    QString currentPage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* m_browser = nullptr;
};
