// The words of a PDF's pages with their boxes, from "pdftotext -bbox", in layout pixels
// (300 per inch from the top left of the page; a point is 1/0.24 pixel).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/FerramentasPdf.h"

// A word's text and its box, with X0, Y0 the top-left corner and X1, Y1 the bottom-right, all in
// layout pixels.
struct Palavra {
  std::string Texto;
  double X0, Y0, X1, Y1;
};

namespace palavras_pdf {

// Returns the value of nome="..." inside one tag's text, up to the next quote, or an empty string
// when the attribute is absent. For a tag starting <word xMin="72.5" yMin="10" and nome xMin, it
// returns 72.5.
inline std::string Atributo(const std::string& etiqueta, const std::string& nome) {
  const size_t i = etiqueta.find(nome + "=\"");
  if (i == std::string::npos) return "";
  const size_t inicio = i + nome.size() + 2;
  return etiqueta.substr(inicio, etiqueta.find('"', inicio) - inicio);
}

inline std::string SemEntidades(std::string texto) {
  // &amp; comes last, so an escaped entity such as &amp;lt; ends as the text &lt; rather than
  // being decoded a second time into <.
  const std::pair<const char*, const char*> entidades[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entidade, simbolo] : entidades) {
    // Each pass searches again from the start, so every occurrence is replaced.
    for (size_t i; (i = texto.find(entidade)) != std::string::npos;)
      texto.replace(i, strlen(entidade), simbolo);
  }
  return texto;
}

}  // namespace palavras_pdf

// Every page's words (pagina 0), or one page's.
inline std::vector<std::vector<Palavra>> PalavrasPorPagina(const std::string& caminho,
                                                           int pagina = 0) {
  std::vector<std::string> argumentos = {"pdftotext", "-enc", "UTF-8", "-bbox"};
  // With -f and -l equal, pdftotext emits a single page, so the result holds one page vector.
  if (pagina > 0) {
    argumentos.insert(argumentos.end(),
                      {"-f", std::to_string(pagina), "-l", std::to_string(pagina)});
  }
  argumentos.insert(argumentos.end(), {caminho, "-"});
  const std::string html = testes::Executar(argumentos).Saida;
  std::vector<std::vector<Palavra>> paginas;
  // Walks the tags in order: each <page opens a new page, and each <word adds to the last opened
  // one. A word before any page is dropped.
  for (size_t i = 0; (i = html.find('<', i)) != std::string::npos;) {
    const size_t fimEtiqueta = html.find('>', i);
    if (fimEtiqueta == std::string::npos) break;
    const std::string etiqueta = html.substr(i, fimEtiqueta - i);
    if (etiqueta.starts_with("<page ")) paginas.emplace_back();
    if (etiqueta.starts_with("<word ") && !paginas.empty()) {
      const size_t fimTexto = html.find("</word>", fimEtiqueta);
      using palavras_pdf::Atributo;
      paginas.back().push_back(
          {palavras_pdf::SemEntidades(html.substr(fimEtiqueta + 1, fimTexto - fimEtiqueta - 1)),
           std::stod(Atributo(etiqueta, "xMin")) / 0.24,
           std::stod(Atributo(etiqueta, "yMin")) / 0.24,
           std::stod(Atributo(etiqueta, "xMax")) / 0.24,
           std::stod(Atributo(etiqueta, "yMax")) / 0.24});
    }
    i = fimEtiqueta;
  }
  return paginas;
}

inline std::vector<Palavra> PalavrasPagina(const std::string& caminho, int pagina) {
  auto paginas = PalavrasPorPagina(caminho, pagina);
  return paginas.empty() ? std::vector<Palavra>{} : paginas[0];
}
