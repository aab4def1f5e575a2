#pragma once

#include <QString>

#include "nfe/ConversaoNFe.h"
#include "nfe/Leitor.h"
#include "util/Currency.h"
#include "util/DateTime.h"

// The one way the readers read a field: from the field reader's current group, converted to the
// model's types. Names are byte literals in the document's code page.
class CamposDoGrupo {
public:
    explicit CamposDoGrupo(TLeitor& leitor) : leitor_(leitor) {}

    QString Texto(const char* tag) { return leitor_.lerTexto(tag); }
    QString TextoEsp(const char* tag) { return leitor_.lerTextoEsp(tag); }
    int Inteiro(const char* tag) { return leitor_.lerInteiro(tag); }
    // The decimal type only documents the field's scale: every decimal is read in full.
    double Decimal(const char* tag, TpcnTipoCampo tipo = tcDe2) { return leitor_.lerDecimal(tipo, tag); }
    Currency Moeda(const char* tag, TpcnTipoCampo tipo = tcDe2) { return Currency::fromDouble(Decimal(tag, tipo)); }
    TDateTime Data(const char* tag, TpcnTipoCampo tipo = tcDat) { return leitor_.lerData(tipo, tag); }
    QString CNPJCPF() { return leitor_.rCampoCNPJCPF(); }
    // True when the group was found; it is then the current group and the text of its level.
    bool Extrai(int nivel, const char* tag, int item = 1) { return !leitor_.rExtrai(nivel, tag, "", item).isEmpty(); }

    // A coded field, converted by its table. An unknown code gives the table's first member.
    template <Codificado E>
    void Codigo(E& campo, const char* tag) { CodigoDoTexto(campo, Texto(tag)); }
    // The same for a code the reader builds from the field (a number read as digits, say).
    template <Codificado E>
    void CodigoDoTexto(E& campo, const QString& codigo)
    {
        bool ok = false;
        campo = CodigoParaMembro<E>(ok, codigo);
    }

private:
    TLeitor& leitor_;
};
