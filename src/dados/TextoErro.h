#pragma once

#include <QString>

#include <exception>

#include "util/Errors.h"

// The text of the error box: the error's message, with a closing period when it has none.
QString textoDoErro(const std::exception& e);
QString textoDoErro(const QString& mensagem);

// What the window's error box says: plain Portuguese about the file, and the platform's own
// message kept for the details when it had to be translated (empty otherwise).
struct MensagemDeErro {
    QString texto;
    QString detalhes;
};
MensagemDeErro mensagemDeErro(const std::exception& e);
MensagemDeErro mensagemDeErro(const QString& mensagem);

// A value of one item that the window could not use: names the field and the item (counted
// from 1) while its message stays the platform's.
class ErroNoItem : public util::Exception {
public:
    ErroNoItem(const util::Exception& original, QString campo, int item)
        : Exception(original.message()), campo_(std::move(campo)), item_(item)
    {
    }
    const QString& campo() const { return campo_; }
    int item() const { return item_; }

private:
    QString campo_;
    int item_;
};
