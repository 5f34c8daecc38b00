#pragma once

#include "doc/MailOpener.h"
#include "doc/TextEncoding.h"

#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>

class CTersaView;
class DiskFileWatch;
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
    static constexpr qint64 kLargeFileBytes = 32767; // larger files ask first
    // The editing widget addresses its text with int positions.
    static constexpr qint64 kMaximumTextBytes = 0x7FFFFFFF;

    explicit CTersaDoc(CTersaView& view, QObject* parent = nullptr);
    ~CTersaDoc() override;

    bool OnNewDocument();
    /** Opens path; on failure the open document stays as it was. A mail file
     *  (see MailOpener) opens as new text that Save never writes over it. */
    bool OnOpenDocument(const QString& path);
    /** The file named on the command line: one that does not exist yet (in a
     *  folder that does) becomes an empty document of that name, saved there. */
    bool OpenCommandLineFile(const QString& path);
    /** Writes the text to path atomically; on failure the old file is untouched.
     *  A Windows-1252 document holding a character Windows-1252 lacks is saved
     *  as UTF-8 when the user agrees, and not at all otherwise. */
    bool OnSaveDocument(const QString& path);
    /** Reads the document's file again as encoding (asking first when there are
     *  unsaved changes); false when cancelled or the file cannot be read. */
    bool ReopenWithEncoding(TextEncoding encoding);

    /** Save: to the document's file, or Save As when it has none. */
    bool DoFileSave();
    /** Save As: asks for a file name ("Text Files (*.txt)"). */
    bool DoSaveAs();
    /** Asks whether to save a modified document; false when the user cancels. */
    bool SaveModified();

    /** Sends a copy of the document as a mail attachment through xdg-email;
     *  says so when no mail program is set up or xdg-email reports an error. */
    void OnFileSendMail();
    static bool mailAvailable();

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);
    QString GetPathName() const { return m_path; }
    QString GetTitle() const;
    TextEncoding encoding() const { return m_encoding; }
    /** True for a UTF-8 file that began with a byte order mark (kept on save). */
    bool hasBom() const { return m_bom; }

signals:
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);
    /** A file was opened or saved under a new name (for the recent-file list). */
    void fileUsed(const QString& path);
    void encodingChanged();

private:
    /** False, after telling the user, for a device, FIFO or socket. */
    bool isEditableFile(const QString& path);
    bool readFile(const QString& path, std::string& bytes);
    void reportOpenFailure(const QString& path, const QString& reason = {});
    bool confirmOverwriteOfDiskChanges(const QString& path);
    bool writeFile(const QString& path, const std::string& bytes);
    void OnChangedOnDisk();
    void OnRemovedFromDisk();
    void reportMailResult(int exitCode, QProcess::ExitStatus status, const QString& errors);
    void setPathName(const QString& path);
    bool openMail(const QString& path);
    /** Whether path is the mail file the text was read from (links included). */
    bool isMailSource(const QString& path) const;
    void setEolModeFrom(const std::string& bytes);
    /** Makes the file's bytes the view's text; bytes is emptied on the way. */
    void loadBytes(std::string& bytes, TextEncoding encoding);
    void setEncoding(TextEncoding encoding, bool bom);
    QWidget* dialogParent() const;

    CTersaView& m_view;
    QString m_path;
    MailOpener::Origin m_mailOrigin; // set while the text is a mail file's, not yet saved
    TextEncoding m_encoding = TextEncoding::Windows1252;
    bool m_bom = false;
    bool m_bModified = false;
    bool m_loading = false;
    bool m_askingAboutDisk = false;
    DiskFileWatch* m_diskWatch;
    std::unique_ptr<QTemporaryDir> m_mailFolder;
};
