/*
 * Shows one rule list in a list control and edits it through the RuleListAdapter it owns, with a
 * RuleListModel holding the rows the control displays. Each button, Delete and F2 on the list, and
 * a double click lead to OnAdd, OnEdit, OnDelete or OnDefaults, which ask the adapter to change
 * the stored list and then bring the model's rows into line with the outcome. UpdateButtons runs
 * on every selection change and after deletions so Edit and Delete are only enabled for rows the
 * adapter says are editable. The model reads through the adapter, so view and model are deleted
 * before it.
 */
#include "dialogs/ManageListDialog.h"

#include "widgets/CListCtrlEx.h"
#include "common/Help.h"
#include "common/Messages.h"
#include "dialogs/RuleListModel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

ManageListDialog::ManageListDialog(std::unique_ptr<RuleListAdapter> list, QWidget* parent)
    : QDialog(parent)
    , m_list(std::move(list))
{
    setObjectName(m_list->info().objectName);
    // The list's title is appended to "Manage " as Latin-1 text.
    setWindowTitle(tr("Manage ") + QString::fromLatin1(m_list->info().title));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_listCtrl = new CListCtrlEx(this);
    m_listCtrl->setObjectName("listCtrl");
    m_model = new RuleListModel(*m_list, this);
    m_listCtrl->setModel(m_model);

    buildButtons();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_btnClose, m_btnAdd, m_btnEdit, m_btnDelete, m_btnDefaults, m_btnHelp})
        buttons->addWidget(button);
    // Index 1 puts a 6-pixel gap after Close, setting it apart from the editing buttons.
    buttons->insertSpacing(1, 6);
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addWidget(m_listCtrl, 1);
    top->addLayout(buttons);

    m_listCtrl->SetFullRowSelect(true);
    m_listCtrl->SetClientWidthSelect(false);
    insertColumns();
    // A click on a column's title sorts by it, a second click the other way round;
    // until then the list keeps the order it is stored in.
    m_listCtrl->header()->setSectionsClickable(true);
    // Hidden until the first header click, so no column looks sorted while the stored order is
    // shown.
    m_listCtrl->header()->setSortIndicatorShown(false);
    connect(m_listCtrl->header(), &QHeaderView::sectionClicked, this, &ManageListDialog::sortByColumn);
    // The filter catches Delete and F2 before the list control handles them; see eventFilter().
    m_listCtrl->installEventFilter(this);

    // A click or key that changes the selection is reported through selectionNotified.
    connect(m_listCtrl, &CListCtrlEx::selectionNotified, this, &ManageListDialog::UpdateButtons);
    // Drag selection changes rows between notifications; keep the buttons right then too.
    connect(m_listCtrl->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ManageListDialog::UpdateButtons);
    connect(m_listCtrl, &CListCtrlEx::doubleClicked, this, &ManageListDialog::OnDblClk);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnAdd, &QPushButton::clicked, this, &ManageListDialog::OnAdd);
    connect(m_btnEdit, &QPushButton::clicked, this, &ManageListDialog::OnEdit);
    connect(m_btnDelete, &QPushButton::clicked, this, &ManageListDialog::OnDelete);
    connect(m_btnDefaults, &QPushButton::clicked, this, &ManageListDialog::OnDefaults);
    connect(m_btnHelp, &QPushButton::clicked, this, &ManageListDialog::OnCommandHelp);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &ManageListDialog::OnCommandHelp);

    // The rows are loaded and the first selected before UpdateButtons reads the selection.
    FillList();
    UpdateButtons();
    m_listCtrl->setFocus();
}

ManageListDialog::~ManageListDialog()
{
    // The view and the model read through m_list, which goes before the children do.
    delete m_listCtrl;
    delete m_model;
}

QPushButton* ManageListDialog::addButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // With auto-default off, only Close answers Enter.
    button->setAutoDefault(false);
    return button;
}

void ManageListDialog::buildButtons()
{
    m_btnClose = addButton("closeButton", tr("&Close"));
    m_btnClose->setDefault(true); // Enter closes, as OK does elsewhere
    m_btnAdd = addButton("addButton", tr("&Add..."));
    m_btnEdit = addButton("editButton", tr("&Edit..."));
    m_btnDelete = addButton("deleteButton", tr("&Delete..."));
    m_btnDefaults = addButton("defaultsButton", tr("De&faults..."));
    m_btnHelp = addButton("helpButton", tr("&Help..."));
}

void ManageListDialog::insertColumns()
{
    // The widths suit a font whose characters average 5 pixels; scale them to this one.
    const double scale = std::max(1.0, fontMetrics().averageCharWidth() / 5.0);
    QHeaderView* header = m_listCtrl->header();
    int total = 0;
    const auto& columns = m_list->info().columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int width = int(columns[i].width * scale);
        header->resizeSection(int(i), width);
        total += width;
    }
    // The minimum width fits every column plus both frame edges and a vertical scroll bar, so all
    // columns show without scrolling sideways.
    m_listCtrl->setMinimumWidth(total + 2 * m_listCtrl->frameWidth()
                                + m_listCtrl->verticalScrollBar()->sizeHint().width());
    // At least twelve text lines tall.
    m_listCtrl->setMinimumHeight(fontMetrics().height() * 12);
}

void ManageListDialog::sortByColumn(int column)
{
    // Once the indicator shows, the header itself turns it round on each click
    // of the same column before telling us.
    QHeaderView* header = m_listCtrl->header();
    // The first click only turns the indicator on, pointing at the clicked column in ascending
    // order.
    if (!header->isSortIndicatorShown()) {
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, Qt::AscendingOrder);
    }
    // Sorting goes by the header's indicator, so the model and the arrow shown always agree.
    m_model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    const QList<int> selected = m_listCtrl->selectedRowNumbers();
    // Scrolling keeps the first selected row in view after it may have moved.
    if (!selected.isEmpty())
        m_listCtrl->scrollTo(m_model->index(selected.front(), 0));
}

