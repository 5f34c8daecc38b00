/*
 * Shows a mailbox's messages in a sortable list and reports which one the user picked.
 * MailPickerModel holds the rows in archive order and a QSortFilterProxyModel sits between it and
 * the list, so sorting never reorders the rows themselves; chosenRow() maps the selection back
 * through the proxy to an index into the rows handed in. A header click changes the sort
 * indicator, which moves the current cell into that column so type-ahead follows it, and selection
 * changes keep Open enabled only while a row is selected.
 */
#include "dialogs/MailPickerDlg.h"

#include "widgets/CListCtrlEx.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace {

// Problems beyond these are summed up in one line.
constexpr int kShownProblems = 5;

// With 7 problems this gives "7 messages cannot be opened:", the first five on their own lines,
// then "... and 2 more."; with exactly 5 there is no summary line.
QString problemText(const QStringList& problems)
{
    QString text = problems.size() == 1 ? QStringLiteral("1 message cannot be opened:")
                                        : QStringLiteral("%1 messages cannot be opened:").arg(problems.size());
    for (const QString& problem : problems.mid(0, kShownProblems))
        text += QLatin1Char('\n') + problem;
    if (problems.size() > kShownProblems)
        text += QStringLiteral("\n... and %1 more.").arg(problems.size() - kShownProblems);
    return text;
}

} // namespace

MailPickerDlg::MailPickerDlg(const QString& fileName, QList<Row> rows, const QStringList& problems, QWidget* parent)
    : QDialog(parent)
    , m_model(new MailPickerModel(std::move(rows), this))
    , m_sorted(new QSortFilterProxyModel(this))
{
    setObjectName(QStringLiteral("mailPickerDialog"));
    setWindowTitle(QStringLiteral("Open E-Mail Message"));
    // Sized in font units, 110 average characters wide and 28 lines high, so the dialog grows with
    // the font.
    resize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 28);

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("&Messages in %1:").arg(fileName));
    caption->setObjectName(QStringLiteral("caption"));
    layout->addWidget(caption);

    m_list = new CListCtrlEx;
    m_list->setObjectName(QStringLiteral("messageList"));
    m_list->SetFullRowSelect(true);
    m_list->SetShowSelectionAlways(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    caption->setBuddy(m_list);
    m_sorted->setSourceModel(m_model);
    // The proxy compares SortRole values instead of the shown text, so dates order by their sort
    // key and the other columns ignore case.
    m_sorted->setSortRole(MailPickerModel::SortRole);
    m_list->setModel(m_sorted);
    // Archive order until a header is clicked.
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(true);
    // A section of -1 names no column, so when sorting is switched on next the proxy leaves the
    // source order alone.
    m_list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_list->setSortingEnabled(true);
    // Subject stretches to take whatever width the fixed Date and From columns leave.
    m_list->header()->setSectionResizeMode(SubjectColumn, QHeaderView::Stretch);
    m_list->setColumnWidth(DateColumn, fontMetrics().averageCharWidth() * 20);
    m_list->setColumnWidth(FromColumn, fontMetrics().averageCharWidth() * 36);
    layout->addWidget(m_list, 1);

    if (!problems.isEmpty()) {
        auto* problemLabel = new QLabel(problemText(problems));
        problemLabel->setObjectName(QStringLiteral("problems"));
        problemLabel->setWordWrap(true);
        // Selectable so the listed problems can be copied out.
        problemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(problemLabel);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Open);
    m_ok->setObjectName(QStringLiteral("openButton"));
    m_ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click on empty space gives an invalid index and opens nothing.
        if (index.isValid())
            accept();
    });
    connect(m_list->header(), &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder) { searchInColumn(section); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MailPickerDlg::refreshOk);
    // While unsorted, type-ahead starts on the sender column.
    searchInColumn(FromColumn);
    m_list->setFocus();
    // Run last so the Open button matches whatever selection the setup above left.
    refreshOk();
}

// Type-ahead searches the column of the current cell: it follows the sorted column.
void MailPickerDlg::searchInColumn(int column)
{
    // A negative section (no sort column) or an empty list leaves the current cell alone; on an
    // empty list index(0, column) would be invalid.
    if (column < 0 || m_sorted->rowCount() == 0)
        return;
    const QModelIndex current = m_list->currentIndex();
    // Only the column changes: the row under the cursor is kept, or the first row when there is no
    // current cell.
    const int row = current.isValid() ? current.row() : 0;
    m_list->setCurrentIndex(m_sorted->index(row, column));
    m_list->scrollTo(m_list->currentIndex());
}

int MailPickerDlg::chosenRow() const
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return -1;
    // mapToSource undoes the sorting, so the result is the position in the rows given to the
    // constructor, whatever row it is shown on; single selection makes the first selected row the
    // only one.
    return m_sorted->mapToSource(selected.constFirst()).row();
}

void MailPickerDlg::refreshOk()
{
    m_ok->setEnabled(chosenRow() >= 0);
}
