#pragma once

// The document's standing with the tax authority: the key the authority knows it by, and the
// cancellation events registered for it, whether they come in the document's own file or in
// another file opened with it.

#include <QByteArray>
#include <QList>
#include <QString>

#include "util/DateTime.h"

class TNFe;

// The access key, with its "NFe" prefix, under which the authority knows the document: the
// protocol's chNFe when the authority recorded the invoice (authorised, denied or cancelled)
// and the protocol names a whole key; otherwise the key rebuilt from the fields (infNFe.ID).
QString ChaveDoDocumento(const TNFe& nfe);

// An event answer of the authority (retEvento, alone or inside procEventoNFe).
struct TEventoNFe {
    QString chNFe;
    QString tpEvento;
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    TDateTime dhRegEvento = 0;

    // A cancellation (110111) that the authority registered (135, or 155 out of time).
    bool CancelamentoRegistrado() const;
};

// Every event answer of an 8-bit (Windows-1252) text, in order; a tpEvento or chNFe missing
// from the answer is taken from the event it answers, when the text holds it.
QList<TEventoNFe> LerEventosNFe(const QByteArray& texto);

// Applies a registered cancellation to the document it names (its protocol's chNFe, its key or
// the key its file wrote): marks the document cancelled and returns true. Any other event, or
// one naming another document, changes nothing and returns false.
bool AplicarEvento(TNFe& nfe, const TEventoNFe& evento);
