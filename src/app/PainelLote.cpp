/*
 * Shows a batch in three tabs (invoices, findings, unread files) and tells the window which
 * invoice or finding was picked. definir points the panel at the tables of a ResultadoLote without
 * owning them, and esvaziar points it back at its own empty ones, so a result must stay alive
 * until the panel has switched away from it. notas_ and achados_ must name the same tables as the
 * models, because the handlers look rows up there. A choice in the invoice list comes back through
 * the model's registroAtual, and notaEscolhida_ keeps a repeated one from being announced again.
 */
#include "app/PainelLote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/CargaEmSegundoPlano.h"
#include "app/GradeDados.h"
#include "app/ModeloTabela.h"

namespace {

const QString TodasAsRegras = QStringLiteral("Todas as regras");

} // namespace

PainelLote::PainelLote(QWidget* pai)
    : QWidget(pai), notasVazia_(lote::tabelaDeNotas({}, {}, {})), achadosVazia_(lote::tabelaDeAchados({}, {}, {})),
      ocorrenciasVazia_(lote::tabelaDeOcorrencias({}, {}))
{
    setObjectName(QStringLiteral("painelLote"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    abas_ = new QTabWidget(this);
    abas_->setObjectName(QStringLiteral("abasLote"));
    layout->addWidget(abas_);

    auto grade = [](QWidget* pai, const char* nome, TabelaGrade& tabela, ModeloTabela*& modelo) {
        auto* g = new GradeDados(pai);
        g->setObjectName(QString::fromLatin1(nome));
        modelo = new ModeloTabela(tabela, g);
        g->definirModelo(modelo);
        return g;
    };
    auto* paginaNotas = new QWidget(abas_);
    auto* ln = new QVBoxLayout(paginaNotas);
    ln->setContentsMargins(2, 2, 2, 2);
    ln->setSpacing(2);
    mostrarFora_ = new QCheckBox(QStringLiteral("Mostrar as notas fora das somas"), paginaNotas);
    mostrarFora_->setObjectName(QStringLiteral("mostrarForaDasSomas"));
    // Checked before the signal is connected, so the handler does not run while gradeNotas_ does
    // not exist yet.
    mostrarFora_->setChecked(true);
    mostrarFora_->setToolTip(QStringLiteral("Canceladas, denegadas e de homologação entre notas de verdade"));
    mostrarFora_->setAccessibleName(QStringLiteral("Mostrar as notas fora das somas"));
    mostrarFora_->setAccessibleDescription(mostrarFora_->toolTip());
    ln->addWidget(mostrarFora_);
    gradeNotas_ = grade(paginaNotas, "gradeNotas", *notasVazia_, modeloNotas_);
    gradeNotas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeNotas_->fixarPrimeiraLinha(true);
    ln->addWidget(gradeNotas_, 1);
    abas_->addTab(paginaNotas, QStringLiteral("Notas"));
    connect(mostrarFora_, &QCheckBox::toggled, this, [this](bool mostrar) {
        if (mostrar) {
            gradeNotas_->filtrarLinhas({});
            return;
        }
        // Rows with a negative number always stay. With notaSomada_ holding true and false,
        // invoice 0 is shown, 1 is hidden, and so is 2, which lies past the end.
        gradeNotas_->filtrarLinhas([this](int linha) {
            const int nota = notas_->dados()[static_cast<std::size_t>(linha)].nota;
            return nota < 0 || (nota < static_cast<int>(notaSomada_.size()) && notaSomada_[static_cast<std::size_t>(nota)]);
        });
    });

    auto* paginaAchados = new QWidget(abas_);
    auto* la = new QVBoxLayout(paginaAchados);
    la->setContentsMargins(2, 2, 2, 2);
    la->setSpacing(2);
    auto* barra = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Regra:"), paginaAchados);
    regras_ = new QComboBox(paginaAchados);
    regras_->setObjectName(QStringLiteral("regras"));
    regras_->addItem(TodasAsRegras);
    for (const lote::RegraConferencia& r : lote::regrasDeConferencia())
        regras_->addItem(lote::nomeDaRegra(QString::fromLatin1(r.nome)));
    rotulo->setBuddy(regras_);
    barra->addWidget(rotulo);
    barra->addWidget(regras_);
    barra->addWidget(new QLabel(QStringLiteral("Clique duas vezes num achado para ver a nota e o item."), paginaAchados), 1);
    la->addLayout(barra);
    gradeAchados_ = grade(paginaAchados, "gradeAchados", *achadosVazia_, modeloAchados_);
    gradeAchados_->setSelectionBehavior(QAbstractItemView::SelectRows);
    la->addWidget(gradeAchados_, 1);
    abas_->addTab(paginaAchados, QStringLiteral("Conferência"));

    gradeOcorrencias_ = grade(abas_, "gradeOcorrencias", *ocorrenciasVazia_, modeloOcorrencias_);
    abas_->addTab(gradeOcorrencias_, QStringLiteral("Não lidos"));

    notas_ = notasVazia_.get();
    achados_ = achadosVazia_.get();

    connect(modeloNotas_, &ModeloTabela::registroAtual, this, [this](int linha) {
        if (linha < 0 || linha >= notas_->linhas())
            return;
        const int nota = notas_->dados()[static_cast<std::size_t>(linha)].nota;
        if (nota == notaEscolhida_)
            return;
        notaEscolhida_ = nota;
        emit notaMudou(nota);
    });
    connect(regras_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index 0, "Todas as regras", and -1, no choice, both become an empty rule, which filters
        // nothing out.
        filtrarRegra(i <= 0 ? QString() : regras_->itemText(i));
    });
    connect(gradeAchados_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        // A sorted or filtered grid shows rows in another order than the table, so the clicked row
        // is translated before it is used as an index.
        const int linha = gradeAchados_->linhaDaTabela(indice.row());
        if (linha < 0 || linha >= achados_->linhas())
            return;
        const lote::LinhaAchado& a = achados_->dados()[static_cast<std::size_t>(linha)];
        emit achadoEscolhido(a.nota, a.nItem);
    });
}

