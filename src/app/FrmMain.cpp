#include "app/FrmMain.h"

#include <QApplication>
#include <QScrollBar>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include "app/DANFEJanela.h"
#include "app/FiguraBotao.h"
#include "app/GradeDados.h"
#include "app/InteracaoUsuario.h"
#include "app/ModeloTabela.h"
#include "app/dados/TabelasJanela.h"
#include "nfe/NFeComponent.h"
#include "util/FormatSettings.h"

namespace {

const QColor Petroleo(25, 105, 125);
constexpr int AlturaTopo = 47;
constexpr int AlturaRodape = 293;
const QString FiltroXml = QStringLiteral("xml (*.xml)");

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

QLabel* novoRotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y, const QColor& cor, bool negrito,
               int largura = 0)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    QFont f = pai->font();
    f.setBold(negrito);
    l->setFont(f);
    // Labels that size themselves to their text grow to the right up to their parent's edge.
    const int w = largura > 0 ? largura : std::max(10, pai->width() - x);
    l->setGeometry(x, y, w, QFontMetrics(f).height());
    return l;
}

QToolButton* botao(QWidget* pai, const QString& nome, const QString& texto, const QIcon& figura, int x)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setIcon(figura);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setFont(fonte(QStringLiteral("Tahoma"), 11, true));
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; }"
                                    "QToolButton:hover { background: rgba(255,255,255,40); }"
                                    "QToolButton:pressed { background: rgba(0,0,0,40); }"));
    b->setCursor(Qt::PointingHandCursor);
    b->setGeometry(x, 5, 102, 38);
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

bool arquivoExiste(const QString& caminho) { return !caminho.isEmpty() && QFileInfo(caminho).isFile(); }

} // namespace

template <class F>
void TfrmMain::protegido(F&& tratador)
{
    try {
        tratador();
    } catch (const std::exception& e) {
        interacao_->erro(this, textoDoErro(e));
    } catch (...) {
        interacao_->erro(this, textoDoErro(QStringLiteral("Erro desconhecido")));
    }
}

