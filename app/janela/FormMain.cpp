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
#include "booklet/CaracteresSemFonte.h"
#include "booklet/LivroPdf.h"
#include "booklet/Paginas.h"
#include "engine/SudokuRandom.h"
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

// The items' captions, from a table of the batch codes, in its order.
template <typename TCodigo>
QStringList Rotulos(const std::vector<TCodigo>& tabela) {
  QStringList textos;
  for (const auto& c : tabela) textos << QString::fromStdString(c.Rotulo);
  return textos;
}

// The items of a radio group one under the other, sharing the height below the caption: as
// many as the table has rows.
void CriarItens(QGroupBox* grupo, QButtonGroup* itens, const QStringList& textos) {
  auto* coluna = new QVBoxLayout(grupo);
  coluna->setContentsMargins(7, 7, 3, 3);
  coluna->setSpacing(0);
  for (int i = 0; i < textos.size(); ++i) {
    auto* item = new QRadioButton(textos[i], grupo);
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
  DefinirTextosAcessiveis();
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
  RadioGroupNivel = new QGroupBox(QStringLiteral("&Nível"), this);
  RadioGroupNivel->setObjectName(QStringLiteral("RadioGroupNivel"));
  RadioGroupNivel->setFont(FonteJanela(13));
  FItensNivel = new QButtonGroup(this);
  CriarItens(RadioGroupNivel, FItensNivel, Rotulos(CodigosNivel()));
  FItensNivel->button(ItemDoNivel(TEscolhaLote{}.Nivel))->setChecked(true);

  RadioGroupTipo = new QGroupBox(QStringLiteral("&Tipo"), this);
  RadioGroupTipo->setObjectName(QStringLiteral("RadioGroupTipo"));
  RadioGroupTipo->setFont(FonteJanela(13));
  FItensTipo = new QButtonGroup(this);
  CriarItens(RadioGroupTipo, FItensTipo, Rotulos(CodigosTipo()));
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

  LabelAutor = new QLabel(QStringLiteral("por Cosme Taborda"), this);
  LabelAutor->setObjectName(QStringLiteral("LabelAutor"));
  LabelAutor->setFont(FonteJanela(15));
  LabelAutor->setAlignment(Qt::AlignCenter);
}

void TFormMain::CriarCampos() {
  LabelQuantidade = new QLabel(QStringLiteral("&Quantidade (1-100)"), this);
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

  LabelTitulo = new QLabel(QStringLiteral("Título do &lote"), this);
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
  BitBtnAbrir = new TBitBtn(QStringLiteral("&Abrir"), this);
  BitBtnAbrir->setObjectName(QStringLiteral("BitBtnAbrir"));
  BitBtnAbrir->setFont(FonteJanela(13));
  BitBtnAbrir->hide();

  BitBtnAbrirPasta = new TBitBtn(QStringLiteral("A&brir pasta"), this);
  BitBtnAbrirPasta->setObjectName(QStringLiteral("BitBtnAbrirPasta"));
  BitBtnAbrirPasta->setFont(FonteJanela(13));
  BitBtnAbrirPasta->hide();

  BitBtnExportarLote = new TBitBtn(QStringLiteral("&Exportar Lote"), this);
  BitBtnExportarLote->setObjectName(QStringLiteral("BitBtnExportarLote"));
  BitBtnExportarLote->setFont(FonteJanela(13));
  // Enter in a field exports (keyPressEvent); drawn as the default button.
  BitBtnExportarLote->setDefault(true);

  BitBtnSair = new TBitBtn(QStringLiteral("&Sair"), this);
  BitBtnSair->setObjectName(QStringLiteral("BitBtnSair"));
  BitBtnSair->setFont(FonteJanela(13));
}

void TFormMain::CriarOpcoes() {
  LabelPapel = new QLabel(QStringLiteral("&Papel"), this);
  LabelPapel->setObjectName(QStringLiteral("LabelPapel"));
  LabelPapel->setFont(FonteJanela(13));
  ComboBoxPapel = new QComboBox(this);
  ComboBoxPapel->setObjectName(QStringLiteral("ComboBoxPapel"));
  ComboBoxPapel->addItems(Rotulos(CodigosPapel()));
  LabelPapel->setBuddy(ComboBoxPapel);

  LabelSemente = new QLabel(QStringLiteral("Se&mente"), this);
  LabelSemente->setObjectName(QStringLiteral("LabelSemente"));
  LabelSemente->setFont(FonteJanela(13));
  EditSemente = new QLineEdit(this);
  EditSemente->setObjectName(QStringLiteral("EditSemente"));
  EditSemente->setPlaceholderText(QStringLiteral("nova"));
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

  BitBtnRepor = new TBitBtn(QStringLiteral("Rep&or"), this);
  BitBtnRepor->setObjectName(QStringLiteral("BitBtnRepor"));
  BitBtnAcerca = new TBitBtn(QStringLiteral("Ace&rca"), this);
  BitBtnAcerca->setObjectName(QStringLiteral("BitBtnAcerca"));
}

void TFormMain::DefinirTextosAcessiveis() {
  const int minimo = QuantidadeMinima(TEscolhaNivel::Progressivo);
  Descrever(RadioGroupTipo, QStringLiteral("Tipo"),
            QStringLiteral("O tipo de grelha dos puzzles: 9 × 9, 16 × 16 ou Samurai (cinco "
                           "grelhas 9 × 9 sobrepostas)"));
  Descrever(RadioGroupNivel, QStringLiteral("Nível"),
            QStringLiteral("A dificuldade dos puzzles; o progressivo sobe pelos níveis ao longo "
                           "do lote e pede pelo menos %1 puzzles")
                .arg(minimo));
  for (QAbstractButton* item : FItensTipo->buttons())
    item->setAccessibleDescription(RadioGroupTipo->accessibleDescription());
  for (QAbstractButton* item : FItensNivel->buttons())
    item->setAccessibleDescription(RadioGroupNivel->accessibleDescription());
  Descrever(SpinEditQuantidade, QStringLiteral("Quantidade"),
            QStringLiteral("Quantos puzzles o caderno tem: de 1 a 100 (de %1 a 100 no progressivo)")
                .arg(minimo));
  Descrever(EditLivro, QStringLiteral("Título do lote"),
            QStringLiteral("O título impresso na capa do caderno; pode ficar vazio. Um título "
                           "longo vai em até três linhas"));
  Descrever(ComboBoxPapel, QStringLiteral("Papel"),
            QStringLiteral("O tamanho das páginas do caderno: A4, A5, Carta ou 6 × 9 polegadas"));
  Descrever(EditSemente, QStringLiteral("Semente"),
            QStringLiteral("Vazia: puzzles novos em cada lote. Um número (0 a "
                           "18446744073709551615): o mesmo lote outra vez, com as mesmas "
                           "escolhas"));
  Descrever(LabelSementeUsada, QStringLiteral("Semente do último lote"),
            QStringLiteral("A semente do último lote: escrita no campo Semente, dá o mesmo lote"));
  Descrever(ProgressBarLote, QStringLiteral("Progresso do lote"),
            QStringLiteral("Quantos puzzles do lote já estão feitos"));
  Descrever(LabelEstado, QStringLiteral("Estado"),
            QStringLiteral("O que o lote está a fazer, e como acabou"));
  Descrever(BitBtnExportarLote, QStringLiteral("Exportar Lote"),
            QStringLiteral("Pergunta onde gravar, gera os puzzles e escreve o caderno em PDF "
                           "(Enter)"));
  Descrever(BitBtnAbrir, QStringLiteral("Abrir"),
            QStringLiteral("Abre o último caderno no visualizador de PDF"));
  Descrever(BitBtnAbrirPasta, QStringLiteral("Abrir pasta"),
            QStringLiteral("Abre a pasta do último caderno no gestor de ficheiros"));
  Descrever(BitBtnSair, QStringLiteral("Sair"),
            QStringLiteral("Fecha a janela; durante um lote, cancela-o (Escape)"));
  Descrever(BitBtnRepor, QStringLiteral("Repor"),
            QStringLiteral("Volta às escolhas de origem e esquece as guardadas"));
  Descrever(BitBtnAcerca, QStringLiteral("Acerca"),
            QStringLiteral("Versão, licença e fontes do programa; F1 abre o manual"));
  Bevel1->setAccessibleName(QStringLiteral("SUDOKU por Cosme Taborda"));
}

void TFormMain::Dispor() {
  TDisposicaoJanela& d = FDisposicao;
  d.Colocar(RadioGroupNivel, QRect(8, 8, 115, 182));
  d.Colocar(RadioGroupTipo, QRect(131, 8, 118, 131));
  d.Colocar(Bevel1, QRect(257, 8, 209, 131));
  // The two captions span the bevel, centred.
  d.Colocar(LabelSudoku, QRect(259, 32, 205, 54));
  d.Colocar(LabelAutor, QRect(259, 83, 205, 20));
  d.Colocar(LabelQuantidade, QRect(131, 164, 123, 17),
            TextoInteiro(LabelQuantidade, QStringLiteral("Quantidade (4-100)")));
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
            TextoInteiro(LabelSementeUsada,
                         QStringLiteral("Semente do último lote: 18446744073709551615")));
  const QSize minimo = d.TamanhoMinimo();
  setMinimumSize(minimo);
  resize(minimo);
  d.Aplicar(minimo);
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
        << BitBtnAbrir << BitBtnAbrirPasta << BitBtnSair << BitBtnRepor << BitBtnAcerca;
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
  // The close query is closeEvent, always attached.
  RadioGroupNivelClick();
  SaveDialogLotePdf.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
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
  LabelQuantidade->setText(
      QStringLiteral("&Quantidade (%1-%2)").arg(minimo).arg(SpinEditQuantidade->maximum()));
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
    erro = QStringLiteral("Erro desconhecido.");
  }
  // Whatever the run did, the window comes back idle and usable.
  CursorOcupado(false);
  AtivarControlos(true);
  DefinirGerando(false);
  FCancelamentoPedido = false;
  const bool feito = erro.isNull() && (resultado.Fim == flExportado || resultado.Fim == flGerado);
  if (erro.isNull() && resultado.Fim == flExportado) {
    FCaminhoLivro = QString::fromStdString(resultado.Caminho);
    BitBtnAbrir->setToolTip(QStringLiteral("Abrir %1").arg(QFileInfo(FCaminhoLivro).fileName()));
    BitBtnAbrirPasta->setToolTip(
        QStringLiteral("Abrir a pasta %1").arg(QFileInfo(FCaminhoLivro).absolutePath()));
    MostrarResultadoAnterior(true);
  } else if (!feito && resultado.Fim != flCancelado) {
    // A run that made nothing leaves an empty bar, not a part of a batch that is not there.
    ProgressBarLote->setValue(ProgressBarLote->minimum());
  }
  if (feito && FUltimaSemente)
    LabelSementeUsada->setText(QStringLiteral("Semente do último lote: %1").arg(*FUltimaSemente));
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
  MostrarEstadoJanela(
      QStringLiteral("Não há nenhum programa instalado para abrir PDF. O caderno \"%1\" está "
                     "na pasta que \"Abrir pasta\" mostra.")
          .arg(QFileInfo(FCaminhoLivro).fileName()));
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
  MostrarEstadoJanela(
      QStringLiteral("Não há nenhum gestor de ficheiros instalado. O caminho da pasta foi "
                     "copiado: %1")
          .arg(pasta));
}

