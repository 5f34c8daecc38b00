#pragma once

#include "dialogs/ManageListDialog.h"

class TersaCore;

/** Manages the line comparison strings of @p core. */
class CManageLineCompareStringsDlg : public ManageListDialog
{
    Q_OBJECT

public:
    explicit CManageLineCompareStringsDlg(TersaCore& core, QWidget* parent = nullptr);
};
