/*
 * Carries the part of a DANFE export that does not depend on the layout. ExportarPDF settles the
 * target folder, fills in the document properties, prepares the pages through the report's
 * callbacks and writes them to a file that receives its name at the end. The remaining methods
 * turn the document's additional information into text groups and cut such text into memo lines.
 * They read the document through FNFe and the form's own copy of the settings, so both must be in
 * place before the report is prepared.
 */
#include "danfe/NFeDANFeRL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "danfe/NFeDANFeRLClass.h"
#include "danfe/FormatacaoDANFE.h"
#include "nfe/ConversaoNFeTextos.h"
#include "nfe/NFe.h"
#include "nfe/NFeException.h"
#include "report/Memo.h"
#include "report/PdfExporter.h"
#include "util/ArquivoNovo.h"
#include "util/DateFormat.h"
#include "util/NumberFormat.h"

TfrlDANFeRL::TfrlDANFeRL(TNFeDANFeRL* AOwner)
    : Config(*AOwner)
    , FOwner(AOwner)
{
}

TfrlDANFeRL::~TfrlDANFeRL() = default;

// The assignment takes just the TConfiguracaoDANFE part of the renderer; later changes to the
// renderer do not reach the form until this is called again.
void TfrlDANFeRL::CopiarConfiguracoes(const TNFeDANFeRL& r) { Config = r; }

// Touches the form's copy alone, so the renderer keeps the logo size and indents it was given.
void TfrlDANFeRL::UsarValoresFixosPDF()
{
    Config.TamanhoLogoHeight = 200;
    Config.TamanhoLogoWidth = 200;
    Config.RecuoEndereco = 10;
    Config.RecuoEmpresa = 10;
    Config.LogoemCima = false;
    Config.RecuoLogo = 0;
}

QString TfrlDANFeRL::QuebraLinha() const
{
    return Config.QuebraLinhaEmDetalhamentoEspecifico ? QStringLiteral("\r\n") : QStringLiteral(" - ");
}

// With percentages on, a discount of 5 on a product value of 200 gives 5 * 100 / 200 = 2.5. A zero
// or negative operand gives 0, which also keeps the division away from a zero product value.
double TfrlDANFeRL::ManterDesPro(double dvDesc, double dvProd) const
{
    if (!Config.ImprimirDescPorc)
        return dvDesc;
    if (dvDesc <= 0 || dvProd <= 0)
        return 0;
    return dvDesc * 100 / dvProd;
}

const report::PreparedReport& TfrlDANFeRL::Preparar() { return RLNFe.prepare(); }

// FNFe is dereferenced without a check, so the document must be assigned before an export starts.
void TfrlDANFeRL::PreencherInformacoesDocumento()
{
    const TNFe& nfe = *FNFe;
    const QString numero = util::FormatFloat(QStringLiteral("000,000,000"), nfe.Ide.nNF);
    report::DocumentInfo& info = RLNFe.documentInfo();
    info.title = QStringLiteral("DANFE - Nota fiscal nº ") + numero;
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ")
        + util::FormatDateTime(QStringLiteral("dd/mm/yyyy"), nfe.Ide.dEmi) + QStringLiteral("; Destinatário: ")
        + nfe.Dest.xNome + QStringLiteral("; CNPJ: ") + nfe.Dest.CNPJCPF + QStringLiteral("; Valor total: ")
        + util::FormatFloat(QStringLiteral("###,###,###,###,##0.00"), nfe.Total.ICMSTot.vNF.toExtended());
    info.author = QStringLiteral("Leitor de EAN - motor de relatórios em faixas 1.0");
    info.creator = QStringLiteral("Leitor de EAN - componente NF-e");
}