void TFormMain::BitBtnReporClick() {
  if (FGerando) return;
  EsquecerEscolhas();
  MostrarEscolhas(TEscolhaLote{});
  EditSemente->clear();
  MostrarEstadoJanela(QStringLiteral("Escolhas de origem repostas."));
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
    recusa = QStringLiteral("A semente tem de ser um número de 0 a 18446744073709551615.");
    campo = EditSemente;
  } else if (!lista.empty()) {
    recusa = QStringLiteral(
                 "O título tem caracteres que nenhuma fonte instalada pode mostrar: "
                 "%1. Retire-os para exportar o lote.")
                 .arg(QString::fromStdString(lista));
    campo = EditLivro;
  } else if (!TituloCabeNaCapa(Titulo(), Papel())) {
    recusa = QStringLiteral(
        "O título é longo demais: na capa ficaria cortado ao fim de três "
        "linhas. Encurte-o para exportar o lote.");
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
  QMessageBox caixa(QMessageBox::Question, QStringLiteral("Confirmação"), texto,
                    QMessageBox::Yes | QMessageBox::No, this);
  // The underlined letters answer too: S or N, with or without Alt.
  caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
  caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
  // Enter or Escape never does the irreversible thing by accident.
  caixa.setDefaultButton(QMessageBox::No);
  caixa.setEscapeButton(QMessageBox::No);
  return caixa.exec() == QMessageBox::Yes;
}

void TFormMain::PedirCancelamento() {
  // One question at a time; a second Escape or close while it is open does nothing more.
  if (!FGerando || FCancelamentoPedido || FPerguntandoCancelamento) return;
  FPerguntandoCancelamento = true;
  const bool cancelar = PerguntaSimNao(QStringLiteral("Cancelar a exportação?"));
  FPerguntandoCancelamento = false;
  // The run may have ended while the question was open.
  if (!cancelar || !FGerando) return;
  FCancelamentoPedido = true;
  AtualizarSair();
}

void TFormMain::AtualizarSair() {
  BitBtnSair->setText(FGerando ? QStringLiteral("&Cancelar") : QStringLiteral("&Sair"));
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
  LabelEstado->setAccessibleName(q.isEmpty() ? QStringLiteral("Estado") : q);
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
