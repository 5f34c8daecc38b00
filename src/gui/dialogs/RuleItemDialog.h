#pragma once

#include "RuleItemTraits.h"

#include <QDialog>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QPushButton;

/**
 * What the four rule item edit dialogs share: the "New"/"Edit" caption, the
 * OK/Cancel/Help column and the duplicate-key refusal. An entry may hold any
 * Unicode character; the list stores what Windows-1252 can hold as its bytes.
 */
class RuleItemDialog : public QDialog
{
    Q_OBJECT

public:
    QString m_strAction;
    /** Keys the entry's key must not equal; not owned, may be null. */
    const std::vector<std::string>* m_pExistingKeys = nullptr;
    QPushButton* m_btnOK = nullptr;

protected:
    RuleItemDialog(const char* objectName, const QString& captionFormat, int templateNumber, const QString& action,
                   const std::vector<std::string>* existingKeys, QWidget* parent);

    /** The form's own controls go here, left of the buttons. */
    QGridLayout* form() const { return m_form; }

    /** Tab order: @p controls in order, then OK, Cancel and Help. */
    void setTabChain(std::initializer_list<QWidget*> controls);

    /** @p text as the rule list stores it (see StoredText): what existing keys are compared with. */
    static std::string storedForm(const QString& text);
    /** True (after message @p messageId) when @p key equals an existing key. */
    bool refuseDuplicate(const std::string& key, const QString& shownKey, int messageId);

private:
    void OnHelp();

    QGridLayout* m_form = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnHelp = nullptr;
    int m_nTemplate = 0;
};
