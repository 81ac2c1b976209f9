#include "platform/Idioma.h"

#include <libintl.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kDominio = "sudoku-cadernos";

std::atomic<TIdioma> idiomaAtual{TIdioma::Portugues};

// The language part of a locale or LANGUAGE entry: "en_US.UTF-8" -> "en".
std::string_view Lingua(std::string_view nome) { return nome.substr(0, nome.find_first_of("_.@")); }

std::optional<TIdioma> IdiomaDaLingua(std::string_view nome) {
  const std::string_view lingua = Lingua(nome);
  if (lingua == "pt") return TIdioma::Portugues;
  if (lingua == "en") return TIdioma::Ingles;
  return std::nullopt;
}

bool Definida(const char* valor) { return valor != nullptr && *valor != '\0'; }

// Where the catalogs are: share/locale beside the program's bin folder.
std::string PastaCatalogos() {
  std::error_code erro;
  const auto programa = std::filesystem::read_symlink("/proc/self/exe", erro);
  if (erro) return {};
  return (programa.parent_path().parent_path() / "share" / "locale").string();
}

}  // namespace

TIdioma IdiomaDoAmbiente(const TLerVariavel& variavel) {
  const char* local = nullptr;
  for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (Definida(variavel(nome))) {
      local = variavel(nome);
      break;
    }
  }
  if (!Definida(local)) return TIdioma::Portugues;
  const std::string_view localidade(local);
  if (localidade == "C" || localidade == "POSIX") return TIdioma::Portugues;
  if (const char* lista = variavel("LANGUAGE"); Definida(lista)) {
    std::string_view resto(lista);
    while (!resto.empty()) {
      const size_t fim = resto.find(':');
      if (auto idioma = IdiomaDaLingua(resto.substr(0, fim))) return *idioma;
      if (fim == std::string_view::npos) break;
      resto.remove_prefix(fim + 1);
    }
  }
  return IdiomaDaLingua(localidade).value_or(TIdioma::Portugues);
}

std::optional<TIdioma> LerCodigoIdioma(std::string_view codigo) {
  std::string minusculas(codigo);
  for (char& c : minusculas)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (minusculas == "pt") return TIdioma::Portugues;
  if (minusculas == "en") return TIdioma::Ingles;
  return std::nullopt;
}

std::string CodigoIdioma(TIdioma idioma) { return idioma == TIdioma::Ingles ? "en" : "pt"; }

void UsarIdioma(TIdioma idioma) {
  // gettext looks a language up only under a locale other than "C", and the user's locale may
  // not be installed at all (LANG=en_US.UTF-8 on a machine without it): the messages category
  // is set to C.UTF-8, which every system has, and LANGUAGE names the catalog. Portuguese
  // needs no catalog: the source strings are Portuguese.
  if (idioma == TIdioma::Ingles) {
    const char* mensagens = std::setlocale(LC_MESSAGES, nullptr);
    if (mensagens == nullptr || std::string_view(mensagens) == "C" ||
        std::string_view(mensagens) == "POSIX")
      std::setlocale(LC_MESSAGES, "C.UTF-8");
  }
  setenv("LANGUAGE", CodigoIdioma(idioma).c_str(), 1);
  const std::string pasta = PastaCatalogos();
  if (!pasta.empty()) bindtextdomain(kDominio, pasta.c_str());
  bind_textdomain_codeset(kDominio, "UTF-8");
  // Setting the domain again also drops translations gettext has cached for the old language.
  textdomain(kDominio);
  idiomaAtual = idioma;
}

TIdioma IdiomaAtual() { return idiomaAtual; }

const char* Tr(const char* texto) {
  if (idiomaAtual == TIdioma::Portugues) return texto;
  return dgettext(kDominio, texto);
}

std::string TrN(const char* singular, const char* plural, unsigned long n) {
  if (idiomaAtual == TIdioma::Portugues) return n == 1 ? singular : plural;
  return dngettext(kDominio, singular, plural, n);
}

std::string Preencher(std::string_view modelo, std::initializer_list<std::string> valores) {
  std::string r;
  r.reserve(modelo.size());
  for (size_t i = 0; i < modelo.size(); ++i) {
    const char c = modelo[i];
    if (c == '%' && i + 1 < modelo.size() && modelo[i + 1] >= '1' && modelo[i + 1] <= '9') {
      const size_t k = static_cast<size_t>(modelo[i + 1] - '1');
      if (k < valores.size()) {
        r += *(valores.begin() + k);
        ++i;
        continue;
      }
    }
    r += c;
  }
  return r;
}
