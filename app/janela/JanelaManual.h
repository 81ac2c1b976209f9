// F1: the manual page in a window of its own, as text that a screen reader reads and that can
// be selected and copied. No formatter or viewer is started.
#pragma once

class QWidget;

// Shows the manual, modal over pai; returns when it is closed.
void MostrarManual(QWidget* pai);
