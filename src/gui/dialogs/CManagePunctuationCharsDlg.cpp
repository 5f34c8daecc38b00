/*
 * Gives ManageListDialog a new adapter that ties it to the punctuation characters of core.
 */
#include "dialogs/CManagePunctuationCharsDlg.h"

#include "dialogs/RuleListAdapterT.h"
#include "dialogs/RuleLists.h"

CManagePunctuationCharsDlg::CManagePunctuationCharsDlg(TersaCore& core, QWidget* parent)
    : ManageListDialog(std::make_unique<RuleListAdapterT<RuleLists::PunctuationCharacters>>(core), parent)
{
}
