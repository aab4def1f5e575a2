#include "lote/Regras.h"

#include "nfe/NFe.h"

namespace lote {

namespace {

// The issuer's document and the protocol's digVal, from the model, or as the summary kept them
// when the signature is checked after the model was let go.
QString documentoDoEmitente(const NotaLote& nota)
{
    return nota.componente ? nota.nfe().Emit.CNPJCPF : nota.resumo ? nota.resumo->documentoEmitente : QString();
}

QString digValDoProtocolo(const NotaLote& nota)
{
    return nota.componente ? nota.nfe().procNFe.digVal : nota.resumo ? nota.resumo->digVal : QString();
}

QString dia(const QDateTime& momento) { return momento.toOffsetFromUtc(-3 * 3600).toString(QStringLiteral("dd/MM/yyyy")); }

// What the signature's certificate says against the invoice: who issued it, and when.
void conferirCertificado(const NotaLote& nota, const Assinatura& a, std::vector<Achado>& achados)
{
    const QString emitente = documentoDoEmitente(nota).trimmed().toUpper();
    const QString& titular = a.documentoCertificado;
    if (titular.isEmpty()) {
        achados.push_back(achadoDaNota(nota, QStringLiteral("X509Certificate"), emitente, a.titular,
                                       QStringLiteral("o certificado da assinatura não informa o CNPJ da empresa")));
    } else if (!emitente.isEmpty()) {
        // A company's branches sign with the head office's certificate: the CNPJ's root (its
        // first 8 characters) is the company; a person is the whole CPF.
        const bool mesma = emitente.size() == 14 && titular.size() == 14 ? emitente.left(8) == titular.left(8)
                                                                          : emitente == titular;
        if (!mesma)
            achados.push_back(achadoDaNota(nota, QStringLiteral("CNPJ"), emitente, titular,
                                           QStringLiteral("assinado por certificado de outra empresa (%1 %2)")
                                               .arg(titular.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"),
                                                    titular)));
    }
    if (a.emissao.isValid() && a.validoDe.isValid() && a.validoAte.isValid()) {
        const QString validade = QStringLiteral("de %1 a %2").arg(dia(a.validoDe), dia(a.validoAte));
        if (a.emissao > a.validoAte)
            achados.push_back(achadoDaNota(nota, QStringLiteral("dhEmi"), validade, dia(a.emissao),
                                           QStringLiteral("certificado vencido na data de emissão")));
        else if (a.emissao < a.validoDe)
            achados.push_back(achadoDaNota(nota, QStringLiteral("dhEmi"), validade, dia(a.emissao),
                                           QStringLiteral("certificado fora da validade na data de emissão "
                                                          "(ainda não era válido)")));
    }
    if (a.cadeia == EstadoCadeia::NaoConfiavel)
        achados.push_back(achadoDaNota(nota, QStringLiteral("X509Certificate"), QString(), a.titular,
                                       QStringLiteral("certificado não reconhecido pela cadeia de confiança informada: %1")
                                           .arg(a.motivoCadeia)));
}

} // namespace

// One finding when the signature itself fails: a content that cannot be trusted says nothing
// more through its protocol or certificate. A sound one is then weighed against the protocol and
// the certificate, each disagreement a finding of its own.
void conferirAssinatura(const NotaLote& nota, std::vector<Achado>& achados)
{
    const Assinatura& a = nota.assinatura();
    switch (a.estado) {
    case EstadoAssinatura::NaoConferida:
        return;
    case EstadoAssinatura::Ausente:
        achados.push_back(achadoDaNota(nota, QStringLiteral("Signature"), QString(), QString(),
                                       QStringLiteral("sem assinatura")));
        return;
    case EstadoAssinatura::NaoVerificavel:
        achados.push_back(achadoDaNota(nota, QStringLiteral("Signature"), QString(), QString(),
                                       QStringLiteral("a assinatura não pôde ser conferida: %1").arg(a.motivo)));
        return;
    case EstadoAssinatura::Alterada:
        achados.push_back(achadoDaNota(nota, QStringLiteral("DigestValue"), QString(), QString(),
                                       QStringLiteral("o conteúdo foi alterado depois da assinatura")));
        return;
    case EstadoAssinatura::Invalida:
        achados.push_back(achadoDaNota(nota, QStringLiteral("SignatureValue"), QString(), a.titular,
                                       QStringLiteral("assinatura inválida: %1").arg(a.motivo)));
        return;
    case EstadoAssinatura::Valida:
        break;
    }
    const QString digVal = digValDoProtocolo(nota);
    if (!digVal.trimmed().isEmpty() &&
        QByteArray::fromBase64(digVal.toLatin1()) != QByteArray::fromBase64(a.digestValue.toLatin1()))
        achados.push_back(achadoDaNota(nota, QStringLiteral("digVal"), a.digestValue, digVal.trimmed(),
                                       QStringLiteral("o protocolo autorizou outro conteúdo")));
    conferirCertificado(nota, a, achados);
}

QString textoDaAssinatura(const NotaLote& nota)
{
    switch (nota.assinatura().estado) {
    case EstadoAssinatura::NaoConferida:
        return {};
    case EstadoAssinatura::Ausente:
        return QStringLiteral("ausente");
    case EstadoAssinatura::NaoVerificavel:
        return QStringLiteral("não verificável");
    case EstadoAssinatura::Alterada:
    case EstadoAssinatura::Invalida:
        return QStringLiteral("inválida");
    case EstadoAssinatura::Valida:
        break;
    }
    std::vector<Achado> achados;
    conferirAssinatura(nota, achados);
    return achados.empty() ? QStringLiteral("válida") : QStringLiteral("válida, com ressalvas");
}

} // namespace lote
