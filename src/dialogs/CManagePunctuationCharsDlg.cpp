/*
 * A ManageListDialog over the core's punctuation-character rule list, edited through
 * RuleListAdapterT.
 */
#include "CManagePunctuationCharsDlg.h"

#include "RuleListAdapterT.h"
#include "RuleLists.h"

CManagePunctuationCharsDlg::CManagePunctuationCharsDlg(TersaCore& core, QWidget* parent)
    : ManageListDialog(std::make_unique<RuleListAdapterT<RuleLists::PunctuationCharacters>>(core), parent)
{
}
