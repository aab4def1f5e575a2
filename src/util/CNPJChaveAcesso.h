#pragma once

#include <QString>

// The CNPJ and the NF-e access key: their forms and check digits. Since July 2026 a CNPJ may
// carry capital letters in its first 12 positions, and the key carries the issuer's CNPJ as is.
// Both check digits are modulo 11 sums where each character counts as its ASCII code minus 48:
// '0'..'9' give 0..9 and 'A'..'Z' give 17..42. For digits this is the classic rule, so every
// numeric CNPJ and key keeps its digits.

// True when the text has the form of a CNPJ: 14 characters, the first 12 digits or capital
// letters A-Z, the last 2 digits. Says nothing of the check digits.
bool TemFormaCNPJ(const QString& documento);

// The document with its letters upper-cased when that has the form of a CNPJ; empty otherwise
// (a CPF, a masked or placeholder text), for the callers that keep only its digits then.
QString FormaCNPJ(const QString& documento);

// The two check digits of a CNPJ's first 12 positions (root and branch), e.g. "12ABC34501DE"
// gives "35"; empty when the text is not 12 digits or capital letters.
QString DigitosCNPJ(const QString& raizFilial);

// A CNPJ of either form whose two last digits are its check digits.
bool CNPJValido(const QString& cnpj);

// The check digit of the first 43 positions of an access key: weights 2 to 9 repeated from
// the right (4,3,2,9,...,2 from the left), sum mod 11; a remainder of 0 or 1 gives 0, any other
// r gives 11 - r.
int DigitoChaveAcesso(const QString& chave43);

// 44 positions without the "NFe" prefix: digits, except the issuer's 14 positions (7 to 20),
// which have the form of a CNPJ (a CPF issuer's are all digits). Says nothing of the check digit.
bool TemFormaChaveAcesso(const QString& chave44);

// A key of that form whose last position is the check digit of the other 43.
bool ChaveAcessoValida(const QString& chave44);

// A key as it is shown, printed and barcoded, from an identifier such as infNFe's Id: without
// its "NFe" prefix and with its letters when it has the form of a key; any other text keeps
// only its digits, as it always did.
QString CaracteresChave(const QString& texto);
