#include "app/FrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "app/AssinaturasEmSegundoPlano.h"
#include "app/CargaEmSegundoPlano.h"
#include "app/ConfiguracoesJanela.h"
#include "app/DANFEJanela.h"
#include "app/ExportacaoJanela.h"
#include "app/GradeDados.h"
#include "app/ImpressaoJanela.h"
#include "app/InteracaoUsuario.h"
#include "app/ModeloTabela.h"
#include "app/PainelLote.h"
#include "app/PainelRodape.h"
#include "app/PastaDoPDF.h"
#include "app/RotuloElidido.h"
#include "danfe/NFeDANFeRLClass.h"
#include "lote/Entradas.h"
#include "lote/Planilha.h"
#include "lote/Regras.h"
#include "lote/VisaoLote.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"
#include "util/Errors.h"

namespace {

constexpr int AlturaRodape = 293;
// The window as drawn: 1170 pixels wide outside, 716 high inside.
constexpr int LarguraDesenho = 1170;
constexpr int AlturaDesenho = 716;
// ZIP archives open like folders.
const QString DicaImprimir = QStringLiteral("Gravar o DANFE desta NF-e em PDF e abri-lo (Ctrl+P)");
const QString DicaImprimirTodas = QStringLiteral("Gravar o DANFE de cada NF-e numa pasta escolhida (Ctrl+P)");
const QString FiltroXml = QStringLiteral("xml e zip (*.xml *.zip);;xml (*.xml)");
// The item grids' filter box searches these columns.
const QStringList ColunasFiltradas = {QStringLiteral("Codigo"), QStringLiteral("EAN"), QStringLiteral("Descricao"),
                                      QStringLiteral("NCM"), QStringLiteral("CFOP")};

int colunaChamada(const TabelaGrade& t, const QString& titulo)
{
    for (int c = 0; c < t.colunas(); ++c)
        if (t.coluna(c).titulo == titulo)
            return c;
    return -1;
}

// Blanks and control characters around a text, as the platform's Trim removes them.
QString aparado(const QString& s)
{
    qsizetype i = 0, f = s.size();
    while (i < f && s[i].unicode() <= 32)
        ++i;
    while (f > i && s[f - 1].unicode() <= 32)
        --f;
    return s.mid(i, f - i);
}

bool arquivoExiste(const QString& caminho) { return !caminho.isEmpty() && QFileInfo(caminho).isFile(); }

// The invoice box's captions: one invoice's, or the batch's when "Todas as notas" is shown.
struct Legenda {
    const char* controle;
    const char* daNota;
    const char* doLote;
};
constexpr Legenda Legendas[] = {
    {"lbl20", "Emitente .......:", "Notas ............:"},
    {"lbl21", "Destinatário .:", "Fora das somas:"},
    {"lbl22", "Numero NFe ..:", "Itens .............:"},
    {"lbl23", "Data:", "Emissão:"},
};
const QString TituloDados = QStringLiteral("  :: Dados da nota ::  ");
const QString TituloDadosLote = QStringLiteral("  :: Todas as notas ::  ");

std::unique_ptr<TNFeComponent> novoComponente()
{
    auto c = std::make_unique<TNFeComponent>();
    c->Configuracoes.Geral.FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    return c;
}

} // namespace

void TfrmMain::protegido(const std::function<void()>& tratador)
{
    try {
        tratador();
    } catch (const std::exception& e) {
        const MensagemDeErro m = mensagemDeErro(e);
        interacao_->erro(this, m.texto, m.detalhes);
    } catch (...) {
        interacao_->erro(this, textoDoErro(QStringLiteral("Erro desconhecido")));
    }
}

