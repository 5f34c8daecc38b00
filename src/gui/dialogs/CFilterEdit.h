#pragma once

#include <QLineEdit>

class QRegularExpressionValidator;

/**
 * A line edit that, in numbers-only mode, takes only the keystrokes that keep
 * it a number within m_nMaxValue; a refused key beeps and changes nothing.
 * Navigation, Backspace, shortcuts and pasting are not filtered.
 */
class CFilterEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CFilterEdit(QWidget* parent = nullptr);

    bool m_bNumbersOnly = false;
    bool m_bAllowMinus = true;
    /** A "." may be typed in numbers-only mode (once). */
    bool m_bAllowDecimal = true;
    /** Largest value in numbers-only mode; -1: no limit. */
    int m_nMaxValue = -1;

    /**
     * Most characters the user can type or paste. Unlike a maximum length, it
     * never cuts text that is already there (a refused conversion keeps it).
     */
    void SetLimitText(int characters);
    int GetLimitText() const { return m_nLimit; }

    /** The text read as a decimal integer: leading digits (and sign) only, empty gives 0. */
    static int leadingInteger(const QString& text);

signals:
    /** A keystroke was refused (and the user heard a beep). */
    void keystrokeRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool accepts(QChar ch) const;
    void refuse();

    int m_nLimit = -1;
    QRegularExpressionValidator* m_lengthRule;
};
