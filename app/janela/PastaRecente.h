// Where the save dialog opens: the last folder a booklet was saved to, kept across restarts,
// else the user's documents folder, else the home folder.
#pragma once

#include <QString>

// The folder the dialog should open in when the run names none.
QString PastaInicialGravar();

// Remembers the folder of a chosen file for the next dialogs, also after a restart.
void LembrarPastaGravar(const QString& pasta);
