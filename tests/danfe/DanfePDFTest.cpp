/*
 * Exports one prepared note to PDF under many settings and checks the result through its text,
 * word positions, barcodes, page count and the files left in the folder. The fixture supplies a
 * temporary folder, a printer and a note; a test changes the note or the printer and then usually
 * calls gerar(), which exports, validates the file and returns its path. Tests that read text or
 * barcodes depend on external programs and skip those checks when the programs are not installed.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DanfeTeste.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/NFeException.h"
#include "report/Memo.h"
#include "support/TextoDoSistema.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

using namespace danfeteste;

namespace {

// GoogleTest builds a new fixture for each test, so a changed note, setting or folder does not
// reach the next one.
class DanfePDF : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp also keeps the test body from running, so no test works with
        // paths under a folder that was not created.
        ASSERT_TRUE(pasta.isValid());
        danfe = CriarDANFEJanelaPrincipal();
        danfe->SetPathPDF(pasta.path());
        preencherNota(nfe);
    }
    // The path is built from the sample key, not asked of the printer, so a test whose note is
    // saved under another key has to build its own path. Repeated calls in one test write to the
    // same name, and each one must be read before the next export.
    QString gerar()
    {
        danfe->ImprimirDANFEPDF(&nfe);
        const QString pdf = pasta.path() + QStringLiteral("/") + chaveExemplo + QStringLiteral("-nfe.pdf");
        EXPECT_EQ(problemasQpdf(pdf), QString());
        return pdf;
    }

    // Declared first and so destroyed last: the note and the printer are gone before the folder
    // removes itself and the files in it.
    QTemporaryDir pasta;
    std::unique_ptr<TNFeDANFeRL> danfe;
    TNFe nfe;
};

TEST_F(DanfePDF, CabecalhoAutorizado)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    const QString pdf = gerar();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = textoPDF(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("3517 0512 3456 7800 0195 5500 1000 0012 3410 0001 2345"))) << qPrintable(texto);
    // The number is filled with zeros to nine digits and the series to three, so 1234 reads
    // 000001234.
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000001234")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SÉRIE 001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("FL. 1/1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("135170000000001 07/05/2017 10:25:00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Consulta de autenticidade no portal nacional da NF-e")));
    EXPECT_TRUE(texto.contains(QStringLiteral("12.345.678/0001-95")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RECEBEMOS DE EMPRESA EMITENTE LTDA OS PRODUTOS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NÃO ENVIADA")));

    // Where the header block puts its texts (design pixels, 7 mm margins).
    const double margem = 7 * 96 / 25.4;
    // The margin is 7 * 96 / 25.4, about 26.5 pixels; taking it off a word's edge gives its place
    // in the design. The checks then follow three columns: issuer up to 273, title and sheet
    // number in the middle, key from 429 on.
    const auto palavras = palavrasPDF(pdf);
    const Palavra* danfeTitulo = acharPalavra(palavras, QStringLiteral("DANFE"));
    ASSERT_NE(danfeTitulo, nullptr);
    EXPECT_GT(danfeTitulo->x0 - margem, 276);
    EXPECT_LT(danfeTitulo->x1 - margem, 426);
    const Palavra* emitente = acharPalavra(palavras, QStringLiteral("EMITENTE"));
    ASSERT_NE(emitente, nullptr);
    EXPECT_LT(emitente->x1 - margem, 273);
    const Palavra* chave = acharPalavra(palavras, QStringLiteral("3517"));
    ASSERT_NE(chave, nullptr);
    // The vertical check that follows accepts 6 pixels either way of 57 + 16 + 61 = 134, so from
    // 128 to 140.
    EXPECT_GT(chave->x0 - margem, 429);
    // The stub (57) and the cut line (16) come before the block; the key row is at 61.
    EXPECT_NEAR(chave->y0 - margem, 57 + 16 + 61, 6);
    const Palavra* folha = acharPalavra(palavras, QStringLiteral("FL."));
    ASSERT_NE(folha, nullptr);
    EXPECT_GT(folha->x0 - margem, 300);
    EXPECT_LT(folha->x1 - margem, 429);
}

TEST_F(DanfePDF, SemProtocoloMostraAviso)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    // A default protocol stands for a note that was not sent: the notice must appear, and both the
    // authorization caption and the consultation text must go.
    nfe.procNFe = TProcNFe();
    const QString texto = textoPDF(gerar());
    EXPECT_TRUE(texto.contains(QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Consulta de autenticidade")));
}

TEST_F(DanfePDF, SituacoesDoProtocolo)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    // The three situations run on the same note, so each one keeps what the previous one set
    // unless it is overwritten. Status 302 gives the denied notice, and 204 prints the reason text
    // in place of the authorization caption.
    nfe.procNFe.cStat = 302;
    EXPECT_TRUE(textoPDF(gerar()).contains(QStringLiteral("NF-e DENEGADA")));
    nfe.procNFe.cStat = 204;
    nfe.procNFe.xMotivo = QStringLiteral("Duplicidade de NF-e");
    const QString texto = textoPDF(gerar());
    EXPECT_TRUE(texto.contains(QStringLiteral("Duplicidade de NF-e")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO")));
    nfe.procNFe.cStat = 100;
    // With status 100 again, the cancellation comes from the printer's setting alone. The receipt
    // date is zero, and the protocol number must still be printed.
    nfe.procNFe.dhRecbto = 0;
    danfe->NFeCancelada = true;
    const QString cancelada = textoPDF(gerar());
    EXPECT_TRUE(cancelada.contains(QStringLiteral("NF-e CANCELADA")));
    EXPECT_TRUE(cancelada.contains(QStringLiteral("135170000000001")));
}

TEST_F(DanfePDF, ContingenciaFSDA)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    nfe.Ide.tpEmis = teFSDA;
    nfe.procNFe = TProcNFe();
    const QString texto = textoPDF(gerar());
    EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DA NF-E")));
    // The expected second key is computed from the same note by the function itself, so it follows
    // the sample data instead of being a fixed text here.
    EXPECT_TRUE(texto.contains(AgruparChave(GerarChaveContingencia(nfe))));
    EXPECT_TRUE(texto.contains(QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos")));
}

TEST_F(DanfePDF, EPECSemProtocolo)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    nfe.Ide.tpEmis = teDPEC;
    nfe.procNFe = TProcNFe();
    // The note's own protocol is empty, so the registration number on the page can only come from
    // this printer setting.
    danfe->ProtocoloNFe = QStringLiteral("935170000099999");
    const QString texto = textoPDF(gerar());
    EXPECT_TRUE(texto.contains(QStringLiteral("NÚMERO DE REGISTRO DO EPEC")));
    EXPECT_TRUE(texto.contains(QStringLiteral("935170000099999")));
    EXPECT_TRUE(texto.contains(QStringLiteral("EPEC regularmente recebido")));
}

TEST_F(DanfePDF, CodigoDeBarrasDaChave)
{
    if (!temPrograma(QStringLiteral("zbarimg")) || !temPrograma(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "zbarimg or pdftoppm not installed";
    const QString pdf = gerar();
    const QString lido = barrasDaPagina(pdf, pasta.path());
    // zbarimg writes the symbology before the data, so this one comparison covers both the kind of
    // barcode and the key in it.
    EXPECT_TRUE(lido.contains(QStringLiteral("CODE-128:") + chaveExemplo)) << qPrintable(lido);
}

TEST_F(DanfePDF, CanceladaEConhecidaPelaChaveDoProtocolo)
{
    // The fields rebuild another key than the one the authority knows; the document itself says
    // it was cancelled, with the window's setting off.
    const QString chaveProtocolo = QStringLiteral("35170512345678000195550010000012341000012353");
    // This key differs from the sample key only in its last two digits, 53 instead of 45, so the
    // checks below must compare whole keys to tell them apart.
    nfe.procNFe.chNFe = chaveProtocolo;
    nfe.Cancelamento.Cancelada = true;
    // gerar() does not fit here: it looks for the file under the sample key, while this one is
    // named by the protocol's key.
    danfe->ImprimirDANFEPDF(&nfe);
    const QString pdf = pasta.path() + QStringLiteral("/") + chaveProtocolo + QStringLiteral("-nfe.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    if (temPrograma(QStringLiteral("pdftotext"))) {
        const QString texto = textoPDF(pdf);
        EXPECT_TRUE(texto.contains(AgruparChave(chaveProtocolo))) << qPrintable(texto);
        EXPECT_FALSE(texto.contains(AgruparChave(chaveExemplo)));
        EXPECT_EQ(texto.count(QStringLiteral("NF-e CANCELADA")), 3) << qPrintable(texto);   // notice, status, protocol caption
    }
    if (temPrograma(QStringLiteral("zbarimg")) && temPrograma(QStringLiteral("pdftoppm"))) {
        const QString lido = barrasDaPagina(pdf, pasta.path());
        EXPECT_TRUE(lido.contains(QStringLiteral("CODE-128:") + chaveProtocolo)) << qPrintable(lido);
    }
}

TEST_F(DanfePDF, ArquivoExistenteESubstituido)
{
    const QString pdf = pasta.path() + QStringLiteral("/") + chaveExemplo + QStringLiteral("-nfe.pdf");
    QFile antigo(pdf);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // These bytes are no PDF, so finding %PDF at the start afterwards proves that the content was
    // replaced and not just that a file exists.
    antigo.write("antigo");
    antigo.close();
    gerar();
    QFile novo(pdf);
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(novo.readAll().startsWith("%PDF"));
    // Nothing but the PDF is left in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(DanfePDF, ModoDoArquivoSegueAUmask)
{
    // A DANFE holds CPF/CNPJ and addresses: it is created like any file the user writes.
    const QString pdf = pasta.path() + QStringLiteral("/") + chaveExemplo + QStringLiteral("-nfe.pdf");
    // The expected modes are 0640, 0600 and 0644. From the second round on, the export replaces
    // the file of the previous round, so the mode has to follow the current mask and not the old
    // file's mode.
    for (const mode_t mascara : {mode_t(027), mode_t(077), mode_t(022)}) {
        SCOPED_TRACE(mascara);
        // The mask belongs to the whole process, so it is changed only around the export and put
        // back before the checks.
        const mode_t anterior = ::umask(mascara);
        gerar();
        ::umask(anterior);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
        // The mode field also carries the file type; 0777 keeps just the permission bits.
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mascara);
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST_F(DanfePDF, DiscoCheioEDitoENaoDeixaArquivoTemporario)
{
    // The file size limit makes the disk "full" halfway through the PDF; the export fails with
    // the system's reason and leaves neither the PDF nor its hidden temporary file.
    struct rlimit antes {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    // By default this signal ends the process when a write passes the limit. Once it is ignored,
    // the write fails with EFBIG, which the export can report as an error.
    const auto tratador = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = antes;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    limite.rlim_cur = 2000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString mensagem;
    // The error is caught here and only its message kept, so that the limit and the signal handler
    // are put back before anything is checked.
    try {
        gerar();
    } catch (const util::Exception& e) {
        mensagem = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, tratador);
    EXPECT_TRUE(mensagem.contains(testsupport::textoDoSistema(EFBIG))) << qPrintable(mensagem);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DanfePDF, CamposEnormesSaoCortadosAoQueAPaginaMostra)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    // A 1 MB issuer name (and recipient) used to be measured whole: seconds per megabyte.
    nfe.Emit.xNome = QStringLiteral("EMITENTE ") + QStringLiteral("NOME ").repeated(200000);
    // Each name is about a million characters long; the issuer's is made of words, while this one
    // has no space at which to break.
    nfe.Dest.xNome = QStringLiteral("D").repeated(1000000);
    const QString texto = textoPDF(gerar());
    EXPECT_TRUE(texto.contains(QStringLiteral("EMITENTE NOME NOME"))) << qPrintable(texto.left(2000));
    EXPECT_TRUE(texto.contains(QStringLiteral("DDDDDDDDDD")));
    // The two names together hold about two million characters, so staying under 200000 shows that
    // they were cut and not merely clipped on the page.
    EXPECT_LT(texto.size(), 200000);
}

// The complementary information past the footer continues on a page of its own; what no page can
// show is not written into the file (a text of megabytes used to fill it, and the memory, with
// lines painted where nobody sees them).
TEST_F(DanfePDF, InformacaoComplementarEnormeSoOQueAPaginaMostra)
{
    // 16 characters repeated 125000 times make two million, against a limit of 102400 bytes for
    // the whole PDF. The size is checked even without pdftotext.
    nfe.InfAdic.infCpl = QStringLiteral("TEXTO ADICIONAL ").repeated(125000);
    const QString pdf = gerar();
    EXPECT_LT(QFileInfo(pdf).size(), 100 * 1024) << QFileInfo(pdf).size();
    if (temPrograma(QStringLiteral("pdftotext")))
        EXPECT_TRUE(textoPDF(pdf).contains(QStringLiteral("TEXTO ADICIONAL TEXTO ADICIONAL")));
}

// Only the start of a long text is cut into lines; it must still fill the continuation's page,
// whatever its lines are made of: words, a line end every two characters, no space at all.
TEST_F(DanfePDF, InformacaoComplementarEnormeEncheAPaginaDeContinuacao)
{
    // All three texts are two million characters long, so only the way they break into lines
    // differs.
    const struct {
        const char* nome;
        QString texto;
    } casos[] = {
        {"palavras", QStringLiteral("TEXTO ADICIONAL ").repeated(125000)},
        {"ponto e vírgula", QStringLiteral("A;").repeated(1000000)},
        {"sem espaço", QStringLiteral("X").repeated(2000000)},
    };
    // Minus one means that no case has been measured yet. The first case sets the line count of a
    // full page, and the others must match it exactly.
    qsizetype linhasDeUmaPagina = -1;
    for (const auto& k : casos) {
        nfe.InfAdic.infCpl = k.texto;
        // The form is used directly because the memo's lines are read from it, not from a PDF.
        // Each case gets a new form, which receives the note, the settings and the fixed PDF
        // values before Preparar() fills the memo.
        TfrlDANFeRLRetrato form(danfe.get());
        form.FNFe = &nfe;
        form.CopiarConfiguracoes(*danfe);
        form.UsarValoresFixosPDF();
        form.Preparar();
        const QStringList linhas = form.rlmContinuacaoDadosAdicionais->lines();
        if (linhasDeUmaPagina < 0)
            linhasDeUmaPagina = linhas.size();
        // Equal counts alone would also pass if every case came out equally short; this lower
        // bound rules that out.
        EXPECT_GT(linhas.size(), 40) << k.nome;
        EXPECT_EQ(linhas.size(), linhasDeUmaPagina) << k.nome;
        // The empty list is tested first because last() must not be called on one.
        EXPECT_FALSE(linhas.isEmpty() || linhas.last().isEmpty()) << k.nome;
    }
}

TEST_F(DanfePDF, ArquivoEmBranco)
{
    TfrlDANFeRLRetrato form(danfe.get());
    form.FNFe = &nfe;
    try {
        // A name made only of spaces counts as no name at all, and the error must come as an
        // exception with this exact text.
        form.ExportarPDF(QStringLiteral("  "));
        // FAIL() records the failure and returns from the test without throwing, so the catch
        // below does not take it.
        FAIL() << "no error";
    } catch (const ENFeException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    }
}

TEST_F(DanfePDF, PastaCriadaComOsPais)
{
    // Neither a nor b exists yet, so the export has to create both levels. The path is given
    // without a closing slash, and the file must still land inside b.
    danfe->SetPathPDF(pasta.path() + QStringLiteral("/a/b"));
    danfe->ImprimirDANFEPDF(&nfe);
    EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/a/b/") + chaveExemplo + QStringLiteral("-nfe.pdf")));
}

TEST_F(DanfePDF, PastaQueNaoPodeSerCriada)
{
    // A plain file where a parent folder is needed makes the creation fail for any user, which
    // permission bits would not do for root.
    QFile arquivo(pasta.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    danfe->SetPathPDF(pasta.path() + QStringLiteral("/ocupado/sub"));
    try {
        danfe->ImprimirDANFEPDF(&nfe);
        FAIL() << "no error";
    } catch (const ENFeException& e) {
        // The expected message shows the folder with a closing slash, although it was set without
        // one.
        EXPECT_EQ(e.message(), QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta.path()
                                   + QStringLiteral("/ocupado/sub/ não pode ser criado"));
    }
}

TEST_F(DanfePDF, ExportacaoQueFalhaNaoDestroiArquivoAnterior)
{
    const QString pdf = pasta.path() + QStringLiteral("/") + chaveExemplo + QStringLiteral("-nfe.pdf");
    QFile antigo(pdf);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    // A logo file that is not a picture stops the export before anything is written.
    const QString logo = pasta.path() + QStringLiteral("/logo.bmp");
    QFile l(logo);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    l.write("nao e imagem");
    l.close();
    danfe->Logo = logo;
    // The export must throw, and the checks after it show that the earlier PDF was neither emptied
    // nor replaced.
    EXPECT_THROW(danfe->ImprimirDANFEPDF(&nfe), util::Exception);
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
    // The two files are the old PDF and the logo. Hidden files are listed too, so a leftover
    // temporary file would raise the count.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace

namespace {

TEST_F(DanfePDF, CanhotoNoRodape)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    danfe->PosCanhoto = prRodape;
    const auto palavras = palavrasPDF(gerar());
    const Palavra* recebemos = acharPalavra(palavras, QStringLiteral("RECEBEMOS"));
    const Palavra* adicionais = acharPalavra(palavras, QStringLiteral("ADICIONAIS"));
    const Palavra* danfeTitulo = acharPalavra(palavras, QStringLiteral("DANFE"));
    ASSERT_TRUE(recebemos && adicionais && danfeTitulo);
    // Vertical positions grow down the page: the stub must lie below the additional data, and the
    // title must stay above them.
    EXPECT_GT(recebemos->y0, adicionais->y0);
    EXPECT_LT(danfeTitulo->y0, adicionais->y0);
}

TEST_F(DanfePDF, ItensEmVariasPaginas)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    for (int i = 1; i <= 150; ++i) {
        TDetCollectionItem& det = nfe.Det.Add();
        // Codes run from P0001 to P0150 with a fixed width, so none is the beginning of another
        // and counting one in the text gives exactly its own uses.
        det.Prod.cProd = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        det.Prod.xProd = QStringLiteral("PRODUTO %1").arg(i);
        det.Prod.uCom = QStringLiteral("UN");
        det.Prod.qCom = Currency::fromInt(1);
        det.Prod.vUnCom = 10;
        det.Prod.vProd = Currency::fromInt(10);
    }
    const QString pdf = gerar();
    const auto palavras = palavrasPDF(pdf);
    // The page count is the highest page number carried by any word, so a page without text at the
    // end would not be counted.
    int paginas = 0;
    for (const Palavra& p : palavras)
        paginas = std::max(paginas, p.pagina);
    ASSERT_EQ(paginas, 3);
    const QString texto = textoPDF(pdf);
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(texto.contains(QStringLiteral("FL. %1/3").arg(p))) << p;
    // Pages 2 and 3 each carry the continuation title, which makes two; the stub and the
    // additional data must appear once in the whole document.
    EXPECT_EQ(texto.count(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("RECEBEMOS DE")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("DADOS ADICIONAIS")), 1);
    // Every item once, in order.
    int anterior = -1;
    for (int i = 1; i <= 150; ++i) {
        const QString codigo = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(texto.count(codigo), 1) << i;
        const int pos = texto.indexOf(codigo);
        EXPECT_GT(pos, anterior) << i;
        anterior = pos;
    }
}

TEST_F(DanfePDF, QuadrosDaPrimeiraPagina)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    nfe.Dest.idEstrangeiro = QStringLiteral("EXT-998877");
    // With house number 0, the street must not be printed as "RUA A, 0", which the check below
    // looks for.
    nfe.Dest.EnderDest.xLgr = QStringLiteral("RUA A");
    nfe.Dest.EnderDest.nro = QStringLiteral("0");
    // Weights are printed with a dot for thousands and three decimals, so 1234.5 reads 1.234,500.
    // The third volume added must be shown as well.
    nfe.Transp.Vol.Add().pesoB = Currency::fromDouble(1234.5);
    nfe.Transp.Vol.Add().esp = QStringLiteral("CAIXA2");
    nfe.Transp.Vol.Add().esp = QStringLiteral("CAIXA3");
    // One more instalment than the box shows: D060 is still printed and D061 is left out.
    for (int i = 1; i <= 61; ++i)
        nfe.Cobr.Dup.Add().nDup = QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'));
    const QString texto = textoPDF(gerar());
    EXPECT_TRUE(texto.contains(QStringLiteral("EXT-998877")));
    EXPECT_FALSE(texto.contains(QStringLiteral("RUA A, 0")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,500")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CAIXA3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("D060")));
    EXPECT_FALSE(texto.contains(QStringLiteral("D061")));
    EXPECT_FALSE(texto.contains(QStringLiteral("VALOR APROX. DOS TRIBUTOS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("LOCAL ENTREGA")));
}

} // namespace

// The 2026 totals take a third row of the tax box, under its captions and above the carrier;
// without them the box and everything below it keep their places.
TEST_F(DanfePDF, TotaisDaReformaNaFaixaDoImposto)
{
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    // The first export, without the new totals, gives the carrier's reference position. The
    // pointer taken from this list is used in every case below, so the list must outlive the loop.
    const auto antes = palavrasPDF(gerar());
    const Palavra* transpAntes = acharPalavra(antes, QStringLiteral("TRANSPORTADOR"));
    ASSERT_TRUE(transpAntes);
    // Shows that the caption is absent beforehand, so finding it later is due to the totals.
    EXPECT_FALSE(acharPalavra(antes, QStringLiteral("IBS")));

    struct Caso {
        bool is, nfTot;
        std::vector<const char*> presentes, ausentes;
    };
    // The first case fills all the totals. The second leaves out the selective tax and the grand
    // total, so their captions must vanish while IBS and CBS stay.
    const Caso casos[] = {
        {true, true, {"IBS", "CBS", "IS", "(COM", "12,34", "56,78", "9,10", "1.312,78"}, {}},
        {false, false, {"IBS", "CBS", "12,34", "56,78"}, {"IS", "(COM"}},
    };
    for (const Caso& c : casos) {
        TTotal& t = nfe.Total;
        t.IBSCBSTot.emplace();
        t.IBSCBSTot->gIBS.emplace().vIBS = Currency::fromDouble(12.34);
        t.IBSCBSTot->gCBS.emplace().vCBS = Currency::fromDouble(56.78);
        // The note is shared by the cases, so what the first one set has to be cleared or it would
        // still print in the second.
        t.ISTot.reset();
        t.vNFTot.reset();
        if (c.is)
            t.ISTot.emplace().vIS = Currency::fromDouble(9.10);
        if (c.nfTot)
            t.vNFTot = Currency::fromDouble(1312.78);
        const auto depois = palavrasPDF(gerar());
        const Palavra* titulo = acharPalavra(depois, QStringLiteral("CÁLCULO"));
        // This amount marks the row above the new one: each expected word must lie below it and
        // above the carrier's title.
        const Palavra* totalNota = acharPalavra(depois, QStringLiteral("1.234,56"));
        const Palavra* transp = acharPalavra(depois, QStringLiteral("TRANSPORTADOR"));
        ASSERT_TRUE(titulo && totalNota && transp);
        // One row lower: the box's row height.
        EXPECT_GT(transp->y0, transpAntes->y0 + 15);
        for (const char* p : c.presentes) {
            const Palavra* w = acharPalavra(depois, QString::fromUtf8(p));
            ASSERT_TRUE(w) << p;
            EXPECT_GT(w->y0, totalNota->y0) << p;
            EXPECT_LT(w->y0, transp->y0) << p;
        }
        for (const char* p : c.ausentes)
            EXPECT_FALSE(acharPalavra(depois, QString::fromUtf8(p))) << p;
    }
}
