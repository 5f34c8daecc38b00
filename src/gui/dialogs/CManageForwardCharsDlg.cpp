/*
 * Gives ManageListDialog a new adapter that ties it to the forwarding characters of core.
 */
#include "dialogs/CManageForwardCharsDlg.h"

#include "dialogs/RuleListAdapterT.h"
#include "dialogs/RuleLists.h"

CManageForwardCharsDlg::CManageForwardCharsDlg(TersaCore& core, QWidget* parent)
    : ManageListDialog(std::make_unique<RuleListAdapterT<RuleLists::ForwardingCharacters>>(core), parent)
{
}
