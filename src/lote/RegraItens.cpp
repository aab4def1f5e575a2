#include "lote/Regras.h"

#include <cmath>
#include <cstdlib>

#include "nfe/NFe.h"

namespace lote {

namespace {

// The layout lets each computed value be rounded to the cent; more than that is an error in the
// invoice.
constexpr std::int64_t UmCentavo = Currency::Scale / 100;

// A product computed in full precision, rounded to the cent as the issuer's system would.
Currency aoCentavo(long double valor) { return Currency::fromDouble(std::round(valor * 100.0L) / 100.0L); }

Currency percentual(Currency base, Currency aliquota) { return aoCentavo(base.toExtended() * aliquota.toExtended() / 100.0L); }

void conferirConta(const NotaLote& nota, int item, const char* campo, Currency esperado, Currency encontrado,
                   const char* conta, std::vector<Achado>& achados)
{
    if (std::llabs((esperado - encontrado).raw()) <= UmCentavo)
        return;
    achados.push_back({nota.arquivo, nota.chave(), item, QString::fromLatin1(campo), textoValor(esperado),
                       textoValor(encontrado), QStringLiteral("o valor não confere com %1").arg(QString::fromUtf8(conta)),
                       {}});
}

} // namespace

void conferirItens(const NotaLote& nota, std::vector<Achado>& achados)
{
    int n = 0;
    for (const TDetCollectionItem& d : nota.nfe().Det) {
        ++n;
        const TProd& p = d.Prod;
        if (p.qCom.raw() != 0 && p.vUnCom != 0)
            conferirConta(nota, n, "vProd", aoCentavo(p.qCom.toExtended() * static_cast<long double>(p.vUnCom)), p.vProd,
                          "a quantidade vezes o valor unitário (qCom × vUnCom)", achados);
        const TICMS& icms = d.Imposto.ICMS;
        // A deferred ICMS (CST 51) owes only part of what its base and rate give, and "others"
        // (CST 90) may carry any arrangement (reductions stated apart, presumed credits).
        if (icms.vBC.raw() > 0 && icms.pICMS.raw() > 0 && icms.CST != cst51 && icms.CST != cst90)
            conferirConta(nota, n, "vICMS", percentual(icms.vBC, icms.pICMS), icms.vICMS,
                          "a base vezes a alíquota (vBC × pICMS)", achados);
        // The ST owed is its base at its rate less the operation's own ICMS, which issuers work
        // out on bases the item does not always carry: only an ST above its base at its rate is
        // surely wrong.
        if (icms.vBCST.raw() > 0 && icms.pICMSST.raw() > 0) {
            const Currency teto = percentual(icms.vBCST, icms.pICMSST);
            if ((icms.vICMSST - teto).raw() > UmCentavo)
                achados.push_back({nota.arquivo, nota.chave(), n, QStringLiteral("vICMSST"),
                                   QStringLiteral("até ") + textoValor(teto), textoValor(icms.vICMSST),
                                   QStringLiteral("o ICMS-ST passa da base da ST vezes a sua alíquota (vBCST × pICMSST)"), {}});
        }
        const TIPI& ipi = d.Imposto.IPI;
        if (ipi.vBC.raw() > 0 && ipi.pIPI.raw() > 0)
            conferirConta(nota, n, "vIPI", percentual(ipi.vBC, ipi.pIPI), ipi.vIPI, "a base vezes a alíquota (vBC × pIPI)",
                          achados);
        else if (ipi.qUnid.raw() > 0 && ipi.vUnid.raw() > 0)
            conferirConta(nota, n, "vIPI", aoCentavo(ipi.qUnid.toExtended() * ipi.vUnid.toExtended()), ipi.vIPI,
                          "a quantidade vezes o valor por unidade (qUnid × vUnid)", achados);
    }
}

void conferirSituacao(const NotaLote& nota, std::vector<Achado>& achados)
{
    const TNFe& nfe = nota.nfe();
    const SituacaoDocumento situacao = nota.situacao();
    QString campo, mensagem;
    switch (situacao) {
    case SituacaoDocumento::Autorizada:
        return;
    case SituacaoDocumento::Cancelada:
        campo = nfe.Cancelamento.Cancelada ? QStringLiteral("tpEvento") : QStringLiteral("cStat");
        mensagem = QStringLiteral("nota cancelada: fica fora das somas");
        break;
    case SituacaoDocumento::Denegada:
        campo = QStringLiteral("cStat");
        mensagem = QStringLiteral("uso denegado: a operação não pode acontecer e a nota fica fora das somas");
        break;
    case SituacaoDocumento::Homologacao:
        campo = QStringLiteral("tpAmb");
        mensagem = QStringLiteral("emitida em ambiente de homologação, sem valor fiscal: fica fora das somas");
        break;
    case SituacaoDocumento::SemProtocolo:
        campo = QStringLiteral("protNFe");
        mensagem = QStringLiteral("sem protocolo de autorização: nada prova que foi autorizada (entra nas somas)");
        break;
    }
    achados.push_back(achadoDaNota(nota, campo, textoDaSituacao(SituacaoDocumento::Autorizada),
                                   textoDaSituacaoComMotivo(nfe), mensagem));
}

} // namespace lote
