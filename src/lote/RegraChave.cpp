/*
 * Checks the access keys an invoice carries against the key its own fields make. conferirChave
 * hands the file's key, and the protocol's when there is one, to conferirUma, which gets the
 * expected key from chaveDosCampos and adds at most one finding per key.
 */
#include "lote/Regras.h"

#include "nfe/ConversaoNFe.h"
#include "nfe/NFe.h"
#include "nfe/NFeW.h"
#include "util/CNPJChaveAcesso.h"

namespace lote {

namespace {

// The key the invoice's own fields make. Without a numeric code in the file the code is taken
// from the key being checked, so the other fields are still compared.
QString chaveDosCampos(const TNFe& nfe, const QString& chaveLida)
{
    const double versao = nfe.infNFe.Versao();
    int codigo = nfe.Ide.cNF;
    // From layout 2 on the code is the 8 digits at offset 35; before, the 9 digits at offset 34. A
    // key of another length gives 0.
    if (codigo <= 0)
        codigo = chaveLida.size() == 44 ? chaveLida.mid(versao >= 2 ? 35 : 34, versao >= 2 ? 8 : 9).toInt() : 0;
    const QString emitente = (versao >= 2 && !nfe.Avulsa.CNPJ.isEmpty()) ? nfe.Avulsa.CNPJ : nfe.Emit.CNPJCPF;
    bool ok = false;
    const int tpEmis = MembroParaCodigo(nfe.Ide.tpEmis).toInt(&ok);
    // An empty result equals no well-formed key, so the key is then reported as not matching the
    // fields.
    if (!ok)
        return {};
    return CaracteresChave(GerarChaveAcesso(nfe.Ide.cUF, codigo, nfe.Ide.dEmi, nfe.Ide.modelo, nfe.Ide.serie,
                                            nfe.Ide.nNF, tpEmis, emitente, versao));
}

void conferirUma(const NotaLote& nota, const char* campo, const QString& chave, std::vector<Achado>& achados)
{
    const QString esperada = chaveDosCampos(nota.nfe(), chave);
    QString mensagem;
    // The tests go from form to check digit to fields and stop at the first failure, so one bad
    // key is not reported twice.
    if (!TemFormaChaveAcesso(chave))
        mensagem = QStringLiteral("a chave de acesso não tem 44 posições");
    else if (!ChaveAcessoValida(chave))
        mensagem = QStringLiteral("dígito verificador da chave de acesso inválido");
    else if (chave != esperada)
        mensagem = QStringLiteral("a chave de acesso não confere com os campos da nota");
    if (!mensagem.isEmpty())
        achados.push_back(achadoDaNota(nota, QString::fromLatin1(campo), esperada, chave, mensagem));
}

} // namespace

void conferirChave(const NotaLote& nota, std::vector<Achado>& achados)
{
    conferirUma(nota, "Id", nota.chaveArquivo, achados);
    const QString chNFe = nota.nfe().procNFe.chNFe.trimmed();
    if (!chNFe.isEmpty())
        conferirUma(nota, "chNFe", chNFe, achados);
}

} // namespace lote
