/*
 * Rebuilds the access key of an invoice from its fields, adjusts some of those fields and writes a
 * short XML text that identifies the document. GerarXml sets the order: the key comes first, then
 * its comparison with the key that was read, the tax fields, the signature's reference and last
 * the text, which uses the results of the earlier steps. The steps share the invoice itself and
 * change it in place. A key that cannot be built or does not match is reported as a line in
 * ListaDeAlertas and does not stop the run.
 */
#include "nfe/NFeW.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "nfe/Leitor.h"
#include "nfe/NFe.h"
#include "nfe/RefinoCST.h"
#include "util/PreencherZeros.h"

namespace {

// The process's generator for missing numeric codes; reseeded from the clock before each draw.
std::mt19937& gerador()
{
    thread_local std::mt19937 g;   // invoices of a batch load on several threads
    return g;
}

// A service is known by its cSitTrib or, above version 3.0, by a filled cListServ alone. With only
// cListServ filled, a 3.10 item is a service and a 2.00 item is not.
bool itemDeServico(const TDetCollectionItem& item, double versao)
{
    const TISSQN& issqn = item.Imposto.ISSQN;
    return issqn.cSitTrib != ISSQNcSitTribVazio || (versao > 3.0 && !issqn.cListServ.isEmpty());
}

// True as soon as one member differs from its unfilled state. ipi00 counts as unfilled, so an IPI
// with that CST, no cEnq and only zero amounts is taken as not given.
bool ipiInformado(const TIPI& ipi)
{
    return !ipi.cEnq.isEmpty() || ipi.CST != ipi00 || !ipi.vBC.isZero() || !ipi.qUnid.isZero()
        || !ipi.vUnid.isZero() || !ipi.pIPI.isZero() || !ipi.vIPI.isZero();
}

QString escapar(const QString& texto)
{
    // Most texts have none of the four: one look instead of four searches and a copy.
    const auto especial = [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c == u'"'; };
    if (std::none_of(texto.cbegin(), texto.cend(), especial))
        return texto;
    QString r = texto;
    // The ampersand has to be replaced first: done later, it would also change the ampersands that
    // start the other three replacements.
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

QString elemento(const char* tag, const QString& valor)
{
    // Made in one text: the signature's values (the certificate) are kilobytes long.
    const QLatin1StringView nome(tag);
    const QString texto = escapar(valor);
    QString r;
    // The 5 counts the brackets and the slash around the two names. For cUF with the value 35 this
    // is 2 * 3 + 2 + 5 = 13 characters, the exact length.
    r.reserve(2 * nome.size() + texto.size() + 5);
    r.append(u'<').append(nome).append(u'>').append(texto).append(u"</").append(nome).append(u'>');
    return r;
}

// The issuer's 14 positions: a CNPJ of either form as written, letters upper-cased; any other
// document (a CPF, a mask, a placeholder) by its digits, cut or padded with zeros on the right.
QString emitenteDaChave(const QString& documento)
{
    const QString cnpj = FormaCNPJ(documento);
    if (!cnpj.isEmpty())
        return cnpj;
    // Fourteen zeros are enough even for a document without digits. Eleven digits come out
    // followed by three zeros, and anything longer than 14 is cut.
    return (SomenteNumeros(documento) + QStringLiteral("00000000000000")).left(14);
}

} // namespace

// Gives the numeric code for the key: -2 asks for the code 0, 0 means that there is none and one
// is drawn, and any other value is used as it is.
int CodigoNumericoChave(int cNF, double versao)
{
    if (cNF == -2)
        return 0;
    if (cNF != 0)
        return cNF;
    // The upper bound fits the width that GerarChaveAcesso gives the code, 8 digits from version 2
    // on and 9 before.
    const int maximo = versao >= 2 ? 99999998 : 999999998;
    std::mt19937& g = gerador();
    g.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> sorteio(0, maximo);
    int codigo = 0;
    // 0 is drawn again because it is the mark of a missing code.
    while (codigo == 0)
        codigo = sorteio(g);
    return codigo;
}

// Returns the key with the prefix NFe, or an empty text if the result does not have the form of a
// key. The parts before tpEmis take 2 + 2 + 2 + 14 + 2 + 3 + 9 = 34 positions. From version 2 on
// tpEmis and an 8-digit code follow, before that a 9-digit code, so both come to 43 and the check
// digit makes 44.
QString GerarChaveAcesso(int cUF, int codigo, TDateTime dEmi, int modelo, int serie, int nNF,
                         int tpEmis, const QString& documentoEmitente, double versao)
{
    const util::DateParts data = util::DecodeDate(dEmi);
    const bool v2 = versao >= 2;
    QString chave = PreencherZeros(cUF, 2)
        + QStringLiteral("%1").arg(data.year, 4, 10, QLatin1Char('0')).mid(2, 2)
        + QStringLiteral("%1").arg(data.month, 2, 10, QLatin1Char('0'))
        + emitenteDaChave(documentoEmitente) + PreencherZeros(modelo, 2) + PreencherZeros(serie, 3)
        + PreencherZeros(nNF, 9);
    if (v2)
        chave += PreencherZeros(tpEmis, 1);
    chave += PreencherZeros(codigo, v2 ? 8 : 9);
    // Calculated over the 43 positions already in place, so it must be added last.
    chave += QString::number(DigitoChaveAcesso(chave));
    if (!TemFormaChaveAcesso(chave))
        return {};
    return QStringLiteral("NFe") + chave;
}

bool TNFeW::GerarXml()
{
    ListaDeAlertas.clear();
    const double versao = NFe.infNFe.Versao();
    // Copied now because GerarChave overwrites or clears the ID.
    const QString idLido = NFe.infNFe.ID;
    GerarChave();
    ConferirChaveDoArquivo(idLido);
    AjustarImpostos(versao);
    // Below 3.10 the value read is replaced whatever it was; from 3.10 on it is kept.
    if (versao < 3.10)
        NFe.Dest.indIEDest = inContribuinte;
    AjustarAssinatura();
    EscreverXml();
    return true;
}

void TNFeW::GerarChave()
{
    const double versao = NFe.infNFe.Versao();
    // From version 2 on a filled Avulsa.CNPJ takes the place of the issuer's document in the key.
    const QString emitente = (versao >= 2 && !NFe.Avulsa.CNPJ.isEmpty()) ? NFe.Avulsa.CNPJ : NFe.Emit.CNPJCPF;
    const int codigo = CodigoNumericoChave(NFe.Ide.cNF, versao);
    bool tpEmisOk = false;
    // If the code of tpEmis is not a number, no key is built and the alert below is given.
    const int tpEmis = MembroParaCodigo(NFe.Ide.tpEmis).toInt(&tpEmisOk);
    const QString chave = tpEmisOk
        ? GerarChaveAcesso(NFe.Ide.cUF, codigo, NFe.Ide.dEmi, NFe.Ide.modelo, NFe.Ide.serie, NFe.Ide.nNF,
                           tpEmis, emitente, versao)
        : QString();
    if (chave.isEmpty()) {
        // cDV and cNF keep what was read: there is no key to take them from.
        NFe.infNFe.ID.clear();
        Alerta(QStringLiteral("A01"), QStringLiteral("infNFe"), QStringLiteral("Chave do DFe"),
               QStringLiteral("Erro ao gerar a chave da NFe!"));
        return;
    }
    NFe.infNFe.ID = chave;
    // The text has 3 + 44 = 47 characters, and the check digit is the last of them.
    NFe.Ide.cDV = chave.right(1).toInt();
    // Positions 36-43 (or 35-43) of the 44 digits: the code that went into the key.
    NFe.Ide.cNF = versao >= 2 ? chave.mid(3 + 35, 8).toInt() : chave.mid(3 + 34, 9).toInt();
}

void TNFeW::ConferirChaveDoArquivo(const QString& idLido)
{
    // The rebuilt key replaces the file's; a file's key that the fields do not give back is
    // kept beside it and said, never silently lost.
    TInfNFe& inf = NFe.infNFe;
    // Set only while it is empty, so a second run on the same invoice does not replace the file's
    // key with one rebuilt here. An empty idLido leaves it empty and gives no alert.
    if (idLido != inf.ID && inf.IDArquivo.isEmpty())
        inf.IDArquivo = idLido;
    // A key that could not be built has its own alert.
    if (!inf.IDArquivo.isEmpty() && !inf.ID.isEmpty())
        Alerta(QStringLiteral("A03"), QStringLiteral("infNFe"), QStringLiteral("Chave de acesso"),
               QStringLiteral("A chave do arquivo (%1) difere da chave calculada pelos campos (%2)")
                   .arg(inf.IDArquivo, inf.ID));
    const QString chNFe = NFe.procNFe.chNFe;
    // The protocol holds the key without the prefix, so NFe is put in front before comparing.
    if (!chNFe.isEmpty() && !inf.ID.isEmpty() && QStringLiteral("NFe") + chNFe != inf.ID)
        Alerta(QStringLiteral("PR06"), QStringLiteral("protNFe"), QStringLiteral("Chave de acesso do protocolo"),
               QStringLiteral("A chave do protocolo (%1) difere da chave calculada pelos campos (%2)")
                   .arg(chNFe, inf.ID));
}

void TNFeW::AjustarImpostos(double versao)
{
    const bool regimeNormal = NFe.Emit.CRT == crtSimplesExcessoReceita || NFe.Emit.CRT == crtRegimeNormal;
    const bool modelo55 = NFe.Ide.modelo == 55;
    for (TDetCollectionItem& item : NFe.Det) {
        const bool servico = itemDeServico(item, versao);
        // Service items are left out, as are issuers whose CRT is not one of the two tested above.
        if (!servico && regimeNormal)
            RefinarCSTRegenerado(item.Imposto.ICMS, versao);
        TIPI& ipi = item.Imposto.IPI;
        // Fills a missing cEnq only in model 55 and only if another IPI member is filled. For
        // service items this applies from version 3.0 on.
        if (modelo55 && ipiInformado(ipi) && (!servico || versao >= 3.0) && ipi.cEnq.isEmpty())
            ipi.cEnq = QStringLiteral("999");
    }
}

void TNFeW::AjustarAssinatura()
{
    TSignature& s = NFe.signature;
    // Needs the new ID, so it runs after GerarChave. EscreverXml writes «#NFe» before the URI
    // itself, which is why the key's characters are taken here and not the whole ID.
    if (!s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty())
        s.URI = CaracteresChave(NFe.infNFe.ID);
}

void TNFeW::EscreverXml()
{
    // Only what identifies the document: nothing reads this text back.
    const TIde& ide = NFe.Ide;
    QString xml = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe ")
        + NFe.infNFe.VersaoStr() + QStringLiteral(" Id=\"") + escapar(NFe.infNFe.ID) + QStringLiteral("\"><ide>")
        + elemento("cUF", QString::number(ide.cUF)) + elemento("cNF", PreencherZeros(ide.cNF, 8))
        + elemento("mod", QString::number(ide.modelo)) + elemento("serie", QString::number(ide.serie))
        + elemento("nNF", QString::number(ide.nNF)) + elemento("dhEmi", util::isoDateTime(ide.dEmi))
        + elemento("tpEmis", MembroParaCodigo(ide.tpEmis)) + elemento("cDV", QString::number(ide.cDV))
        + QStringLiteral("</ide><emit>") + elemento("CNPJ", NFe.Emit.CNPJCPF) + QStringLiteral("</emit></infNFe>");
    const TSignature& s = NFe.signature;
    // A digest alone is enough for the block to be written. If another part is missing,
    // AjustarAssinatura has not changed the URI, and it goes out as it was read.
    if (!s.DigestValue.isEmpty()) {
        xml += QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#NFe")
            + escapar(s.URI) + QStringLiteral("\">") + elemento("DigestValue", s.DigestValue)
            + QStringLiteral("</Reference></SignedInfo>") + elemento("SignatureValue", s.SignatureValue)
            + QStringLiteral("<KeyInfo><X509Data>") + elemento("X509Certificate", s.X509Certificate)
            + QStringLiteral("</X509Data></KeyInfo></Signature>");
    }
    xml += QStringLiteral("</NFe>");
    ArquivoFormatoXML = xml;
}

void TNFeW::Alerta(const QString& id, const QString& tag, const QString& descricao, const QString& mensagem)
{
    QString linha = Opcoes.FormatoAlerta;
    linha.replace(QLatin1String("%TAGNIVEL%"), QStringLiteral("NFe/") + tag);
    linha.replace(QLatin1String("%ID%"), id);
    linha.replace(QLatin1String("%TAG%"), tag);
    linha.replace(QLatin1String("%DESCRICAO%"), descricao);
    // The message is put in last, so a placeholder that happens to be in its text is not replaced
    // in turn.
    linha.replace(QLatin1String("%MSG%"), mensagem);
    ListaDeAlertas.append(linha);
}
