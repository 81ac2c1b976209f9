/*
 * Checks SubconjuntoFonte, which cuts a TrueType font, or one member of a collection, down to what
 * a set of UTF-16 characters needs. Each result is reopened with FreeType through FaceFt and
 * compared with the source. Character-to-glyph ids must stay the same, and kept glyphs and their
 * composite components keep their stored outlines. Glyphs nothing needs stay in place but empty,
 * and the glyph count ends at the highest kept id. Bytes that are not a font, or a collection
 * index past the last member, give no result.
 */
#include "platform/SubconjuntoFonte.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "tests/support/FicheirosFonte.h"

namespace {

using namespace testes;

// A FreeType face over bytes held by the test.
class FaceFt {
 public:
  // The bytes are copied into fBytes first, because FreeType reads a memory face from that buffer
  // for as long as the face lives. On failure the library is freed here, since a throwing
  // constructor does not run the destructor.
  explicit FaceFt(const std::vector<uint8_t>& bytes, long indice = 0) : fBytes(bytes) {
    FT_Init_FreeType(&fLib);
    if (FT_New_Memory_Face(fLib, fBytes.data(), FT_Long(fBytes.size()), indice, &fFace) != 0) {
      FT_Done_FreeType(fLib);
      throw std::runtime_error("FreeType não abriu a fonte");
    }
  }
  ~FaceFt() {
    FT_Done_Face(fFace);
    FT_Done_FreeType(fLib);
  }
  // Gives direct access to face fields such as num_glyphs and family_name.
  FT_Face operator->() const { return fFace; }
  uint32_t Glifo(char32_t c) const { return FT_Get_Char_Index(fFace, c); }

  // Points of a glyph as stored (components not expanded), with the contour ends.
  std::vector<long> Contorno(uint32_t g) const {
    // A failed load returns {-1}, which never equals a real outline nor the empty one of an
    // emptied glyph.
    if (FT_Load_Glyph(fFace, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) != 0) return {-1};
    const FT_Outline& o = fFace->glyph->outline;
    std::vector<long> r;
    // Flattened as x, y pairs in font units, followed by each contour's last point index.
    for (int i = 0; i < o.n_points; ++i) r.insert(r.end(), {o.points[i].x, o.points[i].y});
    for (int i = 0; i < o.n_contours; ++i) r.push_back(o.contours[i]);
    return r;
  }
  std::vector<uint32_t> Componentes(uint32_t g) const {
    std::vector<uint32_t> r;
    // Empty for a simple glyph or a failed load, otherwise the id of each component in order;
    // flags, offsets and matrix are ignored.
    if (FT_Load_Glyph(fFace, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) != 0) return r;
    if (fFace->glyph->format != FT_GLYPH_FORMAT_COMPOSITE) return r;
    for (FT_UInt i = 0; i < fFace->glyph->num_subglyphs; ++i) {
      FT_Int indice, arg1, arg2;
      FT_UInt bandeiras;
      FT_Matrix m;
      FT_Get_SubGlyph_Info(fFace->glyph, i, &indice, &bandeiras, &arg1, &arg2, &m);
      r.push_back(uint32_t(indice));
    }
    return r;
  }

 private:
  std::vector<uint8_t> fBytes;
  FT_Library fLib = nullptr;
  FT_Face fFace = nullptr;
};

// indice chooses the member of a collection, and is 0 for a plain font.
std::optional<std::vector<uint8_t>> Subconjunto(const std::vector<uint8_t>& fonte,
                                                const std::u16string& manter, uint32_t indice = 0) {
  return SubconjuntoFonte(fonte.data(), fonte.size(), indice,
                          std::vector<char16_t>(manter.begin(), manter.end()));
}

TEST(SubconjuntoFonte, MantemOsIdsDosGlifosUsadosEDosComponentes) {
  const auto fonte = BytesFicheiro(kLiberationSans);
  const std::u16string manter = u"Sudoku çãé€";
  const auto sub = Subconjunto(fonte, manter);
  ASSERT_TRUE(sub.has_value());
  ASSERT_LT(sub->size(), fonte.size() / 4);
  FaceFt original(fonte), cortada(*sub);

  // Glyph 0 is always expected to be kept.
  std::set<uint32_t> mantidos = {0};
  size_t compostos = 0;
  for (char16_t c : manter) {
    const uint32_t g = original.Glifo(c);
    ASSERT_NE(g, 0u) << uint32_t(c);
    EXPECT_EQ(cortada.Glifo(c), g) << "carácter " << uint32_t(c);
    mantidos.insert(g);
    const auto componentes = original.Componentes(g);
    // Counts glyphs that have components; their parts join the kept set, since a composite needs
    // them to draw.
    compostos += !componentes.empty();
    mantidos.insert(componentes.begin(), componentes.end());
  }
  ASSERT_GE(compostos, 2u) << "the fixture must hold composite glyphs";
  // Retained ids: the glyph count is the highest kept id + 1.
  EXPECT_EQ(uint32_t(cortada->num_glyphs), *mantidos.rbegin() + 1);
  // Outlines are compared unexpanded, so a composite's parts are checked under their own ids.
  for (uint32_t g : mantidos) {
    EXPECT_EQ(cortada.Contorno(g), original.Contorno(g)) << "glifo " << g;
  }
  // Glyph 0 keeps its outline (viewers draw it for missing characters).
  EXPECT_FALSE(original.Contorno(0).empty());
  // A glyph that nothing needs is emptied in place.
  const uint32_t z = original.Glifo(U'Z');
  // Z's id must lie below the count, so it is checked as emptied rather than dropped off the end.
  ASSERT_LT(z, uint32_t(cortada->num_glyphs));
  // An empty vector, not {-1}, means the glyph still loads but has no points.
  EXPECT_EQ(cortada.Contorno(z), std::vector<long>{});
}

TEST(SubconjuntoFonte, MembroDeUmaColecao) {
  const auto sans = BytesFicheiro(kLiberationSans);
  const auto dejavu = BytesFicheiro(kDejaVuSans);
  const auto colecao = Colecao({sans, dejavu});
  FaceFt membro(dejavu);
  // Index 1 is DejaVu Sans; the result is a standalone font with that member's family name and
  // glyph ids.
  const auto sub = Subconjunto(colecao, u"Ab", 1);
  ASSERT_TRUE(sub.has_value());
  FaceFt cortada(*sub);
  EXPECT_STREQ(cortada->family_name, "DejaVu Sans");
  EXPECT_EQ(cortada.Glifo(U'A'), membro.Glifo(U'A'));
  EXPECT_EQ(cortada.Contorno(membro.Glifo(U'b')), membro.Contorno(membro.Glifo(U'b')));
  // There is no third member.
  EXPECT_FALSE(Subconjunto(colecao, u"Ab", 2).has_value());
}

TEST(SubconjuntoFonte, DadosQueNaoSaoFonteFalham) {
  const std::vector<uint8_t> lixo(4096, 0x5A);
  // A buffer of one repeated byte and an empty buffer both fail.
  EXPECT_FALSE(Subconjunto(lixo, u"A").has_value());
  EXPECT_FALSE(Subconjunto({}, u"A").has_value());
  const auto fonte = BytesFicheiro(kLiberationSans);
  // A real file cut to its first 200 bytes fails too.
  const std::vector<uint8_t> cortada(fonte.begin(), fonte.begin() + 200);
  EXPECT_FALSE(Subconjunto(cortada, u"A").has_value());
}

}  // namespace
