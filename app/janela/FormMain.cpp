#include "app/janela/FormMain.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "app/exportacao/ExportarLote.h"
#include "app/janela/Acerca.h"
#include "app/janela/EscolhasGuardadas.h"
#include "app/janela/JanelaManual.h"
#include "app/janela/ProgramaParaTipo.h"
#include "app/janela/Recursos.h"
#include "app/janela/TituloNaCapa.h"
#include "app/janela/TraducoesQt.h"
#include "booklet/CaracteresSemFonte.h"
#include "booklet/LivroPdf.h"
#include "booklet/Paginas.h"
#include "engine/SudokuRandom.h"
#include "platform/Idioma.h"
#include "puzzles/CodigosLote.h"

namespace {

// The drawing of the window on a default desktop: the controls of the batch above, the paper,
// the seed, "Repor" and "Acerca" in a band below them.
constexpr int kLargura = 479;
constexpr int kAltura = 386;
// The desktop font the drawing was made for, in pixels.
constexpr double kPixeisDesenho = 12.0;

TExecucaoLote ExecucaoPorOmissao() {
  return [](IOperacoesJanela& janela) {
    return ExportarLote(janela, GravarLivroPdf, TOpcoesExportacao{});
  };
}

// A text translated by Tr, for Qt.
QString T(const char* texto) { return QString::fromUtf8(texto); }

// The items' captions, from a table of the batch codes, in its order and in the language in use.
template <typename TCodigo>
QStringList Rotulos(const std::vector<TCodigo>& tabela) {
  QStringList textos;
  for (const auto& c : tabela) textos << T(Tr(c.Rotulo.c_str()));
  return textos;
}

// The items of a radio group one under the other, sharing the height below the caption: as
// many as the table has rows. Their captions come with the window's other texts.
void CriarItens(QGroupBox* grupo, QButtonGroup* itens, qsizetype quantos) {
  auto* coluna = new QVBoxLayout(grupo);
  coluna->setContentsMargins(7, 7, 3, 3);
  coluna->setSpacing(0);
  for (int i = 0; i < quantos; ++i) {
    auto* item = new QRadioButton(grupo);
    // As wide as its caption (a click beside the caption is not on the item), sharing the height.
    item->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    coluna->addWidget(item);
    itens->addButton(item, i);
  }
}

// What a label needs to show its text whole on one line.
QSize TextoInteiro(const QLabel* rotulo, const QString& texto) {
  const QMargins m = rotulo->contentsMargins();
  const QFontMetrics f = rotulo->fontMetrics();
  return {f.horizontalAdvance(texto) + m.left() + m.right() + 2 * rotulo->margin() + 2,
          f.height() + m.top() + m.bottom() + 2 * rotulo->margin()};
}

QIcon IconeAplicacao() {
  QIcon icone;
  for (int lado : {16, 24, 32, 48, 64, 128, 256})
    icone.addFile(QStringLiteral(":/icones/sudoku-%1.png").arg(lado), QSize(lado, lado));
  return icone;
}

void Descrever(QWidget* w, const QString& nome, const QString& descricao) {
  w->setAccessibleName(nome);
  w->setAccessibleDescription(descricao);
  w->setToolTip(descricao);
}

QString TextoQuantidade(int minimo, int maximo) {
  return QString::fromStdString(
      Preencher(Tr("&Quantidade (%1-%2)"), {std::to_string(minimo), std::to_string(maximo)}));
}

QString TextoSementeUsada(uint64_t semente) {
  return QString::fromStdString(
      Preencher(Tr("Semente do último lote: %1"), {std::to_string(semente)}));
}

// The languages offered, each named in its own language, in the order of the choice's items.
constexpr TIdioma kIdiomas[] = {TIdioma::Portugues, TIdioma::Ingles};
const char* const kNomesIdiomas[] = {"Português", "English"};

}  // namespace

QFont FonteJanela(int pixeis) {
  QFont fonte = QApplication::font();
  const double base = QFontInfo(fonte).pixelSize();
  fonte.setPixelSize(std::max(1, int(std::lround(pixeis * std::max(base, 1.0) / kPixeisDesenho))));
  return fonte;
}

TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent, Qt::Window),
      ExecucaoLote(ExecucaoPorOmissao()),
      HaPrograma(HaProgramaPara),
      FDisposicao(QSize(kLargura, kAltura)) {
  IniciarRecursos();
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("SUDOKU | Cosme Taborda"));
  setWindowIcon(IconeAplicacao());
  setFont(FonteJanela(12));
  CriarControlos();
  Traduzir();
  Dispor();
  DefinirOrdemTabulacao();
  Loaded();
  MostrarEscolhas(LerEscolhasGuardadas());
}

TFormMain::~TFormMain() { CursorOcupado(false); }

void TFormMain::CriarControlos() {
  CriarGrupos();
  CriarCabecalho();
  CriarCampos();
  CriarBotoes();
  CriarOpcoes();
}

