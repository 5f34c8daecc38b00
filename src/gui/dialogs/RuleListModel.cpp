/*
 * Presents one rule list as a table whose only state is m_keys, one key per row; each cell is
 * fetched from the adapter by key whenever a view asks, so rows show the items' current values.
 * The dialog keeps m_keys in step with the list through refill, appendRow, removeRowAt and
 * setKeyAt, and each of these is wrapped in the matching Qt begin/end calls or change signal so
 * that views and persistent indexes stay valid. Sorting reorders only m_keys and carries
 * persistent indexes, such as the selection, along by key.
 */
#include "dialogs/RuleListModel.h"

#include "dialogs/RuleListAdapter.h"

#include <algorithm>

RuleListModel::RuleListModel(const RuleListAdapter& list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{
}

int RuleListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : int(m_keys.size());
}

int RuleListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_list.info().columns.size());
}

QVariant RuleListModel::data(const QModelIndex& index, int role) const
{
    // checkIndex with IndexIsValid rejects rows outside m_keys before it is indexed, and only the
    // display role has text.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return m_list.cellText(m_keys[size_t(index.row())], index.column());
}

QVariant RuleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const auto& columns = m_list.info().columns;
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(columns[size_t(section)].title);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags RuleListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void RuleListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Persistent indexes are read after layoutAboutToBeChanged and remapped before layoutChanged;
    // their keys are noted first because row numbers change in the sort.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList held = persistentIndexList();
    std::vector<std::string> heldKeys;
    for (const QModelIndex& index : held)
        heldKeys.push_back(m_keys.at(size_t(index.row())));

    std::stable_sort(m_keys.begin(), m_keys.end(), [&](const std::string& a, const std::string& b) {
        const QString left = m_list.cellText(a, column);
        const QString right = m_list.cellText(b, column);
        // Case-insensitive comparison decides first and case-sensitive comparison breaks ties, so
        // "abc" and "ABC" get a fixed order; for descending order the same result is inverted, and
        // stable_sort keeps fully equal texts in their earlier order.
        int compared = QString::compare(left, right, Qt::CaseInsensitive);
        if (compared == 0)
            compared = QString::compare(left, right, Qt::CaseSensitive);
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });

    QModelIndexList moved;
    for (qsizetype i = 0; i < held.size(); ++i) {
        // find returns the first row holding the noted key, and each held index is rebuilt there
        // with its old column.
        const auto at = std::find(m_keys.begin(), m_keys.end(), heldKeys[size_t(i)]);
        moved.append(index(int(at - m_keys.begin()), held.at(i).column()));
    }
    changePersistentIndexList(held, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void RuleListModel::refill()
{
    beginResetModel();
    m_keys = m_list.keys();
    endResetModel();
}

void RuleListModel::appendRow(const std::string& key)
{
    const int row = int(m_keys.size());
    beginInsertRows({}, row, row);
    m_keys.push_back(key);
    endInsertRows();
}

void RuleListModel::removeRowAt(int row)
{
    beginRemoveRows({}, row, row);
    m_keys.erase(m_keys.begin() + row);
    endRemoveRows();
}

void RuleListModel::setKeyAt(int row, const std::string& key)
{
    m_keys.at(size_t(row)) = key;
    // Every column is read through the key, so the whole row from column 0 to the last is reported
    // changed.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
