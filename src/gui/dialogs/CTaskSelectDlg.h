#pragma once

#include <QDialog>

#include <functional>

class QGroupBox;
class QPushButton;
class TersaCore;

/**
 * "Confirm Processing Tasks": the three cleaning tasks, started from the choice
 * stored in the core. The caller reads the three members after OK.
 */
class CTaskSelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CTaskSelectDlg(TersaCore& core, QWidget* parent = nullptr);

    /**
     * The Program Options command behind "&Options...". The button is shown
     * only once a handler is set.
     */
    void setOptionsHandler(std::function<void()> handler);

    QPushButton* m_btnOK = nullptr;
    int m_bCleanForwardChars = 0;
    int m_bReconstruct = 0;
    int m_bMassReplace = 0;

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnOptions();
    void loadFromCore();
    void writeBoxes();
    void readBoxes();
    void refreshOk();
    void greyUntickedDescriptions();
    QGroupBox* addTask(const QString& title, const QString& name, const QString& description);

    TersaCore& m_core;
    std::function<void()> m_options;
    QGroupBox* m_forwardBox = nullptr;
    QGroupBox* m_reconstructBox = nullptr;
    QGroupBox* m_replaceBox = nullptr;
    QPushButton* m_btnOptions = nullptr;
};
