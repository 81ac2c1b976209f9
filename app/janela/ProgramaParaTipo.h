// Whether the desktop has a program for a kind of file: a desktop entry (in the applications
// folders of the data directories) that declares the MIME type and is not hidden. Qt opens
// files through xdg-open, which reports a missing program only on its standard output; the
// window asks first so that it can say so itself.
#pragma once

#include <QString>

bool HaProgramaPara(const QString& tipoMime);
