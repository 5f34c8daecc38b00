/*
 * A ManageListDialog over the core's forwarding-character rule list, edited through
 * RuleListAdapterT.
 */
#include "CManageForwardCharsDlg.h"

#include "RuleListAdapterT.h"
#include "RuleLists.h"

CManageForwardCharsDlg::CManageForwardCharsDlg(TersaCore& core, QWidget* parent)
    : ManageListDialog(std::make_unique<RuleListAdapterT<RuleLists::ForwardingCharacters>>(core), parent)
{
}
