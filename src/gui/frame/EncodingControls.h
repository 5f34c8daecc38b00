#pragma once

#include "doc/TextEncoding.h"

#include <QObject>

class CTersaDoc;
class CTersaView;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QWidget;

/**
 * What the main window shows and offers about the document's encoding: the
 * status-bar panes for the encoding and the line-break style, and the
 * File > "Reopen with Encoding" menu.
 */
class EncodingControls : public QObject
{
    Q_OBJECT

public:
    EncodingControls(CTersaDoc& doc, CTersaView& view, QWidget* window);

    QLabel* encodingPane() const { return m_encodingPane; }
    QLabel* lineBreakPane() const { return m_lineBreakPane; }
    QMenu* reopenMenu() const { return m_reopenMenu; }

private:
    QAction* addReopenAction(const char* name, const QString& text, const QString& prompt, TextEncoding encoding);
    void reopen(TextEncoding encoding);
    void updateEncoding();
    void updateLineBreaks();

    CTersaDoc& m_doc;
    CTersaView& m_view;
    QLabel* m_encodingPane = nullptr;
    QLabel* m_lineBreakPane = nullptr;
    QMenu* m_reopenMenu = nullptr;
    QActionGroup* m_group = nullptr;
    QAction* m_actCp1252 = nullptr;
    QAction* m_actUtf8 = nullptr;
};
