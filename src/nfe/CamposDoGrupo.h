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

    QString Texto(const QString& tag) { return leitor_.rCampo(tcStr, tag).toString(); }
    QString TextoEsp(const QString& tag) { return leitor_.rCampo(tcEsp, tag).toString(); }
    int Inteiro(const QString& tag) { return leitor_.rCampo(tcInt, tag).toInt(); }
    double Decimal(const QString& tag, TpcnTipoCampo tipo = tcDe2) { return leitor_.rCampo(tipo, tag).toDouble(); }
    Currency Moeda(const QString& tag, TpcnTipoCampo tipo = tcDe2) { return Currency::fromDouble(Decimal(tag, tipo)); }
    TDateTime Data(const QString& tag, TpcnTipoCampo tipo = tcDat) { return leitor_.rCampo(tipo, tag).toDouble(); }
    QString CNPJCPF() { return leitor_.rCampoCNPJCPF(); }
    // True when the group was found; it is then the current group and the text of its level.
    bool Extrai(int nivel, const QString& tag, int item = 1)
    {
        return !leitor_.rExtrai(nivel, tag, QString(), item).isEmpty();
    }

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
