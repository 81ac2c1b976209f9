// The file a batch is written to: its final name, the question before replacing it, and the
// checks that fail a run before anything is generated. The window's run and sudoku-lote (for
// the booklet and for the text form) use the same functions, so both front ends agree.
#pragma once

#include <string>

// The last part of caminho: "a/b/c.pdf" -> "c.pdf".
std::string NomeSemPasta(const std::string& caminho);

// True when caminho names a folder rather than a file: it ends in "/", its last part is "." or
// "..", or a folder is there. Such a name never gets ".pdf" appended.
bool NomeDePasta(const std::string& caminho);

// nome with ".pdf" appended unless it already ends in ".pdf" in any letter case; a dot elsewhere
// ("Sudoku vol. 2", "caderno.final") is part of the name, not an extension.
std::string ComExtensaoPdf(const std::string& nome);

// True when something is at caminho already: a file, or a symbolic link (even one that leads
// nowhere). Writing there replaces it, so the user is asked first.
bool DestinoOcupado(const std::string& caminho);

// "O ficheiro "<nome>" já existe. Substituir?", nome as the front end shows a file
// (IOperacoesJanela::NomeMostrado), control characters escaped.
std::string PerguntaSubstituir(const std::string& nome);

// Whether a file can be written at caminho: links followed, an existing folder that takes new
// files (a probe file is created and removed), a name the folder accepts, and an existing file
// that the user may replace. False with the Portuguese reason in erro.
bool VerificarDestino(const std::string& caminho, std::string& erro);