void TFormMain::CriarGrupos() {
  RadioGroupNivel = new QGroupBox(this);
  RadioGroupNivel->setObjectName(QStringLiteral("RadioGroupNivel"));
  RadioGroupNivel->setFont(FonteJanela(13));
  FItensNivel = new QButtonGroup(this);
  CriarItens(RadioGroupNivel, FItensNivel, qsizetype(CodigosNivel().size()));
  FItensNivel->button(ItemDoNivel(TEscolhaLote{}.Nivel))->setChecked(true);

  RadioGroupTipo = new QGroupBox(this);
  RadioGroupTipo->setObjectName(QStringLiteral("RadioGroupTipo"));
  RadioGroupTipo->setFont(FonteJanela(13));
  FItensTipo = new QButtonGroup(this);
  CriarItens(RadioGroupTipo, FItensTipo, qsizetype(CodigosTipo().size()));
  FItensTipo->button(ItemDoTipo(TEscolhaLote{}.Tipo))->setChecked(true);
}

void TFormMain::CriarCabecalho() {
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

  LabelSudoku = new QLabel(QStringLiteral("SUDOKU"), this);
  LabelSudoku->setObjectName(QStringLiteral("LabelSudoku"));
  LabelSudoku->setFont(FonteJanela(40));
  LabelSudoku->setAlignment(Qt::AlignCenter);

  LabelAutor = new QLabel(this);
  LabelAutor->setObjectName(QStringLiteral("LabelAutor"));
  LabelAutor->setFont(FonteJanela(15));
  LabelAutor->setAlignment(Qt::AlignCenter);
}

void TFormMain::CriarCampos() {
  LabelQuantidade = new QLabel(this);
  LabelQuantidade->setObjectName(QStringLiteral("LabelQuantidade"));
  LabelQuantidade->setFont(FonteJanela(13));

  SpinEditQuantidade = new TSpinEdit(this);
  SpinEditQuantidade->setObjectName(QStringLiteral("SpinEditQuantidade"));
  SpinEditQuantidade->setFont(FonteJanela(15));
  SpinEditQuantidade->setRange(1, 100);
  SpinEditQuantidade->setValue(TEscolhaLote{}.Quantidade);
  // Leaving the field with a number out of range brings it to the nearest bound (TSpinEdit).
  SpinEditQuantidade->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  LabelQuantidade->setBuddy(SpinEditQuantidade);

  LabelTitulo = new QLabel(this);
  LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
  LabelTitulo->setFont(FonteJanela(13));

  EditLivro = new QLineEdit(this);
  EditLivro->setObjectName(QStringLiteral("EditLivro"));
  LabelTitulo->setBuddy(EditLivro);

  ProgressBarLote = new QProgressBar(this);
  ProgressBarLote->setObjectName(QStringLiteral("ProgressBarLote"));
  ProgressBarLote->setTextVisible(false);
  ProgressBarLote->setRange(0, 100);

  LabelEstado = new QLabel(this);
  LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
  LabelEstado->setWordWrap(true);
  LabelEstado->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Its white comes from the style sheet, with its text colour; the text can be copied.
  LabelEstado->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TFormMain::CriarBotoes() {
  BitBtnAbrir = new TBitBtn(QString(), this);
  BitBtnAbrir->setObjectName(QStringLiteral("BitBtnAbrir"));
  BitBtnAbrir->setFont(FonteJanela(13));
  BitBtnAbrir->hide();

  BitBtnAbrirPasta = new TBitBtn(QString(), this);
  BitBtnAbrirPasta->setObjectName(QStringLiteral("BitBtnAbrirPasta"));
  BitBtnAbrirPasta->setFont(FonteJanela(13));
  BitBtnAbrirPasta->hide();

  BitBtnExportarLote = new TBitBtn(QString(), this);
  BitBtnExportarLote->setObjectName(QStringLiteral("BitBtnExportarLote"));
  BitBtnExportarLote->setFont(FonteJanela(13));
  // Enter in a field exports (keyPressEvent); drawn as the default button.
  BitBtnExportarLote->setDefault(true);

  BitBtnSair = new TBitBtn(QString(), this);
  BitBtnSair->setObjectName(QStringLiteral("BitBtnSair"));
  BitBtnSair->setFont(FonteJanela(13));
}

void TFormMain::CriarOpcoes() {
  LabelPapel = new QLabel(this);
  LabelPapel->setObjectName(QStringLiteral("LabelPapel"));
  LabelPapel->setFont(FonteJanela(13));
  ComboBoxPapel = new QComboBox(this);
  ComboBoxPapel->setObjectName(QStringLiteral("ComboBoxPapel"));
  for (size_t i = 0; i < CodigosPapel().size(); ++i) ComboBoxPapel->addItem(QString());
  LabelPapel->setBuddy(ComboBoxPapel);

  LabelSemente = new QLabel(this);
  LabelSemente->setObjectName(QStringLiteral("LabelSemente"));
  LabelSemente->setFont(FonteJanela(13));
  EditSemente = new QLineEdit(this);
  EditSemente->setObjectName(QStringLiteral("EditSemente"));
  // Digits only; a number past 64 bits is refused when the run starts, by name.
  EditSemente->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), this));
  QPalette cinzento = EditSemente->palette();
  cinzento.setColor(QPalette::PlaceholderText, QColor(0x6f, 0x8a, 0xa1));
  EditSemente->setPalette(cinzento);
  LabelSemente->setBuddy(EditSemente);

  LabelSementeUsada = new QLabel(this);
  LabelSementeUsada->setObjectName(QStringLiteral("LabelSementeUsada"));
  LabelSementeUsada->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);

  BitBtnRepor = new TBitBtn(QString(), this);
  BitBtnRepor->setObjectName(QStringLiteral("BitBtnRepor"));
  BitBtnAcerca = new TBitBtn(QString(), this);
  BitBtnAcerca->setObjectName(QStringLiteral("BitBtnAcerca"));

  // The language of the window and of the booklets made in it; its names are not translated.
  ComboBoxIdioma = new QComboBox(this);
  ComboBoxIdioma->setObjectName(QStringLiteral("ComboBoxIdioma"));
  for (size_t i = 0; i < std::size(kIdiomas); ++i) {
    ComboBoxIdioma->addItem(QString::fromUtf8(kNomesIdiomas[i]));
    if (kIdiomas[i] == IdiomaAtual()) ComboBoxIdioma->setCurrentIndex(int(i));
  }
}

