/*
 * A ManageListDialog over the core's line-compare string list, edited through RuleListAdapterT.
 */
#include "CManageLineCompareStringsDlg.h"

#include "RuleListAdapterT.h"
#include "RuleLists.h"

CManageLineCompareStringsDlg::CManageLineCompareStringsDlg(TersaCore& core, QWidget* parent)
    : ManageListDialog(std::make_unique<RuleListAdapterT<RuleLists::LineCompareStrings>>(core), parent)
{
}
