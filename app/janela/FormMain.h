// The program's one window: the choices of a batch, the "Exportar Lote" command, and the progress
// and outcome of the run. It is also the window the batch run talks to (IOperacoesJanela).
#pragma once

#include <QFont>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/exportacao/ExportarLote.h"
#include "app/exportacao/OperacoesJanela.h"
#include "app/janela/BitBtn.h"
#include "app/janela/DialogoGravar.h"
#include "app/janela/DisposicaoJanela.h"
#include "app/janela/ExecucaoLote.h"
#include "app/janela/SpinEdit.h"
#include "platform/Idioma.h"

class QButtonGroup;
class QCloseEvent;
class QComboBox;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QResizeEvent;
class QShowEvent;

// The application's typeface at the size the layout gives a text drawn at pixeis on a default
// desktop (12-pixel font): a larger desktop font makes every text of the window larger alike.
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
  TBitBtn* BitBtnSair = nullptr;        // "Cancelar" while a batch runs
  TBitBtn* BitBtnAbrir = nullptr;       // shown after a booklet was written
  TBitBtn* BitBtnAbrirPasta = nullptr;  // with "Abrir": the booklet's folder
  QLabel* LabelPapel = nullptr;
  QComboBox* ComboBoxPapel = nullptr;
  QLabel* LabelSemente = nullptr;
  QLineEdit* EditSemente = nullptr;     // empty: a fresh seed each batch
  QLabel* LabelSementeUsada = nullptr;  // the seed of the last batch made
  TBitBtn* BitBtnRepor = nullptr;
  TBitBtn* BitBtnAcerca = nullptr;
  QComboBox* ComboBoxIdioma = nullptr;  // "Português" / "English", remembered
  DialogoGravar SaveDialogLotePdf;

  // Whether the desktop has a program for a MIME type ("application/pdf", "inode/directory");
  // by default its desktop entries are read. Tests put their own answer here.
  std::function<bool(const QString& tipoMime)> HaPrograma;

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
  // Opens the last booklet written in the desktop's PDF viewer; without one, says so.
  void BitBtnAbrirClick();
  // Opens the last booklet's folder in the file manager; without one, copies its path.
  void BitBtnAbrirPastaClick();
  // Back to the default choices, and forgets the stored ones.
  void BitBtnReporClick();
  void BitBtnAcercaClick();
  // F1.
  void MostrarManualPrograma();
  // Speaks idioma from now on: the window at once, Qt's dialogs and the booklets made after;
  // remembered for the next start.
  void MudarIdioma(TIdioma idioma);

  // The controls as the run reads them: item indexes of the two groups (-1 when none is
  // selected), the quantity typed and the untrimmed title.
  int IndiceTipo() const;
  int IndiceNivel() const;
  int Quantidade() const;
  std::string Titulo() const;
  TPapel Papel() const;
  // The batch as the controls show it, without a seed.
  TEscolhaLote EscolhaMostrada() const;
  // The seed typed: empty for none; false when the text is not a seed (too large).
  bool SementeEscrita(std::optional<uint64_t>& semente) const;
  // The seed of the last batch the window started, drawn or typed.
  std::optional<uint64_t> UltimaSemente() const { return FUltimaSemente; }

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
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void CriarControlos();
  void CriarGrupos();
  void CriarCabecalho();
  void CriarCampos();
  void CriarBotoes();
  void CriarOpcoes();
  // Every text of the window in the language in use; run again when it changes.
  void Traduzir();
  void DefinirTextosAcessiveis();
  // The tooltips of "Abrir" and "Abrir pasta", naming the last booklet.
  void DescreverCaderno();
  void Dispor();
  void DefinirOrdemTabulacao();
  // The choices of an earlier session, or the defaults.
  void MostrarEscolhas(const TEscolhaLote& escolha);
  // A message of the window's own in the status line, announced like the run's.
  void MostrarEstadoJanela(const QString& texto);
  // Before a run: what the window refuses to start with (a seed out of range, characters no
  // font has in the title), said in a box and in the status line. True when all is well.
  bool EscolhasAceites();
  void MostrarResultadoAnterior(bool visivel);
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
  bool FDisposta = false;
  bool FFecharNoFim = false;  // the close button asked to cancel: close once the run ends
  std::optional<uint64_t> FUltimaSemente;
  TDisposicaoJanela FDisposicao;
  QButtonGroup* FItensNivel = nullptr;
  QButtonGroup* FItensTipo = nullptr;
};
