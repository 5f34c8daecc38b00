#include "dialogs/RuleListModel.h"

#include "dialogs/RuleListAdapter.h"

RuleListModel::RuleListModel(const RuleListAdapter& list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{
}

int RuleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

int RuleListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_list.info().columns.size());
}

QVariant RuleListModel::data(const QModelIndex& index, int role) const
{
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
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
