/*
 * Works out which key a document is known by and what its protocol and events make of it.
 * LerEventosNFe turns raw text into events, and AplicarEvento stores a registered cancellation or
 * correction in the document. The standing is computed from those stored fields at each call and
 * never cached, so events must be applied before it is asked for. The text functions build on that
 * same standing.
 */
#include "nfe/SituacaoNFe.h"

#include <algorithm>
#include <initializer_list>

#include "nfe/Leitor.h"
#include "nfe/NFe.h"
#include "util/Errors.h"

namespace {

// 44 digits or capital letters: a whole key (an issuer's CNPJ may hold letters).
bool chaveInteira(const QString& chave)
{
    // Only length and characters are tested, not the check digit; a lower-case letter makes the
    // key fail.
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

// The size covers '<' and the name. The character after it must end the name, so a longer tag that
// merely begins the same way is not taken; neither is a name at the very end of the text.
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

// The protocol holds the bare 44 characters, while infNFe.ID is returned as it stands, so the
// prefix is added on the first path only.
QString ChaveDoDocumento(const TNFe& nfe)
{
    const TProcNFe& p = nfe.procNFe;
    if (registradaPelaAutoridade(p.cStat) && chaveInteira(p.chNFe))
        return QStringLiteral("NFe") + p.chNFe;
    return nfe.infNFe.ID;
}

bool TEventoNFe::Registrado() const { return cStat == 135 || cStat == 136 || cStat == 155; }

bool TEventoNFe::CancelamentoRegistrado() const
{
    return (tpEvento == QLatin1String("110111") || tpEvento == QLatin1String("110112")) && (cStat == 135 || cStat == 155);
}

bool TEventoNFe::CartaCorrecaoRegistrada() const
{
    // Unlike a cancellation, a correction also takes effect with 136, and 155 does not count for
    // it.
    return tpEvento == QLatin1String("110110") && (cStat == 135 || cStat == 136);
}

QString TEventoNFe::Descricao() const
{
    static const struct {
        const char* tipo;
        const char* nome;
    } nomes[] = {
        {"110110", "Carta de correção"},
        {"110111", "Cancelamento"},
        {"110112", "Cancelamento por substituição"},
        {"110140", "EPEC"},
        {"210200", "Confirmação da operação"},
        {"210210", "Ciência da operação"},
        {"210220", "Desconhecimento da operação"},
        {"210240", "Operação não realizada"},
    };
    for (const auto& n : nomes)
        if (tpEvento == QLatin1String(n.tipo))
            return QString::fromUtf8(n.nome);
    // A code outside the table is still shown, for instance as "evento 999999".
    return tpEvento.isEmpty() ? QStringLiteral("evento sem tipo") : QStringLiteral("evento ") + tpEvento;
}

// Walks the answers in order, reading each one first and then going back to the event before it
// for what is missing. One reader serves both: DefinirGrupo points it at a piece of text, and the
// reads that follow apply to that piece, so the order of the calls matters.
QList<TEventoNFe> LerEventosNFe(const QByteArray& texto)
{
    static const QByteArray InicioRet("<retEvento");
    static const QByteArray FimRet("</retEvento>");
    static const QByteArray InicioEvento("<evento");
    static const QByteArray FimEvento("</evento>");
    QList<TEventoNFe> eventos;
    TLeitor leitor;
    // End of the last answer taken. An event that starts before it belongs to an earlier answer
    // and must not be paired again.
    qsizetype inicioBusca = 0;
    auto data = [&](const char* campo) -> TDateTime {
        try {
            return leitor.lerData(tcDatHor, campo);
        } catch (const util::Exception&) {
            // A malformed date does not undo the event: it is only shown.
            return 0;
        }
    };
    for (qsizetype p = texto.indexOf(InicioRet); p >= 0; p = texto.indexOf(InicioRet, p + 1)) {
        if (!inicioDeTag(texto, p, InicioRet.size()))
            continue;
        const QByteArray ret = elemento(texto, p, FimRet);
        // No end tag after this point means no later answer can be closed either, so the search
        // stops and keeps the events already read.
        if (ret.isEmpty())
            break;
        TEventoNFe e;
        leitor.DefinirGrupo(ret);
        e.chNFe = leitor.lerTexto("chNFe");
        e.tpEvento = leitor.lerTexto("tpEvento");
        e.nSeqEvento = leitor.lerInteiro("nSeqEvento");
        e.cStat = leitor.lerInteiro("cStat");
        e.xMotivo = leitor.lerTexto("xMotivo");
        e.nProt = leitor.lerTexto("nProt");
        e.dhRegEvento = data("dhRegEvento");
        // The event this answers: the last one between the previous answer and this one. What
        // the answer leaves out (and the correction's text, which only the event holds) comes
        // from there.
        const qsizetype q = texto.lastIndexOf(InicioEvento, p);
        // When no event is found q is -1, which fails the first test, and the answer stands on its
        // own.
        if (q >= inicioBusca && inicioDeTag(texto, q, InicioEvento.size())) {
            // From here on the reader looks at the event, no longer at the answer. The fields both
            // may hold are replaced only when the answer left them empty or zero.
            leitor.DefinirGrupo(elemento(texto, q, FimEvento));
            if (e.chNFe.isEmpty())
                e.chNFe = leitor.lerTexto("chNFe");
            if (e.tpEvento.isEmpty())
                e.tpEvento = leitor.lerTexto("tpEvento");
            if (e.nSeqEvento == 0)
                e.nSeqEvento = leitor.lerInteiro("nSeqEvento");
            e.dhEvento = data("dhEvento");
            e.xCorrecao = leitor.lerTexto("xCorrecao");
            e.xCondUso = leitor.lerTexto("xCondUso");
            e.xJust = leitor.lerTexto("xJust");
            e.CNPJCPF = leitor.lerTexto("CNPJ");
            if (e.CNPJCPF.isEmpty())
                e.CNPJCPF = leitor.lerTexto("CPF");
        }
        eventos.append(e);
        inicioBusca = p + ret.size();
        // The loop step adds 1. An answer at 100 that is 50 bytes long sets inicioBusca to 150 and
        // p to 149, so the next search starts at 150.
        p = inicioBusca - 1;
    }
    return eventos;
}

bool EventoDoDocumento(const TNFe& nfe, const TEventoNFe& evento)
{
    // Must come first: an event without a key would otherwise equal the empty chNFe of a document
    // without protocol.
    if (!chaveInteira(evento.chNFe))
        return false;
    // The protocol's key is compared bare, the two of infNFe with the prefix.
    const QString chave = QStringLiteral("NFe") + evento.chNFe;
    return evento.chNFe == nfe.procNFe.chNFe || chave == nfe.infNFe.ID || chave == nfe.infNFe.IDArquivo;
}

bool AplicarEvento(TNFe& nfe, const TEventoNFe& evento)
{
    if (!EventoDoDocumento(nfe, evento))
        return false;
    if (evento.CancelamentoRegistrado()) {
        // Replaces any cancellation stored earlier.
        nfe.Cancelamento = {true, evento.cStat, evento.nProt, evento.dhRegEvento, evento.xMotivo};
        return true;
    }
    // An equal number replaces the stored correction, so the last one applied wins; once number 2
    // is stored, number 1 is refused and the function returns false.
    if (evento.CartaCorrecaoRegistrada() && evento.nSeqEvento >= nfe.CartaCorrecao.nSeqEvento) {
        // A correction that came without a number is stored as 1.
        nfe.CartaCorrecao = {std::max(evento.nSeqEvento, 1), evento.cStat, evento.nProt, evento.dhEvento,
                             evento.dhRegEvento, evento.xCorrecao, evento.xCondUso, evento.CNPJCPF};
        return true;
    }
    return false;
}

namespace {

bool umDe(int cStat, std::initializer_list<int> valores)
{
    return std::find(valores.begin(), valores.end(), cStat) != valores.end();
}

} // namespace

// The order of the tests decides. A document whose protocol says 100 and that has a cancellation
// applied is Cancelada, because that test comes before the authorised one; in the test environment
// neither is reached.
SituacaoDocumento situacaoDoDocumento(const TNFe& nfe)
{
    if (nfe.Ide.tpAmb == taHomologacao)
        return SituacaoDocumento::Homologacao;
    const int cStat = nfe.procNFe.cStat;
    if (nfe.Cancelamento.Cancelada || umDe(cStat, {101, 151}))
        return SituacaoDocumento::Cancelada;
    if (umDe(cStat, {110, 205, 301, 302, 303}))
        return SituacaoDocumento::Denegada;
    if (umDe(cStat, {100, 150}))
        return SituacaoDocumento::Autorizada;
    // Whatever is left lands here: no protocol at all (0), but also a rejection code.
    return SituacaoDocumento::SemProtocolo;
}

bool entraNasSomas(SituacaoDocumento situacao)
{
    return situacao == SituacaoDocumento::Autorizada || situacao == SituacaoDocumento::SemProtocolo;
}

QString textoDaSituacao(SituacaoDocumento situacao)
{
    switch (situacao) {
    case SituacaoDocumento::Autorizada:
        return QStringLiteral("Autorizada");
    case SituacaoDocumento::Cancelada:
        return QStringLiteral("Cancelada");
    case SituacaoDocumento::Denegada:
        return QStringLiteral("Denegada");
    case SituacaoDocumento::SemProtocolo:
        return QStringLiteral("Sem protocolo");
    case SituacaoDocumento::Homologacao:
        return QStringLiteral("Homologação (sem valor fiscal)");
    }
    // Reached only by a value outside the enumeration, since each member returns above.
    return {};
}

QString textoDaSituacaoComMotivo(const TNFe& nfe)
{
    const SituacaoDocumento situacao = situacaoDoDocumento(nfe);
    const QString texto = textoDaSituacao(situacao);
    // With neither code nor reason the bare name is returned, without empty brackets. The reason
    // is filled in last, so a "%1" inside it is not taken for a place marker.
    auto comMotivo = [&](int cStat, const QString& motivo) {
        if (cStat == 0 && motivo.isEmpty())
            return texto;
        return QStringLiteral("%1 (%2 - %3)").arg(texto).arg(cStat).arg(motivo);
    };
    switch (situacao) {
    case SituacaoDocumento::Cancelada:
        // An applied event explains the cancellation better than the protocol, which may still
        // hold the authorisation's code; without one the protocol itself is the source.
        if (nfe.Cancelamento.Cancelada)
            return comMotivo(nfe.Cancelamento.cStat, nfe.Cancelamento.xMotivo);
        return comMotivo(nfe.procNFe.cStat, nfe.procNFe.xMotivo);
    case SituacaoDocumento::Denegada:
        return comMotivo(nfe.procNFe.cStat, nfe.procNFe.xMotivo);
    case SituacaoDocumento::SemProtocolo:
        // A protocol that does not authorise (a rejection) is shown with its reason.
        if (nfe.procNFe.cStat != 0)
            return comMotivo(nfe.procNFe.cStat, nfe.procNFe.xMotivo);
        return texto;
    default:
        return texto;
    }
}

QString textoDoModelo(const TNFe& nfe)
{
    switch (nfe.Ide.modelo) {
    case 55:
        return QStringLiteral("NF-e");
    case 65:
        return QStringLiteral("NFC-e");
    default:
        // Model 0 gives an empty text instead of "modelo 0".
        return nfe.Ide.modelo == 0 ? QString() : QStringLiteral("modelo %1").arg(nfe.Ide.modelo);
    }
}
