#pragma once

// The document's standing with the tax authority: the key the authority knows it by, the events
// registered for it (cancellation, carta de correção), whether they come in the document's own
// file or in another file opened with it, and what all of it makes of the document.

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
    int nSeqEvento = 0;
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    TDateTime dhEvento = 0;
    TDateTime dhRegEvento = 0;
    // From the event itself (detEvento): the correction's text and conditions, a justification.
    QString xCorrecao;
    QString xCondUso;
    QString xJust;
    // The event's author (CNPJ, or CPF), as the event names it.
    QString CNPJCPF;

    // The authority registered it (135 linked to the document, 136 not linked, 155 a
    // cancellation out of time): only such an event has effect.
    bool Registrado() const;
    // A cancellation (110111, or 110112 by substitution) that the authority registered with the
    // document (135, or 155 out of time).
    bool CancelamentoRegistrado() const;
    bool CartaCorrecaoRegistrada() const;
    // "Cancelamento", "Carta de correção", "Ciência da operação"...: the event's name.
    QString Descricao() const;
};

// Every event answer of an 8-bit (Windows-1252) text, in order; a tpEvento or chNFe missing
// from the answer is taken from the event it answers, when the text holds it.
QList<TEventoNFe> LerEventosNFe(const QByteArray& texto);

// Whether the event names the document (its protocol's chNFe, its key or the key its file wrote).
bool EventoDoDocumento(const TNFe& nfe, const TEventoNFe& evento);

// Applies a registered event to the document it names: a cancellation marks it cancelled; a
// carta de correção becomes its correction unless it already has a later one. Returns true when
// the document changed. Any other event, or one naming another document, changes nothing.
bool AplicarEvento(TNFe& nfe, const TEventoNFe& evento);

// What the document is worth in a month's accounts. A test-environment document has no fiscal
// value whatever its protocol says; a cancellation (by protocol or event) outranks the
// authorisation; without an authorising protocol nothing proves the document was authorised.
enum class SituacaoDocumento { Autorizada, Cancelada, Denegada, SemProtocolo, Homologacao };

SituacaoDocumento situacaoDoDocumento(const TNFe& nfe);
// Only authorised documents, and those without protocol (flagged), count in a month's sums.
bool entraNasSomas(SituacaoDocumento situacao);
// "Autorizada", "Cancelada", "Denegada", "Sem protocolo", "Homologação (sem valor fiscal)".
QString textoDaSituacao(SituacaoDocumento situacao);
// The standing with its reason when it has one: "Cancelada (135 - Evento registrado...)".
QString textoDaSituacaoComMotivo(const TNFe& nfe);
// "NF-e" (model 55) or "NFC-e" (model 65); other models by number.
QString textoDoModelo(const TNFe& nfe);
