#pragma once

#include "dialogs/RuleListAdapter.h"

#include <QDialog>

#include <memory>

class CListCtrlEx;
class QPushButton;
class RuleListModel;

/**
 * Shows one rule list and adds, edits, deletes and restores its entries. Every
 * change goes into the rule list at once; closing keeps everything. The four
 * CManage...Dlg classes differ only in the list they hand in.
 */
class ManageListDialog : public QDialog
{
    Q_OBJECT

public:
    ~ManageListDialog() override;

    CListCtrlEx* m_listCtrl = nullptr;
    RuleListModel* model() const { return m_model; }

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDefaults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    ManageListDialog(std::unique_ptr<RuleListAdapter> list, QWidget* parent);

private:
    void buildButtons();
    void insertColumns();
    void FillList();
    void UpdateButtons();
    int GetEditableSelectedCount() const;
    void OnDblClk();
    void OnCommandHelp();
    void refocusList();
    void sortByColumn(int column);
    QPushButton* addButton(const char* name, const QString& text);

    std::unique_ptr<RuleListAdapter> m_list;
    RuleListModel* m_model = nullptr;
    QPushButton* m_btnClose = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnDefaults = nullptr;
    QPushButton* m_btnHelp = nullptr;
};
