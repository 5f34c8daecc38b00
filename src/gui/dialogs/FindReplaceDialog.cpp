/*
 * Builds the modeless Find or Replace dialog and turns its fields into FindOptions for the
 * findNext, replaceOne and replaceAll signals. The constructor settles the shape once: the Replace
 * form gets a second text field and two more buttons but no Direction box, so m_with or the radio
 * buttons stay null in one form or the other, and options(), setOptions() and replaceWith() test
 * those pointers. Each button that needs something to search for goes into m_needText, which
 * updateButtons() enables only while the find text is not empty.
 */
#include "dialogs/FindReplaceDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FindReplaceDialog::FindReplaceDialog(bool replace, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(replace ? QStringLiteral("replaceDialog") : QStringLiteral("findDialog"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);

    m_what = new QLineEdit;
    m_what->setObjectName(QStringLiteral("findWhat"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Fi&nd what:"), m_what);
    if (replace) {
        m_with = new QLineEdit;
        m_with->setObjectName(QStringLiteral("replaceWith"));
        fields->addRow(QStringLiteral("Re&place with:"), m_with);
    }

    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"));
    m_wholeWord->setObjectName(QStringLiteral("wholeWord"));
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"));
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    auto* switches = new QVBoxLayout;
    switches->addWidget(m_wholeWord);
    switches->addWidget(m_matchCase);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(switches);
    // Leaving m_up and m_down null here is what makes options() report down for the Replace form.
    if (!replace) {
        // The Replace dialog always searches down.
        auto* direction = new QGroupBox(QStringLiteral("Direction"));
        m_up = new QRadioButton(QStringLiteral("&Up"));
        m_up->setObjectName(QStringLiteral("directionUp"));
        m_down = new QRadioButton(QStringLiteral("&Down"));
        m_down->setObjectName(QStringLiteral("directionDown"));
        // Down is the starting direction, the same as FindOptions' default.
        m_down->setChecked(true);
        auto* directionLayout = new QHBoxLayout(direction);
        directionLayout->addWidget(m_up);
        directionLayout->addWidget(m_down);
        bottom->addWidget(direction);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(bottom);
    left->addStretch();

    // The column's layout must exist before addButton() runs, because that method adds each button
    // through m_buttonColumn->layout(); buttons appear top to bottom in the order they are added.
    m_buttonColumn = new QWidget;
    auto* buttons = new QVBoxLayout(m_buttonColumn);
    buttons->setContentsMargins(0, 0, 0, 0);
    QPushButton* findNextButton = addButton(QStringLiteral("&Find Next"), QStringLiteral("findNextButton"));
    // As the default button, Find Next is what Enter in either text field presses.
    findNextButton->setDefault(true);
    m_needText << findNextButton;
    // Each click reads the fields afresh through options(), so the signal carries what is on
    // screen at that moment.
    connect(findNextButton, &QPushButton::clicked, this, [this] { emit findNext(options()); });
    if (replace) {
        QPushButton* one = addButton(QStringLiteral("&Replace"), QStringLiteral("replaceButton"));
        QPushButton* all = addButton(QStringLiteral("Replace &All"), QStringLiteral("replaceAllButton"));
        m_needText << one << all;
        connect(one, &QPushButton::clicked, this, [this] { emit replaceOne(options(), replaceWith()); });
        connect(all, &QPushButton::clicked, this, [this] { emit replaceAll(options(), replaceWith()); });
    }
    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(m_buttonColumn);

    connect(m_what, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    // Run once now so the buttons start disabled while the find text is still empty; later edits,
    // including setText in setOptions(), arrive through textChanged.
    updateButtons();
}

QPushButton* FindReplaceDialog::addButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    m_buttonColumn->layout()->addWidget(button);
    return button;
}

void FindReplaceDialog::setOptions(const FindOptions& options)
{
    m_what->setText(options.what);
    // Selecting the old text lets the user type a new search straight over it.
    m_what->selectAll();
    m_wholeWord->setChecked(options.wholeWord);
    m_matchCase->setChecked(options.matchCase);
    // m_up and m_down are created together, so testing one guards both.
    if (m_down) {
        m_down->setChecked(options.down);
        m_up->setChecked(!options.down);
    }
}

FindOptions FindReplaceDialog::options() const
{
    FindOptions options;
    options.what = m_what->text();
    options.wholeWord = m_wholeWord->isChecked();
    options.matchCase = m_matchCase->isChecked();
    // A null m_down means the Replace form, which always searches down.
    options.down = m_down == nullptr || m_down->isChecked();
    return options;
}

QString FindReplaceDialog::replaceWith() const
{
    // The Find form has no replace field, so it yields an empty string.
    return m_with ? m_with->text() : QString();
}

void FindReplaceDialog::updateButtons()
{
    // Cancel is not in m_needText, so it stays usable with an empty field.
    for (QPushButton* button : m_needText)
        button->setEnabled(!m_what->text().isEmpty());
}