void TFormMain::Traduzir() {
  RadioGroupNivel->setTitle(T(Tr("&Nível")));
  RadioGroupTipo->setTitle(T(Tr("&Tipo")));
  const QStringList niveis = Rotulos(CodigosNivel());
  for (int i = 0; i < niveis.size(); ++i) FItensNivel->button(i)->setText(niveis[i]);
  const QStringList tipos = Rotulos(CodigosTipo());
  for (int i = 0; i < tipos.size(); ++i) FItensTipo->button(i)->setText(tipos[i]);
  LabelAutor->setText(T(Tr("por Cosme Taborda")));
  // The quantity's caption shows the level's range.
  RadioGroupNivelClick();
  LabelTitulo->setText(T(Tr("Título do &lote")));
  BitBtnAbrir->setText(T(Tr("&Abrir")));
  BitBtnAbrirPasta->setText(T(Tr("A&brir pasta")));
  BitBtnExportarLote->setText(T(Tr("&Exportar Lote")));
  AtualizarSair();
  LabelPapel->setText(T(Tr("&Papel")));
  const QStringList papeis = Rotulos(CodigosPapel());
  for (int i = 0; i < papeis.size(); ++i) ComboBoxPapel->setItemText(i, papeis[i]);
  LabelSemente->setText(T(Tr("Se&mente")));
  EditSemente->setPlaceholderText(T(Tr("nova")));
  BitBtnRepor->setText(T(Tr("Rep&or")));
  BitBtnAcerca->setText(T(Tr("Ace&rca")));
  SaveDialogLotePdf.Filter = T(Tr("PDF (*.pdf)|*.pdf"));
  if (!LabelSementeUsada->text().isEmpty() && FUltimaSemente)
    LabelSementeUsada->setText(TextoSementeUsada(*FUltimaSemente));
  DefinirTextosAcessiveis();
  if (!FCaminhoLivro.isEmpty()) DescreverCaderno();
}

void TFormMain::DescreverCaderno() {
  BitBtnAbrir->setToolTip(QString::fromStdString(
      Preencher(Tr("Abrir %1"), {QFileInfo(FCaminhoLivro).fileName().toStdString()})));
  BitBtnAbrirPasta->setToolTip(QString::fromStdString(
      Preencher(Tr("Abrir a pasta %1"), {QFileInfo(FCaminhoLivro).absolutePath().toStdString()})));
}

void TFormMain::MudarIdioma(TIdioma idioma) {
  if (idioma == IdiomaAtual()) return;
  UsarIdioma(idioma);
  GuardarIdioma(idioma);
  CarregarTraducoesQt();
  Traduzir();
  Dispor();
}

