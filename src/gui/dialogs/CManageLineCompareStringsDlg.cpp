/*
 * Gives ManageListDialog a new adapter that ties it to the line comparison strings of core.
 */
#include "dialogs/CManageLineCompareStringsDlg.h"

#include "dialogs/RuleListAdapterT.h"
#include "dialogs/RuleLists.h"

CManageLineCompareStringsDlg::CManageLineCompareStringsDlg(TersaCore& core, QWidget* parent)
    : ManageListDialog(std::make_unique<RuleListAdapterT<RuleLists::LineCompareStrings>>(core), parent)
{
}
