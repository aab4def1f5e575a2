#pragma once

// Fixed Brazilian forms of the DANFE's numbers, dates, documents, phones, postal codes and
// keys. Numbers and dates here never follow the user's locale: the DANFE is read the same way
// everywhere.

#include <QString>

#include "util/Currency.h"
#include "util/DateTime.h"

class TNFe;

// The value by a number mask ("0" digit, "#" optional digit, "." decimal place, "," grouping)
// with "," as the decimal and "." as the thousands separator; an empty mask is ",0.00".
QString FormatarNumeroBR(const QString& mascara, double valor);
// Money as the DANFE's boxes print it: "1.234,56".
QString TextoDinheiro(Currency valor);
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
// 14 digits, or a CNPJ with letters (punctuation aside), in the CNPJ mask 12.ABC.345/01DE-35;
// anything else by its digits in the CPF mask.
QString MascararCNPJCPF(const QString& texto);
QString MascararCEP(int cep);
// A key in groups of four separated by single spaces: an access key (with or without its "NFe"
// prefix) or a contingency key keeps the letters of its CNPJ; any other text only its digits.
QString AgruparChave(const QString& texto);

// The 36-position key printed (and bar-coded) by a DANFE issued in contingency on security
// paper. A recipient with an alphanumeric CNPJ keeps its letters there, and the check digit
// counts them as the access key's does.
QString GerarChaveContingencia(const TNFe& NFe);
// A contingency key that a barcode carries: digits, with letters only in the recipient's CNPJ.
bool TemFormaChaveContingencia(const QString& chave);
