// Recording, compressing and translating a page like a puzzle page (200 lines, 100 texts), and
// completing and embedding the booklet's two fonts.
#include <benchmark/benchmark.h>

#include <string>

#include "pdf/gdi/PdfDocumentGdi.h"
#include "pdf/gdi/PdfEnum.h"
#include "pdf/gdi/PdfFontTrueType.h"
#include "platform/Compressao.h"
#include "platform/MetafileCanvas.h"
#include "platform/ServicoFontes.h"

namespace {

// One font service, created on the first call, is shared by every page recorded in the program.
TServicoFontes& Servico() {
  static TServicoFontes servico;
  return servico;
}

// Two 9 x 9 grids (thin and thick lines), their digits and a few captions.
void DesenharPagina(TCanvasVcl& c) {
  // linhas and textos count what is drawn; the outer loop stops after two grids.
  int linhas = 0, textos = 0;
  for (int grelha = 0; grelha < 2 && linhas < 200; ++grelha) {
    const int x0 = 574, y0 = 400 + grelha * 1600, passo = 148;
    for (int vez = 0; vez < 50; ++vez) {
      const int i = vez % 10;
      c.Pen.Width = i % 3 == 0 ? 9 : 3;
      c.Pen.Color = i % 3 == 0 ? 0x000000 : 0xA0A0A0;
      if (vez < 25) {
        c.MoveTo(x0, y0 + i * passo);
        c.LineTo(x0 + 9 * passo, y0 + i * passo);
      } else {
        c.MoveTo(x0 + i * passo, y0);
        c.LineTo(x0 + i * passo, y0 + 9 * passo);
      }
      linhas += 1;
    }
    // These 50 further vertical strokes are inset 2 units at each end. They make 100 lines per
    // grid, so the two grids give 200.
    for (int k = 0; k < 50; ++k) {  // 200 lines over the two grids: doubled strokes
      c.MoveTo(x0 + (k % 10) * passo, y0 + 2);
      c.LineTo(x0 + (k % 10) * passo, y0 + 9 * passo - 2);
      ++linhas;
    }
    c.Brush.Style = TBrushStyle::bsClear;
    c.Font.Height = -100;
    // 45 digits fill five rows of nine. For example, k = 10 lands in column 1, row 1, and draws
    // "2".
    for (int k = 0; k < 45; ++k) {
      c.TextOut(x0 + (k % 9) * passo + 45, y0 + (k / 9) * passo + 20, std::to_string(1 + k % 9));
      ++textos;
    }
    c.Font.Height = -42;
    c.Font.Style = fsBold;
    c.TextOut(x0, y0 - 80, "Puzzle " + std::to_string(grelha + 1) + " — Muito Difícil");
    c.Font.Style = 0;
    ++textos;
  }
  c.Font.Height = -38;
  // Captions are added until there are 100 texts. The two grids leave textos at 92, so 8 captions
  // are drawn, each one unit higher than the last.
  while (textos < 100) {
    c.TextOut(1100, 3350 - textos, "Página " + std::to_string(textos));
    ++textos;
  }
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = 0;
  c.FillRect({1063, 1919, 1417, 1923});
}

// The page is A4 at 300 dpi. The canvas's scope closes before the recording is taken.
std::vector<uint8_t> PaginaGravada() {
  TMetafile m(2479, 3508, 300);
  {
    TMetafileCanvas c(m, Servico());
    DesenharPagina(c);
  }
  return m.TakeEmf();
}

// This times the whole recording, including creating the metafile.
void BM_GravarPagina(benchmark::State& state) {
  for (auto _ : state) {
    auto emf = PaginaGravada();
    benchmark::DoNotOptimize(emf.data());
  }
}
BENCHMARK(BM_GravarPagina)->Unit(benchmark::kMicrosecond);

// The same recording is compressed again and again; the counters compare its size before and
// after.
void BM_ComprimirPagina(benchmark::State& state) {
  const auto emf = PaginaGravada();
  size_t comprimido = 0;
  for (auto _ : state) {
    auto c = compressao::Comprimir(emf);
    comprimido = c.size();
    benchmark::DoNotOptimize(c.data());
  }
  state.counters["bytes_emf"] = double(emf.size());
  state.counters["bytes_lz4"] = double(comprimido);
}
BENCHMARK(BM_ComprimirPagina)->Unit(benchmark::kMicrosecond);

void BM_DescomprimirPagina(benchmark::State& state) {
  const auto c = compressao::Comprimir(PaginaGravada());
  for (auto _ : state) {
    auto emf = compressao::Descomprimir(c);
    benchmark::DoNotOptimize(emf->data());
  }
}
BENCHMARK(BM_DescomprimirPagina)->Unit(benchmark::kMicrosecond);

// Translation alone: a fresh page each time (made outside the timing), the fonts made once.
void BM_TraduzirPagina(benchmark::State& state) {
  // The recording is loaded once. Each iteration translates it into a new page of the same
  // document, which grows by one page every time, and Pause/Resume keep AddPage out of the timing.
  TMetafile m(2479, 3508, 300);
  m.LoadFromEmf(PaginaGravada());
  TPdfDocumentGdi doc;
  doc.SetScreenLogPixels(300);
  size_t bytesConteudo = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TPdfPage* pagina = doc.AddPage();
    state.ResumeTiming();
    TranslateMetafile(*doc.Canvas(), m);
    state.PauseTiming();
    // This reads the size of the last translated page's content stream, outside the timing.
    bytesConteudo = pagina->PdfStreamByName("Contents")->Dados().size();
    state.ResumeTiming();
  }
  state.counters["bytes_conteudo"] = double(bytesConteudo);
}
BENCHMARK(BM_TraduzirPagina)->Unit(benchmark::kMicrosecond);

