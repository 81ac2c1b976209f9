#include "app/janela/FormMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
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
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/janela/Recursos.h"

#include "app/exportacao/ExportarLote.h"
#include "booklet/LivroPdf.h"
#include "puzzles/CodigosLote.h"

namespace {

constexpr int kLargura = 479;
constexpr int kAltura = 330;

TExecucaoLote ExecucaoPorOmissao() {
  return [](IOperacoesJanela& janela) {
    return ExportarLote(janela, GravarLivroPdf, TOpcoesExportacao{});
  };
}

// The items' captions, from the table of kinds or levels, in its order.
template <typename TCodigo>
QStringList Rotulos(const std::vector<TCodigo>& tabela) {
  QStringList textos;
  for (const auto& c : tabela) textos << QString::fromStdString(c.Rotulo);
  return textos;
}

// Lays the items of a radio group one under the other, evenly over the space below its caption.
void DisporItens(QGroupBox* grupo, QButtonGroup* itens, const QStringList& textos) {
  const int topo = 20;
  const int fundo = 4;
  const int altura = (grupo->height() - topo - fundo) / static_cast<int>(textos.size());
  for (int i = 0; i < textos.size(); ++i) {
    auto* item = new QRadioButton(textos[i], grupo);
    item->setGeometry(8, topo + i * altura, grupo->width() - 12, altura);
    itens->addButton(item, i);
  }
}

// A label as wide as its text needs, never narrower than laid out, growing around its centre
// (or to the right when left-aligned) without leaving limite.
void AlargarAoTexto(QLabel* rotulo, const QRect& limite) {
  const int precisa = rotulo->fontMetrics().horizontalAdvance(rotulo->text()) +
                      (rotulo->width() - rotulo->contentsRect().width());
  if (precisa <= rotulo->width()) return;
  QRect r = rotulo->geometry();
  if (rotulo->alignment() & Qt::AlignHCenter) {
    const int centro = r.left() + r.width() / 2;
    r.setLeft(centro - precisa / 2);
    r.setWidth(precisa);
  } else {
    r.setWidth(precisa);
  }
  if (r.left() < limite.left()) r.moveLeft(limite.left());
  if (r.right() > limite.right()) r.setRight(limite.right());
  rotulo->setGeometry(r);
}

QIcon IconeAplicacao() {
  QIcon icone;
  for (int lado : {16, 24, 32, 48, 64, 128, 256})
    icone.addFile(QStringLiteral(":/icones/sudoku-%1.png").arg(lado), QSize(lado, lado));
  return icone;
}

}  // namespace

QFont FonteJanela(int pixeis) {
  QFont fonte(QStringLiteral("Liberation Sans"));
  fonte.setPixelSize(pixeis);
  return fonte;
}

TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ExecucaoLote(ExecucaoPorOmissao()) {
  IniciarRecursos();
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("SUDOKU | Cosme Taborda"));
  setWindowIcon(IconeAplicacao());
  setFont(FonteJanela(12));
  setFixedSize(kLargura, kAltura);
  CriarControlos();
  DefinirOrdemTabulacao();
  Loaded();
}

TFormMain::~TFormMain() { CursorOcupado(false); }

void TFormMain::CriarControlos() {
  CriarGrupos();
  CriarCabecalho();
  CriarCampos();
  CriarBotoes();
}

void TFormMain::CriarGrupos() {
  RadioGroupNivel = new QGroupBox(QStringLiteral("Nível"), this);
  RadioGroupNivel->setObjectName(QStringLiteral("RadioGroupNivel"));
  RadioGroupNivel->setFont(FonteJanela(13));
  RadioGroupNivel->setGeometry(8, 12, 115, 178);
  FItensNivel = new QButtonGroup(this);
  DisporItens(RadioGroupNivel, FItensNivel, Rotulos(CodigosNivel()));
  FItensNivel->button(ItemDoNivel(TEscolhaLote{}.Nivel))->setChecked(true);

  RadioGroupTipo = new QGroupBox(QStringLiteral("Tipo"), this);
  RadioGroupTipo->setObjectName(QStringLiteral("RadioGroupTipo"));
  RadioGroupTipo->setFont(FonteJanela(13));
  RadioGroupTipo->setGeometry(131, 8, 118, 131);
  FItensTipo = new QButtonGroup(this);
  DisporItens(RadioGroupTipo, FItensTipo, Rotulos(CodigosTipo()));
  FItensTipo->button(ItemDoTipo(TEscolhaLote{}.Tipo))->setChecked(true);
}

