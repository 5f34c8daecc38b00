#pragma once

class QFileDialog;

/**
 * Gives a file dialog room for its Name, Size, Type and Date Modified columns
 * at the program's font (Qt's own dialog opens too narrow to show them), kept
 * inside the screen it opens on.
 */
void fitFileDialogColumns(QFileDialog& dialog);
