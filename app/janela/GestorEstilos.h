// Applies a visual style kept in the program's resources (":/estilos/<nome>.qss") to the whole
// application. When the style cannot be applied it shows an error box and the program goes on
// with Qt's plain look.
#pragma once

#include <QString>

class QWidget;

namespace GestorEstilos {

// True when the style was applied. On failure shows the error box (modal over pai) and
// leaves the application's look as it was.
bool TrySetStyle(const QString& nome, QWidget* pai = nullptr);

}  // namespace GestorEstilos
