#pragma once

#include "Settings.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QPushButton;
class TersaCore;

/**
 * "Confirm Processing Tasks": the three cleaning tasks, started from the choice
 * stored in the core. After OK, settings() gives the core's settings with the
 * choice made here.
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

    /** The settings to store: the core's, as last read, with the three task flags of the boxes. */
    Settings settings() const { return m_settings; }

    QPushButton* m_btnOK = nullptr;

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

    TersaCore& m_core;
    Settings m_settings;
    std::function<void()> m_options;
    QGroupBox* m_forwardBox = nullptr;
    QGroupBox* m_reconstructBox = nullptr;
    QGroupBox* m_replaceBox = nullptr;
    QPushButton* m_btnOptions = nullptr;
};