// Members are destroyed before the QWidget base deletes its children. Left to that order, the
// empty tables would go first and the models' destructors would then call removerOuvinte on them.
PainelLote::~PainelLote()
{
    // The grids' models watch the tables: let the widgets go first.
    delete abas_;
}

void PainelLote::definir(ResultadoLote& r)
{
    // No row chosen so far: -2 differs from the -1 of an emptied panel, so a first row numbered -1
    // is still announced.
    notaEscolhida_ = -2;
    notaSomada_ = r.tabelas.notaSomada;
    mostrarFora_->setChecked(true);
    // Set before the models change tables, because trocarTabela emits registroAtual at once and
    // its handler reads notas_.
    notas_ = r.notas.get();
    achados_ = r.tabelaAchados.get();
    modeloAchados_->trocarTabela(*r.tabelaAchados);
    modeloOcorrencias_->trocarTabela(*r.ocorrencias);
    regras_->setCurrentIndex(0);
    // Called even though the line above resets the list: a rule missing from the list filters the
    // grid while the list stays at index 0, and then no signal would clear it.
    filtrarRegra(QString());
    atualizarAchados(r);
    abas_->setTabText(2, QStringLiteral("Não lidos (%1)").arg(r.ocorrencias->linhas()));
    abas_->setCurrentIndex(0);
    // Last, as it shows "Todas as notas".
    modeloNotas_->trocarTabela(*r.notas);
}

void PainelLote::atualizarAchados(const ResultadoLote& r)
{
    abas_->setTabText(1, QStringLiteral("Conferência (%1)").arg(r.tabelaAchados->linhas()));
}

void PainelLote::esvaziar()
{
    // With -1 already noted, a current row numbered -1 in the empty table does not send notaMudou.
    notaEscolhida_ = -1;
    notaSomada_.clear();
    mostrarFora_->setChecked(true);
    notas_ = notasVazia_.get();
    achados_ = achadosVazia_.get();
    modeloNotas_->trocarTabela(*notasVazia_);
    modeloAchados_->trocarTabela(*achadosVazia_);
    modeloOcorrencias_->trocarTabela(*ocorrenciasVazia_);
}

void PainelLote::escolherNota(int nota)
{
    for (int l = 0; l < notas_->linhas(); ++l)
        if (notas_->dados()[static_cast<std::size_t>(l)].nota == nota) {
            // A filter or order of the list never hides the chosen invoice.
            if (gradeNotas_->linhaDaVisao(l) < 0) {
                mostrarFora_->setChecked(true);
                gradeNotas_->filtrar(QString(), {});
            }
            // Moving the table's current record makes the model report it, and notaMudou follows
            // if the invoice differs. Only the first matching row is used; an unknown number
            // changes nothing.
            notas_->irPara(l);
            return;
        }
}

void PainelLote::filtrarRegra(const QString& regra)
{
    gradeAchados_->filtrarIgual(0, regra);
    const int i = regra.isEmpty() ? 0 : regras_->findText(regra);
    // Changing the index calls this method again with the same rule, and the index then matches,
    // so it ends there. A rule not in the list gives -1 and leaves the list alone.
    if (i >= 0 && regras_->currentIndex() != i)
        regras_->setCurrentIndex(i);
}
