/*
 * Builds the rules page's content as a list of typed lines (titles, paragraphs, tip items and
 * blank spacers) chosen by puzzle type, and draws such a list on a canvas. LinhasRegras produces
 * the texts in the reader's language through Tr. DesenharRegras walks the list from top to bottom
 * and moves y down by a set amount for each kind of line. It uses QuebrarTexto to wrap paragraphs
 * and items to the page format's text width.
 */
#include "booklet/Regras.h"

#include "booklet/Grelha.h"
#include "platform/Idioma.h"

namespace {

// 11 points x 1.45, in millimetres: 66 px between lines of a paragraph or item on A4.
constexpr int32_t AlturaLinha(int32_t pontos) { return MmParaPx(pontos * 1.45 * 25.4 / 72); }
// Compile-time checks on the millimetre conversion: 18 mm gives 213 px and 174 mm gives 2055 px,
// the cover line width the header uses.
static_assert(MmParaPx(18) == 213 && MmParaPx(174) == 2055);

void AdicionarLinha(std::vector<TLinhaRegras>& linhas, TTipoLinhaRegras tipo,
                    const std::string& texto = "") {
  linhas.push_back({tipo, texto});
}

}  // namespace

std::vector<TLinhaRegras> LinhasRegras(TSudokuTipo tipo) {
  std::vector<TLinhaRegras> l;
  // Traced: 11 × 1.45 × 25.4 / 72 is about 5.63 mm, which MmParaPx turns into 66 px.
  static_assert(AlturaLinha(11) == 66);
  AdicionarLinha(l, lrTitulo, Tr("Como jogar Sudoku"));
  AdicionarLinha(l, lrBranco);
  // Any type that is neither stNormal nor stHexa gets the Samurai paragraphs here and the extra
  // shared-box tip below.
  if (tipo == stNormal) {
    AdicionarLinha(l, lrTexto,
                   Tr("Preencha a grelha de modo que cada linha, cada coluna e cada caixa 3 × 3 "
                      "(os quadrados de traço grosso) tenha todos os números de 1 a 9, sem "
                      "repetições."));
  } else if (tipo == stHexa) {
    AdicionarLinha(
        l, lrTexto,
        Tr("Preencha a grelha de modo que cada linha, cada coluna e cada caixa 4 × 4 (os "
           "quadrados de traço grosso) tenha os dezasseis símbolos — os números de 1 a 9 e as "
           "letras de A a G —, sem repetições."));
  } else {
    AdicionarLinha(
        l, lrTexto,
        Tr("O Samurai é formado por cinco grelhas de 9 × 9: uma ao centro e quatro nos cantos, "
           "cada uma das quais partilha uma caixa com a do centro."));
    AdicionarLinha(l, lrBranco);
    AdicionarLinha(
        l, lrTexto,
        Tr("Cada grelha segue as regras do Sudoku: cada linha, cada coluna e cada caixa 3 × 3 "
           "(os quadrados de traço grosso) tem todos os números de 1 a 9, sem repetições. Os "
           "números das caixas partilhadas contam para as duas grelhas."));
  }
  AdicionarLinha(l, lrBranco);
  AdicionarLinha(
      l, lrTexto,
      Tr("Os números já impressos são as pistas e não se alteram. Cada puzzle tem uma única "
         "solução, e chega-se a ela por dedução, sem adivinhar."));
  AdicionarLinha(l, lrBranco);
  AdicionarLinha(l, lrTitulo, Tr("Dicas"));
  AdicionarLinha(l, lrBranco);
  // Hexa has letters among its symbols, so its tips speak of symbols rather than numbers; each
  // tip is one whole sentence in the catalog, so that a language can build it its own way.
  if (tipo == stHexa) {
    AdicionarLinha(l, lrItem,
                   Tr("- Procure, numa linha, numa coluna ou numa caixa, o único lugar onde ainda "
                      "cabe um dado símbolo."));
    AdicionarLinha(l, lrItem,
                   Tr("- Procure as células onde só cabe um símbolo: todos os outros já aparecem "
                      "na mesma linha, coluna ou caixa."));
    AdicionarLinha(l, lrItem,
                   Tr("- Se, dentro de uma caixa, um símbolo só puder ficar numa linha (ou numa "
                      "coluna), já não pode ficar nessa linha (ou coluna) nas outras caixas."));
  } else {
    AdicionarLinha(l, lrItem,
                   Tr("- Procure, numa linha, numa coluna ou numa caixa, o único lugar onde ainda "
                      "cabe um dado número."));
    AdicionarLinha(l, lrItem,
                   Tr("- Procure as células onde só cabe um número: todos os outros já aparecem "
                      "na mesma linha, coluna ou caixa."));
    AdicionarLinha(l, lrItem,
                   Tr("- Se, dentro de uma caixa, um número só puder ficar numa linha (ou numa "
                      "coluna), já não pode ficar nessa linha (ou coluna) nas outras caixas."));
  }
  AdicionarLinha(l, lrItem, Tr("- Vá anotando, a lápis, as hipóteses que sobram em cada célula."));
  // The same fall-through as above: every type other than 9 × 9 and Hexa counts as Samurai.
  if (tipo != stNormal && tipo != stHexa) {
    AdicionarLinha(l, lrItem,
                   Tr("- Comece muitas vezes pelas caixas partilhadas: recebem pistas de duas "
                      "grelhas ao mesmo tempo."));
  }
  AdicionarLinha(l, lrBranco);
  return l;
}