void TFormMain::DefinirTextosAcessiveis() {
  const std::string minimo = std::to_string(QuantidadeMinima(TEscolhaNivel::Progressivo));
  Descrever(RadioGroupTipo, T(Tr("Tipo")),
            T(Tr("O tipo de grelha dos puzzles: 9 × 9, 16 × 16 ou Samurai (cinco grelhas 9 × 9 "
                 "sobrepostas)")));
  Descrever(RadioGroupNivel, T(Tr("Nível")),
            QString::fromStdString(Preencher(Tr("A dificuldade dos puzzles; o progressivo sobe "
                                                "pelos níveis ao longo do lote e pede pelo "
                                                "menos %1 puzzles"),
                                             {minimo})));
  for (QAbstractButton* item : FItensTipo->buttons())
    item->setAccessibleDescription(RadioGroupTipo->accessibleDescription());
  for (QAbstractButton* item : FItensNivel->buttons())
    item->setAccessibleDescription(RadioGroupNivel->accessibleDescription());
  Descrever(
      SpinEditQuantidade, T(Tr("Quantidade")),
      QString::fromStdString(Preencher(
          Tr("Quantos puzzles o caderno tem: de 1 a 100 (de %1 a 100 no progressivo)"), {minimo})));
  Descrever(EditLivro, T(Tr("Título do lote")),
            T(Tr("O título impresso na capa do caderno; pode ficar vazio. Um título longo vai em "
                 "até três linhas")));
  Descrever(ComboBoxPapel, T(Tr("Papel")),
            T(Tr("O tamanho das páginas do caderno: A4, A5, Carta ou 6 × 9 polegadas")));
  Descrever(EditSemente, T(Tr("Semente")),
            T(Tr("Vazia: puzzles novos em cada lote. Um número (0 a 18446744073709551615): o "
                 "mesmo lote outra vez, com as mesmas escolhas")));
  Descrever(LabelSementeUsada, T(Tr("Semente do último lote")),
            T(Tr("A semente do último lote: escrita no campo Semente, dá o mesmo lote")));
  Descrever(ProgressBarLote, T(Tr("Progresso do lote")),
            T(Tr("Quantos puzzles do lote já estão feitos")));
  // A status on show stays its name and tooltip (MostrarEstado); an empty one is named.
  if (LabelEstado->text().isEmpty())
    Descrever(LabelEstado, T(Tr("Estado")), T(Tr("O que o lote está a fazer, e como acabou")));
  else
    LabelEstado->setAccessibleDescription(T(Tr("O que o lote está a fazer, e como acabou")));
  Descrever(BitBtnExportarLote, T(Tr("Exportar Lote")),
            T(Tr("Pergunta onde gravar, gera os puzzles e escreve o caderno em PDF (Enter)")));
  Descrever(BitBtnAbrir, T(Tr("Abrir")), T(Tr("Abre o último caderno no visualizador de PDF")));
  Descrever(BitBtnAbrirPasta, T(Tr("Abrir pasta")),
            T(Tr("Abre a pasta do último caderno no gestor de ficheiros")));
  Descrever(BitBtnSair, T(Tr("Sair")),
            T(Tr("Fecha a janela; durante um lote, cancela-o (Escape)")));
  Descrever(BitBtnRepor, T(Tr("Repor")),
            T(Tr("Volta às escolhas de origem e esquece as guardadas")));
  Descrever(BitBtnAcerca, T(Tr("Acerca")),
            T(Tr("Versão, licença e fontes do programa; F1 abre o manual")));
  Descrever(ComboBoxIdioma, T(Tr("Idioma")),
            T(Tr("A língua da janela e dos cadernos; fica guardada para a próxima vez")));
  Bevel1->setAccessibleName(T(Tr("SUDOKU por Cosme Taborda")));
}

void TFormMain::Dispor() {
  // Placed again after a change of language: the least sizes follow the texts.
  FDisposicao = TDisposicaoJanela(QSize(kLargura, kAltura));
  TDisposicaoJanela& d = FDisposicao;
  d.Colocar(RadioGroupNivel, QRect(8, 8, 115, 182));
  d.Colocar(RadioGroupTipo, QRect(131, 8, 118, 131));
  d.Colocar(Bevel1, QRect(257, 8, 209, 131));
  // The two captions span the bevel, centred.
  d.Colocar(LabelSudoku, QRect(259, 32, 205, 54));
  d.Colocar(LabelAutor, QRect(259, 83, 205, 20));
  d.Colocar(LabelQuantidade, QRect(131, 164, 123, 17),
            TextoInteiro(LabelQuantidade, TextoQuantidade(4, 100).remove(QLatin1Char('&'))));
  d.Colocar(SpinEditQuantidade, QRect(256, 159, 77, 31));
  d.Colocar(LabelTitulo, QRect(8, 203, 160, 17));
  d.Colocar(EditLivro, QRect(8, 224, 325, 23));
  d.Colocar(ProgressBarLote, QRect(8, 251, 325, 21));
  // Two lines of status.
  const QMargins m = LabelEstado->contentsMargins();
  d.Colocar(LabelEstado, QRect(8, 283, 325, 36),
            QSize(0, 2 * LabelEstado->fontMetrics().lineSpacing() + m.top() + m.bottom() + 2));
  d.Colocar(BitBtnAbrir, QRect(351, 148, 120, 32));
  d.Colocar(BitBtnAbrirPasta, QRect(351, 186, 120, 32));
  d.Colocar(BitBtnExportarLote, QRect(351, 224, 120, 40));
  d.Colocar(BitBtnSair, QRect(351, 279, 120, 40));
  d.Colocar(LabelPapel, QRect(8, 335, 40, 17));
  d.Colocar(ComboBoxPapel, QRect(50, 330, 140, 27));
  d.Colocar(LabelSemente, QRect(198, 335, 56, 17));
  d.Colocar(EditSemente, QRect(256, 330, 77, 27));
  d.Colocar(BitBtnRepor, QRect(351, 330, 57, 27));
  d.Colocar(BitBtnAcerca, QRect(414, 330, 57, 27));
  d.Colocar(LabelSementeUsada, QRect(8, 362, 325, 17),
            TextoInteiro(LabelSementeUsada, TextoSementeUsada(UINT64_MAX)));
  d.Colocar(ComboBoxIdioma, QRect(351, 360, 120, 21));
  // A window at its least size stays at the least size of the new texts; one made larger
  // keeps its size, grown where the new texts need it.
  const bool noMinimo = !FDisposta || size() == minimumSize();
  FDisposta = true;
  const QSize minimo = d.TamanhoMinimo();
  setMinimumSize(minimo);
  const QSize tamanho = noMinimo ? minimo : size().expandedTo(minimo);
  resize(tamanho);
  d.Aplicar(tamanho);
}

