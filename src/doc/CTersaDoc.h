#pragma once

#include "TextEncoding.h"

#include <QObject>
#include <QString>

#include <memory>

class CTersaView;
class QTemporaryDir;
class QWidget;

/**
 * The document: the file behind the view's text. The file is the text byte for
 * byte; the document remembers the bytes' encoding and writes the same back.
 */
class CTersaDoc : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kLargeFileBytes = 32767;   // larger files ask first
    static constexpr qint64 kMaximumFileBytes = 1048575;

    explicit CTersaDoc(CTersaView& view, QObject* parent = nullptr);
    ~CTersaDoc() override;

    bool OnNewDocument();
    /** Opens path; on failure the open document stays as it was. */
    bool OnOpenDocument(const QString& path);
    /** Writes the text to path atomically; on failure the old file is untouched. */
    bool OnSaveDocument(const QString& path);

    /** Save: to the document's file, or Save As when it has none. */
    bool DoFileSave();
    /** Save As: asks for a file name ("Text Files (*.txt)"). */
    bool DoSaveAs();
    /** Asks whether to save a modified document; false when the user cancels. */
    bool SaveModified();

    /** Sends a copy of the document as a mail attachment through xdg-email. */
    void OnFileSendMail();
    static bool mailAvailable();

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);
    QString GetPathName() const { return m_path; }
    QString GetTitle() const;
    TextEncoding encoding() const { return m_encoding; }

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);
    /** A file was opened or saved under a new name (for the recent-file list). */
    void fileUsed(const QString& path);

private:
    bool readFile(const QString& path, std::string& bytes);
    void setPathName(const QString& path);
    void setEolModeFrom(const std::string& bytes);
    QWidget* dialogParent() const;

    CTersaView& m_view;
    QString m_path;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    bool m_bModified = false;
    bool m_loading = false;
    std::unique_ptr<QTemporaryDir> m_mailFolder;
};
