/*
 * A line edit that can be limited to a number of characters and, in numbers-only mode, filters
 * typed characters. A regular-expression validator enforces the length limit on every change.
 * keyPressEvent sends each printable key that is not a shortcut through accepts. A refused key
 * beeps and emits keystrokeRefused instead of reaching QLineEdit.
 */
#include "dialogs/CFilterEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

CFilterEdit::CFilterEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_lengthRule(new QRegularExpressionValidator(this))
{
    // SetLimitText(-1) installs the unlimited pattern before the validator is attached, so the
    // validator never runs without a pattern.
    SetLimitText(-1);
    setValidator(m_lengthRule);
}

void CFilterEdit::SetLimitText(int characters)
{
    m_nLimit = characters;
    // Example: 5 gives ".{0,5}". QRegularExpressionValidator matches the whole text, so a sixth
    // character is rejected, and DotMatchesEverything makes a newline count as a character too.
    const QString pattern = characters < 0 ? QStringLiteral(".*") : QStringLiteral(".{0,%1}").arg(characters);
    m_lengthRule->setRegularExpression(QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption));
}

int CFilterEdit::leadingInteger(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > 0x7fffffff) // a pasted run of digits must not overflow
            value = 0x7fffffff;
    }
    return int(negative ? -value : value);
}

bool CFilterEdit::accepts(QChar ch) const
{
    if (ch.isDigit() && ch.unicode() < 128) {
        if (m_nMaxValue == -1)
            return true;
        // The text the box would hold with this digit in place of the selection.
        const QString current = text();
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
        const QString would = current.left(start) + ch + current.mid(end);
        // Example: with a maximum of 255 and "25" with the cursor at the end, typing 6 would give
        // 256, which is above 255, so it is refused.
        return leadingInteger(would) <= m_nMaxValue;
    }
    if (ch == u'-')
        return m_bAllowMinus && !text().contains(u'-');
    if (ch == u'.')
        return m_bAllowDecimal && !text().contains(u'.');
    return false;
}

void CFilterEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool character =
        typed.size() == 1 && typed[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    // Keys with no single printable character, and Ctrl or Meta combinations, go to QLineEdit
    // unfiltered. Editing keys and shortcuts therefore keep working in numbers-only mode.
    if (!m_bNumbersOnly || !character || accepts(typed[0])) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    refuse();
    event->accept();
}

void CFilterEdit::refuse()
{
    QApplication::beep();
    emit keystrokeRefused();
}
