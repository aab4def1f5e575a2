/*
 * Loads sample invoices through TNotasFiscais and checks the access key of each document. The
 * first test walks the XML files of the samples directory, loads each with key rebuilding on, and
 * compares the alerts with what the document's own fields predict. The second loads chosen files
 * twice, once keeping the written key and once rebuilding it, and compares the two. The last one
 * ties the signature's reference to the rebuilt key. One component serves a whole test, so its
 * collection is cleared before each load.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QMap>

#include "nfe/NFeComponent.h"
#include "nfe/NFeW.h"
#include "support/Fixtures.h"
#include "util/Errors.h"

// The real invoices load end to end and their keys are rebuilt from their fields.

namespace {

// A key here is "NFe" plus 44 digits, 47 characters in all: mid(3, 43) is the part the check digit
// is computed from, and the last character is that digit. A letter anywhere after the prefix
// fails, so a key holding an alphanumeric CNPJ does not pass this check.
bool chaveValida(const QString& id)
{
    if (id.size() != 47 || !id.startsWith(QLatin1String("NFe")))
        return false;
    for (const QChar c : id.mid(3))
        if (!c.isDigit())
            return false;
    return DigitoChaveAcesso(id.mid(3, 43)) == id.right(1).toInt();
}

} // namespace

TEST(CargaAmostras, EverySampleLoads)
{
    LEITOR_REQUIRE_SAMPLES();
    // Generated from the schema, with the text "string" for its Id and version.
    const QString semId = QStringLiteral("v400-nfe-sintetico-todos-grupos-arma-encerrante-icmspart.xml");
    const QStringList arquivos = QDir(testsupport::samplesDir()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(arquivos.isEmpty());
    // Codes today's tables do not know, kept as read: a regime code 7 and the transport way 13.
    const QMap<QString, QString> alertas = {
        {QStringLiteral("v310-proc-sintetico-23itens-todos-icms-issqn-di-lacres.xml#0"),
         QStringLiteral("Código desconhecido em <cRegTrib>: 7\n")},
        {QStringLiteral("v400-envinfe-3nfe-todas-tags-bom.xml#1"), QStringLiteral("Código desconhecido em <tpViaTransp>: 13\n")},
        {QStringLiteral("v400-envinfe-3nfe-todas-tags-bom.xml#2"), QStringLiteral("Código desconhecido em <tpViaTransp>: 13\n")},
    };
    TNFeComponent componente;
    TNotasFiscais& notas = componente.NotasFiscais;
    for (const QString& nome : arquivos) {
        notas.Clear();
        const QString caminho = testsupport::samplePath(nome);
        // This file has to fail on its Id with that exact message. The continue then skips the key
        // checks, since no complete document came out of it.
        if (nome == semId) {
            try {
                notas.LoadFromFile(caminho, true);
                ADD_FAILURE() << "no error: " << nome.toStdString();
            } catch (const util::Exception& e) {
                EXPECT_EQ(e.message().toStdString(), "Não encontrei o atributo: Id");
            }
            continue;
        }
        ASSERT_TRUE(notas.LoadFromFile(caminho, true)) << nome.toStdString();
        for (int i = 0; i < notas.Count(); ++i) {
            const NotaFiscal& nota = notas.GetItem(i);
            EXPECT_TRUE(chaveValida(nota.NFe.infNFe.ID)) << nome.toStdString() << " #" << i << " "
                                                          << nota.NFe.infNFe.ID.toStdString();
            EXPECT_EQ(nota.NomeArq, caminho);
            // Only codes the tables do not know, and a file's key that the fields do not rebuild,
            // give alerts (the unknown codes first).
            const TNFe& n = nota.NFe;
            // The key agrees when the rebuilding set no file key aside in IDArquivo and the
            // protocol's key, if there is one, equals the rebuilt ID once "NFe" is put in front.
            const bool chaveConfere = n.infNFe.IDArquivo.isEmpty()
                && (n.procNFe.chNFe.isEmpty() || QStringLiteral("NFe") + n.procNFe.chNFe == n.infNFe.ID);
            const QString codigos = alertas.value(nome + QStringLiteral("#") + QString::number(i));
            EXPECT_TRUE(nota.Alertas.startsWith(codigos)) << nome.toStdString() << nota.Alertas.toStdString();
            // Both sides are truth values. Text beyond the expected code alerts must be there
            // exactly when the key disagrees, so a missing key alert fails just as a surplus one
            // does. For a document outside the table codigos is empty, and Alertas must then be
            // empty if the key agrees.
            EXPECT_EQ(nota.Alertas.size() == codigos.size(), chaveConfere) << nome.toStdString() << nota.Alertas.toStdString();
        }
    }
}

TEST(CargaAmostras, RebuiltKeyIsTheOneTheFieldsGive)
{
    LEITOR_REQUIRE_SAMPLES();
    // documento is the position inside the file, which matters for batches with several invoices;
    // igualEscrita tells whether rebuilding must give back the key that was written.
    struct Caso { const char* arquivo; int documento; const char* reconstruida; bool igualEscrita; };
    const Caso casos[] = {
        {"v200-nfe-simples-sn102-5dup.xml", 0, "NFe35131260891033000109550010000000011000000016", true},
        {"v310-envinfe-2nfe-simples-lacres.xml", 0, "NFe42161266622465000192550010000000021201601015", true},
        {"v310-envinfe-2nfe-simples-lacres.xml", 1, "NFe42161266622465000192550010000000501201601012", true},
        {"v400-nfe-signed-57itens-icms00-10-card.xml", 0, "NFe35190755773964000164550020001169151378998522", true},
        {"v310-proc-svcrs-tpemis7-dhcont-xjust.xml", 0, "NFe41140479576237000175550020000054327001911623", true},
        // Anonymised by their publishers: issuer, state or emission type no longer agree.
        {"v200-proc-normal-15itens-3vol.xml", 0, "NFe25111012345678901234550020000134151000134159", false},
        {"v400-nfe-entrada-icms51-refnfp-bom.xml", 0, "NFe41180899999990000000550010000123821128328170", false},
        {"v310-nfe-fsda-tpemis5-7dup.xml", 0, "NFe35150300822602000124550010009923465099234659", false},
        {"v300-nfce-proc-card-crlf.xml", 0, "NFe13130604501136000136650020000973881010222451", false},
    };
    TNFeComponent componente;
    TNotasFiscais& notas = componente.NotasFiscais;
    for (const Caso& c : casos) {
        const QString caminho = testsupport::samplePath(QString::fromLatin1(c.arquivo));
        notas.Clear();
        ASSERT_TRUE(notas.LoadFromFile(caminho, false)) << c.arquivo;
        // Taken as a copy, because the next Clear drops the document it comes from.
        const QString escrita = notas.GetItem(c.documento).NFe.infNFe.ID;
        notas.Clear();
        ASSERT_TRUE(notas.LoadFromFile(caminho, true)) << c.arquivo;
        const TNFe& nfe = notas.GetItem(c.documento).NFe;
        EXPECT_EQ(nfe.infNFe.ID.toStdString(), c.reconstruida) << c.arquivo;
        EXPECT_EQ(nfe.infNFe.ID == escrita, c.igualEscrita) << c.arquivo << " " << escrita.toStdString();
        EXPECT_EQ(nfe.Ide.cDV, nfe.infNFe.ID.right(1).toInt()) << c.arquivo;
    }
}

TEST(CargaAmostras, SignedDocumentReferencesItsRebuiltKey)
{
    LEITOR_REQUIRE_SAMPLES();
    TNFeComponent componente;
    ASSERT_TRUE(componente.NotasFiscais.LoadFromFile(
        testsupport::samplePath(QStringLiteral("v400-nfe-signed-simples-sn202.xml")), true));
    const NotaFiscal& nota = componente.NotasFiscais.GetItem(0);
    // The URI field holds the bare key, so the "NFe" prefix is cut from the ID before comparing.
    EXPECT_EQ(nota.NFe.signature.URI, nota.NFe.infNFe.ID.mid(3));
    EXPECT_FALSE(nota.XMLAssinado.isEmpty());
}
