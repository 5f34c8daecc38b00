/*
 * Edits one line comparison string and its case flag. build() fills the widgets from the fields.
 * UpdateControls copies them back through readFields on each text change and enables OK only for a
 * non-empty string. accept() keeps the string's stored form once it passes the duplicate check.
 */
#include "dialogs/CLineCompareStringDlg.h"

#include "common/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CLineCompareStringDlg::CLineCompareStringDlg(const std::vector<std::string>* existingKeys, QWidget* parent)
    : RuleItemDialog("lineCompareStringDialog", tr("%s Line Comparison String"), 140, tr("New"), existingKeys, parent)
{
    build();
}

// Any nonzero caseSensitive ticks the box; readFields turns it back into 0 or 1.
CLineCompareStringDlg::CLineCompareStringDlg(const QString& compare, int caseSensitive,
                                             const std::vector<std::string>* existingKeys, QWidget* parent)
    : RuleItemDialog("lineCompareStringDialog", tr("%s Line Comparison String"), 140, tr("Edit"), existingKeys, parent)
    , m_bCaseSensitive(caseSensitive)
    , m_strCompare(compare)
{
    build();
}

void CLineCompareStringDlg::build()
{
    auto* label = new QLabel(tr("&String:"), this);
    m_editCompare = new QLineEdit(m_strCompare, this);
    m_editCompare->setObjectName("compareEdit");
    label->setBuddy(m_editCompare);
    m_checkCaseSensitive = new QCheckBox(tr("&Case Sensitive"), this);
    m_checkCaseSensitive->setObjectName("caseSensitiveCheck");
    m_checkCaseSensitive->setChecked(m_bCaseSensitive != 0);

    form()->addWidget(label, 0, 0);
    form()->addWidget(m_editCompare, 0, 1);
    form()->addWidget(m_checkCaseSensitive, 1, 1);
    form()->setRowStretch(2, 1);
    m_editCompare->setMinimumWidth(fontMetrics().averageCharWidth() * 26);

    // Runs once before the connection so OK starts disabled for an empty string; the case box has
    // no connection because OK does not depend on it.
    UpdateControls();
    connect(m_editCompare, &QLineEdit::textChanged, this, &CLineCompareStringDlg::UpdateControls);
    setTabChain({m_editCompare, m_checkCaseSensitive});
    m_editCompare->setFocus();
}

void CLineCompareStringDlg::readFields()
{
    m_bCaseSensitive = m_checkCaseSensitive->isChecked() ? 1 : 0;
    m_strCompare = m_editCompare->text();
}

void CLineCompareStringDlg::UpdateControls()
{
    readFields();
    m_btnOK->setEnabled(!m_strCompare.isEmpty());
}

void CLineCompareStringDlg::accept()
{
    readFields();
    const std::string compare = storedForm(m_strCompare);
    // Only the string's stored form and text go to the duplicate check, not the case flag; a
    // duplicate keeps the dialog open.
    if (refuseDuplicate(compare, m_strCompare, Messages::IdsCompareStringExists))
        return;
    m_strCompareBytes = compare;
    QDialog::accept();
}