// The booklet's two fonts (regular and bold Arial) with the booklet's characters, completed
// and embedded as subsets; counters give each subset's size and the whole font's size.
void BM_CompletarFontesDoLivro(benchmark::State& state) {
  // The text includes accented letters, '×' and '—', so the subsets must hold characters beyond
  // ASCII.
  const std::u16string texto =
      u"SUDOKU Puzzles Soluções Fácil Médio Difícil Muito Difícil 0123456789 ABCDEFG × — "
      u"Regras e dicas: cada linha, coluna e caixa contém os símbolos uma só vez.";
  double tamanhoNormal = 0, tamanhoNegrito = 0, inteiraNormal = 0, inteiraNegrito = 0;
  for (auto _ : state) {
    // Building the document and showing the text are untimed; only the two CompleteForSaving calls
    // are measured.
    state.PauseTiming();
    TPdfDocument doc;
    InstalarFontesTrueType(doc);
    doc.SetEmbeddedTtf(true);
    doc.AddPage();
    auto* normal = dynamic_cast<TPdfFontTrueType*>(doc.Canvas()->SetFont("Arial", 12));
    doc.Canvas()->ShowText(texto);
    auto* negrito = dynamic_cast<TPdfFontTrueType*>(doc.Canvas()->SetFont("Arial", 12, pfsBold));
    doc.Canvas()->ShowText(texto);
    state.ResumeTiming();
    normal->CompleteForSaving();
    negrito->CompleteForSaving();
    state.PauseTiming();
    // Length1 of each embedded FontFile2 gives the subset's size in bytes.
    tamanhoNormal = normal->FontFile2()->Attributes()->PdfNumberByName("Length1")->Value;
    tamanhoNegrito = negrito->FontFile2()->Attributes()->PdfNumberByName("Length1")->Value;
    std::vector<uint8_t> inteira;
    // GetFontData with table 0 fetches the whole font of the selected face. The same vector is
    // reused for the bold face.
    doc.DC().SelectObject(normal->Face());
    doc.DC().GetFontData(0, inteira);
    inteiraNormal = double(inteira.size());
    doc.DC().SelectObject(negrito->Face());
    doc.DC().GetFontData(0, inteira);
    inteiraNegrito = double(inteira.size());
    state.ResumeTiming();
  }
  state.counters["subconjunto_normal_B"] = tamanhoNormal;
  state.counters["inteira_normal_B"] = inteiraNormal;
  state.counters["subconjunto_negrito_B"] = tamanhoNegrito;
  state.counters["inteira_negrito_B"] = inteiraNegrito;
}
BENCHMARK(BM_CompletarFontesDoLivro)->Unit(benchmark::kMillisecond);

}  // namespace

// BENCHMARK_MAIN supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
