// The program's one window: the choices of a batch, the "Exportar Lote" command, and the progress
// and outcome of the run. It is also the window the batch run talks to (IOperacoesJanela).
#pragma once

#include <QFont>
#include <QWidget>
#include <functional>
#include <string>

#include "DialogoGravar.h"
#include "OperacoesJanela.h"

class QButtonGroup;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpinBox;

// The window's typeface (Liberation Sans) at a height in pixels.
QFont FonteJanela(int pixeis);

// The batch run that "Exportar Lote" starts, given the window it reports to.
using TExecucaoLote = std::function<void(IOperacoesJanela& janela)>;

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
  QSpinBox* SpinEditQuantidade = nullptr;
  QLabel* LabelTitulo = nullptr;
  QLineEdit* EditLivro = nullptr;
  QProgressBar* ProgressBarLote = nullptr;
  QLabel* LabelEstado = nullptr;
  QPushButton* BitBtnExportarLote = nullptr;
  QPushButton* BitBtnSair = nullptr;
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

  // IOperacoesJanela
  int IndiceTipo() override;
  int IndiceNivel() override;
  int Quantidade() override;
  std::string Titulo() override;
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

 protected:
  // Runs once the controls exist: attaches the handlers and sets the start-up values.
  void Loaded();
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void CriarControlos();
  void DefinirOrdemTabulacao();
  void MostrarErro(const QString& mensagem);

  bool FGerando = false;
  bool FCursorOcupado = false;
  bool FCentrada = false;
  QButtonGroup* FItensNivel = nullptr;
  QButtonGroup* FItensTipo = nullptr;
};