TfrmMain::TfrmMain(InteracaoUsuario* interacao, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      interacao_(interacao), argumentos_(QCoreApplication::arguments()),
      NFeComponent1_(novoComponente()), cds_prod_(criarCdsProd()), cds_resumo_(criarCdsResumo()),
      cds_cfop_(criarCdsCfop()), cds_ibscbs_(criarCdsIBSCBS())
{
    if (!interacao_) {
        interacaoPadrao_ = std::make_unique<InteracaoUsuario>();
        interacao_ = interacaoPadrao_.get();
    }
    NFeDANFeRL1_ = std::make_unique<DANFEJanela>(*NFeComponent1_);
    montarTela();
    montarAtalhos();
    btn_print_->setToolTip(DicaImprimir);
    impressao_ = std::make_unique<ImpressaoJanela>(*interacao_, this, barraStatus_, progresso_, btnCancelar_);
    exportacao_ = std::make_unique<ExportacaoJanela>(*interacao_, this, barraStatus_);
}

void TfrmMain::definirPastasDoPDF(const QStringList& pastas) { impressao_->definirPastas(pastas); }

TfrmMain::~TfrmMain()
{
    // A load or check under way ends before the window does.
    delete carga_;
    delete assinaturas_;
    // The grids' models watch the tables: let the widgets go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QRect TfrmMain::geometriaInicial(const QRect& area, const QMargins& moldura)
{
    return centrada(area, moldura, QSize(LarguraDesenho - moldura.left() - moldura.right(), AlturaDesenho));
}

QRect TfrmMain::geometriaDoLote(const QRect& area, const QMargins& moldura)
{
    const QRect inicial = geometriaInicial(area, moldura);
    return centrada(area, moldura, QSize(std::max(inicial.width(), area.width() * 9 / 10 - moldura.left() - moldura.right()),
                                         std::max(inicial.height(), area.height() * 9 / 10 - moldura.top() - moldura.bottom())));
}

QRect TfrmMain::centrada(const QRect& area, const QMargins& moldura, const QSize& cliente)
{
    const int largura = std::min(cliente.width(), area.width() - moldura.left() - moldura.right());
    const int altura = std::min(cliente.height(), area.height() - moldura.top() - moldura.bottom());
    const int externaL = largura + moldura.left() + moldura.right();
    const int externaA = altura + moldura.top() + moldura.bottom();
    const QPoint canto(area.left() + (area.width() - externaL) / 2, area.top() + (area.height() - externaA) / 2);
    return {canto + QPoint(moldura.left(), moldura.top()), QSize(largura, altura)};
}

bool TfrmMain::eventFilter(QObject* objeto, QEvent* evento)
{
    // A splitter shares a new height out by the sizes it was last given, not those on screen:
    // once it has laid its panes out, what they show becomes what it shares by, so that a
    // taller window grows the bottom panel too after it was held at its least height. A new
    // window size (not a handle dragged) may also give the summaries the rows they lack.
    if (objeto == divisor_ && evento->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this,
            [this] {
                divisor_->setSizes(divisor_->sizes());
                pnl2_->pedirAjuste(true);
            },
            Qt::QueuedConnection);
    return QWidget::eventFilter(objeto, evento);
}

QSplitter* TfrmMain::divisorResumos() const { return pnl2_->divisorResumos(); }

QLabel* TfrmMain::rotulo(const QString& nome) const { return findChild<QLabel*>(nome); }

void TfrmMain::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Run once the window is on screen, so a message about the file given on the command line
    // stands over the window instead of before it.
    if (!evento->spontaneous())
        QMetaObject::invokeMethod(this, [this] { protegido([this] { FormShow(); }); }, Qt::QueuedConnection);
}

void TfrmMain::montarRecentes()
{
    menuRecentes_->clear();
    const QStringList recentes = configuracoes::recentes();
    if (recentes.isEmpty()) {
        menuRecentes_->addAction(QStringLiteral("Nenhum arquivo aberto ainda"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recentes.size(); ++i) {
        const QString caminho = recentes[i];
        QString texto = QDir::toNativeSeparators(caminho);
        texto.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = menuRecentes_->addAction(QStringLiteral("&%1  %2").arg((i + 1) % 10).arg(texto), this,
                                              [this, caminho] { protegido([&] { abrirRecente(caminho); }); });
        a->setToolTip(QFileInfo(caminho).isDir() ? QStringLiteral("Pasta") : QStringLiteral("Arquivo"));
    }
}

void TfrmMain::abrirRecente(const QString& caminho)
{
    if (!QFileInfo::exists(caminho)) {
        configuracoes::esquecerRecente(caminho);
        interacao_->mensagem(this, QStringLiteral("Arquivo não encontrado!\r\nCaminho: ") + caminho);
        return;
    }
    abrirCaminhos({caminho});
}

void TfrmMain::closeEvent(QCloseEvent* evento)
{
    lembrarEstado();
    QWidget::closeEvent(evento);
}

namespace {

// The grids whose column widths and order are remembered; the summaries fit their room anew.
const char* const GradesLembradas[] = {"dbgProd", "dbgTodas", "gradeNotas", "gradeAchados", "gradeOcorrencias"};
} // namespace

void TfrmMain::lembrarEstado()
{
    configuracoes::lembrarGeometriaDaJanela(saveGeometry());
    QList<int> tamanhos = divisor_->sizes();
    // The batch's lists keep their height for the next batch even while hidden.
    if (!painelLote_->isVisible() && tamanhos.size() == 3) {
        const QList<int> antes = configuracoes::tamanhosDosPaineis();
        tamanhos[0] = antes.size() == 3 ? antes[0] : 0;
    }
    configuracoes::lembrarTamanhosDosPaineis(tamanhos);
    for (const char* nome : GradesLembradas)
        if (const auto* g = findChild<GradeDados*>(QString::fromLatin1(nome)))
            configuracoes::lembrarColunasDaGrade(QString::fromLatin1(nome), g->horizontalHeader()->saveState());
}

void TfrmMain::restaurarEstado()
{
    if (estadoRestaurado_)
        return;
    estadoRestaurado_ = true;
    const QByteArray geometria = configuracoes::geometriaDaJanela();
    // A window put where the user left it does not grow by itself for a batch.
    if (!geometria.isEmpty() && restoreGeometry(geometria))
        geometriaPosta_ = QRect();
    for (const char* nome : GradesLembradas)
        if (auto* g = findChild<GradeDados*>(QString::fromLatin1(nome))) {
            const QByteArray colunas = configuracoes::colunasDaGrade(QString::fromLatin1(nome));
            if (!colunas.isEmpty())
                g->horizontalHeader()->restoreState(colunas);
        }
    const QList<int> tamanhos = configuracoes::tamanhosDosPaineis();
    if (tamanhos.size() == 3 && tamanhos[1] > 0 && tamanhos[2] > 0) {
        divisor_->setSizes(tamanhos);
    } else {
        // As drawn: the bottom panel's height, the rest to the items.
        const int total = std::max(divisor_->height(), AlturaRodape + 100);
        divisor_->setSizes({0, total - AlturaRodape, AlturaRodape});
    }
}

void TfrmMain::FormShow()
{
    if (const QScreen* tela = screen()) {
        // The frame is known once the window is on screen: centre the whole window.
        const QMargins moldura(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                               frameGeometry().right() - geometry().right(),
                               frameGeometry().bottom() - geometry().bottom());
        setGeometry(geometriaInicial(tela->availableGeometry(), moldura));
        geometriaPosta_ = geometry();
    }
    restaurarEstado();
    Limpar();
    // A file manager passes several files as several arguments: they open together.
    if (argumentos_.size() > 2) {
        abrirCaminhos(argumentos_.mid(1));
        return;
    }
    vfPathArq = argumentos_.value(1);
    if (aparado(vfPathArq).isEmpty())
        return;
    if (QFileInfo(vfPathArq).isDir() || lote::pareceZip(vfPathArq)) {
        abrirCaminhos({vfPathArq});
        return;
    }
    if (arquivoExiste(vfPathArq))
        carregarEExibir(vfPathArq);
    else
        interacao_->mensagem(this, QStringLiteral("Arquivo não encontrado!\r\nCaminho: ") + vfPathArq);
}

void TfrmMain::Limpar()
{
    edtChave_->setText(QString());
    for (const char* nome : {"lbl_numero", "lbl_dt"})
        rotulo(QString::fromLatin1(nome))->clear();
    for (const char* nome : {"lbl_emitente", "lbl_destinatario"})
        static_cast<RotuloElidido*>(rotulo(QString::fromLatin1(nome)))->definirTexto(QString());
    for (const auto& total : TextosCabecalho().totais)
        rotulo(QString::fromLatin1(total.controle))->clear();
    exibirTotaisReforma(TextosCabecalho());
    definirLegendas(false);
    mmo_obs_->clear();
    for (const char* nome : {"lbl_situacao", "lbl_finalidade"}) {
        rotulo(QString::fromLatin1(nome))->clear();
        rotulo(QString::fromLatin1(nome))->hide();
    }
    cds_prod_->esvaziar();
    cds_resumo_->esvaziar();
    cds_cfop_->esvaziar();
    cds_ibscbs_->esvaziar();
    exibirResumoIBSCBS();
    NFeComponent1_->NotasFiscais.Clear();
    notaExibida_ = 0;
}

std::unique_ptr<TNFeComponent> TfrmMain::lerArquivo(const QString& caminho)
{
    // The reason a batch gives in "Não lidos": the file cannot be read, is too big, is no XML,
    // stops short, holds events or another document.
    // The file is read once: what decides whether it opens is what is loaded.
    QString motivo;
    QByteArray bytes;
    try {
        bytes = TNotasFiscais::LerBytes(caminho);
        motivo = lote::motivoParaNaoAbrir(bytes);
    } catch (const std::exception& e) {
        motivo = mensagemDeErro(e).texto;
    }
    if (motivo.isEmpty()) {
        auto componente = novoComponente();
        try {
            componente->NotasFiscais.CarregarBytesDoArquivo(caminho, std::exchange(bytes, QByteArray()), true);
        } catch (const std::exception& e) {
            // Broken inside an invoice: the error, its technical detail behind the box's button.
            const MensagemDeErro m = mensagemDeErro(e);
            interacao_->erro(this, QStringLiteral("%1 não foi aberto: %2").arg(QDir::toNativeSeparators(caminho), m.texto),
                             m.detalhes);
            return nullptr;
        }
        if (componente->NotasFiscais.Count() > 0)
            return componente;
        motivo = ENFeAusente::mensagem();
    }
    interacao_->mensagem(this, QStringLiteral("%1 não foi aberto: %2").arg(QDir::toNativeSeparators(caminho), motivo));
    return nullptr;
}

void TfrmMain::carregarEExibir(const QString& caminho)
{
    // Read apart first: a file with no invoice to show leaves the window, its title and what
    // printing prints as they were.
    std::unique_ptr<TNFeComponent> lido = lerArquivo(caminho);
    if (!lido)
        return;
    sairDoLote();
    Limpar();
    // The renderer lets go of the old component before it goes.
    NFeDANFeRL1_.reset();
    NFeComponent1_ = std::move(lido);
    NFeDANFeRL1_ = std::make_unique<DANFEJanela>(*NFeComponent1_);
    arquivoAberto_ = caminho;
    configuracoes::lembrarRecente(caminho);
    setWindowTitle(QFileInfo(caminho).fileName() + QStringLiteral(" - ") + TituloAplicacao);
    notaExibida_ = escolherNota();
    DadosDaNota dados;
    try {
        preencherDados(NFeComponent1_->NotasFiscais.GetItem(notaExibida_).NFe, dados);
    } catch (...) {
        // What was built before the error stays on screen.
        exibir(dados);
        throw;
    }
    exibir(dados);
    btn_print_->setVisible(true);
}

int TfrmMain::escolherNota()
{
    const int n = NFeComponent1_->NotasFiscais.Count();
    if (n < 2)
        return 0;
    QStringList notas;
    for (int i = 0; i < n; ++i) {
        const TNFe& nfe = NFeComponent1_->NotasFiscais.GetItem(i).NFe;
        notas << QStringLiteral("%1. NF-e %2, série %3 — %4").arg(i + 1).arg(nfe.Ide.nNF).arg(nfe.Ide.serie).arg(nfe.Emit.xNome);
    }
    // Cancelling keeps the first, as a file of one invoice would show.
    return std::clamp(interacao_->escolherNota(this, notas).value_or(0), 0, n - 1);
}

void TfrmMain::exibir(DadosDaNota& dados)
{
    cds_prod_->definir(std::move(dados.itens));
    cds_resumo_->definir(std::move(dados.porAliquota));
    cds_cfop_->definir(std::move(dados.porCfop));
    cds_ibscbs_->definir(std::move(dados.porIBSCBS));
    exibirResumoIBSCBS();
    if (dados.cabecalho) {
        exibirCabecalho(*dados.cabecalho);
        // The last item is current after an open, and the grid shows it.
        cds_prod_->irPara(cds_prod_->linhas() - 1);
        if (dbgProd_->currentIndex().isValid())
            dbgProd_->scrollTo(dbgProd_->currentIndex());
    }
}

void TfrmMain::exibirCabecalho(const TextosCabecalho& textos)
{
    edtChave_->setText(textos.chave);
    edtChave_->setCursorPosition(0);
    chaveRegistrada_ = edtChave_->text();
    static_cast<RotuloElidido*>(rotulo(QStringLiteral("lbl_emitente")))->definirTexto(textos.emitente);
    static_cast<RotuloElidido*>(rotulo(QStringLiteral("lbl_destinatario")))->definirTexto(textos.destinatario);
    rotulo(QStringLiteral("lbl_numero"))->setText(textos.numero);
    rotulo(QStringLiteral("lbl_dt"))->setText(textos.data);
    mmo_obs_->setPlainText(textos.observacao);
    QLabel* situacao = rotulo(QStringLiteral("lbl_situacao"));
    situacao->setText(textos.situacao);
    situacao->adjustSize();
    situacao->setVisible(!textos.situacao.isEmpty());
    QLabel* finalidade = rotulo(QStringLiteral("lbl_finalidade"));
    finalidade->setText(textos.finalidade);
    finalidade->adjustSize();
    finalidade->setVisible(!textos.finalidade.isEmpty());
    for (const auto& total : textos.totais)
        rotulo(QString::fromLatin1(total.controle))->setText(total.texto);
    exibirTotaisReforma(textos);
}

void TfrmMain::exibirTotaisReforma(const TextosCabecalho& textos)
{
    for (std::size_t i = 0; i < textos.totaisReforma.size(); ++i) {
        const QString& texto = textos.totaisReforma[i].texto;
        QLabel* valor = rotulo(QString::fromLatin1(textos.totaisReforma[i].controle));
        valor->setText(texto);
        valor->setVisible(!texto.isEmpty());
        legendasReforma_.value(static_cast<qsizetype>(i))->setVisible(!texto.isEmpty());
    }
    ajustarLarguraDosDados();
}

void TfrmMain::ajustarLarguraDosDados()
{
    if (!totais_ || !pnl2_)
        return;
    // What the box's frame and margins leave the totals of its drawn width.
    const QMargins caixa = grp1_->contentsMargins(), dentro = grp1_->layout()->contentsMargins();
    const int paraOsTotais = LarguraDosDados - caixa.left() - caixa.right() - dentro.left() - dentro.right();
    // The texts just set: what the layout kept of the old ones is not asked.
    totais_->invalidate();
    const int largura = LarguraDosDados + std::max(0, totais_->minimumSize().width() - paraOsTotais);
    if (largura == grp1_->width())
        return;
    grp1_->setFixedWidth(largura);
    pnl2_->pedirAjuste();
}

void TfrmMain::exibirResumoIBSCBS()
{
    pnl2_->mostrarResumo(dbgIBSCBS_, cds_ibscbs_->linhas() > 0);
    // Once the grids have taken their new rows and titles.
    pnl2_->pedirAjuste(true);
}

void TfrmMain::definirLegendas(bool lote)
{
    for (const Legenda& l : Legendas)
        rotulo(QString::fromLatin1(l.controle))->setText(QString::fromUtf8(lote ? l.doLote : l.daNota));
    grp1_->setTitle(lote ? TituloDadosLote : TituloDados);
    pnl2_->definirTituloDosDados(lote ? QStringLiteral("Todas as notas") : QStringLiteral("Dados da nota"));
    ajustarLarguraDosDados();
}

void TfrmMain::exibirCabecalhoDoLote()
{
    const lote::CabecalhoLote c = lote::cabecalhoDoLote(lote_->lote, lote_->tabelas);
    definirLegendas(true);
    static_cast<RotuloElidido*>(rotulo(QStringLiteral("lbl_emitente")))->definirTexto(c.notas);
    static_cast<RotuloElidido*>(rotulo(QStringLiteral("lbl_destinatario")))->definirTexto(c.fora);
    rotulo(QStringLiteral("lbl_numero"))->setText(c.itens);
    rotulo(QStringLiteral("lbl_dt"))->setText(c.periodo);
    mmo_obs_->setPlainText(c.observacao);
    for (const auto& total : c.totais.totais)
        rotulo(QString::fromLatin1(total.controle))->setText(total.texto);
    exibirTotaisReforma(c.totais);
}

void TfrmMain::btn2Click()
{
    if (carregando()) {
        barraStatus_->showMessage(QStringLiteral("Aguarde o fim da carga ou cancele-a."));
        return;
    }
    const std::optional<QStringList> escolha = interacao_->escolherArquivos(this, FiltroXml, configuracoes::ultimaPasta());
    // Cancelling the dialog leaves everything as it was.
    if (!escolha || escolha->isEmpty())
        return;
    configuracoes::lembrarPasta(escolha->constFirst());
    if (escolha->size() > 1 || lote::pareceZip(escolha->constFirst())) {
        iniciarLote(*escolha);
        return;
    }
    dlgOpen_xmlCanClose(escolha->constFirst());
    if (!arquivoExiste(caminhoEscolhido_)) {
        interacao_->mensagem(this, QStringLiteral("Arquivo não encontrado!"));
        return;
    }
    carregarEExibir(caminhoEscolhido_);
}

void TfrmMain::recarregar()
{
    if (lote_) {
        iniciarLote(lote_->caminhos);
        return;
    }
    if (arquivoAberto_.isEmpty())
        return;
    if (!arquivoExiste(arquivoAberto_)) {
        interacao_->mensagem(this, QStringLiteral("Arquivo não encontrado!\r\nCaminho: ") + arquivoAberto_);
        return;
    }
    carregarEExibir(arquivoAberto_);
}

void TfrmMain::dlgOpen_xmlCanClose(const QString& nomeArquivo) { caminhoEscolhido_ = nomeArquivo; }

void TfrmMain::edtChaveChange()
{
    if (!chaveRegistrada_.isEmpty() && edtChave_->text() != chaveRegistrada_)
        edtChave_->setText(chaveRegistrada_);
}

void TfrmMain::dbgProdTitleClick(int coluna)
{
    const std::optional<Currency> soma = somaDaColuna(*cds_prod_, coluna);
    if (!soma)
        return;
    interacao_->mensagem(this, QStringLiteral("Soma de %1: %2").arg(cds_prod_->coluna(coluna).titulo, textoDaSoma(*soma)));
}

void TfrmMain::btn_printClick()
{
    if (lote_) {
        if (notaLote_ >= 0) {
            impressao_->imprimirNotaDoLote(notaDoLoteExibida());
            return;
        }
        const std::optional<QString> pasta =
            interacao_->escolherPasta(this, QStringLiteral("Pasta onde gravar o DANFE de cada nota"), configuracoes::ultimaPasta());
        if (!pasta)
            return;
        configuracoes::lembrarPasta(*pasta + QStringLiteral("/"));
        imprimirTodas(*pasta);
        return;
    }
    impressao_->imprimirDocumento(NFeComponent1_->NotasFiscais.GetItem(notaExibida_), *NFeDANFeRL1_);
}

void TfrmMain::excluirRegistro(GradeDados* grade)
{
    if (interacao_->confirmar(this, QStringLiteral("Excluir o registro?")))
        grade->modelo()->tabela().excluirAtual();
}

// ---- Batches: several files, folders and ZIP archives ----

bool TfrmMain::carregando() const { return carga_->ocupada(); }

bool TfrmMain::conferindoAssinaturas() const { return assinaturas_->ocupada(); }

void TfrmMain::abrirCaminhos(const QStringList& caminhos)
{
    if (caminhos.isEmpty())
        return;
    if (carregando()) {
        barraStatus_->showMessage(QStringLiteral("Aguarde o fim da carga ou cancele-a."));
        return;
    }
    // One XML file opens exactly as the open dialog opens it.
    if (caminhos.size() == 1 && arquivoExiste(caminhos.constFirst()) && !lote::pareceZip(caminhos.constFirst())) {
        carregarEExibir(caminhos.constFirst());
        return;
    }
    iniciarLote(caminhos);
}

void TfrmMain::abrirPasta()
{
    if (carregando()) {
        barraStatus_->showMessage(QStringLiteral("Aguarde o fim da carga ou cancele-a."));
        return;
    }
    const std::optional<QString> pasta =
        interacao_->escolherPasta(this, QStringLiteral("Abrir as NF-e de uma pasta"), configuracoes::ultimaPasta());
    if (!pasta)
        return;
    configuracoes::lembrarPasta(*pasta + QStringLiteral("/"));
    iniciarLote({*pasta});
}

void TfrmMain::iniciarLote(const QStringList& caminhos)
{
    // The new batch gets the cores; the one on screen is checked again if the load is cancelled.
    assinaturas_->cancelar();
    if (!carga_->iniciar(caminhos)) {
        conferirAssinaturasDoLote();
        return;
    }
    // What is on screen stays until the whole batch is ready: never a half-filled table.
    progresso_->setRange(0, 0);
    progresso_->show();
    btnCancelar_->show();
    barraStatus_->showMessage(QStringLiteral("Procurando as NF-e…"));
}

void TfrmMain::cancelarCarga()
{
    if (carregando()) {
        carga_->cancelar();
        barraStatus_->showMessage(QStringLiteral("Cancelando…"));
    }
    impressao_->cancelar();
}

void TfrmMain::cargaTerminou(bool cancelada)
{
    progresso_->hide();
    progresso_->setRange(0, 0);
    btnCancelar_->hide();
    std::shared_ptr<ResultadoLote> r = carga_->tomarResultado();
    if (cancelada || !r) {
        barraStatus_->showMessage(QStringLiteral("Carga cancelada; nada foi mudado."));
        conferirAssinaturasDoLote();
        return;
    }
    if (r->lote.notas.empty()) {
        // Nothing to show instead: the window keeps what it had, and says once what was not read.
        QStringList linhas;
        for (const auto& l : r->ocorrencias->dados())
            linhas << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(l.arquivo), l.motivo);
        barraStatus_->showMessage(lote::mensagemLoteVazio());
        interacao_->mensagem(this, lote::mensagemLoteVazio() + QStringLiteral("\n\n") + linhas.join(QLatin1Char('\n')));
        conferirAssinaturasDoLote();
        return;
    }
    sairDoLote();
    Limpar();
    arquivoAberto_.clear();
    lote_ = r;
    for (const QString& c : r->caminhos)
        configuracoes::lembrarRecente(c);
    for (QAction* a : acoesDoLote_)
        a->setEnabled(true);
    setWindowTitle((r->caminhos.size() == 1 ? QFileInfo(r->caminhos.constFirst()).fileName()
                                            : QStringLiteral("%1 itens abertos").arg(r->caminhos.size()))
                   + QStringLiteral(" - ") + TituloAplicacao);
    ds_todas_->trocarTabela(*r->todosOsItens);
    // A batch wants room: a window still where it opened grows to most of the screen.
    if (const QScreen* tela = screen(); tela && !isMaximized() && geometry() == geometriaPosta_) {
        const QMargins moldura(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                               frameGeometry().right() - geometry().right(),
                               frameGeometry().bottom() - geometry().bottom());
        setGeometry(geometriaDoLote(tela->availableGeometry(), moldura));
        geometriaPosta_ = geometry();
    }
    // The lists take their room from the items, the bottom panel keeps its height.
    const bool listasNovas = !painelLote_->isVisible();
    painelLote_->show();
    if (listasNovas) {
        QList<int> tamanhos = divisor_->sizes();
        const QList<int> lembrados = configuracoes::tamanhosDosPaineis();
        const int resto = tamanhos[0] + tamanhos[1];
        const int listas = lembrados.size() == 3 && lembrados[0] > 0 ? std::min(lembrados[0], resto - 100) : 2 * resto / 5;
        divisor_->setSizes({listas, resto - listas, tamanhos[2]});
    }
    painelLote_->definir(*r);
    barraStatus_->showMessage(textoDaCarga(*r));
    conferirAssinaturasDoLote();
}

void TfrmMain::conferirAssinaturasDoLote()
{
    if (lote_ && lote_->lote.registrosSemAssinatura && !lote_->assinaturasConferidas)
        assinaturas_->iniciar(lote_);
}

void TfrmMain::assinaturasConferidas()
{
    const std::shared_ptr<ResultadoLote> r = assinaturas_->resultado();
    if (!r || r != lote_)
        return;
    if (!assinaturas_->falha().isEmpty()) {
        barraStatus_->showMessage(textoDasAssinaturasNaoConferidas());
        return;
    }
    aplicarAssinaturas(*r, assinaturas_->tomarAssinaturas());
    // The invoice on screen, made again from its file, says what the batch now says of it.
    if (modeloDoLote_ && notaLote_ >= 0)
        modeloDoLote_->assinaturaConferida = r->lote.notas[static_cast<std::size_t>(notaLote_)].assinaturaConferida;
    painelLote_->atualizarAchados(*r);
    if (!carregando())
        barraStatus_->showMessage(textoDaCarga(*r));
}

bool TfrmMain::esperarAssinaturas()
{
    if (conferindoAssinaturas()) {
        barraStatus_->showMessage(QStringLiteral("Conferindo as assinaturas antes de exportar…"));
        while (conferindoAssinaturas())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // A check stopped meanwhile (another batch asked for) or failed leaves the batch without them.
    return !lote_ || !lote_->lote.registrosSemAssinatura || lote_->assinaturasConferidas;
}

QString TfrmMain::textoDasAssinaturasNaoConferidas() const
{
    const QString falha = assinaturas_->falha();
    return falha.isEmpty() ? QStringLiteral("As assinaturas do lote não foram conferidas.")
                           : QStringLiteral("As assinaturas do lote não puderam ser conferidas: %1").arg(falha);
}

void TfrmMain::sairDoLote()
{
    if (!lote_)
        return;
    assinaturas_->cancelar();
    // The grids let go of the batch's tables before the batch goes.
    painelLote_->esvaziar();
    ds_todas_->trocarTabela(*todasVazia_);
    painelLote_->hide();
    for (QAction* a : acoesDoLote_)
        a->setEnabled(false);
    edtFiltro_->clear();
    pilhaItens_->setCurrentWidget(dbgProd_);
    lote_.reset();
    notaLote_ = -1;
    modeloDoLote_.reset();
    btn_print_->setToolTip(DicaImprimir);
}

const lote::NotaLote& TfrmMain::notaDoLoteExibida()
{
    // Made once for the invoice chosen; choosing another lets it go.
    if (!modeloDoLote_)
        modeloDoLote_ = std::make_unique<lote::NotaLote>(lote::notaComModelo(lote_->lote, static_cast<std::size_t>(notaLote_)));
    return *modeloDoLote_;
}

GradeDados* TfrmMain::gradeDeItens() const { return static_cast<GradeDados*>(pilhaItens_->currentWidget()); }

void TfrmMain::mostrarNota(int nota)
{
    if (!lote_ || nota >= static_cast<int>(lote_->lote.notas.size()))
        return;
    Limpar();
    notaLote_ = nota;
    modeloDoLote_.reset();
    btn_print_->setToolTip(nota < 0 ? DicaImprimirTodas : DicaImprimir);
    if (nota < 0) {
        pilhaItens_->setCurrentWidget(dbgTodas_);
        cds_resumo_->definir(lote_->tabelas.resumo->dados());
        cds_cfop_->definir(lote_->tabelas.cfop->dados());
        cds_ibscbs_->definir(lote_->tabelas.ibscbs->dados());
        exibirResumoIBSCBS();
        exibirCabecalhoDoLote();
        btn_print_->setVisible(!lote_->lote.notas.empty());
        return;
    }
    pilhaItens_->setCurrentWidget(dbgProd_);
    DadosDaNota dados;
    try {
        preencherDados(notaDoLoteExibida().nfe(), dados);
    } catch (...) {
        exibir(dados);
        throw;
    }
    exibir(dados);
    btn_print_->setVisible(true);
}

void TfrmMain::irParaAchado(int nota, int item)
{
    if (!lote_ || nota < 0 || nota >= static_cast<int>(lote_->lote.notas.size()))
        return;
    painelLote_->escolherNota(nota);
    if (notaLote_ != nota)
        mostrarNota(nota);
    if (item <= 0)
        return;
    const auto& det = notaDoLoteExibida().nfe().Det;
    for (int i = 0; i < det.Count() && i < cds_prod_->linhas(); ++i)
        if (det[i].Prod.nItem == item) {
            if (dbgProd_->linhaDaVisao(i) < 0)
                edtFiltro_->clear();
            cds_prod_->irPara(i);
            const int ean = colunaChamada(*cds_prod_, QStringLiteral("EAN"));
            const QModelIndex celula = dbgProd_->model()->index(dbgProd_->linhaDaVisao(i), std::max(0, ean));
            dbgProd_->setCurrentIndex(celula);
            dbgProd_->scrollTo(celula);
            dbgProd_->setFocus();
            return;
        }
}

void TfrmMain::filtrarItens(const QString& texto)
{
    for (GradeDados* g : {dbgProd_, dbgTodas_}) {
        QList<int> colunas;
        for (const QString& titulo : ColunasFiltradas)
            colunas << colunaChamada(g->modelo()->tabela(), titulo);
        g->filtrar(texto.trimmed(), colunas);
    }
}

void TfrmMain::marcarGtins(ModeloTabela* modelo)
{
    // A GTIN that fails its check is marked where it shows, as the "Conferência" lists it.
    modelo->definirProblemaDaCelula([modelo](int linha, int coluna) -> QString {
        const TabelaGrade& t = modelo->tabela();
        if (t.coluna(coluna).titulo != QLatin1String("EAN"))
            return {};
        return lote::problemaDoGtin(t.texto(linha, coluna));
    });
}

void TfrmMain::exportarCsv() { exportacao_->exportarCsv(*gradeDeItens()); }

void TfrmMain::exportarPlanilha(bool tudo)
{
    if (!esperarAssinaturas()) {
        interacao_->erro(this, textoDasAssinaturasNaoConferidas() + QStringLiteral(" A planilha não foi gravada."));
        return;
    }
    if (lote_)
        exportacao_->exportarPlanilha(lote_->lote, lote_->tabelas, tudo ? -1 : notaLote_);
}

QStringList TfrmMain::imprimirTodas(const QString& pasta)
{
    if (!lote_)
        return {};
    // The batch stays while printing even if the window is asked to open another.
    const std::shared_ptr<ResultadoLote> r = lote_;
    return impressao_->imprimirTodas(r->lote, pasta);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* evento)
{
    if (evento->mimeData()->hasUrls())
        for (const QUrl& url : evento->mimeData()->urls())
            if (url.isLocalFile()) {
                evento->acceptProposedAction();
                return;
            }
}

void TfrmMain::dropEvent(QDropEvent* evento)
{
    QStringList caminhos;
    for (const QUrl& url : evento->mimeData()->urls())
        if (url.isLocalFile())
            caminhos << url.toLocalFile();
    if (caminhos.isEmpty())
        return;
    evento->acceptProposedAction();
    protegido([&] {
        configuracoes::lembrarPasta(caminhos.constFirst());
        // Whatever is dropped, what the window shows stays unless an invoice comes to replace it.
        abrirCaminhos(caminhos);
    });
}