TfrmMain::TfrmMain(InteracaoUsuario* interacao, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      interacao_(interacao), argumentos_(QCoreApplication::arguments()),
      NFeComponent1_(std::make_unique<TNFeComponent>()), cds_prod_(criarCdsProd()), cds_resumo_(criarCdsResumo()),
      cds_cfop_(criarCdsCfop())
{
    if (!interacao_) {
        interacaoPadrao_ = std::make_unique<InteracaoUsuario>();
        interacao_ = interacaoPadrao_.get();
    }
    NFeDANFeRL1_ = std::make_unique<DANFEJanela>(*NFeComponent1_);
    NFeComponent1_->Configuracoes.Geral.FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    montarTela();
}

TfrmMain::~TfrmMain()
{
    // The grids' models watch the tables: let the widgets go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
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
    resize(1643, 716);
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        // Centred, but never with its title bar or left edge off a screen smaller than the design.
        const QPoint canto = area.center() - QPoint(width() / 2, height() / 2);
        move(std::max(canto.x(), area.left()), std::max(canto.y(), area.top()));
    }

    pnl1_ = new QWidget(this);
    pnl1_->setObjectName(QStringLiteral("pnl1"));
    pintar(pnl1_, Petroleo);
    pnl1_->setGeometry(0, 0, width(), AlturaTopo);
    auto* lbl2 = novoRotulo(pnl1_, QStringLiteral("lbl2"), QStringLiteral("Leitor de arquivos XML - Orvo Sistemas"), 17, 9,
                        Qt::white, true, 443);
    lbl2->setFont(fonte(QStringLiteral("Trebuchet MS"), 24, true));
    // The title sizes itself to its text, whatever face stands in for the designed one.
    lbl2->resize(std::max(443, lbl2->sizeHint().width()), 29);
    btn_print_ = botao(pnl1_, QStringLiteral("btn_print"), QStringLiteral("Imprimir"), figuraImprimir(), 931);
    btn_print_->hide();
    btn2_ = botao(pnl1_, QStringLiteral("btn2"), QStringLiteral("Abrir"), figuraAbrir(), 1044);

    pnl2_ = new QWidget(this);
    pnl2_->setObjectName(QStringLiteral("pnl2"));
    pintar(pnl2_, Petroleo);
    pnl2_->setGeometry(0, height() - AlturaRodape, width(), AlturaRodape);

    grp1_ = new QGroupBox(QStringLiteral("  :: Dados da nota ::  "), pnl2_);
    grp1_->setObjectName(QStringLiteral("grp1"));
    grp1_->setGeometry(5, 6, 406, 281);
    QPalette pg = grp1_->palette();
    pg.setColor(QPalette::WindowText, Qt::white);
    grp1_->setPalette(pg);

    const QColor preto(Qt::black), branco(Qt::white);
    novoRotulo(grp1_, QStringLiteral("lbl3"), QStringLiteral("Chave acesso:"), 6, 21, preto, true);
    edtChave_ = new QLineEdit(grp1_);
    edtChave_->setObjectName(QStringLiteral("edtChave"));
    edtChave_->setFrame(false);
    edtChave_->setTextMargins(0, 0, 0, 0);
    edtChave_->setStyleSheet(QStringLiteral("QLineEdit { border: none; padding: 0px; margin: 0px; "
                                            "background: rgb(25,105,125); color: white; font-weight: bold; }"));
    edtChave_->setGeometry(92, 21, 309, 11);
    novoRotulo(grp1_, QStringLiteral("lbl20"), QStringLiteral("Emitente .......:"), 6, 34, preto, true);
    novoRotulo(grp1_, QStringLiteral("lbl_emitente"), QString(), 92, 34, branco, true);
    novoRotulo(grp1_, QStringLiteral("lbl21"), QStringLiteral("Destinatário .:"), 6, 48, preto, true);
    novoRotulo(grp1_, QStringLiteral("lbl_destinatario"), QString(), 92, 48, branco, true);
    novoRotulo(grp1_, QStringLiteral("lbl22"), QStringLiteral("Numero NFe ..:"), 6, 61, preto, true);
    novoRotulo(grp1_, QStringLiteral("lbl_numero"), QString(), 92, 61, branco, true, 90);
    novoRotulo(grp1_, QStringLiteral("lbl23"), QStringLiteral("Data:"), 186, 61, preto, true, 38);
    novoRotulo(grp1_, QStringLiteral("lbl_dt"), QString(), 226, 61, branco, true);
    novoRotulo(grp1_, QStringLiteral("lbl13"), QStringLiteral("Observação:"), 6, 78, preto, true);
    mmo_obs_ = new QPlainTextEdit(grp1_);
    mmo_obs_->setObjectName(QStringLiteral("mmo_obs"));
    mmo_obs_->setFrameShape(QFrame::NoFrame);
    mmo_obs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pm = mmo_obs_->palette();
    pm.setColor(QPalette::Base, Petroleo);
    pm.setColor(QPalette::Text, Qt::white);
    mmo_obs_->setPalette(pm);
    mmo_obs_->verticalScrollBar()->setPalette(QApplication::palette());
    QFont fm = font();
    fm.setBold(true);
    mmo_obs_->setFont(fm);
    mmo_obs_->setGeometry(5, 94, 394, 63);

    novoRotulo(grp1_, QStringLiteral("lbl1"),
           QStringLiteral("----------------------------------------     Totais     ----------------------------------------"),
           13, 166, branco, false);
    struct Total { const char* legenda; const char* nomeLegenda; const char* valor; int x, y, xValor, yValor; };
    const Total totais[] = {
        {"Base Calc. Icms:", "lbl5", "lbl_bc_icms", 12, 184, 108, 184},
        {"Valor do Icms...:", "lbl6", "lbl_valor_icms", 12, 200, 108, 200},
        {"Base Calc. ST...:", "lbl7", "lbl_bc_icms_st", 12, 216, 108, 216},
        {"Valor Icms ST...:", "lbl8", "lbl_valor_icms_st", 12, 232, 108, 232},
        {"Valor Desconto.:", "lbl25", "lbl_desc", 12, 248, 108, 248},
        {"Total de produtos:", "lbl9", "lbl_total_prod", 222, 184, 318, 184},
        {"Valor do Frete....:", "lbl10", "lbl_valor_frete", 222, 200, 318, 200},
        {"Valor do Seguro..:", "lbl11", "lbl_valor_seguro", 222, 216, 318, 216},
        {"Valor de Outros..:", "lbl24", "lbl_valor_outros", 222, 232, 318, 232},
        {"Valor do Ipi.......:", "lbl27", "lbl_valor_ipi", 222, 248, 318, 246},
        {"Total da Nota.....:", "lbl35", "lbl_total_nota", 222, 263, 318, 263},
    };
    for (const auto& t : totais) {
        novoRotulo(grp1_, QString::fromLatin1(t.nomeLegenda), QString::fromUtf8(t.legenda), t.x, t.y, branco, false, t.xValor - t.x - 2);
        novoRotulo(grp1_, QString::fromLatin1(t.valor), QString(), t.xValor, t.yValor, branco, false, 75);
    }

    novoRotulo(pnl2_, QStringLiteral("lbl4"), QStringLiteral("Resumo de aliquotas "), 417, 9, branco, true, 300);
    novoRotulo(pnl2_, QStringLiteral("lbl12"), QStringLiteral("Resumo de cfop"), 417, 131, branco, true, 300);

    auto grade = [this](QWidget* pai, const char* nome, TabelaGrade& tabela, ModeloTabela*& modelo) {
        auto* g = new GradeDados(pai);
        g->setObjectName(QString::fromLatin1(nome));
        modelo = new ModeloTabela(tabela, g);
        g->definirModelo(modelo);
        connect(g, &GradeDados::exclusaoPedida, this, [this, g] { protegido([&] { excluirRegistro(g); }); });
        return g;
    };
    dbgProd_ = grade(this, "dbgProd", *cds_prod_, ds_prod_);
    dbgResumo_ = grade(pnl2_, "dbgResumo", *cds_resumo_, ds_resumo_);
    dbgResumo_->setGeometry(415, 26, 727, 98);
    dbgCfop_ = grade(pnl2_, "dbgCfop", *cds_cfop_, ds_cfop_);
    dbgCfop_->setGeometry(415, 148, 727, 139);

    connect(btn2_, &QToolButton::clicked, this, [this] { protegido([this] { btn2Click(); }); });
    connect(btn_print_, &QToolButton::clicked, this, [this] { protegido([this] { btn_printClick(); }); });
    connect(dbgProd_, &GradeDados::tituloClicado, this, [this](int c) { protegido([&] { dbgProdTitleClick(c); }); });
    connect(edtChave_, &QLineEdit::textEdited, this, [this] { protegido([this] { edtChaveChange(); }); });
}

