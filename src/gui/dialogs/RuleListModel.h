#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

class RuleListAdapter;

/**
 * The rows of a list-managing dialog: one key per row, filled in the rule
 * list's enumeration order; every cell is read from the rule item on demand,
 * so a row always shows the item's current values.
 */
class RuleListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RuleListModel(const RuleListAdapter& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /** Orders the rows by the shown text of a column; the selection follows its rows. */
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    /** Rebuilds every row from the rule list. */
    void refill();
    void appendRow(const std::string& key);
    void removeRowAt(int row);
    void setKeyAt(int row, const std::string& key);
    const std::string& keyAt(int row) const { return m_keys.at(size_t(row)); }
    const std::vector<std::string>& keys() const { return m_keys; }

private:
    const RuleListAdapter& m_list;
    std::vector<std::string> m_keys;
};
