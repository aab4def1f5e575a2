#pragma once

// Fixed Brazilian forms of the DANFE's numbers, dates, documents, phones, postal codes and
// keys. Numbers and dates here never follow the user's locale: the DANFE is read the same way
// everywhere.

#include <QString>

#include "util/DateTime.h"

class TNFe;

// The value by a number mask ("0" digit, "#" optional digit, "." decimal place, "," grouping)
// with "," as the decimal and "." as the thousands separator; an empty mask is ",0.00".
QString FormatarNumeroBR(const QString& mascara, double valor);
// "0" below 1 decimal, else [","] + "0." + n zeros.
QString MontarMascaraDecimais(int casas, bool agrupar);

QString PreencherEsquerda(const QString& texto, int tamanho, QChar caractere);
QString PreencherDireita(const QString& texto, int tamanho, QChar caractere);
// Leading zeros go, but never the last character: "000" gives "0".
QString TirarZerosIniciais(const QString& texto);

QString TextoData(TDateTime valor, const QString& mascara = QStringLiteral("DD/MM/YYYY"));
QString TextoDataHora(TDateTime valor, const QString& mascara = QStringLiteral("DD/MM/YYYY hh:nn:ss"));

// Fills the "*" of the mask with the text's characters from the right, "0" once they run out.
QString AplicarMascara(const QString& texto, const QString& mascara);
QString MascararTelefone(const QString& telefone, const QString& ddd = QString());
QString MascararCNPJCPF(const QString& texto);
QString MascararCEP(int cep);
// The digits in groups of four separated by single spaces.
QString AgruparChave(const QString& texto);

// The 36-digit key printed (and bar-coded) by a DANFE issued in contingency on security paper.
QString GerarChaveContingencia(const TNFe& NFe);