QLabel* TfrmMain::rotulo(const QString& nome) const { return findChild<QLabel*>(nome); }

void TfrmMain::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        protegido([this] { FormShow(); });
}

void TfrmMain::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    protegido([this] { FormResize(); });
}

void TfrmMain::FormResize()
{
    const int w = width(), h = height();
    pnl1_->setGeometry(0, 0, w, AlturaTopo);
    pnl2_->setGeometry(0, std::max(AlturaTopo, h - AlturaRodape), w, AlturaRodape);
    const int larguraGrades = frameGeometry().width() - 25;
    dbgResumo_->resize(larguraGrades, dbgResumo_->height());
    dbgCfop_->resize(larguraGrades, dbgCfop_->height());
    // The item grid fills what the two panels leave, whatever width it was given.
    dbgProd_->setGeometry(0, AlturaTopo, w, std::max(0, h - AlturaTopo - AlturaRodape));
}

void TfrmMain::FormShow()
{
    const int moldura = frameGeometry().width() - width();
    resize(1170 - moldura, height());
    Limpar();
    vfPathArq = argumentos_.value(1);
    if (aparado(vfPathArq).isEmpty())
        return;
    if (arquivoExiste(vfPathArq))
        carregarEExibir(vfPathArq);
    else
        interacao_->mensagem(this, QStringLiteral("Arquivo não encontrado!\r\nCaminho: ") + vfPathArq);
}

