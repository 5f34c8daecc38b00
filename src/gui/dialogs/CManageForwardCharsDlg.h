#pragma once

#include "dialogs/ManageListDialog.h"

class TersaCore;

/** Manages the forwarding characters of @p core. */
class CManageForwardCharsDlg : public ManageListDialog
{
    Q_OBJECT

public:
    explicit CManageForwardCharsDlg(TersaCore& core, QWidget* parent = nullptr);
};