void TFormMain::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  FDisposicao.Aplicar(size());
}

namespace {
// A radio group is a single Tab stop, at its selected item (the first when none is); the arrow
// keys move between the items.
void TabulacaoNoMarcado(QButtonGroup* itens) {
  const QList<QAbstractButton*> botoes = itens->buttons();
  QAbstractButton* paragem = itens->checkedButton() ? itens->checkedButton() : botoes.value(0);
  for (QAbstractButton* b : botoes)
    b->setFocusPolicy(b == paragem ? Qt::StrongFocus : Qt::ClickFocus);
}
}  // namespace

void TFormMain::DefinirOrdemTabulacao() {
  // Reading order: the choices, left to right and down, then the commands. "Abrir" and "Abrir
  // pasta" are passed by while hidden.
  QList<QWidget*> ordem;
  for (QAbstractButton* item : FItensTipo->buttons()) ordem << item;
  for (QAbstractButton* item : FItensNivel->buttons()) ordem << item;
  ordem << SpinEditQuantidade << EditLivro << ComboBoxPapel << EditSemente << BitBtnExportarLote
        << BitBtnAbrir << BitBtnAbrirPasta << BitBtnSair << BitBtnRepor << BitBtnAcerca
        << ComboBoxIdioma;
  for (qsizetype i = 0; i + 1 < ordem.size(); ++i) setTabOrder(ordem[i], ordem[i + 1]);
  for (QButtonGroup* itens : {FItensNivel, FItensTipo}) {
    TabulacaoNoMarcado(itens);
    connect(itens, &QButtonGroup::buttonToggled, this, [itens] { TabulacaoNoMarcado(itens); });
  }
  // The progress bar and the labels take no focus.
  ProgressBarLote->setFocusPolicy(Qt::NoFocus);
  LabelSementeUsada->setFocusPolicy(Qt::NoFocus);
  // The first stop: the kind's selected item.
  FItensTipo->checkedButton()->setFocus();
}

void TFormMain::Loaded() {
  connect(BitBtnExportarLote, &QPushButton::clicked, this, [this] { BitBtnExportarLoteClick(); });
  connect(BitBtnSair, &QPushButton::clicked, this, [this] { BitBtnSairClick(); });
  connect(BitBtnAbrir, &QPushButton::clicked, this, [this] { BitBtnAbrirClick(); });
  connect(BitBtnAbrirPasta, &QPushButton::clicked, this, [this] { BitBtnAbrirPastaClick(); });
  connect(BitBtnRepor, &QPushButton::clicked, this, [this] { BitBtnReporClick(); });
  connect(BitBtnAcerca, &QPushButton::clicked, this, [this] { BitBtnAcercaClick(); });
  connect(FItensNivel, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
    if (marcado) RadioGroupNivelClick();
  });
  connect(ComboBoxIdioma, &QComboBox::currentIndexChanged, this, [this](int item) {
    if (item >= 0 && item < int(std::size(kIdiomas))) MudarIdioma(kIdiomas[item]);
  });
  // The close query is closeEvent, always attached.
  RadioGroupNivelClick();
  SaveDialogLotePdf.DefaultExt = QStringLiteral("pdf");
  ProgressBarLote->setMinimum(0);
  ProgressBarLote->setValue(0);
  LabelEstado->clear();
}

QRadioButton* TFormMain::ItemNivel(int indice) const {
  return qobject_cast<QRadioButton*>(FItensNivel->button(indice));
}

QRadioButton* TFormMain::ItemTipo(int indice) const {
  return qobject_cast<QRadioButton*>(FItensTipo->button(indice));
}

namespace {
void Selecionar(QButtonGroup* itens, int indice) {
  if (QAbstractButton* item = itens->button(indice)) {
    item->setChecked(true);
    return;
  }
  // No item: an exclusive group refuses to uncheck its last button.
  itens->setExclusive(false);
  if (QAbstractButton* marcado = itens->checkedButton()) marcado->setChecked(false);
  itens->setExclusive(true);
}
}  // namespace

void TFormMain::SelecionarNivel(int indice) { Selecionar(FItensNivel, indice); }
void TFormMain::SelecionarTipo(int indice) { Selecionar(FItensTipo, indice); }

void TFormMain::RadioGroupNivelClick() {
  const int minimo = QuantidadeMinima(NivelDoItem(IndiceNivel()));
  // Raising the minimum raises a smaller value with it; lowering it leaves the value alone.
  SpinEditQuantidade->setMinimum(minimo);
  LabelQuantidade->setText(TextoQuantidade(minimo, SpinEditQuantidade->maximum()));
}

void TFormMain::FormCloseQuery(bool& CanClose) { CanClose = !FGerando; }

