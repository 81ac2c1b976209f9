// Pages drawn on the recording surface, saved, and checked in the content they produce and in
// the file the user gets (qpdf, pdftoppm).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <tuple>

#include "pdf/core/Stream.h"
#include "pdf/gdi/PdfDocumentGdi.h"
#include "platform/ServicoFontes.h"
#include "tests/pdf/gdi/NumeroPdf.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace {

// A document as the booklet sets it up, with uncompressed content so that tests read it.
std::unique_ptr<TPdfDocumentGdi> NovoDocumento() {
  auto doc = std::make_unique<TPdfDocumentGdi>(false, 0, pdfaNone, nullptr);
  // 300 canvas pixels per inch make one pixel 72/300 = 0.24 point; every expected coordinate below
  // is pixels × 0.24, with y taken as 842 − y × 0.24 because PDF measures y upward from an A4 page
  // 842 points tall.
  doc->SetScreenLogPixels(300);
  doc->SetDefaultPaperSize(psA4);
  doc->SetCompressionMethod(cmNone);
  return doc;
}

std::string Guardar(TPdfDocumentGdi& doc) {
  TMemoryStream destino;
  doc.SaveToStream(destino);
  return destino.Data();
}

// The uncompressed content stream of a page (0-based) in a saved file: object 5 + 2 × page.
std::string Conteudo(const std::string& ficheiro, int pagina) {
  // The leading newline stops a search for object 5 from matching "15 0 obj". stoul reads only the
  // digits of the Length value and stops at the next character.
  const std::string inicio = "\n" + std::to_string(5 + 2 * pagina) + " 0 obj\n<</Length ";
  size_t p = ficheiro.find(inicio);
  if (p == std::string::npos) return "<objeto em falta>";
  p += inicio.size();
  const size_t comprimento = std::stoul(ficheiro.substr(p));
  p = ficheiro.find(">>\nstream\n", p);
  if (p == std::string::npos) return "<stream em falta>";
  // 10 is the length of ">>\nstream\n", which sits between the dictionary and the data.
  return ficheiro.substr(p + 10, comprimento);
}

// A 3-pixel black line from x 574 to 1906, written as 0.72 w from 137.76 to 457.44. At y 490 the
// line lies at 842 − 117.6 = 724.4.
void LinhaDePuzzle(TCanvasVcl& c, int32_t y) {
  c.Pen.Color = clBlack;
  c.Pen.Width = 3;
  c.MoveTo(574, y);
  c.LineTo(1906, y);
}

// The grey levels of a PGM image (P5, 8 bits).
struct Imagem {
  int largura = 0, altura = 0;
  std::string pixeis;
  // Pixels are stored row by row, one unsigned byte each.
  int Em(int x, int y) const { return uint8_t(pixeis[size_t(y) * largura + x]); }
};

Imagem LerPgm(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::string magia;
  int maximo = 0;
  Imagem img;
  f >> magia >> img.largura >> img.altura >> maximo;
  // Skips the single whitespace byte that ends the header, so the binary pixel data starts with
  // the first pixel.
  f.get();
  img.pixeis.assign(std::istreambuf_iterator<char>(f), {});
  EXPECT_EQ(magia, "P5");
  EXPECT_EQ(img.pixeis.size(), size_t(img.largura) * img.altura);
  return img;
}

}  // namespace

TEST(DocumentoGdi, RasterDeA4A300PontosPorPolegada) {
  auto doc = NovoDocumento();
  auto* pagina = dynamic_cast<TPdfPageGdi*>(doc->AddPage());
  ASSERT_NE(pagina, nullptr);
  doc->VclCanvas();
  // A4 at 300 dpi: 595 points × 300/72 is 2479.2 and 842 points give 3508.3.
  EXPECT_EQ(pagina->VclCanvasSize().cx, 2479);
  EXPECT_EQ(pagina->VclCanvasSize().cy, 3508);
}

TEST(DocumentoGdi, PrimeiraLinhaDaPaginaEscreveCorTracoPontaLarguraECaminho) {
  auto doc = NovoDocumento();
  doc->AddPage();
  LinhaDePuzzle(doc->VclCanvas(), 490);
  LinhaDePuzzle(doc->VclCanvas(), 638);
  // The first line sets the stroke colour, a solid dash, line cap 1 (round) and the width. The
  // second line, drawn with the same pen, writes only its path.
  EXPECT_EQ(Conteudo(Guardar(*doc), 0),
            "q\n"
            "0 0 0 RG\n"
            "[] 0 d\n"
            "1 J\n"
            "0.72 w\n"
            "137.76 724.4 m\n"
            "457.44 724.4 l\n"
            "S\n"
            "137.76 688.88 m\n"
            "457.44 688.88 l\n"
            "S\n"
            "Q\n");
}

