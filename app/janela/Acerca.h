// "Acerca": the program's name, version, author, licence and the fonts it uses.
#pragma once

#include <QString>

class QWidget;

QString TextoAcerca();

// The box, modal over pai.
void MostrarAcerca(QWidget* pai);