void TFormMain::closeEvent(QCloseEvent* evento) {
  bool podeFechar = true;
  FormCloseQuery(podeFechar);
  if (podeFechar) {
    GuardarEscolhas(EscolhaMostrada());
    evento->accept();
    return;
  }
  evento->ignore();
  // The window stays while a run works; closing it offers to cancel the run, and once the
  // run has stopped the window closes as asked.
  if (FGerando) {
    PedirCancelamento();
    if (FCancelamentoPedido) FFecharNoFim = true;
  }
}

void TFormMain::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape && FGerando) {
    evento->accept();
    PedirCancelamento();
    return;
  }
  // Enter that no field took presses the default button, as in a dialog.
  const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
  if (enter && !FGerando && BitBtnExportarLote->isEnabled() &&
      (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    evento->accept();
    BitBtnExportarLote->click();
    return;
  }
  if (evento->key() == Qt::Key_F1 && evento->modifiers() == Qt::NoModifier) {
    evento->accept();
    if (!FGerando) MostrarManualPrograma();
    return;
  }
  QWidget::keyPressEvent(evento);
}

void TFormMain::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  if (FCentrada) return;
  FCentrada = true;
  if (QScreen* ecra = screen()) {
    QRect janela = frameGeometry();
    janela.moveCenter(ecra->availableGeometry().center());
    move(janela.topLeft());
  }
}

void TFormMain::BitBtnSairClick() {
  // During a run the button reads "Cancelar".
  if (FGerando)
    PedirCancelamento();
  else
    close();
}

void TFormMain::BitBtnExportarLoteClick() {
  // The inputs are disabled during a run; this also keeps a click delivered by other means
  // from starting a second run inside the first.
  if (FGerando) return;
  // Disabling the inputs takes the focus away; it goes back where it was once the run ends.
  const QPointer<QWidget> foco = focusWidget();
  // A new attempt: nothing of the one before stays on show.
  MostrarResultadoAnterior(false);
  ProgressBarLote->setValue(ProgressBarLote->minimum());
  MostrarEstadoJanela(QString());
  if (!EscolhasAceites()) return;
  GuardarEscolhas(EscolhaMostrada());
  FCancelamentoPedido = false;
  FFecharNoFim = false;
  FEstadoMudou = false;
  TResultadoLote resultado;
  QString erro;
  try {
    resultado = ExecucaoLote(*this);
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  } catch (...) {
    erro = T(Tr("Erro desconhecido."));
  }
  // Whatever the run did, the window comes back idle and usable.
  CursorOcupado(false);
  AtivarControlos(true);
  DefinirGerando(false);
  FCancelamentoPedido = false;
  const bool feito = erro.isNull() && (resultado.Fim == flExportado || resultado.Fim == flGerado);
  if (erro.isNull() && resultado.Fim == flExportado) {
    FCaminhoLivro = QString::fromStdString(resultado.Caminho);
    DescreverCaderno();
    MostrarResultadoAnterior(true);
  } else if (!feito && resultado.Fim != flCancelado) {
    // A run that made nothing leaves an empty bar, not a part of a batch that is not there.
    ProgressBarLote->setValue(ProgressBarLote->minimum());
  }
  if (feito && FUltimaSemente) LabelSementeUsada->setText(TextoSementeUsada(*FUltimaSemente));
  if (!erro.isNull())
    MostrarErro(erro);
  else if (FEstadoMudou && !EstadoCabe())
    MostrarEstadoCompleto(resultado.Fim);
  if (FFecharNoFim) {
    FFecharNoFim = false;
    close();
    return;
  }
  QWidget* regresso =
      foco && foco->isEnabled() && foco->isVisible() ? foco.data() : BitBtnExportarLote;
  regresso->setFocus(Qt::OtherFocusReason);
}

void TFormMain::BitBtnAbrirClick() {
  if (FCaminhoLivro.isEmpty()) return;
  // The desktop's handler for PDF files opens it; no shell is involved.
  if (HaPrograma(QStringLiteral("application/pdf")) &&
      QDesktopServices::openUrl(QUrl::fromLocalFile(FCaminhoLivro)))
    return;
  MostrarEstadoJanela(QString::fromStdString(
      Preencher(Tr("Não há nenhum programa instalado para abrir PDF. O caderno \"%1\" está na "
                   "pasta que \"Abrir pasta\" mostra."),
                {QFileInfo(FCaminhoLivro).fileName().toStdString()})));
  BitBtnAbrirPasta->setFocus(Qt::OtherFocusReason);
}

void TFormMain::BitBtnAbrirPastaClick() {
  if (FCaminhoLivro.isEmpty()) return;
  const QString pasta = QDir::toNativeSeparators(QFileInfo(FCaminhoLivro).absolutePath());
  if (HaPrograma(QStringLiteral("inode/directory")) &&
      QDesktopServices::openUrl(QUrl::fromLocalFile(pasta)))
    return;
  // No file manager: the path, to paste wherever the user wants it.
  QApplication::clipboard()->setText(pasta);
  MostrarEstadoJanela(QString::fromStdString(
      Preencher(Tr("Não há nenhum gestor de ficheiros instalado. O caminho da pasta foi copiado: "
                   "%1"),
                {pasta.toStdString()})));
}

