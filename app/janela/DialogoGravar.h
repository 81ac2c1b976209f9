// The save dialog of the window: it keeps its settings and its last file name between runs, the
// way the batch run expects, and shows Qt's own file dialog in the program's language.
#pragma once

#include <QString>

class QWidget;

class DialogoGravar {
 public:
  // Filter in the two-part form "Descrição|padrão[|Descrição|padrão...]".
  QString Filter;
  // Appended, with its dot, when the chosen name has no extension.
  QString DefaultExt;
  // Folder the dialog opens in; when empty or gone, the last folder used, else the documents
  // folder, else home (PastaRecente.h).
  QString InitialDir;
  // Name offered when the dialog opens; after an accepted dialog, the chosen path.
  QString FileName;

  // Shows the dialog, modal over pai. True with the chosen path in FileName (and its folder
  // remembered for later dialogs); false when cancelled, FileName unchanged. It never asks
  // before replacing a file: the run asks.
  bool Execute(QWidget* pai);

  // "PDF (*.pdf)|*.pdf" -> {"PDF (*.pdf)"}: the form QFileDialog takes.
  static QStringList FiltrosQt(const QString& filtro);
};
