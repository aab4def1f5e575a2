#include "app/FrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CargaEmSegundoPlano.h"
#include "app/ConfiguracoesJanela.h"
#include "app/DANFEJanela.h"
#include "app/EscolhaDaCadeia.h"
#include "app/ExportacaoJanela.h"
#include "app/FiguraBotao.h"
#include "app/GradeDados.h"
#include "app/ImpressaoJanela.h"
#include "app/InteracaoUsuario.h"
#include "app/ModeloTabela.h"
#include "app/PainelLote.h"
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

const QColor Petroleo(25, 105, 125);
constexpr int AlturaTopo = 47;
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

QFont fonte(const QString& familia, int pixels, bool negrito)
{
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

void pintar(QWidget* w, const QColor& fundo)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fundo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

template <class Rotulo = QLabel>
Rotulo* novoRotulo(QWidget* pai, const QString& nome, const QString& texto, const QColor& cor, bool negrito)
{
    auto* l = new Rotulo(texto, pai);
    l->setObjectName(nome);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    QFont f = pai->font();
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

QToolButton* botao(QWidget* pai, const QString& nome, const QString& texto, const QIcon& figura, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setIcon(figura);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setFont(fonte(QStringLiteral("Tahoma"), 11, true));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setToolTip(dica);
    // The focused button shows a frame, so a keyboard user sees where Enter or Space will act.
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; border: 1px solid transparent; }"
                                    "QToolButton:hover { background: rgba(255,255,255,40); }"
                                    "QToolButton:focus { border: 1px dashed white; }"
                                    "QToolButton:pressed { background: rgba(0,0,0,40); }"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(102, 38);
    return b;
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

// The 2026 reform's totals under the others, in the order of TextosCabecalho::totaisReforma;
// shown only for an invoice that carries them.
struct TotalReforma {
    const char* legenda;
    const char* nomeLegenda;
    const char* valor;
    int linha, coluna;
};
constexpr TotalReforma TotaisReforma[] = {
    {"Valor do IBS......:", "lbl36", "lbl_valor_ibs", 6, 0},
    {"Valor do CBS......:", "lbl37", "lbl_valor_cbs", 7, 0},
    {"Valor do IS.........:", "lbl38", "lbl_valor_is", 6, 2},
    {"Total c/ IBS/CBS/IS:", "lbl39", "lbl_total_nftot", 7, 2},
};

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

template <class F>
void TfrmMain::protegido(F&& tratador)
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
    impressao_ = std::make_unique<ImpressaoJanela>(*interacao_, this, barraStatus_, progresso_, btnCancelar_);
    exportacao_ = std::make_unique<ExportacaoJanela>(*interacao_, this, barraStatus_);
}

void TfrmMain::definirPastasDoPDF(const QStringList& pastas) { impressao_->definirPastas(pastas); }

TfrmMain::~TfrmMain()
{
    // A load under way ends before the window does.
    delete carga_;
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

void TfrmMain::montarTela()
{
    // The layout was drawn for Tahoma and Trebuchet MS; where they are missing, a face of
    // similar width keeps the captions from running into the values beside them.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(TituloAplicacao);
    setFont(fonte(QStringLiteral("Tahoma"), 11, false));

    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(0);

    // Top: the title, and the two commands at the right.
    pnl1_ = new QWidget(this);
    pnl1_->setObjectName(QStringLiteral("pnl1"));
    pintar(pnl1_, Petroleo);
    pnl1_->setFixedHeight(AlturaTopo);
    auto* topo = new QHBoxLayout(pnl1_);
    topo->setContentsMargins(17, 4, 17, 5);
    auto* lbl2 = novoRotulo(pnl1_, QStringLiteral("lbl2"), QStringLiteral("Leitor de arquivos XML - Orvo Sistemas"),
                            Qt::white, true);
    lbl2->setFont(fonte(QStringLiteral("Trebuchet MS"), 24, true));
    // On a narrow screen the commands keep their room and the title gives up its end.
    lbl2->setMinimumWidth(120);
    // A cancelled invoice must never look valid: a mark beside the title, shown only then.
    auto* situacao = novoRotulo(pnl1_, QStringLiteral("lbl_situacao"), QString(), Qt::white, true);
    situacao->setStyleSheet(QStringLiteral("QLabel { background: rgb(190,30,30); padding: 2px 6px; }"));
    situacao->hide();
    // A credit or debit note is no sale: it says so beside the title.
    auto* finalidade = novoRotulo(pnl1_, QStringLiteral("lbl_finalidade"), QString(), Qt::black, true);
    finalidade->setStyleSheet(QStringLiteral("QLabel { background: rgb(240,190,60); padding: 2px 6px; }"));
    finalidade->hide();
    topo->addWidget(lbl2);
    topo->addSpacing(12);
    topo->addWidget(situacao);
    topo->addWidget(finalidade);
    topo->addStretch(1);
    btn_print_ = botao(pnl1_, QStringLiteral("btn_print"), QStringLiteral("Imprimir"), figuraImprimir(),
                       DicaImprimir);
    btn_print_->hide();
    btnPasta_ = botao(pnl1_, QStringLiteral("btnPasta"), QStringLiteral("Pasta"), figuraAbrir(),
                      QStringLiteral("Abrir todas as NF-e de uma pasta e das suas subpastas (Ctrl+Shift+O)\n"
                                     "Arquivos e pastas também abrem quando arrastados para a janela"));
    btn2_ = botao(pnl1_, QStringLiteral("btn2"), QStringLiteral("Abrir"), figuraAbrir(),
                  QStringLiteral("Abrir um arquivo XML de NF-e (Ctrl+O)\nF5: abrir de novo o mesmo arquivo\nCtrl+Q: sair"));
    btnRecentes_ = botao(pnl1_, QStringLiteral("btnRecentes"), QStringLiteral("Recentes"), figuraAbrir(),
                         QStringLiteral("Abrir de novo um dos últimos arquivos ou pastas"));
    menuRecentes_ = new QMenu(btnRecentes_);
    menuRecentes_->setObjectName(QStringLiteral("menuRecentes"));
    btnRecentes_->setMenu(menuRecentes_);
    btnRecentes_->setPopupMode(QToolButton::InstantPopup);
    // The whole button opens the list: no arrow hanging under the caption.
    btnRecentes_->setStyleSheet(btnRecentes_->styleSheet() + QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    connect(menuRecentes_, &QMenu::aboutToShow, this, [this] { montarRecentes(); });
    topo->addWidget(btn_print_);
    topo->addSpacing(11);
    topo->addWidget(btnRecentes_);
    topo->addSpacing(11);
    topo->addWidget(btnPasta_);
    topo->addSpacing(11);
    topo->addWidget(btn2_);

    auto grade = [this](QWidget* pai, const char* nome, TabelaGrade& tabela, ModeloTabela*& modelo) {
        auto* g = new GradeDados(pai);
        g->setObjectName(QString::fromLatin1(nome));
        modelo = new ModeloTabela(tabela, g);
        g->definirModelo(modelo);
        connect(g, &GradeDados::exclusaoPedida, this, [this, g] { protegido([&] { excluirRegistro(g); }); });
        return g;
    };
    dbgProd_ = grade(this, "dbgProd", *cds_prod_, ds_prod_);
    todasVazia_ = std::make_unique<lote::TabelaItensLote>(lote::colunasItensLote());
    dbgTodas_ = grade(this, "dbgTodas", *todasVazia_, ds_todas_);
    marcarGtins(ds_prod_);
    marcarGtins(ds_todas_);

    // A batch: its lists above; then a filter and export bar (for one invoice too), then the items
    // of the invoice chosen (or of them all).
    painelLote_ = new PainelLote(this);
    painelLote_->hide();
    barraLote_ = new QWidget(this);
    barraLote_->setObjectName(QStringLiteral("barraLote"));
    auto* barra = new QHBoxLayout(barraLote_);
    barra->setContentsMargins(4, 2, 4, 2);
    auto* rotuloFiltro = new QLabel(QStringLiteral("&Filtrar itens:"), barraLote_);
    edtFiltro_ = new QLineEdit(barraLote_);
    edtFiltro_->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro_->setPlaceholderText(QStringLiteral("código, EAN, descrição, NCM ou CFOP"));
    edtFiltro_->setClearButtonEnabled(true);
    rotuloFiltro->setBuddy(edtFiltro_);
    btnExportar_ = new QToolButton(barraLote_);
    btnExportar_->setObjectName(QStringLiteral("btnExportar"));
    btnExportar_->setText(QStringLiteral("Exportar"));
    btnExportar_->setPopupMode(QToolButton::InstantPopup);
    auto* menuExportar = new QMenu(btnExportar_);
    menuExportar->addAction(QStringLiteral("Itens desta visão em CSV…"), this, [this] { protegido([this] { exportarCsv(); }); });
    // The workbooks are a batch's; one file open exports its items as CSV.
    acoesDoLote_ << menuExportar->addAction(QStringLiteral("Planilha desta visão…"), this,
                                            [this] { protegido([this] { exportarPlanilha(false); }); });
    acoesDoLote_ << menuExportar->addAction(QStringLiteral("Planilha de todas as notas…"), this,
                                            [this] { protegido([this] { exportarPlanilha(true); }); });
    for (QAction* a : acoesDoLote_)
        a->setEnabled(false);
    // The chain of trust for the signatures is a setting of the batches, kept with the window's.
    menuExportar->addSeparator();
    menuExportar->addAction(QStringLiteral("Cadeia de certificação das assinaturas…"), this,
                            [this] { protegido([this] { escolherCadeia(this, *interacao_); }); });
    btnExportar_->setMenu(menuExportar);
    barra->addWidget(rotuloFiltro);
    barra->addWidget(edtFiltro_, 1);
    barra->addSpacing(12);
    barra->addWidget(btnExportar_);
    pilhaItens_ = new QStackedWidget(this);
    pilhaItens_->addWidget(dbgProd_);
    pilhaItens_->addWidget(dbgTodas_);
    auto* centro = new QWidget(this);
    auto* colunaItens = new QVBoxLayout(centro);
    colunaItens->setContentsMargins(0, 0, 0, 0);
    colunaItens->setSpacing(0);
    colunaItens->addWidget(barraLote_);
    colunaItens->addWidget(pilhaItens_, 1);

    // Bottom: the invoice's data at the left, the summaries at the right. It sits under the item
    // grid in one splitter, so either can be given the room, and a bigger window grows both.
    pnl2_ = new QWidget(this);
    pnl2_->setObjectName(QStringLiteral("pnl2"));
    pintar(pnl2_, Petroleo);
    divisor_ = new QSplitter(Qt::Vertical, this);
    divisor_->setObjectName(QStringLiteral("divisor"));
    divisor_->setChildrenCollapsible(false);
    divisor_->addWidget(painelLote_);
    divisor_->addWidget(centro);
    divisor_->addWidget(pnl2_);
    divisor_->setStretchFactor(0, 2);
    divisor_->setStretchFactor(1, 3);
    divisor_->setStretchFactor(2, 1);
    auto* rodape = new QHBoxLayout(pnl2_);
    rodape->setContentsMargins(5, 6, 5, 6);
    rodape->setSpacing(4);

    grp1_ = new QGroupBox(QStringLiteral("  :: Dados da nota ::  "), pnl2_);
    grp1_->setObjectName(QStringLiteral("grp1"));
    grp1_->setFixedWidth(406);
    QPalette pg = grp1_->palette();
    pg.setColor(QPalette::WindowText, Qt::white);
    grp1_->setPalette(pg);
    auto* dados = new QGridLayout(grp1_);
    dados->setContentsMargins(6, 4, 6, 4);
    dados->setHorizontalSpacing(4);
    dados->setVerticalSpacing(1);
    dados->setColumnMinimumWidth(0, 82);

    const QColor preto(Qt::black), branco(Qt::white);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl3"), QStringLiteral("Chave acesso:"), preto, true), 0, 0);
    edtChave_ = new QLineEdit(grp1_);
    edtChave_->setObjectName(QStringLiteral("edtChave"));
    edtChave_->setFrame(false);
    edtChave_->setTextMargins(0, 0, 0, 0);
    edtChave_->setStyleSheet(QStringLiteral("QLineEdit { border: none; padding: 0px; margin: 0px; "
                                            "background: rgb(25,105,125); color: white; font-weight: bold; }"));
    edtChave_->setToolTip(QStringLiteral("Chave de acesso da NF-e (pode ser selecionada e copiada)"));
    dados->addWidget(edtChave_, 0, 1, 1, 3);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl20"), QStringLiteral("Emitente .......:"), preto, true), 1, 0);
    dados->addWidget(novoRotulo<RotuloElidido>(grp1_, QStringLiteral("lbl_emitente"), QString(), branco, true), 1, 1, 1, 3);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl21"), QStringLiteral("Destinatário .:"), preto, true), 2, 0);
    dados->addWidget(novoRotulo<RotuloElidido>(grp1_, QStringLiteral("lbl_destinatario"), QString(), branco, true), 2, 1, 1, 3);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl22"), QStringLiteral("Numero NFe ..:"), preto, true), 3, 0);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl_numero"), QString(), branco, true), 3, 1);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl23"), QStringLiteral("Data:"), preto, true), 3, 2);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl_dt"), QString(), branco, true), 3, 3);
    dados->setColumnStretch(1, 1);
    dados->setColumnStretch(3, 2);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl13"), QStringLiteral("Observação:"), preto, true), 4, 0, 1, 4);
    mmo_obs_ = new QPlainTextEdit(grp1_);
    mmo_obs_->setObjectName(QStringLiteral("mmo_obs"));
    mmo_obs_->setFrameShape(QFrame::NoFrame);
    mmo_obs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The observation is the file's: it can be read, selected and copied, never changed, and
    // Tab leaves it instead of typing into it.
    mmo_obs_->setReadOnly(true);
    mmo_obs_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    mmo_obs_->setTabChangesFocus(true);
    QPalette pm = mmo_obs_->palette();
    pm.setColor(QPalette::Base, Petroleo);
    pm.setColor(QPalette::Text, Qt::white);
    mmo_obs_->setPalette(pm);
    mmo_obs_->verticalScrollBar()->setPalette(QApplication::palette());
    QFont fm = font();
    fm.setBold(true);
    mmo_obs_->setFont(fm);
    mmo_obs_->setFixedHeight(63);
    dados->addWidget(mmo_obs_, 5, 0, 1, 4);

    auto* lbl1 = novoRotulo(grp1_, QStringLiteral("lbl1"),
        QStringLiteral("----------------------------------------     Totais     ----------------------------------------"),
        branco, false);
    lbl1->setAlignment(Qt::AlignHCenter);
    dados->addWidget(lbl1, 6, 0, 1, 4);
    auto* totais = new QGridLayout;
    totais->setHorizontalSpacing(4);
    totais->setVerticalSpacing(1);
    struct Total { const char* legenda; const char* nomeLegenda; const char* valor; int linha, coluna; };
    const Total listaTotais[] = {
        {"Base Calc. Icms:", "lbl5", "lbl_bc_icms", 0, 0},
        {"Valor do Icms...:", "lbl6", "lbl_valor_icms", 1, 0},
        {"Base Calc. ST...:", "lbl7", "lbl_bc_icms_st", 2, 0},
        {"Valor Icms ST...:", "lbl8", "lbl_valor_icms_st", 3, 0},
        {"Valor Desconto.:", "lbl25", "lbl_desc", 4, 0},
        {"Total de produtos:", "lbl9", "lbl_total_prod", 0, 2},
        {"Valor do Frete....:", "lbl10", "lbl_valor_frete", 1, 2},
        {"Valor do Seguro..:", "lbl11", "lbl_valor_seguro", 2, 2},
        {"Valor de Outros..:", "lbl24", "lbl_valor_outros", 3, 2},
        {"Valor do Ipi.......:", "lbl27", "lbl_valor_ipi", 4, 2},
        {"Total da Nota.....:", "lbl35", "lbl_total_nota", 5, 2},
    };
    for (const auto& t : listaTotais) {
        totais->addWidget(novoRotulo(grp1_, QString::fromLatin1(t.nomeLegenda), QString::fromUtf8(t.legenda), branco, false),
                          t.linha, t.coluna);
        totais->addWidget(novoRotulo(grp1_, QString::fromLatin1(t.valor), QString(), branco, false), t.linha, t.coluna + 1);
    }
    for (const auto& t : TotaisReforma) {
        auto* legenda = novoRotulo(grp1_, QString::fromLatin1(t.nomeLegenda), QString::fromUtf8(t.legenda), branco, false);
        auto* valor = novoRotulo(grp1_, QString::fromLatin1(t.valor), QString(), branco, false);
        legenda->hide();
        valor->hide();
        totais->addWidget(legenda, t.linha, t.coluna);
        totais->addWidget(valor, t.linha, t.coluna + 1);
    }
    totais->setColumnStretch(1, 1);
    totais->setColumnStretch(3, 1);
    dados->addLayout(totais, 7, 0, 1, 4);
    dados->setRowStretch(8, 1);
    rodape->addWidget(grp1_);

    // The summaries one above the other, each with its title, in a splitter of their own.
    divisorResumos_ = new QSplitter(Qt::Vertical, pnl2_);
    divisorResumos_->setObjectName(QStringLiteral("divisorResumos"));
    divisorResumos_->setChildrenCollapsible(false);
    divisorResumos_->setHandleWidth(4);
    auto pagina = [&](const char* nomeRotulo, const char* titulo, const char* nomeGrade, TabelaGrade& tabela,
                      ModeloTabela*& modelo) {
        auto* p = new QWidget(divisorResumos_);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        auto* rotulo = novoRotulo(p, QString::fromLatin1(nomeRotulo), QString::fromUtf8(titulo), branco, true);
        l->addWidget(rotulo);
        GradeDados* g = grade(p, nomeGrade, tabela, modelo);
        g->definirAjusteAoEspaco(true);
        // A summary of one row may be that small: the room goes to the summaries with more.
        g->setMinimumHeight(3 * g->verticalHeader()->defaultSectionSize());
        rotulo->setBuddy(g);
        l->addWidget(g, 1);
        // Titles on two lines take a line of the rows' room: the summaries share it out again.
        connect(g, &GradeDados::alturaDosTitulosMudou, this, [this] { ajustarResumos(); }, Qt::QueuedConnection);
        divisorResumos_->addWidget(p);
        return g;
    };
    dbgResumo_ = pagina("lbl4", "Resumo de aliquotas ", "dbgResumo", *cds_resumo_, ds_resumo_);
    dbgCfop_ = pagina("lbl12", "Resumo de cfop", "dbgCfop", *cds_cfop_, ds_cfop_);
    // The sums by IBS/CBS classification take room only for an invoice that has them.
    dbgIBSCBS_ = pagina("lbl14", "Resumo de IBS/CBS", "dbgIBSCBS", *cds_ibscbs_, ds_ibscbs_);
    dbgIBSCBS_->parentWidget()->hide();
    rodape->addWidget(divisorResumos_, 1);

    barraStatus_ = new QStatusBar(this);
    barraStatus_->setObjectName(QStringLiteral("barraStatus"));
    barraStatus_->setSizeGripEnabled(false);
    progresso_ = new QProgressBar(barraStatus_);
    progresso_->setRange(0, 0);
    progresso_->setMaximumWidth(160);
    progresso_->hide();
    barraStatus_->addPermanentWidget(progresso_);
    btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), barraStatus_);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar_->setToolTip(QStringLiteral("Parar a carga ou a impressão (Esc)"));
    btnCancelar_->hide();
    barraStatus_->addPermanentWidget(btnCancelar_);

    janela->addWidget(pnl1_);
    janela->addWidget(divisor_, 1);
    janela->addWidget(barraStatus_);

    // Tab goes through the controls in reading order, then around again.
    setTabOrder(painelLote_->abas(), painelLote_->gradeNotas());
    setTabOrder(painelLote_->gradeNotas(), edtFiltro_);
    setTabOrder(edtFiltro_, btnExportar_);
    setTabOrder(btnExportar_, dbgProd_);
    setTabOrder(dbgProd_, dbgTodas_);
    setTabOrder(dbgTodas_, edtChave_);
    setTabOrder(edtChave_, mmo_obs_);
    setTabOrder(mmo_obs_, dbgResumo_);
    setTabOrder(dbgResumo_, dbgCfop_);
    setTabOrder(dbgCfop_, dbgIBSCBS_);
    setTabOrder(dbgIBSCBS_, btn_print_);
    setTabOrder(btn_print_, btnRecentes_);
    setTabOrder(btnRecentes_, btnPasta_);
    setTabOrder(btnPasta_, btn2_);

    // What a screen reader says of each control: its name, and what it holds or does.
    struct Acessivel {
        QWidget* controle;
        const char* nome;
        const char* descricao;
    };
    const Acessivel acessiveis[] = {
        {dbgProd_, "Itens da nota", "Os produtos da nota aberta; clique no título de uma coluna de valores para somá-la"},
        {dbgTodas_, "Itens de todas as notas", "Os produtos de todas as notas do lote, cada um com a sua nota"},
        {dbgResumo_, "Resumo de alíquotas", "As somas por alíquota de ICMS"},
        {dbgCfop_, "Resumo de CFOP", "As somas por CFOP"},
        {dbgIBSCBS_, "Resumo de IBS/CBS", "As somas por classificação tributária do IBS e da CBS"},
        {painelLote_->gradeNotas(), "Notas do lote", "Todas as notas primeiro, depois cada nota com o seu modelo e a sua situação"},
        {painelLote_->gradeAchados(), "Achados da conferência", "Clique duas vezes num achado para ver a nota e o item"},
        {painelLote_->gradeOcorrencias(), "Arquivos não lidos", "Cada arquivo que não foi lido, com o motivo"},
        {painelLote_->regras(), "Regra", "Mostra só os achados de uma regra"},
        {painelLote_->abas(), "Listas do lote", "Notas, conferência e arquivos não lidos"},
        {grp1_, "Dados da nota", "Chave, emitente, destinatário, número, data, observação e totais"},
        {edtChave_, "Chave de acesso", "A chave de acesso da nota mostrada; pode ser copiada"},
        {mmo_obs_, "Observação", "As informações complementares da nota"},
        {edtFiltro_, "Filtrar itens", "Mostra só os itens com este texto no código, EAN, descrição, NCM ou CFOP, sem diferença de acentos ou maiúsculas"},
        {btnExportar_, "Exportar", "Grava os itens desta visão em CSV, ou o lote numa planilha"},
        {btn_print_, "Imprimir", "Grava o DANFE em PDF"},
        {btnRecentes_, "Recentes", "Abre de novo um dos últimos arquivos ou pastas"},
        {btnPasta_, "Pasta", "Abre todas as NF-e de uma pasta"},
        {btn2_, "Abrir", "Abre um arquivo XML de NF-e"},
        {btnCancelar_, "Cancelar", "Para a carga ou a impressão"},
        {progresso_, "Andamento", "Quanto da carga ou da impressão já foi feito"},
        {barraStatus_, "Barra de status", "O que a janela fez por último"},
    };
    for (const Acessivel& a : acessiveis) {
        a.controle->setAccessibleName(QString::fromUtf8(a.nome));
        a.controle->setAccessibleDescription(QString::fromUtf8(a.descricao));
    }

    if (const QScreen* tela = screen())
        setGeometry(geometriaInicial(tela->availableGeometry(), {}));

    connect(btn2_, &QToolButton::clicked, this, [this] { protegido([this] { btn2Click(); }); });
    // New room for the summaries (a panel dragged, the window resized): they spread over it again.
    divisorResumos_->installEventFilter(this);
    connect(btnPasta_, &QToolButton::clicked, this, [this] { protegido([this] { abrirPasta(); }); });
    connect(btnCancelar_, &QPushButton::clicked, this, [this] { cancelarCarga(); });
    connect(dbgTodas_, &GradeDados::tituloClicado, this, [this](int c) {
        protegido([&] {
            if (const std::optional<Currency> soma = somaDaColuna(ds_todas_->tabela(), c))
                interacao_->mensagem(this, QStringLiteral("Soma de %1: %2").arg(ds_todas_->tabela().coluna(c).titulo,
                                                                                textoDaSoma(*soma)));
        });
    });
    connect(edtFiltro_, &QLineEdit::textChanged, this, [this](const QString& t) { filtrarItens(t); });
    connect(painelLote_, &PainelLote::notaMudou, this, [this](int n) { protegido([&] { mostrarNota(n); }); });
    connect(painelLote_, &PainelLote::achadoEscolhido, this,
            [this](int n, int item) { protegido([&] { irParaAchado(n, item); }); });
    carga_ = new CargaEmSegundoPlano(this);
    connect(carga_, &CargaEmSegundoPlano::progresso, this, [this](int feitos, int total, int falhas) {
        progresso_->setRange(0, total);
        progresso_->setValue(feitos);
        barraStatus_->showMessage(falhas > 0 ? QStringLiteral("Lendo %1 de %2 arquivos (%3 com erro)…").arg(feitos).arg(total).arg(falhas)
                                             : QStringLiteral("Lendo %1 de %2 arquivos…").arg(feitos).arg(total));
    });
    connect(carga_, &CargaEmSegundoPlano::terminou, this, [this](bool cancelada) { protegido([&] { cargaTerminou(cancelada); }); });
    setAcceptDrops(true);
    connect(btn_print_, &QToolButton::clicked, this, [this] { protegido([this] { btn_printClick(); }); });
    connect(dbgProd_, &GradeDados::tituloClicado, this, [this](int c) { protegido([&] { dbgProdTitleClick(c); }); });
    connect(edtChave_, &QLineEdit::textEdited, this, [this] { protegido([this] { edtChaveChange(); }); });
}

