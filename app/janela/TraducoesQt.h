// Qt's own texts (the file dialog's columns and places, the context menus of the text fields,
// the standard buttons) in the program's language: Portuguese in the spelling of the 1990
// agreement, or English, which is Qt's own.
#pragma once

// For Portuguese, installs Qt's European Portuguese catalog, with the Brazilian one beneath it
// for the texts the older European catalog lacks; for English, none. Either catalog may be
// missing; the texts then stay in English. Replaces what an earlier call installed, so it follows
// a change of language. Returns how many of Qt's catalogs were installed (0 to 2). Call after
// the application exists and the language is set (UsarIdioma).
int CarregarTraducoesQt();