TEST(DocumentoGdi, BarraPretaEhUmRetanguloPreenchido) {
  auto doc = NovoDocumento();
  doc->AddPage();
  TCanvasVcl& c = doc->VclCanvas();
  c.Brush.Color = clBlack;
  c.Brush.Style = TBrushStyle::bsSolid;
  // The expected numbers trace back to 353 × 3 pixels at 0.24 point each, with the left edge at x
  // 1063 and the top at row 1919: 255.12, 84.72 and 0.72. The bottom lies at 842 − 1922 × 0.24 =
  // 380.72. Lowercase rg sets the fill colour, not the stroke colour.
  c.FillRect({1063, 1919, 1417, 1923});
  c.Brush.Style = TBrushStyle::bsClear;
  c.FillRect({0, 0, 500, 500});  // a clear brush paints nothing
  EXPECT_EQ(Conteudo(Guardar(*doc), 0),
            "q\n"
            "n\n"
            "0 0 0 rg\n"
            "255.12 380.72 84.72 0.72 re\n"
            "f\n"
            "Q\n");
}

// Each case draws the standard line, changes one pen property and then draws a short second line.
// Only the tail of the content, from the end of the first line onward, is compared.
TEST(DocumentoGdi, MudancaDeCanetaSoEscreveOQueMudou) {
  struct Caso {
    const char* nome;
    std::function<void(TCanvasVcl&)> mudar;
    std::string esperado;  // what the second line writes before its path
  };
  // A pen change after a line also ends that line with a further "S" (it paints nothing).
  const std::vector<Caso> casos = {
      {"cor", [](TCanvasVcl& c) { c.Pen.Color = 0xA0A0A0; }, "S\n0.63 0.63 0.63 RG\n"},
      {"largura", [](TCanvasVcl& c) { c.Pen.Width = 9; }, "S\n2.16 w\n"},
      {"tracejado", [](TCanvasVcl& c) { c.Pen.Style = TPenStyle::psDash; }, "S\n[4 4 ] 0 d\n1 J\n"},
      {"pontilhado", [](TCanvasVcl& c) { c.Pen.Style = TPenStyle::psDot; }, "S\n[1 1 ] 0 d\n1 J\n"},
      {"nada", [](TCanvasVcl&) {}, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    auto doc = NovoDocumento();
    doc->AddPage();
    TCanvasVcl& c = doc->VclCanvas();
    LinhaDePuzzle(c, 490);
    caso.mudar(c);
    c.MoveTo(10, 20);
    c.LineTo(30, 20);
    const std::string conteudo = Conteudo(Guardar(*doc), 0);
    // x 10 and 30 become 2.4 and 7.2, and y 20 becomes 842 − 4.8 = 837.2.
    const std::string segunda = caso.esperado + "2.4 837.2 m\n7.2 837.2 l\nS\nQ\n";
    ASSERT_GE(conteudo.size(), segunda.size());
    EXPECT_EQ(conteudo.substr(conteudo.size() - segunda.size()), segunda);
    const std::string primeira = "457.44 724.4 l\nS\n";
    // The end of the first line must meet the start of the expected tail exactly, so nothing else
    // may be written between the two lines.
    EXPECT_EQ(conteudo.find(primeira) + primeira.size(), conteudo.size() - segunda.size());
  }
}

TEST(DocumentoGdi, PaginaSemSuperficieFicaVaziaEPaginaComSuperficieSoTemqQ) {
  auto doc = NovoDocumento();
  doc->AddPage();  // never drawn on
  doc->AddPage();
  doc->VclCanvas();  // requested, not drawn on
  doc->AddPage();
  LinhaDePuzzle(doc->VclCanvas(), 490);
  const std::string ficheiro = Guardar(*doc);
  // A page that was never drawn gets an empty content stream; a page whose surface was requested
  // but left unused writes only q and Q.
  EXPECT_EQ(Conteudo(ficheiro, 0), "");
  EXPECT_EQ(Conteudo(ficheiro, 1), "q\nQ\n");
  EXPECT_EQ(Conteudo(ficheiro, 2).substr(0, 11), "q\n0 0 0 RG\n");
}

// While 100 pages are drawn with 20 lines each, after every AddPage exactly one page has an open
// recording. Each earlier page keeps a compressed recording and no canvas.
TEST(DocumentoGdi, SoAPaginaAtualTemGravacaoAbertaAsOutrasFicamComprimidas) {
  auto doc = NovoDocumento();
  std::vector<TPdfPageGdi*> paginas;
  for (int i = 0; i < 100; ++i) {
    paginas.push_back(static_cast<TPdfPageGdi*>(doc->AddPage()));
    TCanvasVcl& c = doc->VclCanvas();
    for (int k = 0; k < 20; ++k) LinhaDePuzzle(c, 400 + 100 * k);
    int abertas = 0;
    for (TPdfPageGdi* p : paginas) abertas += p->VclCurrentMetaFile() != nullptr;
    ASSERT_EQ(abertas, 1) << "página " << i;
  }
  for (size_t i = 0; i + 1 < paginas.size(); ++i) {
    EXPECT_FALSE(paginas[i]->VclMetaFileCompressed().empty());
    EXPECT_EQ(paginas[i]->VclCurrentCanvas(), nullptr);
  }
  // Saving replays every page: afterwards no page keeps an open recording, and each content stream
  // has its 20 lines.
  const std::string ficheiro = Guardar(*doc);
  for (size_t i = 0; i < paginas.size(); ++i) {
    EXPECT_EQ(paginas[i]->VclCurrentMetaFile(), nullptr);
    const std::string conteudo = Conteudo(ficheiro, int(i));
    // Each line ends with S and no other byte of this content is an S, so the count equals the
    // number of lines.
    EXPECT_EQ(std::count(conteudo.begin(), conteudo.end(), 'S'), 20) << "página " << i;
  }
}

TEST(DocumentoGdi, SuperficieNovaDepoisDeAddPage) {
  auto doc = NovoDocumento();
  doc->AddPage();
  TMetafileCanvas* primeira = &doc->VclCanvas();
  EXPECT_EQ(primeira, &doc->VclCanvas());  // the same surface while the page is drawn
  auto* pagina1 = static_cast<TPdfPageGdi*>(doc->RawPages()[0]);
  doc->AddPage();
  // After AddPage the previous page has given up its canvas and holds its recording compressed,
  // and VclCanvas now returns the canvas of the new page.
  EXPECT_EQ(pagina1->VclCurrentCanvas(), nullptr);
  EXPECT_FALSE(pagina1->VclMetaFileCompressed().empty());
  EXPECT_NE(&doc->VclCanvas(), nullptr);
  EXPECT_EQ(static_cast<TPdfPageGdi*>(doc->RawPages()[1])->VclCurrentCanvas(), &doc->VclCanvas());
}

TEST(DocumentoGdi, PaginaDesenhadaRenderizaOndeFoiDesenhada) {
  testes::PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("pagina.pdf");
  {
    auto doc = NovoDocumento();
    // Flate compression here also checks that the renderer reads compressed content.
    doc->SetCompressionMethod(cmFlateDecode);
    doc->AddPage();
    TCanvasVcl& c = doc->VclCanvas();
    LinhaDePuzzle(c, 490);  // rows 489 to 491, columns 574 to 1906
    c.Brush.Color = clBlack;
    c.FillRect({1063, 1919, 1417, 1931});  // rows 1919 to 1929, columns 1063 to 1415
    ASSERT_TRUE(doc->SaveToFile(pdf));
  }
  ESPERAR_PDF_VALIDO(pdf);
  // Grey output at 300 dpi with antialiasing off maps each canvas pixel to one image pixel with
  // sharp edges. pdftoppm names the first page p-1.pgm.
  auto r = testes::Executar(
      {"pdftoppm", "-r", "300", "-gray", "-aa", "no", "-aaVector", "no", pdf, pasta.Ficheiro("p")});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  Imagem img = LerPgm(pasta.Ficheiro("p-1.pgm"));
  // At least the A4 raster size is required, and only pixels inside it are read.
  ASSERT_GE(img.largura, 2479);
  ASSERT_GE(img.altura, 3508);
  // 128 is the middle of the 8-bit grey range.
  auto escuro = [&](int x, int y) { return img.Em(x, y) < 128; };

  // The line: dark in the middle rows along its length, white two rows away and past its ends.
  for (int x : {580, 1000, 1900}) {
    EXPECT_TRUE(escuro(x, 490)) << x;
    EXPECT_FALSE(escuro(x, 486)) << x;
    EXPECT_FALSE(escuro(x, 494)) << x;
  }
  EXPECT_FALSE(escuro(565, 490));
  EXPECT_FALSE(escuro(1915, 490));
  int primeiraLinha = -1, ultimaLinha = -1;
  for (int y = 480; y < 500; ++y) {
    if (!escuro(1000, y)) continue;
    if (primeiraLinha < 0) primeiraLinha = y;
    ultimaLinha = y;
  }
  // A tolerance of one pixel allows for rounding in the renderer.
  EXPECT_NEAR(primeiraLinha, 489, 1);
  EXPECT_NEAR(ultimaLinha, 491, 1);

  // The bar.
  int topo = -1, base = -1, esquerda = -1, direita = -1;
  // The top and bottom are found at column 1200, and the left and right at row 1924, both inside
  // the bar.
  for (int y = 1900; y < 1950; ++y) {
    if (!escuro(1200, y)) continue;
    if (topo < 0) topo = y;
    base = y;
  }
  for (int x = 1040; x < 1440; ++x) {
    if (!escuro(x, 1924)) continue;
    if (esquerda < 0) esquerda = x;
    direita = x;
  }
  EXPECT_NEAR(topo, 1919, 1);
  EXPECT_NEAR(base, 1929, 1);
  EXPECT_NEAR(esquerda, 1063, 1);
  EXPECT_NEAR(direita, 1415, 1);
}

TEST(DocumentoGdi, RodapeDe9PontosECabecalhoDe10PontosComTdNaLinhaDeBase) {
  auto doc = NovoDocumento();
  doc->AddPage();
  TMetafileCanvas& c = doc->VclCanvas();
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.Name = "Arial";
  // 38 pixels × 0.24 give the 9.12 Tf expected below, and 42 pixels give 10.08.
  c.Font.Height = -38;  // 9 points at 300 pixels per inch
  c.TextOut(1100, 3350, "Página 3");
  c.Font.Height = -42;  // 10 points
  c.Font.Style = fsBold;
  c.TextOut(300, 200, "Puzzle 12");
  const std::string conteudo = Conteudo(Guardar(*doc), 0);

  // The same LOGFONT is selected into the document's DC to read tmAscent. TextOut places the top
  // of the text cell at y, while Td sits on the baseline, at y + ascent.
  TEXTMETRICW rodape, titulo;
  for (auto [altura, negrito, tm] :
       {std::tuple{-38, false, &rodape}, std::tuple{-42, true, &titulo}}) {
    LOGFONTW lf = LogFontDe("Arial", altura, negrito ? FW_BOLD : FW_NORMAL);
    HFONT f = doc->DC().CreateFontIndirect(lf);
    HFONT antes = doc->DC().SelectObject(f);
    ASSERT_TRUE(doc->DC().GetTextMetrics(*tm));
    doc->DC().SelectObject(antes);
    doc->DC().DeleteObject(f);
  }
  // Tf, an optional correction, the colour, then the text object at the baseline.
  auto segue = [&](const std::string& fonte, const std::string& resto) {
    // Every occurrence of the font operator is tried, since the same font may be set more than
    // once.
    for (size_t i = conteudo.find(fonte); i != std::string::npos; i = conteudo.find(fonte, i + 1)) {
      size_t j = i + fonte.size();
      size_t fimLinha = conteudo.find('\n', j);
      if (fimLinha != std::string::npos && fimLinha >= j + 3) {
        const std::string linha = conteudo.substr(j, fimLinha - j);
        // A horizontal scaling (Tz) or word spacing (Tw) line right after Tf is skipped before the
        // rest is compared.
        if (linha.ends_with(" Tz") || linha.ends_with(" Tw")) j = fimLinha + 1;
      }
      if (conteudo.compare(j, resto.size(), resto) == 0) return true;
    }
    return false;
  };
  // x 1100 × 0.24 = 264. The footer is F0 because its font is used first, and á is the single byte
  // E1 in WinAnsi.
  EXPECT_TRUE(segue("/F0 9.12 Tf\n", "0 0 0 rg\nBT\n264 " +
                                         NumeroPdf(float(842 - (3350.0 + rodape.tmAscent) * 0.24)) +
                                         " Td\n(P\xE1gina 3) Tj\nET\n"))
      << conteudo;
  // The title expects BT right after Tf with no colour line, because the fill colour has not
  // changed since the footer.
  EXPECT_TRUE(segue("/F1 10.08 Tf\n", "BT\n72 " +
                                          NumeroPdf(float(842 - (200.0 + titulo.tmAscent) * 0.24)) +
                                          " Td\n(Puzzle 12) Tj\nET\n"))
      << conteudo;
}

TEST(DocumentoGdi, LinhaDepoisDeTextoComecaNoFimDoTexto) {
  auto doc = NovoDocumento();
  doc->AddPage();
  TMetafileCanvas& c = doc->VclCanvas();
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.Height = -50;
  const int32_t largura = c.TextWidth("Soluções");
  c.TextOut(1000, 500, "Soluções");
  // LineTo without MoveTo starts at the point where TextOut left the current position, the end of
  // the text: x (1000 + width) × 0.24 and y 842 − 500 × 0.24 = 722, up to 2000 × 0.24 = 480.
  c.LineTo(2000, 500);
  const std::string conteudo = Conteudo(Guardar(*doc), 0);
  char esperado[64];
  // %g drops trailing zeros, as the writer does, for the start x.
  std::snprintf(esperado, sizeof esperado, "%g 722 m\n480 722 l\nS\n", (1000 + largura) * 0.24);
  EXPECT_NE(conteudo.find(esperado), std::string::npos) << conteudo << "\nesperado " << esperado;
}

TEST(DocumentoGdi, PaginasComTextoDaoOsTextosEmOrdemEPassamNoQpdf) {
  testes::PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("textos.pdf");
  {
    auto doc = NovoDocumento();
    doc->SetCompressionMethod(cmFlateDecode);
    doc->SetEmbeddedTtf(true);
    doc->Info()->SetTitleUtf8("SUDOKU");
    doc->AddPage();
    TCanvasVcl& c = doc->VclCanvas();
    c.Brush.Style = TBrushStyle::bsClear;
    c.Font.Height = -100;
    c.Font.Style = fsBold;
    c.TextOut(300, 300, "Regras e Dicas");
    c.Font.Height = -42;
    c.Font.Style = 0;
    c.TextOut(300, 600, "Cada linha tem os números de 1 a 9, sem repetição.");
    c.TextOut(300, 700, "Nível: Muito Difícil — 9 × 9");
    LinhaDePuzzle(c, 900);
    doc->AddPage();
    doc->VclCanvas().Font.Height = -38;
    doc->VclCanvas().Brush.Style = TBrushStyle::bsClear;
    doc->VclCanvas().TextOut(1100, 3350, "Página 2");
    ASSERT_TRUE(doc->SaveToFile(pdf)) << doc->UltimoErroGravacao();
  }
  ESPERAR_PDF_VALIDO(pdf);
  EXPECT_EQ(testes::NumeroPaginas(pdf), 2);
  const std::string p1 = testes::TextoPdf(pdf, 1);
  const std::vector<std::string> ordem = {"Regras e Dicas",
                                          "Cada linha tem os números de 1 a 9, sem repetição.",
                                          "Nível: Muito Difícil — 9 × 9"};
  // pos moves past each text that is found, so the three texts must appear in this order on page
  // 1.
  size_t pos = 0;
  for (const std::string& t : ordem) {
    const size_t achado = p1.find(t, pos);
    EXPECT_NE(achado, std::string::npos) << "'" << t << "' em\n" << p1;
    if (achado != std::string::npos) pos = achado + t.size();
  }
  EXPECT_NE(testes::TextoPdf(pdf, 2).find("Página 2"), std::string::npos);
}

TEST(DocumentoGdi, GravarEnquantoSeDesenhaEscreveAPaginaNaHora) {
  auto doc = NovoDocumento();
  TMemoryStream destino;
  doc->AddPage();
  LinhaDePuzzle(doc->VclCanvas(), 490);
  // Direct saving begins, and PageFlush(true) writes the current page at once; Save on the writer
  // then passes the buffered bytes into destino, so the line can be seen before End is called.
  doc->SaveToStreamDirectBegin(destino);
  doc->SaveToStreamDirectPageFlush(true);
  // The page's content stream is written at once, before the end of the save.
  doc->SaveToStreamWriter()->Save();
  const std::string linha = "137.76 724.4 m\n457.44 724.4 l\nS\n";
  EXPECT_NE(destino.Data().find(linha), std::string::npos) << destino.Data();
  auto* pagina = static_cast<TPdfPageGdi*>(doc->RawPages()[0]);
  // Once flushed, the page keeps neither its recording nor its canvas.
  EXPECT_EQ(pagina->VclCurrentMetaFile(), nullptr);
  EXPECT_EQ(pagina->VclCurrentCanvas(), nullptr);
  doc->SaveToStreamDirectEnd();
  const std::string& ficheiro = destino.Data();
  const size_t primeira = ficheiro.find(linha);
  // SaveToStreamDirectEnd does not write the flushed page a second time.
  EXPECT_EQ(ficheiro.find(linha, primeira + 1), std::string::npos) << "a linha só uma vez";
  testes::PastaTemporaria pasta;
  // The bytes are written to a file so that qpdf can check the whole document.
  std::ofstream(pasta.Ficheiro("direto.pdf"), std::ios::binary) << ficheiro;
  ESPERAR_PDF_VALIDO(pasta.Ficheiro("direto.pdf"));
}
