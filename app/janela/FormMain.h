// The program's one window: the choices of a batch, the "Exportar Lote" command, and the progress
// and outcome of the run. It is also the window the batch run talks to (IOperacoesJanela).
#pragma once

#include <QFont>
#include <QWidget>
#include <string>

#include "app/exportacao/ExportarLote.h"
#include "app/exportacao/OperacoesJanela.h"
#include "app/janela/BitBtn.h"
#include "app/janela/DialogoGravar.h"
#include "app/janela/ExecucaoLote.h"
#include "app/janela/SpinEdit.h"

class QButtonGroup;
class QCloseEvent;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QShowEvent;

// The window's typeface (Liberation Sans) at a height in pixels.
QFont FonteJanela(int pixeis);

class TFormMain : public QWidget, public IOperacoesJanela {
  Q_OBJECT

 public:
  explicit TFormMain(QWidget* parent = nullptr);
  ~TFormMain() override;

  // The run started by "Exportar Lote". By default the real batch export writing the booklet;
  // tests put their own here.
  TExecucaoLote ExecucaoLote;

  // Controls, named as everywhere else in the program.
  QGroupBox* RadioGroupNivel = nullptr;
  QGroupBox* RadioGroupTipo = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* LabelSudoku = nullptr;
  QLabel* LabelAutor = nullptr;
  QLabel* LabelQuantidade = nullptr;
  TSpinEdit* SpinEditQuantidade = nullptr;
  QLabel* LabelTitulo = nullptr;
  QLineEdit* EditLivro = nullptr;
  QProgressBar* ProgressBarLote = nullptr;
  QLabel* LabelEstado = nullptr;
  TBitBtn* BitBtnExportarLote = nullptr;
  TBitBtn* BitBtnSair = nullptr;   // "Cancelar" while a batch runs
  TBitBtn* BitBtnAbrir = nullptr;  // shown after a booklet was written
  DialogoGravar SaveDialogLotePdf;

  // Items of the two radio groups, in item order.
  QRadioButton* ItemNivel(int indice) const;
  QRadioButton* ItemTipo(int indice) const;
  // Selects an item (-1: none) as a click would, running the group's handler.
  void SelecionarNivel(int indice);
  void SelecionarTipo(int indice);

  bool Gerando() const { return FGerando; }

  // Handlers.
  void RadioGroupNivelClick();
  void FormCloseQuery(bool& CanClose);
  void BitBtnSairClick();
  void BitBtnExportarLoteClick();
  // Opens the last booklet written in the desktop's PDF viewer.
  void BitBtnAbrirClick();

  // The controls as the run reads them: item indexes of the two groups (-1 when none is
  // selected), the quantity typed and the untrimmed title.
  int IndiceTipo() const;
  int IndiceNivel() const;
  int Quantidade() const;
  std::string Titulo() const;

  // IOperacoesJanela
  TEscolhaLote EscolhaLote() override;
  void MostrarEstado(const std::string& texto) override;
  void DefinirMaximoProgresso(int maximo) override;
  void MostrarProgresso(int posicao) override;
  void AtivarControlos(bool ativos) override;
  void CursorOcupado(bool ocupado) override;
  void DefinirGerando(bool gerando) override;
  std::string NomeFicheiroDialogo() override;
  void DefinirNomeFicheiroDialogo(const std::string& nome) override;
  void DefinirPastaInicialDialogo(const std::string& pasta) override;
  bool ExecutarDialogo() override;
  bool PerguntarSubstituir(const std::string& pergunta) override;
  void ProcessarEventos() override;
  bool CancelamentoPedido() override { return FCancelamentoPedido; }

 protected:
  // Runs once the controls exist: attaches the handlers and sets the start-up values.
  void Loaded();
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void CriarControlos();
  void CriarGrupos();
  void CriarCabecalho();
  void CriarCampos();
  void CriarBotoes();
  void DefinirOrdemTabulacao();
  void MostrarErro(const QString& mensagem);
  // The Yes/No box, answered "Não" by Enter and Escape.
  bool PerguntaSimNao(const QString& texto);
  // During a run: asks "Cancelar a exportação?" and, for "Sim", asks the run to stop.
  void PedirCancelamento();
  // Caption and enabled state of Sair, which is "Cancelar" during a run.
  void AtualizarSair();
  // True when the status line shows its whole text.
  bool EstadoCabe() const;
  // After a run, the final status in a box when the status line cannot show all of it.
  void MostrarEstadoCompleto(TFimLote fim);

  bool FGerando = false;
  bool FControlosAtivos = true;
  bool FCancelamentoPedido = false;
  bool FPerguntandoCancelamento = false;
  bool FEstadoMudou = false;
  QString FCaminhoLivro;
  bool FCursorOcupado = false;
  bool FCentrada = false;
  QButtonGroup* FItensNivel = nullptr;
  QButtonGroup* FItensTipo = nullptr;
};
