#include "app/PainelRodape.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <utility>

#include "app/GradeDados.h"

namespace {

constexpr int Margem = 5, MargemVertical = 6, Espaco = 4;
// What the computed heights may miss by: a focused grid's thicker border.
constexpr int Folga = 2;

} // namespace

PainelRodape::PainelRodape(QWidget* dados, QWidget* pai) : QWidget(pai), dados_(dados)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(Margem, MargemVertical, Margem, MargemVertical);
    layout_->setSpacing(Espaco);
    dados_->setParent(this);
    layout_->addWidget(dados_);
    divisor_ = new QSplitter(Qt::Vertical, this);
    divisor_->setObjectName(QStringLiteral("divisorResumos"));
    divisor_->setChildrenCollapsible(false);
    divisor_->setHandleWidth(4);
    layout_->addWidget(divisor_, 1);
    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abasResumos"));
    abas_->setDocumentMode(true);
    // The pages keep the panel's colour around the invoice box and under the titles.
    paginasDasAbas_ = abas_->findChild<QStackedWidget*>();
    if (paginasDasAbas_)
        paginasDasAbas_->setAutoFillBackground(true);
    abas_->hide();
    layout_->addWidget(abas_, 1);
}

void PainelRodape::adicionarResumo(QLabel* titulo, GradeDados* grade)
{
    auto* pagina = new QWidget(divisor_);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    titulo->setParent(pagina);
    l->addWidget(titulo);
    grade->setParent(pagina);
    grade->definirAjusteAoEspaco(true);
    // A summary of one row may be that small: the room goes to the summaries with more.
    grade->setMinimumHeight(3 * grade->verticalHeader()->defaultSectionSize());
    titulo->setBuddy(grade);
    l->addWidget(grade, 1);
    // Titles on two lines take a line of the rows' room: the summaries share it out again.
    connect(grade, &GradeDados::alturaDosTitulosMudou, this, [this] { pedirAjuste(); });
    divisor_->addWidget(pagina);
    resumos_.append({pagina, titulo, grade});
}

void PainelRodape::mostrarResumo(GradeDados* grade, bool mostrar)
{
    for (Resumo& r : resumos_)
        if (r.grade == grade) {
            r.mostrado = mostrar;
            if (arranjo_ == Arranjo::Empilhados)
                r.pagina->setVisible(mostrar);
            else
                abas_->setTabVisible(abas_->indexOf(r.pagina), mostrar);
        }
}

void PainelRodape::irParaResumo(GradeDados* grade)
{
    for (const Resumo& r : resumos_)
        if (r.grade == grade && r.mostrado && arranjo_ != Arranjo::Empilhados)
            abas_->setCurrentWidget(r.pagina);
}

void PainelRodape::definirTituloDosDados(const QString& titulo)
{
    tituloDosDados_ = titulo;
    if (const int i = abas_->indexOf(dados_); i >= 0)
        abas_->setTabText(i, titulo);
}

void PainelRodape::definirCrescimento(std::function<int()> folga, std::function<void(int)> crescer)
{
    folga_ = std::move(folga);
    crescer_ = std::move(crescer);
}

void PainelRodape::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // After the panel's children have their new sizes, not before.
    pedirAjuste();
}

void PainelRodape::pedirAjuste(bool crescer)
{
    crescerPendente_ = crescerPendente_ || crescer;
    if (ajustePendente_)
        return;
    ajustePendente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            ajustePendente_ = false;
            const bool c = std::exchange(crescerPendente_, false);
            ajustar(c);
        },
        Qt::QueuedConnection);
}

int PainelRodape::alturaDaPagina(const Resumo& r, int largura, bool comTitulo) const
{
    return r.grade->alturaNecessaria(largura) + (comTitulo ? r.titulo->sizeHint().height() + 2 : 0) + Folga;
}

QSize PainelRodape::molduraDasAbas() const
{
    // Measured once the tabs are laid out (their pages' stack, not a page: the invoice box keeps
    // its own width); until then, what the style's frame and bar take.
    if (abas_->isVisible() && paginasDasAbas_)
        return abas_->size() - paginasDasAbas_->size();
    return {8, abas_->tabBar()->sizeHint().height() + 8};
}

