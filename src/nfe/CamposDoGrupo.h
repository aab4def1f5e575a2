#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

#include "nfe/ConversaoNFe.h"
#include "nfe/Leitor.h"
#include "util/Currency.h"
#include "util/DateTime.h"

// The one way the readers read a field: from the field reader's current group, converted to the
// model's types. Names are byte literals in the document's code page.
class CamposDoGrupo {
public:
    explicit CamposDoGrupo(TLeitor& leitor) : leitor_(leitor) {}

    QString Texto(NomeFixo tag) { return leitor_.lerTexto(tag); }
    QString TextoEsp(NomeFixo tag) { return leitor_.lerTextoEsp(tag); }
    int Inteiro(NomeFixo tag) { return leitor_.lerInteiro(tag); }
    // The decimal type only documents the field's scale: every decimal is read in full.
    double Decimal(NomeFixo tag, TpcnTipoCampo tipo = tcDe2) { return leitor_.lerDecimal(tipo, tag); }
    Currency Moeda(NomeFixo tag, TpcnTipoCampo tipo = tcDe2) { return Currency::fromDouble(Decimal(tag, tipo)); }
    // An optional field: nothing when the tag is absent or empty.
    std::optional<Currency> MoedaSe(NomeFixo tag, TpcnTipoCampo tipo = tcDe2)
    {
        return leitor_.temConteudo(tag) ? std::optional<Currency>(Moeda(tag, tipo)) : std::nullopt;
    }
    std::optional<int> InteiroSe(NomeFixo tag)
    {
        return leitor_.temConteudo(tag) ? std::optional<int>(Inteiro(tag)) : std::nullopt;
    }
    TDateTime Data(NomeFixo tag, TpcnTipoCampo tipo = tcDat) { return leitor_.lerData(tipo, tag); }
    QString CNPJCPF() { return leitor_.rCampoCNPJCPF(); }
    // The field's digits as a number («03» gives "3"); empty when the field is.
    QString Numero(NomeFixo tag) { return leitor_.temConteudo(tag) ? QString::number(Inteiro(tag)) : QString(); }
    // True when the group was found; it is then the current group and the text of its level.
    bool Extrai(int nivel, NomeFixo tag, int item = 1) { return leitor_.Extrai(nivel, tag, item); }

    // A coded field, converted by its table. A code the table does not know is kept as read
    // and noted in Alertas; an empty one gives the table's first member, as the layout's
    // defaults expect.
    template <Codificado E>
    void Codigo(CodigoLido<E>& campo, NomeFixo tag)
    {
        // A short ASCII code without references reads as its bytes: looked up without its text
        // being made. Any other, or one the table does not know, is read as text.
        const QByteArrayView bytes = leitor_.lerBytes(tag);
        quint64 chave = 0;
        if (!bytes.contains('&') && !bytes.contains('<') && chaveDoCodigo(bytes, chave)) {
            bool ok = false;
            const E membro = CodigoDaChave<E>(ok, chave);
            if (ok || bytes.isEmpty()) {
                campo = membro;
                return;
            }
        }
        CodigoDoTexto(campo, tag.texto(), Texto(tag));
    }
    // The same for a code the reader builds from the field (a number read as digits, say).
    template <Codificado E>
    void CodigoDoTexto(CodigoLido<E>& campo, const char* tag, const QString& codigo)
    {
        bool ok = false;
        const E membro = CodigoParaMembro<E>(ok, codigo);
        if (ok || codigo.isEmpty()) {
            campo = membro;
            return;
        }
        campo = CodigoLido<E>::Desconhecido(codigo);
        alertas_.append(QStringLiteral("Código desconhecido em <%1>: %2").arg(QLatin1StringView(tag), codigo));
    }

    // The unknown codes met since the last ZerarAlertas, one line each.
    const QStringList& Alertas() const { return alertas_; }
    void ZerarAlertas() { alertas_.clear(); }

private:
    TLeitor& leitor_;
    QStringList alertas_;
};
