#pragma once

#include <QByteArray>

// Hands out the det groups of a document one after the other, in one forward walk.
//
// The items are defined by a repeated rule on a shrinking text: take the text from the first
// «<det nItem=» to the end of the first «</det>», then delete that piece from the text and
// start again. Whatever lies between two items stays behind and piles up in front of the rest,
// and a «</det>» in that pile ends the list. Deleting from a copy of the rest per item would
// cost the square of the document's size, so the rest is kept as an offset into the text and
// only the pile (usually a few blanks) is kept aside.
class SeparadorItens {
public:
    // `texto`: the document from its first «<det nItem=» up to its «<total», with the CR LF
    // pairs already removed.
    explicit SeparadorItens(QByteArray texto);

    // The next item from «<det nItem=» to «</det>» inclusive; false when there is none.
    bool proximo(QByteArray& item);

    // The text the items are cut from: the document from its first «<det nItem=» up to its
    // first «<total» (nothing when «<total» is missing or comes first), without CR LF pairs.
    static QByteArray textoDosItens(const QByteArray& documento);

private:
    // Position of the first occurrence in pilha + texto[inicio..], -1 if none.
    qsizetype primeira(const QByteArray& agulha) const;
    QByteArray trecho(qsizetype de, qsizetype ate) const;

    QByteArray texto_;
    qsizetype inicio_ = 0;        // the rest of the text starts here
    QByteArray pilha_;            // what was left between the items already handed out
};
