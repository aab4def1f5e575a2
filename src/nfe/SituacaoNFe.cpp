#include "nfe/SituacaoNFe.h"

#include "nfe/Leitor.h"
#include "nfe/NFe.h"
#include "util/Errors.h"

namespace {

// 44 digits or capital letters: a whole key (an issuer's CNPJ may hold letters).
bool chaveInteira(const QString& chave)
{
    if (chave.size() != 44)
        return false;
    for (const QChar c : chave)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z'))
            return false;
    return true;
}

bool registradaPelaAutoridade(int cStat)
{
    // Authorised (also out of time), cancelled, denied.
    for (const int s : {100, 150, 101, 151, 110, 205, 301, 302})
        if (cStat == s)
            return true;
    return false;
}

bool inicioDeTag(const QByteArray& t, qsizetype p, qsizetype tamanho)
{
    if (p + tamanho >= t.size())
        return false;
    const char c = t[p + tamanho];
    return c == ' ' || c == '>' || c == '\t' || c == '\r' || c == '\n';
}

// The text of the element whose start tag is at p, through its end tag; empty when not closed.
QByteArray elemento(const QByteArray& t, qsizetype p, const QByteArray& fim)
{
    const qsizetype f = t.indexOf(fim, p);
    return f < 0 ? QByteArray() : t.mid(p, f + fim.size() - p);
}

} // namespace

QString ChaveDoDocumento(const TNFe& nfe)
{
    const TProcNFe& p = nfe.procNFe;
    if (registradaPelaAutoridade(p.cStat) && chaveInteira(p.chNFe))
        return QStringLiteral("NFe") + p.chNFe;
    return nfe.infNFe.ID;
}

bool TEventoNFe::CancelamentoRegistrado() const
{
    return tpEvento == QLatin1String("110111") && (cStat == 135 || cStat == 155);
}

QList<TEventoNFe> LerEventosNFe(const QByteArray& texto)
{
    static const QByteArray InicioRet("<retEvento");
    static const QByteArray FimRet("</retEvento>");
    static const QByteArray InicioEvento("<evento");
    static const QByteArray FimEvento("</evento>");
    QList<TEventoNFe> eventos;
    TLeitor leitor;
    qsizetype inicioBusca = 0;
    for (qsizetype p = texto.indexOf(InicioRet); p >= 0; p = texto.indexOf(InicioRet, p + 1)) {
        if (!inicioDeTag(texto, p, InicioRet.size()))
            continue;
        const QByteArray ret = elemento(texto, p, FimRet);
        if (ret.isEmpty())
            break;
        TEventoNFe e;
        leitor.DefinirGrupo(ret);
        e.chNFe = leitor.lerTexto("chNFe");
        e.tpEvento = leitor.lerTexto("tpEvento");
        e.cStat = leitor.lerInteiro("cStat");
        e.xMotivo = leitor.lerTexto("xMotivo");
        e.nProt = leitor.lerTexto("nProt");
        try {
            e.dhRegEvento = leitor.lerData(tcDatHor, "dhRegEvento");
        } catch (const util::Exception&) {
            // A malformed date does not undo the event: it is only shown.
        }
        if (e.chNFe.isEmpty() || e.tpEvento.isEmpty()) {
            // The event this answers: the last one between the previous answer and this one.
            const qsizetype q = texto.lastIndexOf(InicioEvento, p);
            if (q >= inicioBusca && inicioDeTag(texto, q, InicioEvento.size())) {
                leitor.DefinirGrupo(elemento(texto, q, FimEvento));
                if (e.chNFe.isEmpty())
                    e.chNFe = leitor.lerTexto("chNFe");
                if (e.tpEvento.isEmpty())
                    e.tpEvento = leitor.lerTexto("tpEvento");
            }
        }
        eventos.append(e);
        inicioBusca = p + ret.size();
        p = inicioBusca - 1;
    }
    return eventos;
}

bool AplicarEvento(TNFe& nfe, const TEventoNFe& evento)
{
    if (!evento.CancelamentoRegistrado() || !chaveInteira(evento.chNFe))
        return false;
    const QString chave = QStringLiteral("NFe") + evento.chNFe;
    if (evento.chNFe != nfe.procNFe.chNFe && chave != nfe.infNFe.ID && chave != nfe.infNFe.IDArquivo)
        return false;
    nfe.Cancelamento = {true, evento.cStat, evento.nProt, evento.dhRegEvento, evento.xMotivo};
    return true;
}
