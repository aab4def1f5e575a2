/*
 * Builds the text of an error: a util::Exception supplies its own message, while what() of other
 * exceptions is decoded from the local 8-bit encoding.
 */
#include "app/dados/TextoErro.h"

#include "util/Errors.h"

QString textoDoErro(const QString& mensagem)
{
    // An empty message comes out as a lone period.
    if (mensagem.endsWith(QLatin1Char('.')))
        return mensagem;
    return mensagem + QLatin1Char('.');
}

QString textoDoErro(const std::exception& e)
{
    if (const auto* u = dynamic_cast<const util::Exception*>(&e))
        return textoDoErro(u->message());
    return textoDoErro(QString::fromLocal8Bit(e.what()));
}
