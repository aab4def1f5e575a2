// Opening a large invoice in the window: load, item table, header, summaries and the grids
// following them; and the same fill without widgets, to see what the views cost. Then a month's
// folder (2,000 generated invoices of 50 items, signed) opened as a batch: the time until the list and
// "Todas as notas" are on screen against the same batch built without the window, and the
// time to show one invoice of it, to go back to all, to order and to filter the items. The same
// folder through `leitor-ean-cli itens` gives the yardstick: the window should have it on screen
// in at most twice the command's time.
//   bench_janela [ITEMS] [INVOICES]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "ExecucaoCli.h"
#include "support/AssinadorNFe.h"
#include "support/GeradorNFe.h"
#include "app/FrmMain.h"
#include "app/CargaEmSegundoPlano.h"
#include "app/GradeDados.h"
#include "app/InteracaoUsuario.h"
#include "app/PainelLote.h"
#include "dados/CargaTabelas.h"
#include "lote/AssinaturasDoLote.h"
#include "lote/VisaoLote.h"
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

// The resident memory of this process now, in MiB (VmRSS).
double residenteMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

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

    // A month's folder: the batch loads in the background while the window runs its loop.
    const int notas = argc > 2 ? std::max(1, atoi(argv[2])) : 2000;
    const QString mes = QDir(pasta.path()).filePath(QStringLiteral("mes"));
    const QByteArray modelo = gerarNFe(50);
    // Signed, as every invoice a supplier sends is: the window checks each signature.
    const testsupport::CertificadoTeste cert =
        testsupport::certificado({.cn = QStringLiteral("EMPRESA TESTE:12345678000195")});
    for (int i = 0; i < notas; ++i) {
        const QString sub = mes + QStringLiteral("/fornecedor-") + QString::number(i % 20);
        QDir().mkpath(sub);
        QFile f(sub + QStringLiteral("/nota-%1.xml").arg(i, 4, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(testsupport::comDigValDaAssinatura(testsupport::assinarNFe(gerador_nfe::variar(modelo, i), cert.get())));
    }
    std::printf("\npasta de %d notas de 50 itens\n", notas);
    {
        QElapsedTimer t;
        t.start();
        ResultadoLote r = montarResultado({mes});
        std::printf("%-46s %8.0f ms  (%zu notas, %d itens)\n", "sem janela: lote, tabelas e conferência",
                    t.nsecsElapsed() / 1e6, r.lote.notas.size(), r.todosOsItens->linhas());
        // On threads of their own, as the window checks them.
        t.restart();
        std::vector<lote::AssinaturaDaNota> assinaturas;
        std::thread([&] { assinaturas = lote::conferirAssinaturasDoLote(r.lote); }).join();
        aplicarAssinaturas(r, assinaturas);
        std::printf("%-46s %8.0f ms\n", "sem janela: as assinaturas, depois", t.nsecsElapsed() / 1e6);
    }
    {
        // The yardstick: the same records with each signature checked while its file is loaded.
        lote::OpcoesCarga naCarga;
        naCarga.registrar = lote::registrarJanela;
        naCarga.guardarTextos = true;
        QElapsedTimer t;
        t.start();
        lote::Lote l;
        std::thread([&] { l = lote::carregarLote({mes}, naCarga); }).join();
        std::printf("%-46s %8.0f ms  (%zu notas)\n", "sem janela: só a carga, assinaturas nela", t.nsecsElapsed() / 1e6,
                    l.notas.size());
        naCarga.assinaturas = false;
        t.restart();
        std::thread([&] { l = lote::carregarLote({mes}, naCarga); }).join();
        std::printf("%-46s %8.0f ms  (%zu notas)\n", "sem janela: só a carga, sem as assinaturas", t.nsecsElapsed() / 1e6,
                    l.notas.size());
    }
    // Forked before the window holds the month, so that the child starts small.
    const Medida itensCli = executar(cliAoLado(), {QStringLiteral("itens"), mes});
    std::printf("%-46s %8.0f ms  (CPU %.0f ms, saída %d)\n", "leitor-ean-cli itens na mesma pasta",
                itensCli.segundos * 1e3, itensCli.cpu * 1e3, itensCli.status);
    TfrmMain frm(&ui);
    frm.definirArgumentos({QStringLiteral("bench")});
    frm.show();
    QApplication::processEvents();
    // What the batch built without the window left free goes back first, so that the figure
    // below is what the window's batch holds.
    malloc_trim(0);
    const double antes = residenteMiB();
    QElapsedTimer t;
    t.start();
    frm.abrirCaminhos({mes});
    // How late the window's loop answered a timer due every 5 ms while the batch loaded: the
    // longest it left the user waiting.
    qint64 maiorEspera = 0, anterior = 0;
    QTimer pulso;
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        const qint64 agora = t.elapsed();
        maiorEspera = std::max(maiorEspera, agora - anterior);
        anterior = agora;
    });
    pulso.start(5);
    // Sleeps until the next event, as the program's own loop does: a loop that spun here would
    // take a core from the loading threads.
    while (frm.carregando())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    pulso.stop();
    QApplication::processEvents();
    const double lista = t.nsecsElapsed() / 1e6;
    std::printf("%-46s %8.0f ms  (laço da janela parado no máximo %lld ms)\n",
                "janela: lista e \"Todas as notas\" na tela", lista, static_cast<long long>(maiorEspera));
    std::printf("%-46s %8.2f\n", "razão janela / itens (alvo: 2 ou menos)", lista / (itensCli.segundos * 1e3));
    while (frm.conferindoAssinaturas())
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    std::printf("%-46s %8.0f ms\n", "janela: assinaturas na lista", t.nsecsElapsed() / 1e6);
    std::printf("%-46s %8.1f MiB\n", "janela: memória que o lote ocupa", residenteMiB() - antes);
    medir("janela: escolher uma nota da lista", 10, [&, i = 0]() mutable {
        frm.painelLote()->escolherNota(i++ % notas);
        QApplication::processEvents();
    });
    medir("janela: voltar a \"Todas as notas\"", 5, [&] {
        frm.painelLote()->escolherNota(0);
        QApplication::processEvents();
        frm.painelLote()->escolherNota(-1);
        QApplication::processEvents();
    });
    medir("janela: ordenar todos os itens pelo subtotal", 3, [&] {
        frm.dbgTodas()->ordenar(5 + 9, Qt::DescendingOrder);
        QApplication::processEvents();
    });
    medir("janela: filtrar todos os itens", 3, [&] {
        frm.edtFiltro()->setText(QStringLiteral("7891"));
        QApplication::processEvents();
        frm.edtFiltro()->clear();
        QApplication::processEvents();
    });
    return ui.erros == 0 ? 0 : 1;
}
