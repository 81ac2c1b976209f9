// Start of the window program, before the main window is created: the application's title,
// desktop identity, icon and typeface (Liberation Sans at the desktop font's size), the language
// (chosen in the window, else the environment's) with Qt's own texts in it, and the "Sky" visual
// style (an error box when it cannot be applied; the program goes on either way).
#pragma once

void PrepararAplicacao();
