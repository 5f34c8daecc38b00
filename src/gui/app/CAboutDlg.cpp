/*
 * Builds the About dialog as a fixed-size grid. The icon spans the three text rows on the left,
 * the labels stack in the right column, and the button row spans both columns at the bottom.
 */
#include "app/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    // Object names on the dialog and each child let code find them by name, for example with
    // findChild.
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About Tersa"));

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("aboutIcon"));
    // The SVG resource is rendered at 32 by 32 pixels.
    picture->setPixmap(QIcon(QStringLiteral(":/icons/tersa.svg")).pixmap(32, 32));
    auto* version = new QLabel(QStringLiteral("Tersa Version 1.5.0"));
    version->setObjectName(QStringLiteral("aboutVersion"));
    auto* purpose = new QLabel(QStringLiteral("Cleans e-mail text that was forwarded or quoted many times."));
    purpose->setObjectName(QStringLiteral("aboutPurpose"));
    auto* copyright = new QLabel(
        QStringLiteral("Copyright \u00A9 2026 The Tersa authors. Licensed under the GNU GPL, version 3 or later."));
    copyright->setObjectName(QStringLiteral("aboutCopyright"));

    auto* buttons = new QDialogButtonBox;
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("closeButton"));
    // As the default button, Close answers Enter. Its AcceptRole routes the click through
    // accepted() to accept(), which ends exec().
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    // Row span 3 keeps the icon beside all three text labels, aligned to the top.
    layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(purpose, 1, 1);
    layout->addWidget(copyright, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
