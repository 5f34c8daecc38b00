/*
 * Serves the picker's rows to a view as a read-only three-column table. Display and tooltip roles
 * give a cell's text, while SortRole gives a key, built by sortKey(), for a sort proxy to compare.
 */
#include "dialogs/MailPickerModel.h"

MailPickerModel::MailPickerModel(QList<Row> rows, QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(std::move(rows))
{
}

int MailPickerModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no child rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MailPickerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString MailPickerModel::text(const Row& row, int column) const
{
    switch (column) {
    case DateColumn: return row.date;
    case FromColumn: return row.from;
    case SubjectColumn: return row.subject;
    default: return {};
    }
}

QVariant MailPickerModel::sortKey(int row, int column) const
{
    const Row& r = m_rows[row];
    // Case folding makes sender and subject sort without regard to case.
    if (column != DateColumn)
        return text(r, column).toCaseFolded();
    // The row number breaks ties, so equal dates keep the archive order.
    return r.sortKey + QLatin1Char(' ') + QString::number(row).rightJustified(10, QLatin1Char('0'));
}

QVariant MailPickerModel::data(const QModelIndex& index, int role) const
{
    // Indexes past the end give an empty value rather than reading outside m_rows.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return text(m_rows[index.row()], index.column());
    case SortRole: return sortKey(index.row(), index.column());
    default: return {};
    }
}

QVariant MailPickerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DateColumn: return QStringLiteral("Date");
    case FromColumn: return QStringLiteral("From");
    case SubjectColumn: return QStringLiteral("Subject");
    default: return {};
    }
}