void TfrmMain::Limpar()
{
    edtChave_->setText(QString());
    for (const char* nome : {"lbl_emitente", "lbl_destinatario", "lbl_numero", "lbl_dt"})
        rotulo(QString::fromLatin1(nome))->clear();
    for (const auto& total : TextosCabecalho().totais)
        rotulo(QString::fromLatin1(total.controle))->clear();
    mmo_obs_->clear();
    cds_prod_->esvaziar();
    cds_resumo_->esvaziar();
    cds_cfop_->esvaziar();
    NFeComponent1_->NotasFiscais.Clear();
}

void TfrmMain::carregarEExibir(const QString& caminho)
{
    Limpar();
    NFeComponent1_->NotasFiscais.LoadFromFile(caminho, true);
    DadosDaNota dados;
    try {
        preencherDados(NFeComponent1_->NotasFiscais.GetItem(0).NFe, dados);
    } catch (...) {
        // What was built before the error stays on screen.
        exibir(dados);
        throw;
    }
    exibir(dados);
    btn_print_->setVisible(true);
}

void TfrmMain::exibir(DadosDaNota& dados)
{
    cds_prod_->definir(std::move(dados.itens));
    cds_resumo_->definir(std::move(dados.porAliquota));
    cds_cfop_->definir(std::move(dados.porCfop));
    if (dados.cabecalho) {
        exibirCabecalho(*dados.cabecalho);
        // The summaries walked the items to the last one, and the grid shows it as current.
        cds_prod_->irPara(cds_prod_->linhas() - 1);
    }
}

void TfrmMain::exibirCabecalho(const TextosCabecalho& textos)
{
    edtChave_->setText(textos.chave);
    chaveRegistrada_ = edtChave_->text();
    rotulo(QStringLiteral("lbl_emitente"))->setText(textos.emitente);
    rotulo(QStringLiteral("lbl_destinatario"))->setText(textos.destinatario);
    rotulo(QStringLiteral("lbl_numero"))->setText(textos.numero);
    rotulo(QStringLiteral("lbl_dt"))->setText(textos.data);
    mmo_obs_->setPlainText(textos.observacao);
    for (const auto& total : textos.totais)
        rotulo(QString::fromLatin1(total.controle))->setText(total.texto);
}

void TfrmMain::btn2Click()
{
    if (auto escolha = interacao_->escolherArquivo(this, FiltroXml, QString()))
        dlgOpen_xmlCanClose(*escolha);
    if (!arquivoExiste(caminhoEscolhido_)) {
        interacao_->mensagem(this, QStringLiteral("Arquivo não encontrado!"));
        return;
    }
    carregarEExibir(caminhoEscolhido_);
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
    // The sum walks the items to the last one, which the grid then shows as current.
    cds_prod_->irPara(cds_prod_->linhas() - 1);
    interacao_->mensagem(this, textoDaSoma(*soma));
}

void TfrmMain::btn_printClick()
{
    NotaFiscal& nota = NFeComponent1_->NotasFiscais.GetItem(0);
    nota.ImprimirPDF();
    interacao_->abrirComProgramaAssociado(NFeDANFeRL1_->caminhoPDF(nota.NFe));
}

void TfrmMain::excluirRegistro(GradeDados* grade)
{
    if (interacao_->confirmar(this, QStringLiteral("Delete record?")))
        grade->modelo()->tabela().excluirAtual();
}
