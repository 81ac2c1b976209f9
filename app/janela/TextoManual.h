// The manual page (resources/sudoku-cadernos.1, in the program's resources) as plain text for
// the window's help: the few man macros that page uses, read without running any formatter.
#pragma once

#include <QString>

// Section headings on lines of their own, paragraphs joined into single lines (the viewer
// wraps them), examples kept line by line, indented text by four spaces a level.
QString TextoManual(const QString& troff);

// The program's own manual page, from its resources, as text: the page of the language in use,
// else the Portuguese one.
QString TextoManualPrograma();
