/*
 * Builds the main window: montarTela creates the controls from top to bottom, gives them names,
 * tips and Tab order, then connects their signals, and montarAtalhos ties keyboard shortcuts to
 * the same handlers. The order matters, since grids need their tables, the splitter callbacks rely
 * on pane positions, and the Tab and accessibility lists use controls that must already exist.
 * Each grid gets a ModeloTabela over a table, and the ds_ members keep those models so that
 * another table can be put behind the same grid. Background loading and signature checking report
 * back through signals that update the status bar.
 */
#include "app/FrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AssinaturasEmSegundoPlano.h"
#include "app/CargaEmSegundoPlano.h"
#include "app/EscolhaDaCadeia.h"
#include "app/FiguraBotao.h"
#include "app/GradeDados.h"
#include "app/InteracaoUsuario.h"
#include "app/ModeloTabela.h"
#include "app/PainelLote.h"
#include "app/PainelRodape.h"
#include "app/RotuloElidido.h"
#include "lote/VisaoLote.h"

// The window's construction: its controls, where each stands, what each says to a screen
// reader, the order Tab goes through them, and which handler each command and event calls.

namespace {

const QColor Petroleo(25, 105, 125);
// Exactly the height of the command buttons plus the bar's vertical margins: 4 above + 38 of
// button + 5 below = 47. A change to one of these needs a change to the others, or the buttons are
// cut or float.
constexpr int AlturaTopo = 47;
// The item grid keeps this much when the summaries take room from it.
constexpr int AlturaMinimaDosItens = 150;

// Sizes are in pixels, not points, so the text keeps its proportion to the fixed pixel widths and
// heights used in this window whatever the screen's logical DPI.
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
    // A plain child widget does not paint its own background; without this flag the palette colour
    // set above would not show.
    w->setAutoFillBackground(true);
}

// Rotulo must be constructible from a text and a parent. Many labels made here are not kept in a
// member, so the object name and the parent are what findChild can reach them by: renaming one can
// break code that looks it up. The font is copied from the parent at the time of the call, so the
// parent's font has to be set first.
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
    // Takes the focus by Tab and by click; a tool button's default is Tab alone.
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

// The 2026 reform's totals under the others, in the order of TextosCabecalho::totaisReforma;
// shown only for an invoice that carries them.
struct TotalReforma {
    const char* legenda;
    const char* nomeLegenda;
    const char* valor;
    // The grid cell of the caption; the value goes in the next column. With 6 and 2, the caption
    // stands at row 6, column 2 and its value at row 6, column 3.
    int linha, coluna;
};
// Rows 6 and 7 lie below the ordinary totals, which use rows 0 to 5 of the same grid. A new entry
// must keep clear of those cells, or two labels would be drawn over each other.
constexpr TotalReforma TotaisReforma[] = {
    {"Valor do IBS......:", "lbl36", "lbl_valor_ibs", 6, 0},
    {"Valor do CBS......:", "lbl37", "lbl_valor_cbs", 7, 0},
    {"Valor do IS.........:", "lbl38", "lbl_valor_is", 6, 2},
    {"Total c/ IBS/CBS/IS:", "lbl39", "lbl_total_nftot", 7, 2},
};

} // namespace

