// Qt's own texts (the file dialog's columns and places, the context menus of the text fields,
// the standard buttons) in Portuguese, like the rest of the program, in the spelling of the
// 1990 agreement.
#pragma once

// Installs Qt's European Portuguese catalog, with the Brazilian one beneath it for the texts
// the older European catalog lacks. Either may be missing; the texts then stay in English.
// Returns how many catalogs were installed (0 to 2). Call once, after the application exists.
int CarregarTraducoesQt();
