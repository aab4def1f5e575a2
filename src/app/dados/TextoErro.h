#pragma once

#include <QString>

#include <exception>

// The text of the error box: the error's message, with a closing period when it has none.
QString textoDoErro(const std::exception& e);
QString textoDoErro(const QString& mensagem);
