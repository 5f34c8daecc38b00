/*
 * Gives ManageListDialog a new adapter that ties it to the replacement strings of core.
 */
#include "dialogs/CManageReplacementStringsDlg.h"

#include "dialogs/RuleListAdapterT.h"
#include "dialogs/RuleLists.h"

CManageReplacementStringsDlg::CManageReplacementStringsDlg(TersaCore& core, QWidget* parent)
    : ManageListDialog(std::make_unique<RuleListAdapterT<RuleLists::ReplacementStrings>>(core), parent)
{
}
