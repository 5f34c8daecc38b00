/*
 * Looks up a message text by id and puts the argument in. It then either gives the text to the
 * hook or shows it in a modal QMessageBox titled Tersa, returning the pressed button.
 */
#include "DialogMessage.h"

#include <map>

QString DialogMessage::text(int id)
{
    static const std::map<int, const char*> texts = {
        {57349, "The name [%s] already exists.  Please enter a new name."},
        {57350, "Problem with the conversion."},
        {57351, "Problem with the conversion.  Value too small."},
        {57352, "An error occurred while renaming the character."},
        {57353, "An error occurred while saving the character.  The entry was deleted by the "
                "operation.  Please try again."},
        {57354, "An error occurred while saving the replacement string.  The entry was deleted "
                "by the operation.  Please try again."},
        {57355, "The find string [%s] already exists.  Please try again."},
        {57356, "The comparison string [%s] already exists.  Please try again."},
        {57357, "An error occurred while saving the comparison string.  The entry was deleted "
                "by the operation.  Please try again."},
        {57358, "Are you sure you want to remove the selected items?"},
        {57359, "Are you sure you want to restore the defaults for this list?"},
        {61440, "The text [%s] holds characters that the rule lists cannot store.  Please use "
                "only characters of the Windows-1252 character set."},
    };
    // An id missing from the table gives an empty QString; the table's bytes are read as Latin-1.
    const auto it = texts.find(id);
    return it == texts.end() ? QString() : QString::fromLatin1(it->second);
}

DialogMessage::Hook& DialogMessage::hook()
{
    static Hook answer;
    return answer;
}

QMessageBox::StandardButton DialogMessage::show(QWidget* parent, int id, QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons,
                                                const QString& arg)
{
    QString message = text(id);
    // Every "%s" is replaced, and by nothing when no arg is given: "The name [%s] already exists."
    // with "Foo" becomes "The name [Foo] already exists."
    message.replace(QLatin1String("%s"), arg);
    // With a hook set, no box is built: the hook sees the id and the finished text, and its answer
    // is returned as the button.
    if (hook())
        return hook()(id, message);
    QMessageBox box(icon, QStringLiteral("Tersa"), message, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}