void TfrmMain::montarAtalhos()
{
    auto atalho = [this](QKeySequence tecla, auto acao) {
        auto* s = new QShortcut(tecla, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, acao] { protegido(acao); });
    };
    atalho(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { btn2Click(); });
    atalho(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { abrirPasta(); });
    atalho(QKeySequence(Qt::Key_Escape), [this] { cancelarCarga(); });
    // Printing is offered once a document was shown, as the button is.
    atalho(QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        if (btn_print_->isVisible())
            btn_printClick();
    });
    atalho(QKeySequence(Qt::Key_F5), [this] { recarregar(); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
}

QLabel* TfrmMain::rotulo(const QString& nome) const { return findChild<QLabel*>(nome); }

void TfrmMain::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Run once the window is on screen, so a message about the file given on the command line
    // stands over the window instead of before it.
    if (!evento->spontaneous())
        QMetaObject::invokeMethod(this, [this] { protegido([this] { FormShow(); }); }, Qt::QueuedConnection);
}

bool TfrmMain::eventFilter(QObject* objeto, QEvent* evento)
{
    // After the splitter has laid its panes out for the new size, not before.
    if (objeto == divisorResumos_ && evento->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, [this] { ajustarResumos(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(objeto, evento);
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

QByteArray tamanhosEmTexto(const QList<int>& tamanhos)
{
    QStringList t;
    for (const int v : tamanhos)
        t << QString::number(v);
    return t.join(QLatin1Char(',')).toLatin1();
}

QList<int> tamanhosDoTexto(const QByteArray& texto)
{
    QList<int> r;
    for (const QByteArray& v : texto.split(','))
        if (bool ok = false; v.toInt(&ok) >= 0 && ok)
            r << v.toInt();
    return r;
}

} // namespace

void TfrmMain::lembrarEstado()
{
    configuracoes::guardarEstado(QStringLiteral("geometria"), saveGeometry());
    QList<int> tamanhos = divisor_->sizes();
    // The batch's lists keep their height for the next batch even while hidden.
    if (!painelLote_->isVisible() && tamanhos.size() == 3) {
        const QList<int> antes = tamanhosDoTexto(configuracoes::estado(QStringLiteral("divisor")));
        tamanhos[0] = antes.size() == 3 ? antes[0] : 0;
    }
    configuracoes::guardarEstado(QStringLiteral("divisor"), tamanhosEmTexto(tamanhos));
    for (const char* nome : GradesLembradas)
        if (const auto* g = findChild<GradeDados*>(QString::fromLatin1(nome)))
            configuracoes::guardarEstado(QStringLiteral("colunas/") + QString::fromLatin1(nome),
                                         g->horizontalHeader()->saveState());
}

void TfrmMain::restaurarEstado()
{
    if (estadoRestaurado_)
        return;
    estadoRestaurado_ = true;
    const QByteArray geometria = configuracoes::estado(QStringLiteral("geometria"));
    // A window put where the user left it does not grow by itself for a batch.
    if (!geometria.isEmpty() && restoreGeometry(geometria))
        geometriaPosta_ = QRect();
    for (const char* nome : GradesLembradas)
        if (auto* g = findChild<GradeDados*>(QString::fromLatin1(nome))) {
            const QByteArray colunas = configuracoes::estado(QStringLiteral("colunas/") + QString::fromLatin1(nome));
            if (!colunas.isEmpty())
                g->horizontalHeader()->restoreState(colunas);
        }
    const QList<int> tamanhos = tamanhosDoTexto(configuracoes::estado(QStringLiteral("divisor")));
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
    QString motivo;
    try {
        motivo = lote::motivoParaNaoAbrir(TNotasFiscais::LerBytes(caminho));
    } catch (const std::exception& e) {
        motivo = mensagemDeErro(e).texto;
    }
    if (motivo.isEmpty()) {
        auto componente = novoComponente();
        try {
            componente->NotasFiscais.LoadFromFile(caminho, true);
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
        rotulo(QString::fromLatin1(TotaisReforma[i].nomeLegenda))->setVisible(!texto.isEmpty());
    }
}

void TfrmMain::exibirResumoIBSCBS()
{
    dbgIBSCBS_->parentWidget()->setVisible(cds_ibscbs_->linhas() > 0);
    // Once the grids have taken their new rows and titles.
    QMetaObject::invokeMethod(this, [this] { ajustarResumos(true); }, Qt::QueuedConnection);
}

void TfrmMain::ajustarResumos(bool crescer)
{
    // What each summary needs to show every row with its titles, and the room there is.
    QList<int> preciso;
    int somaPreciso = 0;
    for (int i = 0; i < divisorResumos_->count(); ++i) {
        QWidget* pagina = divisorResumos_->widget(i);
        const auto* g = pagina->findChild<GradeDados*>();
        int p = 0;
        if (pagina->isVisibleTo(pnl2_) && g) {
            const QHeaderView* titulos = g->horizontalHeader();
            const int linhas = std::max(1, g->model()->rowCount());
            // Everything around the rows (title, column titles, frame, a scroll bar) as laid out
            // now, and the rows themselves; columns wider than the grid bring a scroll bar.
            const int emVolta = pagina->height() - g->viewport()->height();
            const bool rolagem = titulos->length() > g->viewport()->width() && !g->horizontalScrollBar()->isVisible();
            p = emVolta + linhas * g->verticalHeader()->defaultSectionSize() + 1
                + (rolagem ? g->horizontalScrollBar()->sizeHint().height() : 0);
        }
        preciso << p;
        somaPreciso += p;
    }
    const int visiveis = static_cast<int>(std::count_if(preciso.begin(), preciso.end(), [](int p) { return p > 0; }));
    const int espaco = divisorResumos_->height() - std::max(0, visiveis - 1) * divisorResumos_->handleWidth();
    if (somaPreciso <= 0 || espaco <= 0)
        return;
    constexpr int AlturaMinimaDosItens = 150;
    if (crescer && somaPreciso > espaco) {
        QList<int> paineis = divisor_->sizes();
        const int falta = std::min(somaPreciso - espaco, std::max(0, paineis[1] - AlturaMinimaDosItens));
        if (falta > 0) {
            paineis[1] -= falta;
            paineis[2] += falta;
            // The summaries are shared out again once the panel has its new height.
            divisor_->setSizes(paineis);
            return;
        }
    }
    QList<int> tamanhos;
    if (somaPreciso <= espaco) {
        // Room enough: each its need, what is left to the last shown.
        tamanhos = preciso;
        for (int i = static_cast<int>(tamanhos.size()) - 1; i >= 0; --i)
            if (tamanhos[i] > 0) {
                tamanhos[i] += espaco - somaPreciso;
                break;
            }
    } else {
        // Too little room: the summaries that need less get it whole, the others share the rest
        // evenly (each scrolls).
        tamanhos = QList<int>(preciso.size(), 0);
        QList<int> ordem;
        for (int i = 0; i < preciso.size(); ++i)
            if (preciso[i] > 0)
                ordem << i;
        std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return preciso[a] < preciso[b]; });
        int resta = espaco;
        for (int k = 0; k < ordem.size(); ++k) {
            const int parte = std::min(preciso[ordem[k]], resta / static_cast<int>(ordem.size() - k));
            tamanhos[ordem[k]] = parte;
            resta -= parte;
        }
    }
    divisorResumos_->setSizes(tamanhos);
}

void TfrmMain::definirLegendas(bool lote)
{
    for (const Legenda& l : Legendas)
        rotulo(QString::fromLatin1(l.controle))->setText(QString::fromUtf8(lote ? l.doLote : l.daNota));
    grp1_->setTitle(lote ? TituloDadosLote : TituloDados);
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
            impressao_->imprimirNotaDoLote(lote_->lote.notas[static_cast<std::size_t>(notaLote_)]);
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
    if (!carga_->iniciar(caminhos))
        return;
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
        return;
    }
    if (r->lote.notas.empty()) {
        // Nothing to show instead: the window keeps what it had, and says once what was not read.
        QStringList linhas;
        for (const auto& l : r->ocorrencias->dados())
            linhas << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(l.arquivo), l.motivo);
        barraStatus_->showMessage(lote::mensagemLoteVazio());
        interacao_->mensagem(this, lote::mensagemLoteVazio() + QStringLiteral("\n\n") + linhas.join(QLatin1Char('\n')));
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
        const QList<int> lembrados = tamanhosDoTexto(configuracoes::estado(QStringLiteral("divisor")));
        const int resto = tamanhos[0] + tamanhos[1];
        const int listas = lembrados.size() == 3 && lembrados[0] > 0 ? std::min(lembrados[0], resto - 100) : 2 * resto / 5;
        divisor_->setSizes({listas, resto - listas, tamanhos[2]});
    }
    painelLote_->definir(*r);
    barraStatus_->showMessage(textoDaCarga(*r));
}

void TfrmMain::sairDoLote()
{
    if (!lote_)
        return;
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
    btn_print_->setToolTip(DicaImprimir);
}

GradeDados* TfrmMain::gradeDeItens() const { return static_cast<GradeDados*>(pilhaItens_->currentWidget()); }

void TfrmMain::mostrarNota(int nota)
{
    if (!lote_ || nota >= static_cast<int>(lote_->lote.notas.size()))
        return;
    Limpar();
    notaLote_ = nota;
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
        preencherDados(lote_->lote.notas[static_cast<std::size_t>(nota)].nfe(), dados);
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
    const auto& det = lote_->lote.notas[static_cast<std::size_t>(nota)].nfe().Det;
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
    if (lote_)
        exportacao_->exportarPlanilha(lote_->lote, lote_->tabelas, lote_->achados, tudo ? -1 : notaLote_);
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