namespace {

// A new hidden file beside the PDF, created as any file the user writes (its mode follows the
// umask: a DANFE holds CPF/CNPJ and addresses), and removed again unless kept.
// The notice for characters drawn as boxes: each character with its code, a few of them.
QString avisoCaracteresSemFonte(const QList<char32_t>& caracteres)
{
    // Keeps the notice short: with ten missing characters, eight are listed and the text ends in
    // "e mais 2".
    constexpr int Listados = 8;
    QStringList lista;
    for (qsizetype i = 0; i < caracteres.size() && i < Listados; ++i) {
        const char32_t c = caracteres[i];
        // fromUcs4 also copes with characters beyond U+FFFF, which take two QChars. The code is
        // padded to at least four hexadecimal digits, so é is listed as "é (U+00E9)".
        lista << QString::fromUcs4(&c, 1) + QStringLiteral(" (U+%1)").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (caracteres.size() > Listados)
        lista << QStringLiteral("e mais %1").arg(caracteres.size() - Listados);
    return (caracteres.size() == 1 ? QStringLiteral("caractere sem fonte instalada, impresso como um quadrado: ")
                                   : QStringLiteral("caracteres sem fonte instalada, impressos como quadrados: "))
        + lista.join(QStringLiteral(", "));
}

QString pastaDoPrograma()
{
    QString pasta = QCoreApplication::applicationDirPath().trimmed();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace

void TfrlDANFeRL::ExportarPDF(const QString& AFile)
{
    // There is no printer road here: a printer name changes nothing in the PDF.
    if (AFile.trimmed().isEmpty())
        throw ENFeException(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));

    QString arquivo = AFile;
    // Everything up to the last slash is the folder: "/tmp/a/x.pdf" gives "/tmp/a/". A bare name
    // has none and goes to the program's own folder.
    const qsizetype barra = arquivo.lastIndexOf(QLatin1Char('/'));
    QString pasta;
    if (barra < 0) {
        pasta = pastaDoPrograma();
        arquivo = pasta + arquivo;
    } else {
        pasta = arquivo.left(barra + 1);
        if (!QDir(pasta).exists()) {
            // The verdict comes from looking for the folder again, not from the value mkpath
            // returns.
            QDir().mkpath(pasta);
            if (!QDir(pasta).exists())
                throw ENFeException(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta
                    + QStringLiteral(" não pode ser criado"));
        }
    }

    PreencherInformacoesDocumento();
    // Emptied on each export, so a form used twice does not repeat the notices of the first run.
    Avisos.clear();
    // Must be set before prepare(), because the portrait layout reads it in its start callback.
    // Preparar() does not set it, so on a form that was never exported the fields keep their full
    // width.
    vAuxDiferencaPDF = 10;
    RLNFe.setShowProgress(Config.MostrarStatus);
    const report::PreparedReport& paginas = RLNFe.prepare();

    // The pages go to an unnamed file in the target's folder that gets its name only once whole:
    // a failed or interrupted export never leaves a cut file nor a temporary, never destroys an
    // older one, and never replaces a read-only one.
    util::ArquivoNovo novo(arquivo);
    // An error at this point means there is nowhere to write, so the export stops before any page
    // is drawn.
    if (!novo.erro().isEmpty())
        throw util::Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(QDir::toNativeSeparators(arquivo), novo.erro()));
    report::PdfExporter::Notices avisos;
    report::PdfExporter::write(paginas, novo.caminhoParaEscrever(), nullptr, &avisos);
    if (!avisos.missingCharacters.isEmpty())
        Avisos << avisoCaracteresSemFonte(avisos.missingCharacters);
    // The file takes its final name here, so this step can still fail after every page was
    // written.
    const QString erro = novo.confirmar();
    if (!erro.isEmpty())
        throw util::Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(QDir::toNativeSeparators(arquivo), erro));
}

void TfrlDANFeRL::InsereLinhas(const QString& sTexto, int iLimCaracteres, report::Memo* rMemo)
{
    // Lines are cut at the limit, at the last space before it, or right after a ";", which
    // forces a line end. Passes are bounded: text left after the last one is not printed.
    const qsizetype tamanho = sTexto.size();
    // Rounds the number of slices up and then adds twenty spare passes for lines that end early at
    // a space or ";". With iLimiteLinhas at 10, a text of 200 characters cut at 81 gets (200 + 80)
    // / 81 = 3, and so 23 passes. The max() keeps a zero limit from dividing by zero.
    qsizetype passos = tamanho <= iLimiteLinhas ? 1 : (tamanho + iLimCaracteres - 1) / std::max(iLimCaracteres, 1);
    passos += 20;
    // Starts from the lines the memo already has, so successive calls append to it.
    QStringList linhas = rMemo->lines();
    qsizetype inicio = 0;
    for (qsizetype passo = 0; passo < passos; ++passo) {
        // Once the text is used up the slice is empty, and the passes still left add nothing.
        const QString trecho = inicio < tamanho ? sTexto.mid(inicio, iLimCaracteres) : QString();
        QString pedaco;
        // The ";" is tested first and wins over any space. With a limit of 10, "abc; defghijk"
        // gives "abc;" and then " defghijk", whose leading space is dropped below.
        const qsizetype pontoEVirgula = trecho.indexOf(QLatin1Char(';'));
        if (pontoEVirgula >= 0) {
            pedaco = trecho.left(pontoEVirgula + 1);
        } else if (BuscaDireita(QLatin1Char(' '), trecho) == iLimCaracteres) {
            // The slice ends exactly on a space, so it already holds whole words.
            pedaco = trecho;
        } else if (tamanho - (inicio + 1) > iLimCaracteres) {
            // The space stays at the end of this piece. A slice with no space at all is taken
            // whole, which splits its word.
            const int espaco = BuscaDireita(QLatin1Char(' '), trecho);
            pedaco = espaco > 0 ? trecho.left(espaco) : trecho;
        } else {
            pedaco = trecho;
        }
        // Advances by the piece as cut, before its leading space is removed; counting afterwards
        // would read the last character twice.
        inicio += pedaco.size();
        if (pedaco.isEmpty())
            continue;
        if (pedaco.startsWith(QLatin1Char(' ')))
            pedaco.remove(0, 1);
        linhas << pedaco;
    }
    rMemo->setLines(linhas);
}

// Gives a position counted from 1, with 0 for not found: a space sought in "ab c" gives 3. That
// makes the result usable directly as the length to keep, space included.
int TfrlDANFeRL::BuscaDireita(QChar Busca, const QString& Text)
{
    return static_cast<int>(Text.lastIndexOf(Busca)) + 1;
}