void TFormMain::BitBtnReporClick() {
  if (FGerando) return;
  EsquecerEscolhas();
  MostrarEscolhas(TEscolhaLote{});
  EditSemente->clear();
  MostrarEstadoJanela(T(Tr("Escolhas de origem repostas.")));
}

void TFormMain::BitBtnAcercaClick() { MostrarAcerca(this); }

void TFormMain::MostrarManualPrograma() { MostrarManual(this); }

void TFormMain::MostrarEscolhas(const TEscolhaLote& escolha) {
  SelecionarTipo(ItemDoTipo(escolha.Tipo));
  SelecionarNivel(ItemDoNivel(escolha.Nivel));
  // After the level, whose minimum could otherwise raise it.
  SpinEditQuantidade->setValue(escolha.Quantidade);
  const auto& papeis = CodigosPapel();
  for (size_t i = 0; i < papeis.size(); ++i)
    if (papeis[i].Papel == escolha.Papel) ComboBoxPapel->setCurrentIndex(int(i));
}

void TFormMain::MostrarResultadoAnterior(bool visivel) {
  BitBtnAbrir->setVisible(visivel);
  BitBtnAbrirPasta->setVisible(visivel);
}

bool TFormMain::EscolhasAceites() {
  QString recusa;
  QWidget* campo = nullptr;
  std::optional<uint64_t> semente;
  const std::string lista = CaracteresSemFonte(Aparar(Titulo()));
  if (!SementeEscrita(semente)) {
    recusa = T(Tr("A semente tem de ser um número de 0 a 18446744073709551615."));
    campo = EditSemente;
  } else if (!lista.empty()) {
    recusa = QString::fromStdString(
        Preencher(Tr("O título tem caracteres que nenhuma fonte instalada pode mostrar: %1. "
                     "Retire-os para exportar o lote."),
                  {lista}));
    campo = EditLivro;
  } else if (!TituloCabeNaCapa(Titulo(), Papel())) {
    recusa =
        T(Tr("O título é longo demais: na capa ficaria cortado ao fim de três linhas. Encurte-o "
             "para exportar o lote."));
    campo = EditLivro;
  }
  if (recusa.isEmpty()) return true;
  MostrarEstadoJanela(recusa);
  QMessageBox::warning(this, QStringLiteral("SUDOKU"), recusa);
  campo->setFocus(Qt::OtherFocusReason);
  return false;
}

void TFormMain::MostrarEstadoJanela(const QString& texto) { MostrarEstado(texto.toStdString()); }

bool TFormMain::PerguntaSimNao(const QString& texto) {
  QMessageBox caixa(QMessageBox::Question, T(Tr("Confirmação")), texto,
                    QMessageBox::Yes | QMessageBox::No, this);
  // The underlined letters answer too: S or N, with or without Alt.
  caixa.button(QMessageBox::Yes)->setText(T(Tr("&Sim")));
  caixa.button(QMessageBox::No)->setText(T(Tr("&Não")));
  // Enter or Escape never does the irreversible thing by accident.
  caixa.setDefaultButton(QMessageBox::No);
  caixa.setEscapeButton(QMessageBox::No);
  return caixa.exec() == QMessageBox::Yes;
}

void TFormMain::PedirCancelamento() {
  // One question at a time; a second Escape or close while it is open does nothing more.
  if (!FGerando || FCancelamentoPedido || FPerguntandoCancelamento) return;
  FPerguntandoCancelamento = true;
  const bool cancelar = PerguntaSimNao(T(Tr("Cancelar a exportação?")));
  FPerguntandoCancelamento = false;
  // The run may have ended while the question was open.
  if (!cancelar || !FGerando) return;
  FCancelamentoPedido = true;
  AtualizarSair();
}

void TFormMain::AtualizarSair() {
  BitBtnSair->setText(FGerando ? T(Tr("&Cancelar")) : T(Tr("&Sair")));
  BitBtnSair->setEnabled(FGerando ? !FCancelamentoPedido : FControlosAtivos);
}

bool TFormMain::EstadoCabe() const {
  const QRect area = LabelEstado->contentsRect();
  const QRect precisa = LabelEstado->fontMetrics().boundingRect(
      area, Qt::TextWordWrap | LabelEstado->alignment(), LabelEstado->text());
  return precisa.width() <= area.width() && precisa.height() <= area.height();
}

void TFormMain::MostrarEstadoCompleto(TFimLote fim) {
  const bool sucesso = fim == flExportado || fim == flGerado;
  QMessageBox caixa(sucesso ? QMessageBox::Information : QMessageBox::Warning,
                    QStringLiteral("SUDOKU"), LabelEstado->text(), QMessageBox::Ok, this);
  caixa.exec();
}

void TFormMain::MostrarErro(const QString& mensagem) {
  QMessageBox::critical(this, QStringLiteral("SUDOKU"), mensagem);
}

int TFormMain::IndiceTipo() const { return FItensTipo->checkedId(); }

