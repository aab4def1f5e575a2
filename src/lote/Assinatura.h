#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace lote {

// The certificates a user trusts (ICP-Brasil's roots and intermediates), read from one file.
class CadeiaConfianca {
public:
    // Reads every certificate of a PEM file (or one DER certificate); throws std::runtime_error
    // with the reason, in Portuguese, when the file cannot be read or holds no certificate.
    static std::shared_ptr<const CadeiaConfianca> ler(const QString& caminho);
    ~CadeiaConfianca();
    CadeiaConfianca(const CadeiaConfianca&) = delete;
    CadeiaConfianca& operator=(const CadeiaConfianca&) = delete;

    int certificados() const { return certificados_; }
    // The OpenSSL store (an X509_STORE), shared by the loading threads, which only read it.
    void* loja() const { return loja_; }

private:
    CadeiaConfianca() = default;
    void* loja_ = nullptr;
    int certificados_ = 0;
};

enum class EstadoAssinatura {
    NaoConferida,    // not looked at: the load was asked not to
    Valida,          // the digest matches the content and the certificate's key made the signature
    Ausente,         // no Signature beside infNFe
    Alterada,        // the content's digest is not the one signed: edited after signing
    Invalida,        // the digest matches but the signature value is not the certificate's, or it signs something else
    NaoVerificavel   // malformed, another method than the invoice's, no readable certificate
};

enum class EstadoCadeia {
    NaoConferida,    // no chain was given
    Confiavel,
    NaoConfiavel
};

// What one invoice's signature says, read from the file's own text (the canonical form needs the
// bytes as written, not the model).
struct Assinatura {
    QString id;                 // the Id of the infNFe ("NFe3518...")
    EstadoAssinatura estado = EstadoAssinatura::NaoConferida;
    QString motivo;             // for NaoVerificavel and Invalida: why
    QString digestValue;        // as written in the signature (base64)
    QString titular;            // the certificate's subject CN
    QString documentoCertificado;   // the CNPJ (or CPF) the certificate names; empty when it names none
    QDateTime validoDe, validoAte;  // the certificate's validity, UTC
    QDateTime emissao;          // the signed dhEmi (or dEmi), to weigh the validity against
    EstadoCadeia cadeia = EstadoCadeia::NaoConferida;
    QString motivoCadeia;       // for NaoConfiavel: why
};

// Every NF-e of the file's bytes with its signature checked, in the file's order. The text is
// parsed without network or external entities, and a document type is refused; with `cadeia`,
// the certificate is checked against it at the signed emission time. A text that is not
// well-formed XML gives one result, not verifiable, without Id.
// A signature made exactly the NF-e's way is checked directly (ConferenciaDireta.h); any other,
// and any that fails there, goes through xmlsec.
std::vector<Assinatura> conferirAssinaturas(const QByteArray& bytes, const CadeiaConfianca* cadeia = nullptr);
// The same with xmlsec alone for every signature: what the direct check is held to.
std::vector<Assinatura> conferirAssinaturasPelaBiblioteca(const QByteArray& bytes,
                                                          const CadeiaConfianca* cadeia = nullptr);

// Among the results of one file's text, the signature of the document whose infNFe carries `id`,
// or else the one at its position among the file's NF-e, or else the one result of a text that
// could not be parsed.
Assinatura assinaturaDoDocumento(const std::vector<Assinatura>& assinaturas, const QString& id, int posicao);

// Sets up libxml2, xmlsec and its OpenSSL part once for the process (the checks above call it);
// whatever else signs or verifies in the same process calls it instead of its own set-up.
bool iniciarBibliotecasDeAssinatura();

} // namespace lote
