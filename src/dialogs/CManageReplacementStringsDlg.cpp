/*
 * A ManageListDialog over the core's replacement-string rule list, edited through
 * RuleListAdapterT.
 */
#include "CManageReplacementStringsDlg.h"

#include "RuleListAdapterT.h"
#include "RuleLists.h"

CManageReplacementStringsDlg::CManageReplacementStringsDlg(TersaCore& core, QWidget* parent)
    : ManageListDialog(std::make_unique<RuleListAdapterT<RuleLists::ReplacementStrings>>(core), parent)
{
}