QString TfrlDANFeRL::ManterDocreferenciados() const
{
    if (!Config.ImprimirDadosDocReferenciados)
        return QString();
    QString texto;
    // A legend already in the text is not written again: two NF-e references come out as "NFe
    // Ref.:(key), (key)".
    auto adicionar = [&texto](const QString& legenda, const QString& detalhe) {
        if (texto.isEmpty())
            texto = legenda;
        else if (texto.contains(legenda))
            texto += QStringLiteral(", ");
        else
            texto += QStringLiteral(", ") + legenda;
        texto += QLatin1Char('(') + detalhe + QLatin1Char(')');
    };
    const TNFrefCollection& refs = FNFe->Ide.NFref;
    for (int i = 0; i < refs.Count(); ++i) {
        // The tests below are independent of one another: each kind of reference is recognised by
        // a field of its own being filled in.
        const TNFrefCollectionItem& r = refs.Items(i);
        if (!r.refNFe.isEmpty())
            adicionar(QStringLiteral("NFe Ref.:"), AgruparChave(r.refNFe));
        if (!r.refCTe.isEmpty())
            adicionar(QStringLiteral("CTe Ref.:"), AgruparChave(r.refCTe));
        if (r.RefECF.modelo != ECFModRefVazio)
            adicionar(QStringLiteral("ECF Ref.:"), QStringLiteral("modelo: ") + MembroParaCodigo(r.RefECF.modelo)
                          + QStringLiteral(" ECF: ") + r.RefECF.nECF + QStringLiteral(" COO: ") + r.RefECF.nCOO);
        if (!r.RefNF.CNPJ.isEmpty())
            adicionar(QStringLiteral("NF Ref.:"), QStringLiteral("série: ") + QString::number(r.RefNF.serie)
                          + QStringLiteral(" número: ") + QString::number(r.RefNF.nNF) + QStringLiteral(" emit: ")
                          + MascararCNPJCPF(r.RefNF.CNPJ) + QStringLiteral(" modelo: ") + QString::number(r.RefNF.modelo));
        if (r.RefNFP.nNF > 0)
            adicionar(QStringLiteral("NFP Ref.:"), QStringLiteral("série: ") + QString::number(r.RefNFP.serie)
                          + QStringLiteral(" número: ") + QString::number(r.RefNFP.nNF) + QStringLiteral(" modelo: ")
                          + r.RefNFP.modelo + QStringLiteral(" emit: ") + MascararCNPJCPF(r.RefNFP.CNPJCPF)
                          + QStringLiteral(" IE: ") + r.RefNFP.IE + QStringLiteral(" UF: ")
                          + CodigoUFParaSigla(r.RefNFP.cUF));
    }
    if (refs.Count() > 0)
        texto += QLatin1Char(' ');
    return texto;
}

QString TfrlDANFeRL::ManterInfAdFisco() const
{
    const TInfAdic& i = FNFe->InfAdic;
    // The joiner only stands between two texts: alone it would print an empty first line.
    return i.infAdFisco + (i.infAdFisco.isEmpty() || i.infCpl.isEmpty() ? QString() : QStringLiteral("; "));
}

namespace {

// Joins the items with ";" and closes the group with "; ", so "A: 1" and "B: 2" give "A: 1;B: 2;
// ". InsereLinhas ends a line at each ";", which puts every item on a line of its own. An empty
// collection gives an empty text, without the closing separator.
template <class Colecao, class Texto>
QString listaComPontoEVirgula(const Colecao& c, Texto texto)
{
    if (c.Count() == 0)
        return QString();
    QString r;
    for (int i = 0; i < c.Count(); ++i) {
        r += texto(c.Items(i));
        if (i < c.Count() - 1)
            r += QLatin1Char(';');
    }
    return r + QStringLiteral("; ");
}

} // namespace

QString TfrlDANFeRL::ManterObsFisco() const
{
    return listaComPontoEVirgula(FNFe->InfAdic.obsFisco, [](const TobsFiscoCollectionItem& o) {
        return o.xCampo + QStringLiteral(": ") + o.xTexto;
    });
}

QString TfrlDANFeRL::ManterProcreferenciado() const
{
    return listaComPontoEVirgula(FNFe->InfAdic.procRef, [](const TprocRefCollectionItem& p) {
        return QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + p.nProc + QStringLiteral(" - ORIGEM: ")
            + TextoMembro(p.indProc);
    });
}

QString TfrlDANFeRL::ManterInfContr() const
{
    return listaComPontoEVirgula(FNFe->InfAdic.obsCont, [](const TobsContCollectionItem& o) {
        return o.xCampo + QStringLiteral(": ") + o.xTexto;
    });
}

QString TfrlDANFeRL::ManterInfCompl() const { return FNFe->InfAdic.infCpl; }

// Works before a document is assigned too; the setting alone then decides.
bool TfrlDANFeRL::Cancelada() const { return Config.NFeCancelada || (FNFe && FNFe->Cancelamento.Cancelada); }
