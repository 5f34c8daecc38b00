#pragma once

#include "dialogs/ManageListDialog.h"

class TersaCore;

/** Manages the punctuation characters of @p core. */
class CManagePunctuationCharsDlg : public ManageListDialog
{
    Q_OBJECT

public:
    explicit CManagePunctuationCharsDlg(TersaCore& core, QWidget* parent = nullptr);
};
