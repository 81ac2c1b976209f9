// Runs the real PDF tools (qpdf, pdftotext, pdffonts, pdftoppm) on files the tests write.
#pragma once

#include <string>
#include <vector>

namespace testes {

struct ResultadoComando {
  int Estado = -1;    // exit status; -1 when the program could not be run
  std::string Saida;  // standard output
  std::string Erros;  // standard error
};

// Runs a program with its arguments, without a shell, and collects what it prints.
ResultadoComando Executar(const std::vector<std::string>& argumentos);

// "qpdf --check": empty when the file passes, else qpdf's complaint.
std::string ProblemasQpdf(const std::string& caminho);

// pdftotext of one page (1-based) or of all pages (0), in reading layout.
std::string TextoPdf(const std::string& caminho, int pagina = 0, bool layout = false);

// Number of pages, from pdfinfo.
int NumeroPaginas(const std::string& caminho);

std::string LerFicheiro(const std::string& caminho);

// An outline entry as qpdf --json reads it.
struct MarcadorPdf {
  int Nivel = 0;   // 0 at the top
  int Pagina = 0;  // 1-based
  bool Aberto = false;
  std::string Titulo;
};
// The outline, depth first; empty when there is none.
std::vector<MarcadorPdf> MarcadoresPdf(const std::string& caminho);

}  // namespace testes

// Fails the current test when qpdf rejects the file.
#define ESPERAR_PDF_VALIDO(caminho) \
  EXPECT_EQ(::testes::ProblemasQpdf(caminho), "") << "qpdf rejeitou " << (caminho)
