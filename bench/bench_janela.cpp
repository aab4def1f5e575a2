// Opening a large invoice in the window: load, item table, header, summaries and the grids
// following them; and the same fill without widgets, to see what the views cost.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "GeradorNFe.h"
#include "app/FrmMain.h"
#include "app/InteracaoUsuario.h"
#include "app/dados/CargaTabelas.h"
#include "nfe/NFeComponent.h"
#include "util/FormatSettings.h"

namespace {

class Silenciosa : public InteracaoUsuario {
public:
    QString arquivo;
    int erros = 0;
    void mensagem(QWidget*, const QString&) override {}
    void erro(QWidget*, const QString& t, const QString&) override
    {
        ++erros;
        std::fprintf(stderr, "erro: %s\n", qPrintable(t));
    }
    bool confirmar(QWidget*, const QString&) override { return true; }
    std::optional<QStringList> escolherArquivos(QWidget*, const QString&, const QString&) override { return QStringList{arquivo}; }
    bool abrirComProgramaAssociado(const QString&) override { return true; }
};

template <class F>
void medir(const char* nome, int vezes, F&& f)
{
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-46s min %8.2f ms   mediana %8.2f ms   máx %8.2f ms  (%d vezes)\n", nome, ms.front(), ms[ms.size() / 2],
                ms.back(), vezes);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());

    const int itens = argc > 1 ? std::max(1, atoi(argv[1])) : 990;
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("nfe-grande.xml"));
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(gerarNFe(itens));
    }
    std::printf("nota de %d itens, %lld bytes\n", itens, static_cast<long long>(QFileInfo(caminho).size()));

    Silenciosa ui;
    ui.arquivo = caminho;
    {
        TfrmMain frm(&ui);
        frm.definirArgumentos({QStringLiteral("bench"), caminho});
        medir("janela: primeira exibição com o arquivo", 1, [&] {
            frm.show();
            QApplication::processEvents();
        });
        medir("janela: Abrir de novo (limpar, carregar, exibir)", 10, [&] {
            frm.btn2()->click();
            QApplication::processEvents();
        });
        std::printf("linhas na grade de itens: %d\n", frm.cds_prod().linhas());
    }
    medir("sem janela: carregar e preencher as tabelas", 10, [&] {
        TNFeComponent componente;
        carregarTabelas(componente.NotasFiscais, caminho);
    });
    return ui.erros == 0 ? 0 : 1;
}