// Greedy wrapping: a word joins the current line unless the joined line would be wider than
// largura. The text is split at every single space, so two spaces in a row produce an empty word.
// Empty text yields no lines at all, because the only word is empty and an empty line is never
// pushed.
std::vector<std::string> QuebrarTexto(TCanvasVcl& canvas, const std::string& texto,
                                      int32_t largura) {
  std::vector<std::string> palavras;
  size_t inicio = 0;
  for (;;) {
    size_t espaco = texto.find(' ', inicio);
    if (espaco == std::string::npos) {
      palavras.push_back(texto.substr(inicio));
      break;
    }
    palavras.push_back(texto.substr(inicio, espaco - inicio));
    inicio = espaco + 1;
  }

  std::vector<std::string> linhas;
  std::string atual;
  for (const std::string& palavra : palavras) {
    std::string candidata = atual.empty() ? palavra : atual + " " + palavra;
    // The !atual.empty() test means the first word of a line is always taken. A word wider than
    // largura therefore sits alone on its own line and runs past the span instead of being broken.
    if (!atual.empty() && canvas.TextWidth(candidata) > largura) {
      linhas.push_back(atual);
      atual = palavra;
    } else {
      atual = std::move(candidata);
    }
  }
  if (!atual.empty()) linhas.push_back(atual);
  return linhas;
}

void DesenharRegras(TCanvasVcl& canvas, const std::vector<TLinhaRegras>& linhas, int32_t topo,
                    const TFormatoPagina& formato) {
  // Margin, width and point size all come from formato, so the same list scales to any paper size.
  const int32_t margemRegras = formato.MargemTexto();
  const int32_t larguraRegras = formato.LarguraTexto();
  const int32_t pontosTexto = formato.Pontos(11);
  const int32_t alturaLinha = AlturaLinha(pontosTexto);
  int32_t y = topo;
  bool primeiroTitulo = true;
  for (const TLinhaRegras& linha : linhas) {
    switch (linha.Tipo) {
      case lrTitulo:
        // Only the first lrTitulo is drawn large and centred over the whole page width, followed
        // by 12 mm. Later titles get a 4 mm gap, are drawn at 13 pt at the left margin, and are
        // followed by 7 mm.
        if (primeiroTitulo) {
          DefinirFonte(canvas, formato.Pontos(20), TEstiloTexto::etNegrito, corPreta);
          TextoCentrado(canvas, 0, formato.Largura, y, linha.Texto);
          y += formato.Mm(12);
          primeiroTitulo = false;
        } else {
          y += formato.Mm(4);
          DefinirFonte(canvas, formato.Pontos(13), TEstiloTexto::etNegrito, corPreta);
          canvas.TextOut(margemRegras, y, linha.Texto);
          y += formato.Mm(7);
        }
        break;
      case lrTexto:
        DefinirFonte(canvas, pontosTexto, TEstiloTexto::etRegular, corPreta);
        for (const std::string& parte : QuebrarTexto(canvas, linha.Texto, larguraRegras)) {
          canvas.TextOut(margemRegras, y, parte);
          y += alturaLinha;
        }
        break;
      case lrItem: {
        DefinirFonte(canvas, pontosTexto, TEstiloTexto::etRegular, corPreta);
        // The prefix ("- ") hangs in the margin so every line of the tip starts at one indent.
        const size_t espaco = linha.Texto.find(' ');
        // The prefix runs up to and including the first space, so "- Procure…" gives "- ". An item
        // with no space gets no prefix, and its whole text starts at the margin.
        const std::string prefixo =
            espaco == std::string::npos ? "" : linha.Texto.substr(0, espaco + 1);
        const std::string resto = linha.Texto.substr(prefixo.size());
        const int32_t p = prefixo.empty() ? 0 : canvas.TextWidth(prefixo);
        if (!prefixo.empty()) canvas.TextOut(margemRegras, y, prefixo);
        // The wrap width is reduced by the prefix's width, so the indented lines end at the same
        // right edge as plain paragraphs.
        for (const std::string& parte : QuebrarTexto(canvas, resto, larguraRegras - p)) {
          canvas.TextOut(margemRegras + p, y, parte);
          y += alturaLinha;
        }
        break;
      }
      // A blank line adds half a line height: 33 px for 11 pt text on A4.
      case lrBranco: y += alturaLinha / 2; break;
    }
  }
}