void TFormMain::CriarCabecalho() {
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Bevel1->setGeometry(257, 8, 209, 131);

  LabelSudoku = new QLabel(QStringLiteral("SUDOKU"), this);
  LabelSudoku->setObjectName(QStringLiteral("LabelSudoku"));
  LabelSudoku->setFont(FonteJanela(40));
  LabelSudoku->setAlignment(Qt::AlignCenter);
  LabelSudoku->setGeometry(288, 32, 156, 54);
  AlargarAoTexto(LabelSudoku, Bevel1->geometry().adjusted(2, 2, -2, -2));

  LabelAutor = new QLabel(QStringLiteral("by Cosme Taborda"), this);
  LabelAutor->setObjectName(QStringLiteral("LabelAutor"));
  LabelAutor->setFont(FonteJanela(15));
  LabelAutor->setAlignment(Qt::AlignCenter);
  LabelAutor->setGeometry(300, 83, 133, 20);
  AlargarAoTexto(LabelAutor, Bevel1->geometry().adjusted(2, 2, -2, -2));
}

void TFormMain::CriarCampos() {
  LabelQuantidade = new QLabel(QStringLiteral("Quantidade (1-100)"), this);
  LabelQuantidade->setObjectName(QStringLiteral("LabelQuantidade"));
  LabelQuantidade->setFont(FonteJanela(13));
  LabelQuantidade->setGeometry(131, 164, 113, 17);

  SpinEditQuantidade = new TSpinEdit(this);
  SpinEditQuantidade->setObjectName(QStringLiteral("SpinEditQuantidade"));
  SpinEditQuantidade->setFont(FonteJanela(15));
  SpinEditQuantidade->setGeometry(256, 159, 77, 31);
  SpinEditQuantidade->setRange(1, 100);
  SpinEditQuantidade->setValue(TEscolhaLote{}.Quantidade);
  // Leaving the field with a number out of range brings it to the nearest bound (TSpinEdit).
  SpinEditQuantidade->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);

  LabelTitulo = new QLabel(QStringLiteral("Título do lote"), this);
  LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
  LabelTitulo->setFont(FonteJanela(13));
  LabelTitulo->setGeometry(8, 203, 78, 17);
  AlargarAoTexto(LabelTitulo, QRect(8, 203, 325, 17));

  EditLivro = new QLineEdit(this);
  EditLivro->setObjectName(QStringLiteral("EditLivro"));
  EditLivro->setGeometry(8, 224, 325, 23);

  ProgressBarLote = new QProgressBar(this);
  ProgressBarLote->setObjectName(QStringLiteral("ProgressBarLote"));
  ProgressBarLote->setGeometry(8, 251, 325, 21);
  ProgressBarLote->setTextVisible(false);
  ProgressBarLote->setRange(0, 100);

  LabelEstado = new QLabel(this);
  LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
  LabelEstado->setGeometry(8, 283, 325, 36);
  LabelEstado->setWordWrap(true);
  LabelEstado->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LabelEstado->setAutoFillBackground(true);
  QPalette branco = LabelEstado->palette();
  branco.setColor(QPalette::Window, Qt::white);
  LabelEstado->setPalette(branco);
}

