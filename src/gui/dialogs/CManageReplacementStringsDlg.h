#pragma once

#include "dialogs/ManageListDialog.h"

class TersaCore;

/** Manages the replacement strings of @p core. */
class CManageReplacementStringsDlg : public ManageListDialog
{
    Q_OBJECT

public:
    explicit CManageReplacementStringsDlg(TersaCore& core, QWidget* parent = nullptr);
};
