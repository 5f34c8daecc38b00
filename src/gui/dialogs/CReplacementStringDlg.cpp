/*
 * A New/Edit form for one replacement rule: a find string and its replacement, placed in the grid
 * that form() supplies. build() fills both edits from the constructor's strings and re-reads the
 * fields whenever the find text changes, so OK is enabled only while that text is non-empty; the
 * replacement may stay empty. accept() refuses a find string whose stored form clashes, then keeps
 * both strings in their stored form and closes.
 */
#include "dialogs/CReplacementStringDlg.h"

#include "common/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

CReplacementStringDlg::CReplacementStringDlg(const std::vector<std::string>* existingKeys, QWidget* parent)
    : RuleItemDialog("replacementStringDialog", tr("%s Replacement String"), 138, tr("New"), existingKeys, parent)
{
    build();
}

CReplacementStringDlg::CReplacementStringDlg(QString search, QString replace,
                                             const std::vector<std::string>* existingKeys, QWidget* parent)
    : RuleItemDialog("replacementStringDialog", tr("%s Replacement String"), 138, tr("Edit"), existingKeys, parent)
    , m_strSearch(std::move(search))
    , m_strReplace(std::move(replace))
{
    build();
}

void CReplacementStringDlg::build()
{
    auto* searchLabel = new QLabel(tr("&Find What:"), this);
    m_editSearch = new QLineEdit(m_strSearch, this);
    m_editSearch->setObjectName("searchEdit");
    searchLabel->setBuddy(m_editSearch);
    auto* replaceLabel = new QLabel(tr("&Replace With:"), this);
    m_editReplace = new QLineEdit(m_strReplace, this);
    m_editReplace->setObjectName("replaceEdit");
    replaceLabel->setBuddy(m_editReplace);

    form()->addWidget(searchLabel, 0, 0);
    form()->addWidget(m_editSearch, 0, 1);
    form()->addWidget(replaceLabel, 1, 0);
    form()->addWidget(m_editReplace, 1, 1);
    form()->setRowStretch(2, 1);
    m_editSearch->setMinimumWidth(fontMetrics().averageCharWidth() * 26);

    // The fields are read before the first UpdateControls so that OK reflects the initial find
    // string, which leaves it disabled in the New form.
    readFields();
    UpdateControls();
    connect(m_editSearch, &QLineEdit::textChanged, this, [this] {
        readFields();
        UpdateControls();
    });
    setTabChain({m_editSearch, m_editReplace});
    m_editSearch->setFocus();
}

void CReplacementStringDlg::readFields()
{
    m_strSearch = m_editSearch->text();
    m_strReplace = m_editReplace->text();
}

void CReplacementStringDlg::UpdateControls()
{
    m_btnOK->setEnabled(!m_strSearch.isEmpty());
}

void CReplacementStringDlg::accept()
{
    // The fields are read again here because only the find edit is connected; typing in the
    // replacement edit does not update m_strReplace.
    readFields();
    const std::string search = storedForm(m_strSearch);
    if (refuseDuplicate(search, m_strSearch, Messages::IdsFindStringExists))
        return;
    m_strSearchBytes = search;
    m_strReplaceBytes = storedForm(m_strReplace);
    QDialog::accept();
}
