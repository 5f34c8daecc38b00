#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace tersa::mail {
struct MailMessage;
}

/**
 * Opens a mail file as text: a saved message (.eml) becomes its header block
 * and decoded body; an mbox lists its messages in a picker and the chosen one
 * is decoded alone. The result is new UTF-8 text, never tied to the mail file.
 */
class MailOpener
{
public:
    /** Where a mail document came from: its title and the name Save As proposes. */
    struct Origin
    {
        QString title;    // the mail file's name
        QString savePath; // beside the mail file, with .txt
        QString source;   // the mail file (absolute)
    };
    struct Document
    {
        QByteArray text; // UTF-8, LF line breaks
        Origin origin;
    };

    /**
     * Whether path is read as mail: a regular file named .eml or .mbox, or one
     * without an extension that starts like an mbox or a delivered message.
     * Any other file, a .txt holding raw mail included, stays text.
     */
    static bool isMailFile(const QString& path);

    explicit MailOpener(QWidget* parent);

    /** The document, or nothing when the user cancelled or the file failed (said in a message). */
    std::optional<Document> open(const QString& path);

    /** The header block, an empty line and the body, as the editor shows a message. */
    static QByteArray documentText(const tersa::mail::MailMessage& message);

private:
    std::optional<Document> openMessage(const QString& path);
    std::optional<Document> openMbox(const QString& path);
    Document document(const QString& path, const tersa::mail::MailMessage& message, size_t number) const;
    void reportFailure(const QString& path, const QString& reason) const;

    QWidget* m_parent;
};