void TFormMain::CriarBotoes() {
  BitBtnAbrir = new TBitBtn(QStringLiteral("&Abrir"), this);
  BitBtnAbrir->setObjectName(QStringLiteral("BitBtnAbrir"));
  BitBtnAbrir->setFont(FonteJanela(13));
  BitBtnAbrir->setGeometry(351, 155, 120, 40);
  BitBtnAbrir->hide();

  BitBtnExportarLote = new TBitBtn(QStringLiteral("&Exportar Lote"), this);
  BitBtnExportarLote->setObjectName(QStringLiteral("BitBtnExportarLote"));
  BitBtnExportarLote->setFont(FonteJanela(13));
  BitBtnExportarLote->setGeometry(351, 224, 120, 40);

  BitBtnSair = new TBitBtn(QStringLiteral("&Sair"), this);
  BitBtnSair->setObjectName(QStringLiteral("BitBtnSair"));
  BitBtnSair->setFont(FonteJanela(13));
  BitBtnSair->setGeometry(351, 279, 120, 40);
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
  // "Abrir" stands beside the quantity; while hidden, Tab passes it by.
  QList<QWidget*> ordem{SpinEditQuantidade, BitBtnAbrir, BitBtnExportarLote, BitBtnSair};
  for (QAbstractButton* item : FItensNivel->buttons()) ordem << item;
  for (QAbstractButton* item : FItensTipo->buttons()) ordem << item;
  ordem << EditLivro;
  for (qsizetype i = 0; i + 1 < ordem.size(); ++i) setTabOrder(ordem[i], ordem[i + 1]);
  for (QButtonGroup* itens : {FItensNivel, FItensTipo}) {
    TabulacaoNoMarcado(itens);
    connect(itens, &QButtonGroup::buttonToggled, this, [itens] { TabulacaoNoMarcado(itens); });
  }
  // The progress bar and the labels take no focus.
  ProgressBarLote->setFocusPolicy(Qt::NoFocus);
  SpinEditQuantidade->setFocus();
}

void TFormMain::Loaded() {
  connect(BitBtnExportarLote, &QPushButton::clicked, this, [this] { BitBtnExportarLoteClick(); });
  connect(BitBtnSair, &QPushButton::clicked, this, [this] { BitBtnSairClick(); });
  connect(BitBtnAbrir, &QPushButton::clicked, this, [this] { BitBtnAbrirClick(); });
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
      QStringLiteral("Quantidade (%1-%2)").arg(minimo).arg(SpinEditQuantidade->maximum()));
  AlargarAoTexto(LabelQuantidade, QRect(131, 164, SpinEditQuantidade->x() - 131 - 2, 17));
}

void TFormMain::FormCloseQuery(bool& CanClose) { CanClose = !FGerando; }

void TFormMain::closeEvent(QCloseEvent* evento) {
  bool podeFechar = true;
  FormCloseQuery(podeFechar);
  if (podeFechar) {
    evento->accept();
    return;
  }
  evento->ignore();
  // The window stays while a run works; closing it offers to cancel the run.
  if (FGerando) PedirCancelamento();
}

void TFormMain::keyPressEvent(QKeyEvent* evento) {
  if (evento->key() == Qt::Key_Escape && FGerando) {
    evento->accept();
    PedirCancelamento();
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
  FCancelamentoPedido = false;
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
  if (erro.isNull() && resultado.Fim == flExportado) {
    FCaminhoLivro = QString::fromStdString(resultado.Caminho);
    BitBtnAbrir->setToolTip(QStringLiteral("Abrir %1").arg(QFileInfo(FCaminhoLivro).fileName()));
    BitBtnAbrir->show();
  }
  if (!erro.isNull())
    MostrarErro(erro);
  else if (FEstadoMudou && !EstadoCabe())
    MostrarEstadoCompleto(resultado.Fim);
  QWidget* regresso =
      foco && foco->isEnabled() && foco->isVisible() ? foco.data() : BitBtnExportarLote;
  regresso->setFocus(Qt::OtherFocusReason);
}

void TFormMain::BitBtnAbrirClick() {
  if (FCaminhoLivro.isEmpty()) return;
  // The desktop's handler for PDF files opens it; no shell is involved.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(FCaminhoLivro)))
    QMessageBox::warning(
        this, QStringLiteral("SUDOKU"),
        QStringLiteral("Não foi possível abrir \"%1\".").arg(QFileInfo(FCaminhoLivro).fileName()));
}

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

TEscolhaLote TFormMain::EscolhaLote() {
  TEscolhaLote escolha;
  // The items are in the table's order; no kind selected is the first kind (normal).
  escolha.Tipo = TipoDoItem(IndiceTipo());
  escolha.Nivel = NivelDoItem(IndiceNivel());
  escolha.Quantidade = Quantidade();
  escolha.Titulo = Titulo();
  return escolha;  // a fresh seed for every run, A4
}

void TFormMain::MostrarEstado(const std::string& texto) {
  const QString q = QString::fromStdString(texto);
  LabelEstado->setText(q);
  LabelEstado->setToolTip(q);  // a long message may not fit in the two lines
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
  if (gerando) BitBtnAbrir->hide();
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