void PainelRodape::ajustar(bool crescer)
{
    QList<const Resumo*> mostrados;
    for (const Resumo& r : resumos_)
        if (r.mostrado)
            mostrados << &r;
    if (mostrados.isEmpty() || width() <= 0)
        return;
    const int largura = width() - 2 * Margem;
    const int altura = height() - 2 * MargemVertical;
    const int aoLado = largura - dados_->width() - Espaco;
    const int folga = crescer && folga_ ? std::max(0, folga_()) : 0;
    const int barra = mostrados.constFirst()->grade->verticalScrollBar()->sizeHint().width();

    // One above the other, beside the box: when every summary's columns fit there, and all the
    // rows fit in the height the panel has or can take.
    bool cabemAoLado = true;
    QList<int> precisa;
    int somaPrecisa = (static_cast<int>(mostrados.size()) - 1) * divisor_->handleWidth();
    for (const Resumo* r : mostrados) {
        cabemAoLado = cabemAoLado && r->grade->larguraNecessaria() <= aoLado;
        precisa << alturaDaPagina(*r, aoLado, true);
        somaPrecisa += precisa.constLast();
    }
    if (cabemAoLado && somaPrecisa <= altura + folga) {
        arranjar(Arranjo::Empilhados);
        distribuirAlturas(precisa, altura);
        // The summaries are shared out again once the panel has its new height.
        if (somaPrecisa > altura && crescer_)
            crescer_(somaPrecisa - altura);
        return;
    }

    // In tabs: beside the box while each summary's columns fit there (with a scroll bar for rows
    // the tab cannot hold), else over the whole panel.
    const QSize moldura = molduraDasAbas();
    auto alturaDasAbas = [&](int larguraDaAba) {
        int maior = 0;
        for (const Resumo* r : mostrados)
            maior = std::max(maior, alturaDaPagina(*r, larguraDaAba, false));
        return maior + moldura.height();
    };
    auto cabem = [&](int larguraDaAba) {
        const int alturaDaAba = std::max(altura, std::min(alturaDasAbas(larguraDaAba), altura + folga)) - moldura.height();
        for (const Resumo* r : mostrados) {
            const bool rolagem = alturaDaPagina(*r, larguraDaAba, false) > alturaDaAba;
            if (r->grade->larguraNecessaria() + (rolagem ? barra : 0) > larguraDaAba)
                return false;
        }
        return true;
    };
    const Arranjo arranjo = cabem(aoLado - moldura.width()) ? Arranjo::Abas : Arranjo::AbasLargas;
    const int larguraDaAba = (arranjo == Arranjo::Abas ? aoLado : largura) - moldura.width();
    int precisaAbas = alturaDasAbas(larguraDaAba);
    if (arranjo == Arranjo::AbasLargas)
        precisaAbas = std::max(precisaAbas, dados_->minimumSizeHint().height() + moldura.height());
    arranjar(arranjo);
    if (crescer_ && folga > 0 && precisaAbas > altura)
        crescer_(std::min(folga, precisaAbas - altura));
}

void PainelRodape::arranjar(Arranjo arranjo)
{
    if (arranjo == arranjo_)
        return;
    mudarArranjo(arranjo);
    // Laid out now, so that the grids fit their new widths before anything measures them.
    layout_->activate();
}

void PainelRodape::mudarArranjo(Arranjo arranjo)
{
    QWidget* atual = abas_->currentWidget();
    arranjo_ = arranjo;
    // Out of the tabs first: their pages go back where the new arrangement wants them.
    if (const int i = abas_->indexOf(dados_); i >= 0 && arranjo != Arranjo::AbasLargas) {
        abas_->removeTab(i);
        layout_->insertWidget(0, dados_);
        dados_->show();
    }
    if (arranjo == Arranjo::Empilhados) {
        for (int i = 0; i < resumos_.size(); ++i) {
            Resumo& r = resumos_[i];
            if (const int t = abas_->indexOf(r.pagina); t >= 0)
                abas_->removeTab(t);
            divisor_->insertWidget(i, r.pagina);
            r.titulo->show();
            r.pagina->setVisible(r.mostrado);
        }
        abas_->hide();
        divisor_->show();
        return;
    }
    if (arranjo == Arranjo::AbasLargas && abas_->indexOf(dados_) < 0) {
        abas_->insertTab(0, dados_, tituloDosDados_);
        // The invoice's data comes first when the panel becomes tabs.
        atual = dados_;
    }
    const int primeiro = arranjo == Arranjo::AbasLargas ? 1 : 0;
    for (int i = 0; i < resumos_.size(); ++i) {
        Resumo& r = resumos_[i];
        r.titulo->hide();
        if (abas_->indexOf(r.pagina) < 0)
            abas_->insertTab(primeiro + i, r.pagina, r.titulo->text().trimmed());
        abas_->setTabVisible(abas_->indexOf(r.pagina), r.mostrado);
    }
    divisor_->hide();
    abas_->show();
    if (atual && abas_->indexOf(atual) >= 0 && abas_->isTabVisible(abas_->indexOf(atual)))
        abas_->setCurrentWidget(atual);
}

void PainelRodape::distribuirAlturas(const QList<int>& precisa, int espaco)
{
    espaco -= (static_cast<int>(precisa.size()) - 1) * divisor_->handleWidth();
    const int somaPrecisa = std::accumulate(precisa.begin(), precisa.end(), 0);
    QList<int> tamanhos;
    if (somaPrecisa <= espaco) {
        // Room enough: each its need, what is left to the last.
        tamanhos = precisa;
        tamanhos.last() += espaco - somaPrecisa;
    } else {
        // Too little room: the summaries that need less get it whole, the others share the rest
        // evenly (each scrolls).
        tamanhos = QList<int>(precisa.size(), 0);
        QList<int> ordem;
        for (int i = 0; i < precisa.size(); ++i)
            ordem << i;
        std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return precisa[a] < precisa[b]; });
        int resta = espaco;
        for (int k = 0; k < ordem.size(); ++k) {
            const int parte = std::min(precisa[ordem[k]], resta / static_cast<int>(ordem.size() - k));
            tamanhos[ordem[k]] = parte;
            resta -= parte;
        }
    }
    // The splitter's sizes count its hidden pages too: they keep none.
    QList<int> todos;
    int k = 0;
    for (const Resumo& r : resumos_)
        todos << (r.mostrado ? tamanhos[k++] : 0);
    divisor_->setSizes(todos);
}
