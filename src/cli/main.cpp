#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <new>

#include "cli/ComandoCabecalho.h"
#include "cli/ComandoConferir.h"
#include "cli/ComandoDanfe.h"
#include "cli/ComandoItens.h"
#include "cli/ComandoJson.h"
#include "cli/ComandoPlanilha.h"
#include "cli/ComandoResumo.h"
#include "util/FormatSettings.h"
#include "util/LocaleNumerico.h"
#include "util/NomeDeArquivo.h"

namespace {

// A command receives the arguments that follow its name.
using Executar = int (*)(const QStringList& args, QTextStream& out, QTextStream& err);

struct Comando {
    const char* nome;
    const char* argumentos;
    const char* descricao;
    Executar executar;
    bool grafico;   // needs the GUI library (fonts, painting): runs on the offscreen platform
};

// One line per command, in the order --help lists them.
const Comando Comandos[] = {
    {"cabecalho", "ENTRADA...", "cabeçalho de cada nota: número, série, emissão, emitente, destinatário, chave de acesso",
     comandoCabecalho, false},
    {"json", "[--compacto] ENTRADA...", "modelo completo de cada documento carregado, em JSON (UTF-8), um objeto por arquivo; "
     "com --compacto, sem os campos vazios, zero, falsos ou de data zerada, nem os grupos que ficam vazios",
     comandoJson, false},
    {"itens", "ENTRADA...", "tabela de itens da janela em CSV (;), com os textos que a grade mostra; com mais de uma nota, "
     "cada linha começa pela sua nota", comandoItens, false},
    {"resumo", "ENTRADA...", "resumos por alíquota e por CFOP de todas as notas em CSV (;), separados por uma linha vazia",
     comandoResumo, false},
    {"danfe", "ENTRADA... [-o PASTA] [--a4]", "DANFE em PDF de cada nota, como a janela o imprime, na PASTA (padrão: a atual); "
     "a NFC-e em bobina de 80 mm (--a4: em folha A4); cada carta de correção lida, em PDF",
     comandoDanfe, true},
    {"planilha", "[--cadeia ARQUIVO.pem] ENTRADA... -o ARQUIVO.xlsx",
     "planilha com as notas, todos os itens, os resumos e a conferência", comandoPlanilha, false},
    {"conferir", "[--cadeia ARQUIVO.pem] ENTRADA...", "confere assinatura, GTIN, chave de acesso, totais e pagamentos; "
     "uma linha CSV (;) por achado, código de saída 1 quando algo foi achado; com --cadeia, confere também o "
     "certificado de quem assinou contra as autoridades do arquivo PEM", comandoConferir, false},
};

// Qt's own notes (a missing XDG_RUNTIME_DIR, a font stood in for another) speak to developers;
// the tool's standard error carries only its own messages, and Qt's fatal ones.
void somenteErrosGraves(QtMsgType tipo, const QMessageLogContext&, const QString& mensagem)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(mensagem));
}

void ajuda(QTextStream& s)
{
    s << "uso: leitor-ean-cli COMANDO ENTRADA...\n\n"
         "Lê notas fiscais eletrônicas (NF-e, modelo 55) em XML como a janela do Leitor de EAN.\n"
         "Cada ENTRADA é um arquivo XML, uma pasta (lida com as subpastas) ou um arquivo .zip;\n"
         "arquivos que não são NF-e são ignorados com aviso, e uma chave de acesso repetida é\n"
         "usada uma vez.\n\n"
         "Comandos:\n";
    for (const Comando& c : Comandos)
        s << "  " << QString::fromUtf8(c.nome) << ' ' << QString::fromUtf8(c.argumentos) << "\n      "
          << QString::fromUtf8(c.descricao) << '\n';
    s << "\nErros e avisos vão para a saída de erros (com uma barra de progresso quando ela é um\n"
         "terminal); o código de saída é diferente de zero quando algum arquivo falha.\n";
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(somenteErrosGraves);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args;
    // A file name that is not UTF-8 still names its file (see util/NomeDeArquivo.h).
    for (int i = 1; i < argc; ++i)
        args << util::caminhoDosBytes(argv[i]);

    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        ajuda(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    const Comando* comando = nullptr;
    for (const Comando& c : Comandos)
        if (args[0] == QLatin1String(c.nome))
            comando = &c;
    if (!comando) {
        err << "leitor-ean-cli: comando desconhecido: " << args[0] << "\n\n";
        ajuda(err);
        return 2;
    }

    std::unique_ptr<QCoreApplication> app;
    if (comando->grafico) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    util::manterLocaleNumericoC();
    // The user's regional settings, as the window uses them (Brazilian ones on a bare C locale).
    util::FormatSettings::setCurrent(util::FormatSettings::fromSystem());
    try {
        return comando->executar(args.mid(1), out, err);
    } catch (const std::bad_alloc&) {
        // A file can need many times its size in memory; running out is said, not a crash.
        out.flush();
        err << "leitor-ean-cli: memória insuficiente para ler o arquivo.\n";
        return 1;
    }
}