bool ManageListDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Delete and F2 on the list, as in a file manager: the Delete and Edit buttons.
    if (watched == m_listCtrl && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Delete) {
            if (m_btnDelete->isEnabled())
                OnDelete();
            // The key is consumed even when its button is disabled, so the list control never acts
            // on it itself.
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F2) {
            if (m_btnEdit->isEnabled())
                OnEdit();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ManageListDialog::FillList()
{
    // Rebuilds the rows from the rule list and then selects the first one.
    m_model->refill();
    m_listCtrl->SelectItem(0, false);
}

int ManageListDialog::GetEditableSelectedCount() const
{
    int editable = 0;
    for (const int row : m_listCtrl->selectedRowNumbers())
        editable += m_list->isEditable(m_model->keyAt(row)) ? 1 : 0;
    return editable;
}

void ManageListDialog::UpdateButtons()
{
    const int selected = int(m_listCtrl->selectedRowNumbers().size());
    const int editable = GetEditableSelectedCount();
    // Example: three rows selected, two editable: allEditable is false, so Delete and Edit are
    // both off; with nothing selected both counts are 0 and both are off as well.
    const bool allEditable = editable != 0 && editable == selected;
    m_btnDelete->setEnabled(allEditable);
    // Edit also needs exactly one selected row.
    m_btnEdit->setEnabled(allEditable && selected == 1);
}

// Not const: the list control it gives the focus to is part of the dialog.
// NOLINTNEXTLINE(readability-make-member-function-const)
void ManageListDialog::refocusList()
{
    // The repaint shows the rows a change just made before focus returns to the list.
    m_listCtrl->viewport()->update();
    m_listCtrl->setFocus();
}

void ManageListDialog::OnAdd()
{
    // Every current key goes to the adapter so the new entry can be refused if it repeats one.
    const std::vector<std::string> keys = m_model->keys();
    const RuleListAdapter::Result result = m_list->add(this, keys);
    if (result.outcome == RuleListAdapter::Outcome::Stored) {
        m_model->appendRow(result.key);
        // The stored entry is appended as the last row and selected there.
        m_listCtrl->SelectItem(m_model->rowCount() - 1, false);
    } else if (result.outcome == RuleListAdapter::Outcome::StoreFailed) {
        // Any other outcome, such as a cancelled dialog, changes nothing.
        Messages::show(this, m_list->info().storeFailedMessage, QMessageBox::Warning, QMessageBox::Ok);
    }
    refocusList();
}

void ManageListDialog::OnEdit()
{
    const QList<int> selected = m_listCtrl->selectedRowNumbers();
    if (selected.isEmpty())
        return;
    const int row = selected.front();
    const std::string key = m_model->keyAt(row);
    // A non-editable row is left as it is; UpdateButtons normally keeps Edit disabled for it.
    if (!m_list->isEditable(key))
        return;
    std::vector<std::string> others = m_model->keys();
    // The row's own key is left out, so keeping the same key is not taken as a duplicate.
    others.erase(others.begin() + row);

    const RuleListAdapter::Result result = m_list->edit(this, key, others);
    switch (result.outcome) {
    case RuleListAdapter::Outcome::Renamed: m_model->setKeyAt(row, result.key); break;
    case RuleListAdapter::Outcome::RenameFailed:
        Messages::show(this, m_list->info().renameFailedMessage, QMessageBox::Warning, QMessageBox::Ok);
        break;
    case RuleListAdapter::Outcome::StoreFailed:
        // The row is dropped from the model, and the buttons are updated because the selection it
        // held is gone.
        m_model->removeRowAt(row);
        Messages::show(this, m_list->info().storeFailedMessage, QMessageBox::Warning, QMessageBox::Ok);
        UpdateButtons();
        break;
    default: break;
    }
    refocusList();
}

void ManageListDialog::OnDelete()
{
    if (Messages::show(this, Messages::IdsConfirmDelete, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QList<int> selected = m_listCtrl->selectedRowNumbers();
    if (!selected.isEmpty()) {
        // From the highest row down, so the lower row numbers stay valid.
        // NOLINTNEXTLINE(modernize-loop-convert): reverse_view is beyond clang-tidy 14 with libstdc++ 12
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            const std::string key = m_model->keyAt(*it);
            // Only rows that are editable and that the adapter actually removes leave the model;
            // others stay in place.
            if (m_list->isEditable(key) && m_list->remove(key))
                m_model->removeRowAt(*it);
        }
        if (m_model->rowCount() > 0)
            m_listCtrl->SelectItem(std::min(m_model->rowCount() - 1, selected.back()), false);
    }
    refocusList();
    UpdateButtons();
}

void ManageListDialog::OnDefaults()
{
    if (Messages::show(this, Messages::IdsConfirmDefaults, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The restore destroys every item; the rows are rebuilt before any repaint.
    m_list->restoreDefaults();
    FillList();
    refocusList();
}

void ManageListDialog::OnDblClk()
{
    // Runs only when exactly one row is selected; OnEdit still checks that it is editable.
    if (m_listCtrl->selectedRowNumbers().size() == 1)
        OnEdit();
}

void ManageListDialog::OnCommandHelp()
{
    // Each list hands in its own help context through its info.
    Help::show(this, m_list->info().helpContext);
}
