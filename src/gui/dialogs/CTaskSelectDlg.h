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
    /** The result of exec() when the user asks to see the changes first ("Preview…"). */
    static constexpr int Preview = QDialog::Accepted + 1;

    explicit CTaskSelectDlg(TersaCore& core, QWidget* parent = nullptr);

    /**
     * The Program Options command behind "&Options...". The button is shown
     * only once a handler is set.
     */
    void setOptionsHandler(std::function<void()> handler);

    /** The settings to store after OK or Preview: the core's, as last read, with the boxes' three task flags. */
    Settings settings() const { return m_settings; }

    QPushButton* m_btnOK = nullptr;

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnOptions();
    void OnPreview();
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
    QPushButton* m_btnPreview = nullptr;
};
