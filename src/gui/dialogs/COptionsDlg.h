#pragma once

#include "Settings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QMenu;
class QPushButton;
class QRadioButton;
class TersaCore;

/**
 * Program Options: edits copies of the eight processing settings (taken back
 * by the caller only after OK) and opens the four list-managing dialogs, whose
 * changes to the rule lists stay whatever this dialog ends with.
 */
class COptionsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit COptionsDlg(TersaCore& core, QWidget* parent = nullptr);

    /** The settings the controls show when the dialog opens. */
    void setSettings(const Settings& settings) { m_settings = settings; }
    /** The settings as the controls were at OK. */
    Settings settings() const { return m_settings; }

    /**
     * The Program Options command: hands the settings of @p core in, runs the
     * dialog and stores what it gives back only on OK. Returns true on OK.
     */
    static bool run(TersaCore& core, QWidget* parent);

    /** The pop-up help context of a control, 0 when it has none. */
    static int helpContextOf(const QWidget* control);
    /** The right-click menu offering a control's pop-up help. */
    QMenu* contextHelpMenu(QWidget* control);

    void accept() override;

signals:
    /** A control's pop-up help was shown (F1, the title bar's "?" or a right click). */
    void popupHelpShown(int context);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QCheckBox* addCheck(const char* name, const QString& text);
    QPushButton* addPushButton(const char* name, const QString& text);
    void setHelp(QWidget* control, int controlId, const QString& text);
    void fillControls();
    void readControls();
    void OnHelpInfo();
    void showPopupHelp(QWidget* control);
    template <class Dialog>
    void runListDialog();

    TersaCore& m_core;
    // Until set: every box clear and no radio selected (-1).
    Settings m_settings{false, false, false, -1, false, false, false, false};
    QCheckBox* m_checkDisplayTaskDialog = nullptr;
    QCheckBox* m_checkForwardChars = nullptr;
    QCheckBox* m_checkReconstruct = nullptr;
    QCheckBox* m_checkMassReplace = nullptr;
    QRadioButton* m_radioNormal = nullptr;
    QRadioButton* m_radioEighty = nullptr;
    QButtonGroup* m_formatting = nullptr;
    QCheckBox* m_checkDigit = nullptr;
    QCheckBox* m_checkCharacter = nullptr;
    QCheckBox* m_checkPunctuation = nullptr;
    QCheckBox* m_checkKeepStructure = nullptr;
    QCheckBox* m_checkKeepQuoteMarkers = nullptr;
    bool m_bFilled = false;
};
