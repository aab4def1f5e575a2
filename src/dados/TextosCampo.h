#pragma once

#include <QString>

#include "util/Currency.h"

// The window's tables keep every value in its own type and turn it into text once, here, in
// the user's regional settings.

// Text as an 8-bit field of `tamanho` characters holds it: in the ANSI code page (a missing
// character becomes '?'), cut at an embedded NUL and after `tamanho` characters.
QString texto8Bits(const QString& texto, int tamanho);

// A text as searches compare it: accents and case set aside ("Técnico" and "tecnico" match).
QString textoDeBusca(const QString& texto);

// A party as the lists show it: "12345678000195 - NOME", or whichever of the two it has.
QString documentoENome(const QString& documento, const QString& nome);

// A rate or quantity in general format: "17,5", "0", "1,2346".
QString textoReal(Currency valor);

// Money in the currency format: "R$ 1.234,50"; a half cent goes the way its double lies.
QString textoMoeda(Currency valor);
// The same text written at the end of `destino`.
void acrescentarTextoMoeda(QString& destino, Currency valor);

// Text to a number as the platform's StrToFloat reads it: blanks around, a sign, digits with
// the locale's decimal separator, an optional exponent. Raises "'x' is not a valid floating
// point value".
long double textoParaReal(const QString& texto);