// The tables behind cds_prod_, cds_resumo_, cds_cfop_ and cds_ibscbs_ are dereferenced here, so
// they must exist before the call. interacao_ is used only inside the handlers and is needed from
// the first event on. It is meant for a window with no layout yet: Qt refuses a second one on the
// same widget.
void TfrmMain::montarTela()
{
    // The layout was drawn for Tahoma and Trebuchet MS; where they are missing, a face of
    // similar width keeps the captions from running into the values beside them.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(TituloAplicacao);
    // Set before the first child is created, because novoRotulo and the observation field start
    // from a copy of an existing font.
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
    // The stretch takes the spare width, which pushes the commands to the right edge and keeps the
    // marks next to the title.
    topo->addStretch(1);
    // Its tip depends on what is shown: one invoice, or every invoice of a batch.
    btn_print_ = botao(pnl1_, QStringLiteral("btn_print"), QStringLiteral("Imprimir"), figuraImprimir(), QString());
    // Hidden until there is something to print. The Ctrl+P shortcut tests this button's
    // visibility, so hiding it turns off the key as well.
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
    // The menu is created without entries and filled each time it is about to open, so no other
    // place in this construction has to keep it up to date.
    connect(menuRecentes_, &QMenu::aboutToShow, this, [this] { montarRecentes(); });
    topo->addWidget(btn_print_);
    topo->addSpacing(11);
    topo->addWidget(btnRecentes_);
    topo->addSpacing(11);
    topo->addWidget(btnPasta_);
    topo->addSpacing(11);
    topo->addWidget(btn2_);

    // Makes a grid and its model together. The model is a child of the grid and is deleted with
    // it; the reference parameter hands it back to the caller's ds_ member. The slot captures g by
    // value because the local pointer is gone by the time a deletion is asked for.
    auto grade = [this](QWidget* pai, const char* nome, TabelaGrade& tabela, ModeloTabela*& modelo) {
        auto* g = new GradeDados(pai);
        g->setObjectName(QString::fromLatin1(nome));
        modelo = new ModeloTabela(tabela, g);
        g->definirModelo(modelo);
        connect(g, &GradeDados::exclusaoPedida, this, [this, g] { protegido([&] { excluirRegistro(g); }); });
        return g;
    };
    dbgProd_ = grade(this, "dbgProd", *cds_prod_, ds_prod_);
    // A model needs a table from the start, so the grid for all invoices begins on an empty one
    // with the batch's columns. It has to be created before the next line dereferences it.
    todasVazia_ = std::make_unique<lote::TabelaItensLote>(lote::colunasItensLote());
    dbgTodas_ = grade(this, "dbgTodas", *todasVazia_, ds_todas_);
    // Both models are filled in by the calls to grade above, so the marking can only come after
    // them.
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
    // The buddy is what gives the "&" in the caption its meaning: where the platform has
    // mnemonics, Alt+F moves the focus to the filter field. Without it the label would show the
    // "&" as text.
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
    // The two item grids share one place: page 0 is the open invoice's, page 1 is that of all
    // invoices. Only the current page is visible, so the other takes no room and gets no Tab stop.
    pilhaItens_ = new QStackedWidget(this);
    pilhaItens_->addWidget(dbgProd_);
    pilhaItens_->addWidget(dbgTodas_);
    // Bar and grids are wrapped in one widget so that the splitter treats them as a single pane;
    // added separately, they would shift the pane positions used below.
    auto* centro = new QWidget(this);
    auto* colunaItens = new QVBoxLayout(centro);
    colunaItens->setContentsMargins(0, 0, 0, 0);
    colunaItens->setSpacing(0);
    colunaItens->addWidget(barraLote_);
    colunaItens->addWidget(pilhaItens_, 1);

    // Bottom: the invoice's data at the left, the summaries at the right (see PainelRodape).
    // It sits under the item grid in one splitter, so either can be given the room, and a bigger
    // window grows both.
    divisor_ = new QSplitter(Qt::Vertical, this);
    divisor_->setObjectName(QStringLiteral("divisor"));
    // Dragging a handle stops at a pane's minimum size instead of closing the pane, which would
    // leave the user looking for it.
    divisor_->setChildrenCollapsible(false);
    // The order of insertion fixes the pane numbers: 0 is the batch's lists, 1 the items, 2 the
    // bottom panel. The stretch factors and the growth callbacks below use these numbers, so a
    // pane added in between means changing them too.
    divisor_->addWidget(painelLote_);
    divisor_->addWidget(centro);

    grp1_ = new QGroupBox(QStringLiteral("  :: Dados da nota ::  "), this);
    grp1_->setObjectName(QStringLiteral("grp1"));
    grp1_->setFixedWidth(LarguraDosDados);
    QPalette pg = grp1_->palette();
    pg.setColor(QPalette::WindowText, Qt::white);
    grp1_->setPalette(pg);
    auto* dados = new QGridLayout(grp1_);
    dados->setContentsMargins(6, 4, 6, 4);
    dados->setHorizontalSpacing(4);
    dados->setVerticalSpacing(1);
    // Keeps the caption column wide enough that the values start at the same place even if a
    // caption gets shorter.
    dados->setColumnMinimumWidth(0, 82);

    const QColor preto(Qt::black), branco(Qt::white);
    dados->addWidget(novoRotulo(grp1_, QStringLiteral("lbl3"), QStringLiteral("Chave acesso:"), preto, true), 0, 0);
    edtChave_ = new QLineEdit(grp1_);
    edtChave_->setObjectName(QStringLiteral("edtChave"));
    edtChave_->setFrame(false);
    edtChave_->setTextMargins(0, 0, 0, 0);
    // The background repeats the numbers of Petroleo inside a style sheet, so a change to that
    // constant has to be made here as well, or the field would stand out from the panel.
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
    // An always present scroll bar keeps the text's width constant, so lines do not wrap anew when
    // a longer observation arrives.
    mmo_obs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The observation is the file's: it can be read, selected and copied, never changed, and
    // Tab leaves it instead of typing into it.
    mmo_obs_->setReadOnly(true);
    // Comes after setReadOnly, which sets interaction flags of its own: in the other order,
    // selecting by keyboard would be lost.
    mmo_obs_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    mmo_obs_->setTabChangesFocus(true);
    QPalette pm = mmo_obs_->palette();
    // A text edit fills its text area with the Base colour, not Window, so pintar would not colour
    // it.
    pm.setColor(QPalette::Base, Petroleo);
    pm.setColor(QPalette::Text, Qt::white);
    mmo_obs_->setPalette(pm);
    // Children inherit the palette of their parent. The scroll bar gets the application's colours
    // back, or it would be drawn with the dark and white ones meant for the text.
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
    // A grid inside the grid: its columns get their own widths, so the long captions of the totals
    // do not push the key and the names above out of line.
    auto* totais = new QGridLayout;
    totais_ = totais;
    totais->setHorizontalSpacing(4);
    totais->setVerticalSpacing(1);
    struct Total { const char* legenda; const char* nomeLegenda; const char* valor; int linha, coluna; };
    // Two blocks side by side, captions in columns 0 and 2 and values in columns 1 and 3. The
    // place comes from the numbers and not from the order of the list; the cell at row 5, column 0
    // stays empty because the left block has five entries and the right one six.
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
        // Hidden widgets take no room in a grid layout, so rows 6 and 7 stay closed until both the
        // caption and the value are shown.
        legenda->hide();
        valor->hide();
        // Only the captions are collected, in the order of TotaisReforma; the values have to be
        // reached by their object names. Showing a caption does not show its value.
        legendasReforma_ << legenda;
        totais->addWidget(legenda, t.linha, t.coluna);
        totais->addWidget(valor, t.linha, t.coluna + 1);
    }
    totais->setColumnStretch(1, 1);
    totais->setColumnStretch(3, 1);
    dados->addLayout(totais, 7, 0, 1, 4);
    // Row 8 holds nothing and takes the spare height, so the fields stay together at the top when
    // the panel grows.
    dados->setRowStretch(8, 1);

    // The data group is handed to the bottom panel, so it has to be complete by now; the summaries
    // are added to the panel further down.
    pnl2_ = new PainelRodape(grp1_, this);
    pnl2_->setObjectName(QStringLiteral("pnl2"));
    pintar(pnl2_, Petroleo);
    divisor_->addWidget(pnl2_);
    // From here on the window's eventFilter sees the splitter's events before the splitter does.
    divisor_->installEventFilter(this);
    // When there is height to share, the items have the largest claim (3), then the batch's lists
    // (2), then the bottom panel (1).
    divisor_->setStretchFactor(0, 2);
    divisor_->setStretchFactor(1, 3);
    divisor_->setStretchFactor(2, 1);
    // The summaries' rows may take room from the item grid, down to a few rows of it.
    // The summaries' rows may take room from the item grid, down to a few of its rows (a batch's
    // lists keep theirs: at 768 pixels high they would go for a tab that still scrolls).
    pnl2_->definirCrescimento([this] { return divisor_->sizes().value(1) - AlturaMinimaDosItens; },
                              [this](int falta) {
                                  // Moves height from the items to the bottom panel. With panes of
                                  // 0, 400 and 200 and 300 pixels wanted, only 250 can be moved,
                                  // which leaves 0, 150 and 450.
                                  QList<int> paineis = divisor_->sizes();
                                  const int parte = std::min(falta, paineis.value(1) - AlturaMinimaDosItens);
                                  // Nothing moves when no height is wanted or when the items are
                                  // already at or under their minimum. The test for three panes
                                  // protects the indices used just below.
                                  if (paineis.size() != 3 || parte <= 0)
                                      return;
                                  // What one pane loses the other gains, so the total stays the
                                  // same and setSizes does not have to rescale the panes.
                                  paineis[1] -= parte;
                                  paineis[2] += parte;
                                  divisor_->setSizes(paineis);
                              });
    // Puts a summary's title and its grid into the bottom panel as a pair. The grid is returned
    // because mostrarResumo later names the summary by it. The capture by reference is valid only
    // while montarTela runs, so this lambda must not be stored or connected to a signal.
    auto resumo = [&](const char* nomeRotulo, const char* titulo, const char* nomeGrade, TabelaGrade& tabela,
                      ModeloTabela*& modelo) {
        GradeDados* g = grade(pnl2_, nomeGrade, tabela, modelo);
        pnl2_->adicionarResumo(novoRotulo(pnl2_, QString::fromLatin1(nomeRotulo), QString::fromUtf8(titulo), branco, true), g);
        return g;
    };
    dbgResumo_ = resumo("lbl4", "Resumo de aliquotas ", "dbgResumo", *cds_resumo_, ds_resumo_);
    dbgCfop_ = resumo("lbl12", "Resumo de cfop", "dbgCfop", *cds_cfop_, ds_cfop_);
    // The sums by IBS/CBS classification take room only for an invoice that has them.
    dbgIBSCBS_ = resumo("lbl14", "Resumo de IBS/CBS", "dbgIBSCBS", *cds_ibscbs_, ds_ibscbs_);
    pnl2_->mostrarResumo(dbgIBSCBS_, false);

    barraStatus_ = new QStatusBar(this);
    barraStatus_->setObjectName(QStringLiteral("barraStatus"));
    barraStatus_->setSizeGripEnabled(false);
    progresso_ = new QProgressBar(barraStatus_);
    // A range of 0 to 0 makes the bar show activity without a percentage. It stays so until the
    // first progress signal brings the number of files.
    progresso_->setRange(0, 0);
    progresso_->setMaximumWidth(160);
    progresso_->hide();
    // Permanent widgets stand at the right of the status bar and are not covered by showMessage,
    // so the bar and the cancel button stay visible beside the text.
    barraStatus_->addPermanentWidget(progresso_);
    btnCancelar_ = new QPushButton(QStringLiteral("Cancelar"), barraStatus_);
    btnCancelar_->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar_->setToolTip(QStringLiteral("Parar a carga ou a impressão (Esc)"));
    btnCancelar_->hide();
    barraStatus_->addPermanentWidget(btnCancelar_);

    janela->addWidget(pnl1_);
    // Only the splitter has a stretch factor, so extra height goes to it and the top and status
    // bars keep theirs.
    janela->addWidget(divisor_, 1);
    janela->addWidget(barraStatus_);

    // Tab goes through the controls in reading order, then around again.
    setTabOrder(painelLote_->abas(), painelLote_->gradeNotas());
    // Each call places its second control right after its first, so the calls form a chain and
    // their order counts. To put X between A and B, replace the pair A, B by A, X and X, B. Hidden
    // controls can stay in the chain: Tab passes over them.
    setTabOrder(painelLote_->gradeNotas(), edtFiltro_);
    setTabOrder(edtFiltro_, btnExportar_);
    setTabOrder(btnExportar_, dbgProd_);
    setTabOrder(dbgProd_, dbgTodas_);
    setTabOrder(dbgTodas_, edtChave_);
    setTabOrder(edtChave_, mmo_obs_);
    setTabOrder(mmo_obs_, pnl2_->abas());
    setTabOrder(pnl2_->abas(), dbgResumo_);
    setTabOrder(dbgResumo_, dbgCfop_);
    setTabOrder(dbgCfop_, dbgIBSCBS_);
    setTabOrder(dbgIBSCBS_, btn_print_);
    setTabOrder(btn_print_, btnRecentes_);
    setTabOrder(btnRecentes_, btnPasta_);
    setTabOrder(btnPasta_, btn2_);

    // What a screen reader says of each control: its name, and what it holds or does.
    struct Acessivel {
        // The pointer is copied when the array below is built, so each control in it must have
        // been created by then; a null one would crash the loop that sets the names.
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
        {pnl2_->abas(), "Resumos", "Os resumos, um de cada vez, e os dados da nota quando a janela é estreita"},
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
    // The texts hold accented letters in UTF-8, which fromLatin1 would turn into wrong characters.
    for (const Acessivel& a : acessiveis) {
        a.controle->setAccessibleName(QString::fromUtf8(a.nome));
        a.controle->setAccessibleDescription(QString::fromUtf8(a.descricao));
    }

    // The available area leaves out task bars and docks. Without a screen there is nothing to
    // measure, and the window keeps the geometry Qt gives it.
    if (const QScreen* tela = screen())
        setGeometry(geometriaInicial(tela->availableGeometry(), {}));

    connect(btn2_, &QToolButton::clicked, this, [this] { protegido([this] { btn2Click(); }); });
    connect(btnPasta_, &QToolButton::clicked, this, [this] { protegido([this] { abrirPasta(); }); });
    connect(btnCancelar_, &QPushButton::clicked, this, [this] { cancelarCarga(); });
    // The table is asked of the model at the moment of the click, so the sum is of the table shown
    // then and not of the empty one the grid began with. A column for which somaDaColuna returns
    // no value gives no message.
    connect(dbgTodas_, &GradeDados::tituloClicado, this, [this](int c) {
        protegido([&] {
            if (const std::optional<Currency> soma = somaDaColuna(ds_todas_->tabela(), c))
                interacao_->mensagem(this, QStringLiteral("Soma de %1: %2").arg(ds_todas_->tabela().coluna(c).titulo,
                                                                                textoDaSoma(*soma)));
        });
    });
    // textChanged also fires when the text is changed by code or by the clear button, so the
    // filter follows those changes too.
    connect(edtFiltro_, &QLineEdit::textChanged, this, [this](const QString& t) { filtrarItens(t); });
    // n can be negative: the panel sends the number of the chosen row as it stands, and its list
    // also has room for a row that is not a single invoice.
    connect(painelLote_, &PainelLote::notaMudou, this, [this](int n) { protegido([&] { mostrarNota(n); }); });
    connect(painelLote_, &PainelLote::achadoEscolhido, this,
            [this](int n, int item) { protegido([&] { irParaAchado(n, item); }); });
    carga_ = new CargaEmSegundoPlano(this);
    connect(carga_, &CargaEmSegundoPlano::progresso, this, [this](int feitos, int total, int falhas) {
        // The range is set before the value, because a progress bar ignores a value outside its
        // current range. With 3 files done of 10 and 1 failure the message reads "Lendo 3 de 10
        // arquivos (1 com erro)…".
        progresso_->setRange(0, total);
        progresso_->setValue(feitos);
        barraStatus_->showMessage(falhas > 0 ? QStringLiteral("Lendo %1 de %2 arquivos (%3 com erro)…").arg(feitos).arg(total).arg(falhas)
                                             : QStringLiteral("Lendo %1 de %2 arquivos…").arg(feitos).arg(total));
    });
    // A finished load and a cancelled one arrive by the same signal; the flag tells them apart, so
    // cargaTerminou has to deal with both.
    connect(carga_, &CargaEmSegundoPlano::terminou, this, [this](bool cancelada) { protegido([&] { cargaTerminou(cancelada); }); });
    assinaturas_ = new AssinaturasEmSegundoPlano(this);
    connect(assinaturas_, &AssinaturasEmSegundoPlano::progresso, this, [this](int feitas, int total) {
        // While files are loading, the load's own count has the status bar; otherwise the two
        // messages would keep replacing each other.
        if (!carregando())
            barraStatus_->showMessage(QStringLiteral("Conferindo as assinaturas: %1 de %2…").arg(feitas).arg(total));
    });
    connect(assinaturas_, &AssinaturasEmSegundoPlano::terminou, this, [this] { protegido([this] { assinaturasConferidas(); }); });
    // Without this the window would get no drag or drop events.
    setAcceptDrops(true);
    connect(btn_print_, &QToolButton::clicked, this, [this] { protegido([this] { btn_printClick(); }); });
    connect(dbgProd_, &GradeDados::tituloClicado, this, [this](int c) { protegido([&] { dbgProdTitleClick(c); }); });
    // textEdited fires only for changes made by the user, so filling in the key of another invoice
    // by code does not call edtChaveChange.
    connect(edtChave_, &QLineEdit::textEdited, this, [this] { protegido([this] { edtChaveChange(); }); });
}

// Each shortcut is a child of the window and is deleted with it. The action is copied into the
// slot, because the parameter of atalho is gone when the key is pressed. The actions passed in
// therefore capture only this, and no locals by reference.
void TfrmMain::montarAtalhos()
{
    auto atalho = [this](QKeySequence tecla, auto acao) {
        auto* s = new QShortcut(tecla, this);
        // The key works wherever the focus is inside the window, not only on one control.
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, acao] { protegido(acao); });
    };
    atalho(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { btn2Click(); });
    atalho(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { abrirPasta(); });
    atalho(QKeySequence(Qt::Key_Escape), [this] { cancelarCarga(); });
    // Printing is offered once a document was shown, as the button is.
    atalho(QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        // isVisible is also false while a parent is hidden, so the key does nothing whenever the
        // button cannot be seen.
        if (btn_print_->isVisible())
            btn_printClick();
    });
    atalho(QKeySequence(Qt::Key_F5), [this] { recarregar(); });
    // close() goes through the window's closeEvent, just as closing it by its title bar does, so
    // whatever is done or refused there applies to the key too.
    atalho(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
}