int TFormMain::IndiceNivel() const { return FItensNivel->checkedId(); }

int TFormMain::Quantidade() const {
  // The number typed, even one below the minimum that the field has not yet raised (the run
  // raises it); never more than the maximum; the minimum when there is no number.
  qint64 numero = 0;
  if (!SpinEditQuantidade->NumeroEscrito(numero)) return SpinEditQuantidade->minimum();
  return static_cast<int>(std::min<qint64>(numero, SpinEditQuantidade->maximum()));
}

std::string TFormMain::Titulo() const { return EditLivro->text().toStdString(); }

TPapel TFormMain::Papel() const {
  const auto& papeis = CodigosPapel();
  const int i = ComboBoxPapel->currentIndex();
  return i >= 0 && i < int(papeis.size()) ? papeis[size_t(i)].Papel : TEscolhaLote{}.Papel;
}

bool TFormMain::SementeEscrita(std::optional<uint64_t>& semente) const {
  const QString texto = EditSemente->text().trimmed();
  semente.reset();
  if (texto.isEmpty()) return true;
  bool ok = false;
  const qulonglong numero = texto.toULongLong(&ok);
  if (!ok) return false;
  semente = numero;
  return true;
}

TEscolhaLote TFormMain::EscolhaMostrada() const {
  TEscolhaLote escolha;
  // The items are in the table's order; no kind selected is the first kind (normal).
  escolha.Tipo = TipoDoItem(IndiceTipo());
  escolha.Nivel = NivelDoItem(IndiceNivel());
  escolha.Quantidade = Quantidade();
  escolha.Titulo = Titulo();
  escolha.Papel = Papel();
  return escolha;
}

TEscolhaLote TFormMain::EscolhaLote() {
  TEscolhaLote escolha = EscolhaMostrada();
  // The window draws a fresh seed itself, so that it can show which one the batch had.
  std::optional<uint64_t> semente;
  if (!SementeEscrita(semente) || !semente) semente = TSudokuRandom::SementeAleatoria();
  escolha.Semente = semente;
  FUltimaSemente = semente;
  return escolha;
}

void TFormMain::MostrarEstado(const std::string& texto) {
  const QString q = QString::fromStdString(texto);
  LabelEstado->setText(q);
  LabelEstado->setToolTip(q);  // a long message may not fit in the two lines
  // A live region: the screen reader hears every new status.
  LabelEstado->setAccessibleName(q.isEmpty() ? T(Tr("Estado")) : q);
  QAccessibleEvent mudou(LabelEstado, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&mudou);
  LabelEstado->repaint();
  FEstadoMudou = true;
}

void TFormMain::DefinirMaximoProgresso(int maximo) {
  // A bar whose maximum equals its minimum becomes Qt's busy animation; keep it a plain bar.
  ProgressBarLote->setMaximum(std::max(maximo, ProgressBarLote->minimum() + 1));
}

void TFormMain::MostrarProgresso(int posicao) {
  // Qt ignores values out of range: a position past the end shows a full bar.
  ProgressBarLote->setValue(
      std::clamp(posicao, ProgressBarLote->minimum(), ProgressBarLote->maximum()));
  ProgressBarLote->repaint();
}

void TFormMain::AtivarControlos(bool ativos) {
  FControlosAtivos = ativos;
  BitBtnExportarLote->setEnabled(ativos);
  AtualizarSair();  // stays enabled as "Cancelar" during a run
  RadioGroupNivel->setEnabled(ativos);
  RadioGroupTipo->setEnabled(ativos);
  SpinEditQuantidade->setEnabled(ativos);
  EditLivro->setEnabled(ativos);
  ComboBoxPapel->setEnabled(ativos);
  EditSemente->setEnabled(ativos);
  BitBtnRepor->setEnabled(ativos);
  // A modal box would hold the run until it closed.
  BitBtnAcerca->setEnabled(ativos);
  // The run speaks one language from start to end.
  ComboBoxIdioma->setEnabled(ativos);
}

void TFormMain::CursorOcupado(bool ocupado) {
  if (ocupado == FCursorOcupado) return;
  FCursorOcupado = ocupado;
  if (ocupado)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void TFormMain::DefinirGerando(bool gerando) {
  FGerando = gerando;
  // A new run's booklet is not there yet.
  if (gerando) MostrarResultadoAnterior(false);
  AtualizarSair();
}

std::string TFormMain::NomeFicheiroDialogo() { return SaveDialogLotePdf.FileName.toStdString(); }

void TFormMain::DefinirNomeFicheiroDialogo(const std::string& nome) {
  SaveDialogLotePdf.FileName = QString::fromStdString(nome);
}

void TFormMain::DefinirPastaInicialDialogo(const std::string& pasta) {
  SaveDialogLotePdf.InitialDir = QString::fromStdString(pasta);
}

bool TFormMain::ExecutarDialogo() { return SaveDialogLotePdf.Execute(this); }

bool TFormMain::PerguntarSubstituir(const std::string& pergunta) {
  return PerguntaSimNao(QString::fromStdString(pergunta));
}

void TFormMain::ProcessarEventos() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
