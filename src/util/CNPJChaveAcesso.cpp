/*
 * Checks the form of CNPJs and access keys and computes their check digits. One modulo 11 routine
 * serves both, and it does not check its characters, so the validity tests establish the form
 * before they compute a digit. The key's form test reuses the CNPJ's for the 14 positions in its
 * middle.
 */
#include "util/CNPJChaveAcesso.h"

#include <algorithm>

namespace {

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }
bool digitoOuMaiuscula(QChar c) { return digito(c) || (c >= u'A' && c <= u'Z'); }

// The range excludes `fim` and must lie inside the text, so callers test the size first.
bool todos(const QString& texto, qsizetype inicio, qsizetype fim, bool (*aceita)(QChar))
{
    for (qsizetype i = inicio; i < fim; ++i)
        if (!aceita(texto.at(i)))
            return false;
    return true;
}

int valor(QChar c) { return c.unicode() - '0'; }

// Modulo 11 digit of the first `n` characters, weights 2..9 repeating from the right: the
// CNPJ's weights (5 4 3 2 9 8 ... 2 over 12) are this same cycle.
int digitoModulo11(const QString& texto, qsizetype n)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = n - 1; i >= 0; --i) {
        soma += valor(texto.at(i)) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool TemFormaCNPJ(const QString& documento)
{
    return documento.size() == 14 && todos(documento, 0, 12, digitoOuMaiuscula) && todos(documento, 12, 14, digito);
}

QString FormaCNPJ(const QString& documento)
{
    const QString maiusculo = documento.toUpper();
    return TemFormaCNPJ(maiusculo) ? maiusculo : QString();
}

QString DigitosCNPJ(const QString& raizFilial)
{
    if (raizFilial.size() != 12 || !todos(raizFilial, 0, 12, digitoOuMaiuscula))
        return {};
    QString base = raizFilial;
    base += QChar(u'0' + digitoModulo11(base, 12));
    // The second digit also covers the first, so the order matters: for "12ABC34501DE" the sum 459
    // leaves 8 and gives 3; with that 3 appended, 424 leaves 6 and gives 5.
    base += QChar(u'0' + digitoModulo11(base, 13));
    return base.right(2);
}

bool CNPJValido(const QString& cnpj)
{
    return TemFormaCNPJ(cnpj) && DigitosCNPJ(cnpj.left(12)) == cnpj.right(2);
}

int DigitoChaveAcesso(const QString& chave43)
{
    // The cap lets a whole 44-position key be passed, its own check digit left out of the sum.
    return digitoModulo11(chave43, std::min<qsizetype>(chave43.size(), 43));
}

bool TemFormaChaveAcesso(const QString& chave44)
{
    return chave44.size() == 44 && todos(chave44, 0, 6, digito) && TemFormaCNPJ(chave44.mid(6, 14))
        && todos(chave44, 20, 44, digito);
}

bool ChaveAcessoValida(const QString& chave44)
{
    return TemFormaChaveAcesso(chave44) && DigitoChaveAcesso(chave44) == valor(chave44.at(43));
}

QString CaracteresChave(const QString& texto)
{
    const QString chave = texto.startsWith(QLatin1String("NFe")) ? texto.mid(3) : texto;
    if (TemFormaChaveAcesso(chave))
        return chave;
    QString digitos;
    for (const QChar c : texto)
        if (digito(c))
            digitos += c;
    // Reached with the prefix still in `texto`, which changes nothing since "NFe" has no digits.
    return digitos;
}
