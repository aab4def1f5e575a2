#pragma once

#include "util/Errors.h"

// Errors the NF-e reader raises itself, such as a document without its Id or version.
class ENFeException : public util::Exception {
public:
    using Exception::Exception;
};

// A file that was read whole and holds no NF-e: every command and the window say so with
// this one message.
class ENFeAusente : public ENFeException {
public:
    static QString mensagem() { return QStringLiteral("O arquivo não contém uma NF-e."); }
    ENFeAusente() : ENFeException(mensagem()) {}
};

// A file past one of the limits that keep a hostile file from taking the machine.
class ENFeLimite : public ENFeException {
public:
    using ENFeException::ENFeException;
};
