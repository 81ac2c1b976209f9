#include "puzzles/TextoExplicacao.h"

#include "engine/NotacaoPassos.h"
#include "platform/Idioma.h"
#include "puzzles/Classificacao.h"
#include "puzzles/TextoLote.h"

namespace {

bool Letra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

const char* NomeTecnica(TTecnica tecnica) {
  const TInfoTecnica& info = InfoTecnica(tecnica);
  return IdiomaAtual() == TIdioma::Ingles ? info.Ingles : info.Nome;
}

std::string RazaoNoIdioma(const std::string& razao) {
  if (IdiomaAtual() == TIdioma::Portugues) return razao;
  // The houses are the reason's only words: cells ("r4c7") and values ("[3 A]") have no run of
  // two letters.
  // Tradutores: the houses of a step's reason, before their number ("linha 4", "caixa 5").
  static const char* const casas[] = {TrDepois("linha"), TrDepois("coluna"), TrDepois("caixa")};
  std::string texto;
  for (size_t i = 0; i < razao.size();) {
    size_t fim = i;
    while (fim < razao.size() && Letra(razao[fim])) ++fim;
    if (fim == i) {
      texto += razao[i++];
      continue;
    }
    const std::string palavra = razao.substr(i, fim - i);
    const char* traduzida = palavra.c_str();
    for (const char* casa : casas)
      if (palavra == casa) traduzida = Tr(casa);
    texto += traduzida;
    i = fim;
  }
  return texto;
}

std::string TextoExplicacao(const TSudokuModelo& modelo, int64_t linha,
                            const std::vector<uint8_t>& pistas, int32_t nivel,
                            const TExplicacao& explicacao) {
  const bool comPassos = nivel != 0 && explicacao.Resolvido;
  // The clues as --classificar's first column writes them, so both outputs join on them.
  std::string texto = "#\t" + std::to_string(linha) + "\t" + CelulasTexto(pistas) + "\t" +
                      std::to_string(nivel) + "\t" +
                      TextoPontos(comPassos ? explicacao.Pontos : 0) + "\n";
  if (comPassos) {
    for (size_t i = 0; i < explicacao.Passos.size(); ++i) {
      const TPasso& passo = explicacao.Passos[i];
      texto += std::to_string(i + 1);
      texto += '\t';
      texto += TextoPontos(passo.Pontos);
      texto += '\t';
      texto += NomeTecnica(passo.Tecnica);
      texto += '\t';
      texto += FormatarEfeitos(modelo, explicacao, passo);
      texto += '\t';
      texto += RazaoNoIdioma(FormatarRazao(modelo, explicacao, passo));
      texto += '\n';
    }
  }
  texto += '\n';
  return texto;
}
