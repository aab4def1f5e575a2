/*
 * Exercises the way from raw bytes to loaded invoices, and printing from there. Most tests build a
 * small XML text with documento and envelope, have the fixture write it to a temporary file and
 * load it, then look at the fields, keys, texts and alerts of the resulting documents. Along that
 * path the bytes are decoded, cut into documents, read into fields and, when asked, regenerated
 * with a key rebuilt from those fields. Loads add to the same collection, so tests that load
 * several times either clear it or count on from the earlier documents.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "nfe/NFeComponent.h"
#include "nfe/NFeDANFEInterface.h"
#include "nfe/NFeException.h"
#include "util/DateTime.h"
#include "util/Win1252.h"

namespace {

// documento adds no declaration of its own, so each test chooses the encoding by what it puts in
// front.
const QByteArray DeclUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A layout-4.00 document whose written key agrees with its fields; `xNome` goes to the
// recipient as given (bytes of whatever encoding the test needs).
QByteArray documento(int nNF, const QByteArray& xNome = "DESTINATARIO", const QByteArray& cNF = "12345678")
{
    // The Id is fixed and spells 35, 1710, the CNPJ, 55, 001, 000001234, 1, 12345678 and the digit
    // 1. It therefore agrees with the fields only for nNF 1234 with the default cNF; documento(1)
    // or documento(99) carries a key that rebuilding will change.
    return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
           "Id=\"NFe35171012345678000195550010000012341123456781\"><ide><cUF>35</cUF><cNF>" + cNF
        + "</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie><nNF>" + QByteArray::number(nNF)
        + "</nNF><dhEmi>2017-10-02T12:25:33-03:00</dhEmi><tpNF>1</tpNF><tpEmis>1</tpEmis><cDV>1</cDV></ide>"
          "<emit><CNPJ>12345678000195</CNPJ><xNome>EMITENTE</xNome><CRT>3</CRT></emit>"
          "<dest><CPF>12345678901</CPF><xNome>" + xNome + "</xNome></dest></infNFe></NFe>";
}

QByteArray envelope(const QByteArray& nfe)
{
    // The protocol repeats the fixed key of documento whatever invoice is wrapped, so it too
    // matches only number 1234.
    return "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + nfe
        + "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>35171012345678000195550010000012341123456781"
          "</chNFe><nProt>135170000000001</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

class Carga : public ::testing::Test {
protected:
    // A second call with the same name overwrites the file. QFile closes when the function
    // returns, so the bytes are on disk before the caller loads the path.
    QString gravar(const QByteArray& bytes, const QString& nome = QStringLiteral("nota.xml"))
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // Does not clear the collection: after two calls the second file's first document comes after
    // those of the first file.
    bool carregar(const QByteArray& bytes, bool gerar = true)
    {
        return notas.LoadFromFile(gravar(bytes), gerar);
    }
    const TNFe& nfe(int i = 0) { return notas.GetItem(i).NFe; }

    QTemporaryDir pasta;
    TNFeComponent componente;
    // Bound to a member of componente, so it has to be declared after it.
    TNotasFiscais& notas = componente.NotasFiscais;
};

// A printer that only records what it is asked to print.
class DANFEFalso : public INFeDANFE {
public:
    // Differs from the tiSemGeracao that a document gets with no printer linked, which lets a test
    // see where tpImp came from.
    TpcnTipoImpressao TipoDANFE() const override { return tiRetrato; }
    void ImprimirDANFE(TNFe*) override {}
    void ImprimirDANFEPDF(TNFe* nfe) override { impressa = nfe; }
    // Points at the caller's document without owning it, and stays null until ImprimirDANFEPDF is
    // called.
    TNFe* impressa = nullptr;
};

} // namespace

// The test text is split before "car" because a hex escape takes every hex digit that follows:
// "\xBAca" would swallow the c and the a.
TEST_F(Carga, Utf8DeclaredFileArrivesDecoded)
{
    // "Ω" has no place in Windows-1252 and is lost; the entity is decoded before reading.
    ASSERT_TRUE(carregar(DeclUtf8 + "\r\n" + documento(1, "A\xC3\xA7\xC3\xBA" "car &amp; \xCE\xA9")));
    ASSERT_EQ(notas.Count(), 1);
    // "Ω" takes two bytes in the file but leaves a single question mark, so the replacement
    // happens per character, after decoding.
    EXPECT_EQ(nfe().Dest.xNome, QStringLiteral("Açúcar & ?"));
    EXPECT_EQ(nfe().Ide.nNF, 1);
}

TEST_F(Carga, UndeclaredUtf8IsStillUtf8)
{
    // XML's default encoding: the exact declaration is not needed when the bytes are UTF-8.
    ASSERT_TRUE(carregar("<?xml version=\"1.0\" encoding='UTF-8'?>" + documento(1, "A\xC3\xA7\xC3\xBA" "car")));
    EXPECT_EQ(nfe().Dest.xNome, QStringLiteral("Açúcar"));
}

TEST_F(Carga, AnsiFileIsTakenByteForByte)
{
    ASSERT_TRUE(carregar("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + documento(1, "A\xE7\xFA" "car \x80")));
    // Byte 0x80 is the euro sign in Windows-1252 and a control character in ISO-8859-1, so this
    // shows that the Windows table is used although the file declares the other.
    EXPECT_EQ(nfe().Dest.xNome, QStringLiteral("Açúcar €"));
}

TEST_F(Carga, ReadTextIsKeptAsUtf8BytesUnderAUtf8Declaration)
{
    // Without regeneration the read text stays, its own declaration included.
    const QByteArray texto = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + documento(1, "A\xE7\x80<Signature/>");
    ASSERT_TRUE(carregar(texto, false));
    // Each UTF-8 byte becomes one character of the string: "ç" is held as the two characters C3 A7
    // and "€" as three. The new declaration goes in front of the whole text, so the ISO-8859-1 one
    // follows it.
    const QString esperado = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
        + QString::fromLatin1(util::fromWin1252(texto).toUtf8());
    EXPECT_EQ(notas.GetItem(0).XMLOriginal, esperado);
    // The empty Signature tag placed inside the name is enough for the text to be recorded as
    // signed too.
    EXPECT_EQ(notas.GetItem(0).XMLAssinado, esperado);
    // Reading a text straight into a new document must leave the same two texts as loading it from
    // a file.
    NotaFiscal& direta = notas.Add();
    direta.LerXML(util::fromWin1252(texto));
    EXPECT_EQ(direta.XMLOriginal, esperado);
    EXPECT_EQ(direta.XMLAssinado, esperado);
}

TEST_F(Carga, ByteOrderMarkBeforeTheDeclaration)
{
    ASSERT_TRUE(carregar("\xEF\xBB\xBF" + DeclUtf8 + documento(7, "Jo\xC3\xA3o")));
    EXPECT_EQ(nfe().Dest.xNome, QStringLiteral("João"));
    EXPECT_EQ(nfe().Ide.nNF, 7);
}

TEST_F(Carga, CutsTheTextIntoDocuments)
{
    struct Caso { const char* nome; QByteArray texto; int documentos; };
    // The end tag is matched exactly, case included, so "</nfe>" and "</ns2:NFe>" close nothing
    // and give no document. An envelope counts as one document together with the invoice inside
    // it.
    const Caso casos[] = {
        {"two bare documents", documento(1) + "\r\n\r\n" + documento(2), 2},
        {"three in a batch", "<enviNFe><idLote>1</idLote>" + documento(1) + documento(2) + documento(3) + "</enviNFe>", 3},
        {"one envelope", envelope(documento(1)), 1},
        {"bare then enveloped", documento(1) + "\n" + envelope(documento(2)), 2},
        {"two envelopes", envelope(documento(1)) + "\n" + envelope(documento(2)), 2},
        {"lower-case end tag", QByteArray(documento(1)).replace("</NFe>", "</nfe>"), 0},
        {"prefixed end tag", QByteArray(documento(1)).replace("</NFe>", "</ns2:NFe>"), 0},
        {"empty", "", 0},
    };
    for (const Caso& c : casos) {
        notas.Clear();
        // After the Clear, the load returns true only if this text gave at least one document.
        EXPECT_EQ(carregar(c.texto), c.documentos > 0) << c.nome;
        ASSERT_EQ(notas.Count(), c.documentos) << c.nome;
        if (c.documentos > 0) {
            EXPECT_EQ(nfe(0).Ide.nNF, 1) << c.nome;
        }
        // The number 2 shows that the second piece starts where the first one ended, and that the
        // order of the file is kept.
        if (c.documentos > 1) {
            EXPECT_EQ(nfe(1).Ide.nNF, 2) << c.nome;
        }
    }
}

TEST(CortarDocumentos, TextsOfTheDocuments)
{
    // The declaration belongs to the document after it, because a piece starts where the previous
    // one ended.
    const QByteArray a = "<?xml version=\"1.0\"?><NFe>a</NFe>";
    const QByteArray b = "<NFe>b</NFe>";
    const QByteArray p = "<nfeProc><NFe>c</NFe><protNFe/></nfeProc>";
    const QByteArray q = "<procNFe><NFe>d</NFe></procNFe>";
    // Blanks and control characters between documents belong to neither, and a tail made only of
    // them gives no third document.
    EXPECT_EQ(CortarDocumentos(a + "\r\n \t" + b + "\x01 "), (QList<QByteArray>{a, b}));
    // A bare invoice ahead of an envelope ends at its own "</NFe>" and is not swallowed up to the
    // later "</nfeProc>".
    EXPECT_EQ(CortarDocumentos(b + p + b), (QList<QByteArray>{b, p, b}));
    // Another envelope before an nfeProc ends at its own end tag.
    EXPECT_EQ(CortarDocumentos(q + p), (QList<QByteArray>{q, p}));
    EXPECT_EQ(CortarDocumentos(q + "\n" + b), (QList<QByteArray>{q, b}));
    // An envelope's end wins even when it comes before the first "</NFe>".
    EXPECT_EQ(CortarDocumentos("</nfeProc>" + b), (QList<QByteArray>{"</nfeProc>", b}));
    // With no end tag it recognises, the whole text is dropped and the list is empty.
    EXPECT_EQ(CortarDocumentos("<nfe></nfe>"), QList<QByteArray>{});
}

TEST_F(Carga, EnvelopeCarriesTheProtocol)
{
    ASSERT_TRUE(carregar(DeclUtf8 + envelope(documento(1))));
    // These values stand outside the NFe element, so they arrive only if the cut keeps the
    // envelope around the invoice.
    EXPECT_EQ(nfe().procNFe.nProt, QStringLiteral("135170000000001"));
    EXPECT_EQ(nfe().procNFe.cStat, 100);
}

TEST_F(Carga, LaterDocumentDeclaringUtf8IsDecodedOnce)
{
    // The second declaration is still in the text after the whole file has been decoded. Acting on
    // it again would spoil the "ç", which by then is a single character.
    ASSERT_TRUE(carregar(DeclUtf8 + documento(1, "A\xC3\xA7o") + "\n" + DeclUtf8 + documento(2, "A\xC3\xA7o")));
    ASSERT_EQ(notas.Count(), 2);
    EXPECT_EQ(nfe(0).Dest.xNome, QStringLiteral("Aço"));
    EXPECT_EQ(nfe(1).Dest.xNome, QStringLiteral("Aço"));
    // A file that is not UTF-8 as a whole still decodes a later document that declares it.
    ASSERT_TRUE(carregar(documento(1, "A\xE7o") + "\n" + DeclUtf8 + documento(2, "A\xC3\xA7o")));
    // Positions 2 and 3, because the two documents of the first load are still there. The lone
    // byte E7 makes the file invalid as UTF-8, so the first invoice is read as Windows-1252 and
    // the second by its own declaration.
    EXPECT_EQ(nfe(2).Dest.xNome, QStringLiteral("Aço"));
    EXPECT_EQ(nfe(3).Dest.xNome, QStringLiteral("Aço"));
}

TEST_F(Carga, EscapedEntityBecomesPartOfTheText)
{
    // The field reader decodes the "&amp;" left by the first decoding once more.
    ASSERT_TRUE(carregar(documento(1, "A &amp;lt; B &amp;amp; C &atilde;")));
    // Traced through: "&amp;lt;" becomes "&lt;" and then "<", while "&amp;amp;" becomes "&amp;"
    // and then "&".
    EXPECT_EQ(nfe().Dest.xNome, QStringLiteral("A < B & C ã"));
}

TEST_F(Carga, RebuildsTheKeyFromTheFields)
{
    struct Caso { const char* nome; QByteArray texto; const char* chave; int cNF; };
    // Number 99 changes the nine-digit number and so the check digit, from 1 to 0. A code written
    // as 00000000 is kept as zero and not replaced by a random one. Without an issue date the key
    // takes 9912, from the zero date of 30 December 1899.
    const Caso casos[] = {
        {"agreeing key", documento(1234), "NFe35171012345678000195550010000012341123456781", 12345678},
        {"written key disagrees", documento(99), "NFe35171012345678000195550010000000991123456780", 12345678},
        {"zero code", documento(1234, "X", "00000000"), "NFe35171012345678000195550010000012341000000003", 0},
        {"no issue date", QByteArray(documento(1234)).replace("<dhEmi>2017-10-02T12:25:33-03:00</dhEmi>", ""),
         "NFe35991212345678000195550010000012341123456788", 12345678},
    };
    for (const Caso& c : casos) {
        notas.Clear();
        ASSERT_TRUE(carregar(c.texto)) << c.nome;
        EXPECT_EQ(nfe().infNFe.ID.toStdString(), c.chave) << c.nome;
        EXPECT_EQ(nfe().Ide.cNF, c.cNF) << c.nome;
        // The document always writes cDV as 1, so in the last three cases this shows that the
        // field is replaced by the digit of the rebuilt key.
        EXPECT_EQ(nfe().Ide.cDV, QString::fromLatin1(c.chave).right(1).toInt()) << c.nome;
    }
}

TEST_F(Carga, WithoutRegenerationTheWrittenKeyStays)
{
    ASSERT_TRUE(carregar(documento(99), false));
    EXPECT_EQ(nfe().infNFe.ID, QStringLiteral("NFe35171012345678000195550010000012341123456781"));
    // The key disagrees with number 99, yet nothing is said: the comparison belongs to the
    // regeneration, which is off here.
    EXPECT_EQ(notas.GetItem(0).Alertas, QString());
}

TEST_F(Carga, DocumentWithoutIdeGetsARandomCodeAndThePresets)
{
    QByteArray semIde = documento(1);
    // Removes from the start of "<ide>" to the end of "</ide>"; the 6 is the length of the end
    // tag.
    semIde.remove(semIde.indexOf("<ide>"), semIde.indexOf("</ide>") + 6 - semIde.indexOf("<ide>"));
    ASSERT_TRUE(carregar(semIde));
    const TNFe& n = nfe();
    EXPECT_GE(n.Ide.cNF, 1);
    EXPECT_LE(n.Ide.cNF, 99999998);
    // The code starts at 38: 3 characters of "NFe", then 2, 4, 14, 2, 3, 9 and 1 for the fields
    // before it. It is padded to eight digits, so a small random code still fills its place.
    EXPECT_EQ(n.infNFe.ID.mid(38, 8), QStringLiteral("%1").arg(n.Ide.cNF, 8, 10, QLatin1Char('0')));
    // From here on the values come from no tag of the text; they are what the document holds when
    // the reader finds nothing to put there.
    EXPECT_EQ(n.Ide.modelo, 55);
    EXPECT_EQ(n.Ide.tpNF, tnSaida);
    EXPECT_EQ(n.Ide.indPag, ipVista);
    EXPECT_EQ(n.Ide.verProc, QStringLiteral("LeitorNFe"));
    EXPECT_EQ(n.Ide.tpAmb, taHomologacao);
    EXPECT_EQ(n.Ide.tpEmis, teNormal);
    EXPECT_EQ(n.Ide.tpImp, tiSemGeracao);   // no renderer linked
    EXPECT_EQ(n.Emit.EnderEmit.nro, QStringLiteral("SEM NUMERO"));
    EXPECT_EQ(n.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(n.Dest.EnderDest.cPais, 1058);
}

TEST_F(Carga, NewDocumentPresets)
{
    NotaFiscal& nova = notas.Add();
    EXPECT_DOUBLE_EQ(nova.NFe.infNFe.Versao(), 3.10);
    EXPECT_EQ(nova.NFe.Ide.modelo, 55);
    DANFEFalso danfe;
    componente.SetDANFE(&danfe);
    // tpImp is taken when the document is added, so the printer has to be linked before the Add.
    EXPECT_EQ(notas.Add().NFe.Ide.tpImp, tiRetrato);
}

TEST_F(Carga, CollectionAccumulatesUntilCleared)
{
    ASSERT_TRUE(carregar(documento(1)));
    const QString vazio = gravar("<nada/>", QStringLiteral("vazio.xml"));
    // The result tells whether the collection holds documents, not whether this file had one; the
    // same file gives false once the collection is cleared.
    EXPECT_TRUE(notas.LoadFromFile(vazio, true));   // earlier documents count
    EXPECT_EQ(notas.Count(), 1);
    EXPECT_TRUE(notas.LoadFromString(QString::fromLatin1(documento(2)), true));
    ASSERT_EQ(notas.Count(), 2);
    EXPECT_EQ(nfe(1).Ide.nNF, 2);
    EXPECT_EQ(notas.GetItem(0).NomeArq, pasta.filePath(QStringLiteral("nota.xml")));
    // Only a load from a file gives a name; text from a string leaves it empty.
    EXPECT_EQ(notas.GetItem(1).NomeArq, QString());
    notas.Clear();
    EXPECT_EQ(notas.Count(), 0);
    EXPECT_FALSE(notas.LoadFromFile(vazio, true));
    EXPECT_THROW(notas.GetItem(0), util::EArgumentOutOfRange);
}

TEST_F(Carga, GetItemOutOfRange)
{
    ASSERT_TRUE(carregar(documento(1)));
    // With one document the valid range is just 0, so these are the nearest wrong positions on
    // either side.
    for (int i : {-1, 1}) {
        try {
            notas.GetItem(i);
            ADD_FAILURE() << i;
        } catch (const util::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Argument out of range"));
        }
    }
}

TEST_F(Carga, StreamIsReadFromItsStart)
{
    QByteArray bytes = DeclUtf8 + documento(5, "Jo\xC3\xA3o");
    QBuffer fluxo(&bytes);
    fluxo.open(QIODevice::ReadOnly);
    // Position 10 lies inside the declaration. Reading on from there would lose its start, so the
    // loader has to go back to the beginning by itself.
    fluxo.seek(10);
    ASSERT_TRUE(notas.LoadFromStream(fluxo, true));
    EXPECT_EQ(nfe().Dest.xNome, QStringLiteral("João"));
    EXPECT_EQ(notas.GetItem(0).NomeArq, QString());
}

TEST_F(Carga, MissingFileRaisesAndLeavesTheCollection)
{
    ASSERT_TRUE(carregar(documento(1)));
    EXPECT_THROW(notas.LoadFromFile(pasta.filePath(QStringLiteral("nao-existe.xml")), true), EFOpenError);
    // The failed open neither removes the earlier document nor adds an empty one.
    EXPECT_EQ(notas.Count(), 1);
}

TEST_F(Carga, ReaderErrorStopsTheLoadAndKeepsThePartialDocument)
{
    // Only the middle document loses its Id, so the first is read, the second stops the load and
    // the third is never reached.
    const QByteArray semId = QByteArray(documento(2)).replace("Id=\"NFe35171012345678000195550010000012341123456781\"", "");
    try {
        carregar(documento(1) + semId + documento(3));
        FAIL() << "no error";
    } catch (const ENFeException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não encontrei o atributo: Id"));
    }
    ASSERT_EQ(notas.Count(), 2);
    // The load stopped before file names were handed out, so even the document that was read
    // without trouble has none.
    EXPECT_EQ(notas.GetItem(0).NomeArq, QString());
    EXPECT_EQ(notas.GetItem(1).NFe.infNFe.ID, QString());   // not regenerated
}

TEST_F(Carga, RegenerationRecordsTheTextsItProduces)
{
    ASSERT_TRUE(carregar(documento(1234)));   // its written key agrees with its fields
    const NotaFiscal& nota = notas.GetItem(0);
    EXPECT_TRUE(nota.XMLOriginal.startsWith(QString::fromLatin1(DeclUtf8)));
    // With regeneration on, XMLOriginal holds the text produced from the fields, so the key found
    // in it is the rebuilt one.
    EXPECT_TRUE(nota.XMLOriginal.contains(nota.NFe.infNFe.ID));
    EXPECT_EQ(nota.XMLAssinado, QString());   // no signature
    EXPECT_EQ(nota.Alertas, QString());
}

TEST_F(Carga, PrintingNeedsALinkedRenderer)
{
    ASSERT_TRUE(carregar(documento(1)));
    try {
        notas.GetItem(0).ImprimirPDF();
        FAIL() << "no error";
    } catch (const ENFeException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Componente DANFE não associado."));
    }
    DANFEFalso danfe;
    componente.SetDANFE(&danfe);
    notas.GetItem(0).ImprimirPDF();
    // Comparing addresses shows that the printer gets the collection's own document and not a
    // copy.
    EXPECT_EQ(danfe.impressa, &notas.GetItem(0).NFe);
}

TEST_F(Carga, PrintingGoesToThePrinterHandedLast)
{
    ASSERT_TRUE(carregar(documento(1)));
    DANFEFalso primeiro;
    DANFEFalso segundo;
    componente.SetDANFE(&primeiro);
    componente.SetDANFE(&segundo);
    notas.GetItem(0).ImprimirPDF();
    EXPECT_EQ(primeiro.impressa, nullptr);
    EXPECT_EQ(segundo.impressa, &notas.GetItem(0).NFe);
    componente.SetDANFE(nullptr);
    // Passing null unlinks the printer, and printing then raises the same kind of error as before
    // any was linked.
    EXPECT_THROW(notas.GetItem(0).ImprimirPDF(), ENFeException);
}

TEST_F(Carga, LimitesDeTamanhoEDeItens)
{
    // Builds an invoice with n numbered items placed after the recipient, followed by a total.
    const auto comItens = [](int n) {
        QByteArray dets;
        for (int i = 1; i <= n; ++i)
            dets += "<det nItem=\"" + QByteArray::number(i) + "\"><prod><cProd>" + QByteArray::number(i)
                + "</cProd><xProd>P</xProd></prod></det>";
        QByteArray doc = documento(1);
        doc.replace("</dest>", "</dest>" + dets + "<total><ICMSTot><vNF>1.00</vNF></ICMSTot></total>");
        return doc;
    };
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QString erro;   // empty: loads
    };
    QByteArray grande = documento(1);
    // Pads with spaces after the invoice to 16777217 bytes, one above 16 MiB. chopped(1) then
    // gives the exact limit, which must still load, while the longer one is reported as 17 MiB
    // because the size is rounded up.
    grande += QByteArray(16 * 1024 * 1024 + 1 - grande.size(), ' ');
    const Caso casos[] = {
        {"990 itens", comItens(990), {}},
        {"991 itens", comItens(991), QStringLiteral("A NF-e tem mais de 990 itens, o limite do leiaute.")},
        {"16 MiB exatos", grande.chopped(1), {}},
        {"16 MiB e um byte", grande, QStringLiteral("O arquivo tem 17 MiB, mais que o limite de 16 MiB de um arquivo de NF-e.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case goes through a file and through a stream, so a limit enforced on only one of
        // the two ways would show.
        for (const bool arquivo : {true, false}) {
            notas.Clear();
            QString erro;
            try {
                if (arquivo) {
                    carregar(c.bytes);
                } else {
                    QByteArray bytes = c.bytes;
                    QBuffer fluxo(&bytes);
                    fluxo.open(QIODevice::ReadOnly);
                    notas.LoadFromStream(fluxo, true);
                }
            } catch (const ENFeLimite& e) {
                // Only the limit error is caught; any other exception leaves the loop and fails
                // the test.
                erro = e.message();
            }
            EXPECT_EQ(erro, c.erro);
            if (c.erro.isEmpty()) {
                EXPECT_EQ(notas.Count(), 1);
            }
        }
    }
}

TEST_F(Carga, OQueNaoEArquivoComumEhRecusado)
{
    // The device never reaches an end of file, so it has to be refused before its content is read.
    // The directory is the other kind of path that exists without being a regular file.
    for (const QString& caminho : {QStringLiteral("/dev/zero"), pasta.path()}) {
        SCOPED_TRACE(caminho.toStdString());
        try {
            notas.LoadFromFile(caminho, true);
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("\"%1\" não é um arquivo comum.").arg(caminho));
        }
    }
}
