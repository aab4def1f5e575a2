#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class GradeDados;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QTabWidget;

// The window's bottom panel: the invoice box at the left and the summaries, each a title over
// its grid. The summaries stand one above the other, each with the height its rows need, where
// all of them fit so beside the box; when their rows do not fit in the panel's height they go
// into tabs beside the box, each with the whole height; when their columns do not fit beside the
// box either, the box and the summaries become tabs over the whole panel, so a summary never
// scrolls sideways for want of the box's width.
class PainelRodape : public QWidget {
    Q_OBJECT
public:
    enum class Arranjo { Empilhados, Abas, AbasLargas };

    PainelRodape(QWidget* dados, QWidget* pai = nullptr);

    // A summary, after those added before: its title (over it, or its tab's text) and its grid.
    void adicionarResumo(QLabel* titulo, GradeDados* grade);
    // A summary with nothing to show may take no room (the IBS/CBS one of an older invoice).
    void mostrarResumo(GradeDados* grade, bool mostrar);
    // Brings a summary in view: its tab, when the summaries are in tabs.
    void irParaResumo(GradeDados* grade);
    // The invoice box's tab text, when it is a tab.
    void definirTituloDosDados(const QString& titulo);

    // How the panel may grow for its summaries: the height the panels above can still give,
    // and taking some of it.
    void definirCrescimento(std::function<int()> folga, std::function<void(int)> crescer);
    // Arranges the summaries for the room there is and gives each its height; with `crescer`
    // (new summaries) the panel first takes what they lack, as far as `folga` allows.
    void ajustar(bool crescer = false);
    // The same once the events under way have laid everything out (several asks make one).
    void pedirAjuste(bool crescer = false);

    Arranjo arranjo() const { return arranjo_; }
    QSplitter* divisorResumos() const { return divisor_; }
    QTabWidget* abas() const { return abas_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Resumo {
        QWidget* pagina;
        QLabel* titulo;
        GradeDados* grade;
        bool mostrado = true;
    };
    void arranjar(Arranjo arranjo);
    void mudarArranjo(Arranjo arranjo);
    // The height a summary's page needs at `largura` for every row, with or without its title.
    int alturaDaPagina(const Resumo& r, int largura, bool comTitulo) const;
    // The room a tab's frame and bar take around a page.
    QSize molduraDasAbas() const;
    void distribuirAlturas(const QList<int>& precisa, int espaco);

    QWidget* dados_;
    QHBoxLayout* layout_;
    QSplitter* divisor_;
    QTabWidget* abas_;
    QWidget* paginasDasAbas_ = nullptr;
    QList<Resumo> resumos_;
    Arranjo arranjo_ = Arranjo::Empilhados;
    QString tituloDosDados_;
    std::function<int()> folga_;
    std::function<void(int)> crescer_;
    bool ajustePendente_ = false, crescerPendente_ = false;
};
