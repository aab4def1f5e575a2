#pragma once

#include <QString>
#include <QVariant>

#include "nfe/Leitor.h"
#include "util/Currency.h"
#include "util/DateTime.h"

// The fields of the field reader's current group converted to the types of the item model.
class CamposDoGrupo {
public:
    explicit CamposDoGrupo(TLeitor& leitor) : leitor_(leitor) {}

    QString Texto(const char* tag) { return leitor_.lerTexto(tag); }
    QString TextoEsp(const char* tag) { return leitor_.lerTextoEsp(tag); }
    int Inteiro(const char* tag) { return leitor_.lerInteiro(tag); }
    double Decimal(const char* tag, TpcnTipoCampo tipo = tcDe2) { return leitor_.lerDecimal(tipo, tag); }
    Currency Moeda(const char* tag, TpcnTipoCampo tipo = tcDe2) { return Currency::fromDouble(Decimal(tag, tipo)); }
    TDateTime Data(const char* tag, TpcnTipoCampo tipo = tcDat) { return leitor_.lerData(tipo, tag); }
    QString CNPJCPF() { return leitor_.rCampoCNPJCPF(); }
    // True when the group was found; it is then the current group and the text of its level.
    bool Extrai(int nivel, const char* tag, int item = 1) { return !leitor_.rExtrai(nivel, tag, "", item).isEmpty(); }

    // The reader ignores whether a code was in its table: an unknown code is the first member.
    template <class Conversao>
    static auto Converter(Conversao conversao, const QString& codigo)
    {
        bool ok = false;
        return conversao(ok, codigo);
    }

private:
    TLeitor& leitor_;
};
